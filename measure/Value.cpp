/*
 * Implements the tagged Value. Factories set one tag and its field, and Number reads any numeric
 * tag as a 64-bit float. The arithmetic functions compute in 64 bits, then use WidenedTag and Hold
 * to put the result back into the widest tag of the operands, raising Overflow when a finite
 * calculation leaves that tag's range. Conversions and ToText raise TypeMismatch for text and
 * error values. Comparisons go through Number, so values with different tags compare by their
 * numbers.
 */
#include "Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "RuntimeError.h"

namespace pivra {

Value Value::Integer(int16_t v) {
    Value r;
    r.tag_ = Tag::Integer;
    r.integer_ = v;
    return r;
}

Value Value::Single(float v) {
    Value r;
    r.tag_ = Tag::Single;
    r.single_ = v;
    return r;
}

Value Value::Double(double v) {
    Value r;
    r.tag_ = Tag::Double;
    r.double_ = v;
    return r;
}

Value Value::Text(std::string v) {
    Value r;
    r.tag_ = Tag::Text;
    r.text_ = std::move(v);
    return r;
}

// An error value that carries ParamNotFound; Number and ToText raise TypeMismatch on it.
Value Value::Missing() {
    Value r;
    r.tag_ = Tag::Error;
    r.error_ = ParamNotFound;
    return r;
}

double Value::Number() const {
    switch (tag_) {
        case Tag::Empty:
            return 0.0;
        case Tag::Integer:
            return integer_;
        case Tag::Single:
            return single_;
        case Tag::Double:
            return double_;
        case Tag::Text:
        case Tag::Error:
            break;
    }
    throw RuntimeError(RuntimeError::TypeMismatch);
}

float Value::ToSingle() const {
    if (tag_ == Tag::Single) return single_;
    const double v = Number();
    // An infinite value passes through unchanged; only a finite value beyond the float range
    // overflows, for example 1e39.
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
        throw RuntimeError(RuntimeError::Overflow);
    }
    return static_cast<float>(v);
}

int16_t Value::ToInteger() const {
    if (tag_ == Tag::Integer) return integer_;
    const double rounded = std::nearbyint(Number());  // default rounding: ties to even
    // For example, 2.5 rounds to 2 and 3.5 to 4; NaN fails both bounds, so it overflows instead of
    // converting.
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw RuntimeError(RuntimeError::Overflow);
    return static_cast<int16_t>(rounded);
}

namespace {

std::string FormatNumber(double v, int significantDigits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        // Whole and well inside a 64-bit integer: its digits, as a reading is written on every
        // movement, without the cost of formatting a float.
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(v));
        return std::string(buffer, end.ptr);
    }
    char buffer[40];
    // Uses %G with 7 or 15 significant digits and drops trailing zeros: 0.1f prints as 0.1 and a
    // Double 1e20 as 1E+20.
    std::snprintf(buffer, sizeof buffer, "%.*G", significantDigits, v);
    return buffer;
}

// The wider of two operands' tags, an empty one counting as an integer: the tag of their sum
// or difference, and whether their quotient is taken in 32 bits.
Value::Tag WidenedTag(const Value& a, const Value& b) {
    auto rank = [](Value::Tag t) {
        switch (t) {
            case Value::Tag::Empty:
                return 0;
            case Value::Tag::Integer:
                return 1;
            case Value::Tag::Single:
                return 2;
            default:
                return 3;
        }
    };
    const int r = std::max(rank(a.tag()), rank(b.tag()));
    // For example, Integer with Single gives Single, Empty with Integer gives Integer, and any
    // Double, Text or Error operand gives Double.
    return r <= 1 ? Value::Tag::Integer : r == 2 ? Value::Tag::Single : Value::Tag::Double;
}

