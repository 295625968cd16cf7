#pragma once

#include <cstdint>
#include <string>

namespace pivra {

// The dynamically typed value of the measurement state and of the run time's calls: a tag
// with a value. Empty reads as 0; numeric comparisons are exact.
class Value {
  public:
    enum class Tag : uint8_t { Empty, Integer, Single, Double, Text, Error };

    // Marker of a left-out optional argument (DISP_E_PARAMNOTFOUND).
    static constexpr int32_t ParamNotFound = static_cast<int32_t>(0x80020004u);

    Value() = default;
    static Value Integer(int16_t v);
    static Value Single(float v);
    static Value Double(double v);
    static Value Text(std::string v);
    static Value Missing();

    Tag tag() const { return tag_; }
    bool IsEmpty() const { return tag_ == Tag::Empty; }

    // The number the value holds as a 64-bit float (exact for every numeric tag); empty is 0.
    // Text and error values raise a type mismatch.
    double Number() const;
    // Conversions of the run time: to a 32-bit float (nearest) and to a 16-bit integer
    // (nearest, ties to even); out of range raises an overflow.
    float ToSingle() const;
    int16_t ToInteger() const;
    // Decimal text: digits only for whole numbers ("46"), no leading blank.
    std::string ToText() const;

    int32_t errorCode() const { return error_; }

  private:
    Tag tag_ = Tag::Empty;
    int16_t integer_ = 0;
    float single_ = 0.0f;
    double double_ = 0.0;
    int32_t error_ = 0;
    std::string text_;
};

// Arithmetic on dynamically typed numbers. A power is a 64-bit float; a quotient of 32-bit
// floats and 16-bit integers with at least one 32-bit float is a 32-bit float.
Value Add(const Value& a, const Value& b);
Value Subtract(const Value& a, const Value& b);
Value Divide(const Value& a, const Value& b);
Value Power(const Value& base, const Value& exponent);
Value Abs(const Value& v);

// Exact numeric comparisons; a comparison that cannot hold (NaN) is false.
bool Equal(const Value& a, const Value& b);
bool Less(const Value& a, const Value& b);
bool LessOrEqual(const Value& a, const Value& b);
bool GreaterOrEqual(const Value& a, const Value& b);

}  // namespace pivra