// Holds an arithmetic result in the given tag; a finite calculation that leaves the range of
// that tag overflows, as the run time's arithmetic does.
Value Hold(Value::Tag tag, double exact, bool operandsFinite) {
    if (tag == Value::Tag::Integer) {
        // For example, Integer 32767 plus Integer 1 is 32768, which falls outside this range and
        // is held as Double 32768.
        if (exact >= -32768.0 && exact <= 32767.0)
            return Value::Integer(static_cast<int16_t>(exact));
        // Integer arithmetic that leaves 16 bits widens, as the run time does.
        tag = Value::Tag::Double;
    }
    if (tag == Value::Tag::Single) {
        const float s = static_cast<float>(exact);
        // A NaN or infinite result from operands that were already not finite is kept without
        // raising.
        if (operandsFinite && !std::isfinite(s)) throw RuntimeError(RuntimeError::Overflow);
        return Value::Single(s);
    }
    if (operandsFinite && !std::isfinite(exact)) throw RuntimeError(RuntimeError::Overflow);
    return Value::Double(exact);
}

bool Finite(const Value& a, const Value& b) {
    return std::isfinite(a.Number()) && std::isfinite(b.Number());
}

}  // namespace

std::string Value::ToText() const {
    switch (tag_) {
        case Tag::Empty:
            return "";
        case Tag::Integer:
            // Prints with no leading blank; -5 is written as "-5".
            return std::to_string(integer_);
        case Tag::Single:
            return FormatNumber(single_, 7);
        case Tag::Double:
            return FormatNumber(double_, 15);
        case Tag::Text:
            return text_;
        case Tag::Error:
            break;
    }
    throw RuntimeError(RuntimeError::TypeMismatch);
}

Value Add(const Value& a, const Value& b) {
    return Hold(WidenedTag(a, b), a.Number() + b.Number(), Finite(a, b));
}

Value Subtract(const Value& a, const Value& b) {
    return Hold(WidenedTag(a, b), a.Number() - b.Number(), Finite(a, b));
}

Value Divide(const Value& a, const Value& b) {
    const double divisor = b.Number();
    const double dividend = a.Number();
    if (divisor == 0.0) {
        // The zero test comes before any tag check: 0/0 raises Overflow, while 1/0 raises
        // DivisionByZero.
        throw RuntimeError(dividend == 0.0 ? RuntimeError::Overflow : RuntimeError::DivisionByZero);
    }
    const bool single = WidenedTag(a, b) == Value::Tag::Single;
    if (single) {
        // Both operands are narrowed to 32-bit floats before dividing, so Single 1 divided by
        // Integer 3 gives the float nearest to one third.
        return Hold(Value::Tag::Single, a.ToSingle() / b.ToSingle(), Finite(a, b));
    }
    return Hold(Value::Tag::Double, dividend / divisor, Finite(a, b));
}

Value Power(const Value& base, const Value& exponent) {
    const double x = base.Number();
    const double e = exponent.Number();
    if (e == 2.0) return Value::Double(x * x);  // exact for 32-bit floats and 16-bit integers
    if (e == 0.5) {
        if (x < 0.0) throw RuntimeError(RuntimeError::InvalidProcedureCall);
        return Value::Double(std::sqrt(x));  // correctly rounded
    }
    // A negative base only takes whole exponents: (-8)^(1/3) raises InvalidProcedureCall, while
    // (-8)^3 is computed as -512.
    if (x < 0.0 && e != std::floor(e)) throw RuntimeError(RuntimeError::InvalidProcedureCall);
    return Hold(Value::Tag::Double, std::pow(x, e), Finite(base, exponent));
}

Value Abs(const Value& v) {
    switch (v.tag()) {
        case Value::Tag::Empty:
            return Value::Integer(0);
        case Value::Tag::Integer:
            // -32768 has no positive 16-bit counterpart, so its size overflows.
            if (v.ToInteger() == -32768) throw RuntimeError(RuntimeError::Overflow);
            return Value::Integer(static_cast<int16_t>(std::abs(v.ToInteger())));
        case Value::Tag::Single:
            return Value::Single(std::fabs(v.ToSingle()));
        default:
            return Value::Double(std::fabs(v.Number()));
    }
}

bool Equal(const Value& a, const Value& b) {
    // Compares through Number, so Integer 0 equals Single 0 and Empty; a NaN on either side makes
    // the result false.
    return a.Number() == b.Number();
}
bool Less(const Value& a, const Value& b) {
    return a.Number() < b.Number();
}
bool LessOrEqual(const Value& a, const Value& b) {
    return a.Number() <= b.Number();
}
bool GreaterOrEqual(const Value& a, const Value& b) {
    return a.Number() >= b.Number();
}

}  // namespace pivra
