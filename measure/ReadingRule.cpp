/*
 * Turns a position stored in Module1 into a whole-degree reading: offsets from the vertex, a zero
 * horizontal offset replaced by 1, an arctangent slope angle rounded down, and then either its
 * size or what it leaves of 180. ReadingAt runs these steps on a fresh state, and ArcEndAngle
 * converts a reading back to radians.
 */
#include "ReadingRule.h"

#include <cmath>

#include "FloatCheck.h"
#include "Geometry.h"
#include "RuntimeError.h"

namespace pivra {

bool OffsetXIsZero(const Module1& state) {
    return Equal(state.OffsetX, Value::Integer(0));
}

void ReplaceZeroOffset(Module1& state) {
    state.OffsetX = Value::Integer(1);
}

Value SlopeAngle(const Module1& state) {
    // Divide raises a RuntimeError on a zero OffsetX, so ReplaceZeroOffset has to run before this.
    const double slope = Divide(state.OffsetY, state.OffsetX).Number();
    const double degrees =
        FloatChecked([](double radians) { return 180.0 * radians / PiApprox; }, std::atan(slope));
    // Rounding down moves negative angles away from zero: -44.3 becomes -45, so right of the
    // vertex the reading is 45.
    return Value::Double(std::floor(degrees));
}

bool RightOfVertex(const Module1& state) {
    return GreaterOrEqual(state.PointerX, Value::Integer(VertexX));
}

Value RightHandReading(const Value& slopeAngle) {
    return Abs(slopeAngle);
}

Value LeftHandReading(const Value& slopeAngle) {
    return Subtract(Value::Integer(180), slopeAngle);
}

std::string ReadingText(const Value& reading) {
    return reading.ToText();
}

int16_t ReadingValue(const Value& reading) {
    return reading.ToInteger();
}

int16_t ReadingAt(float X, float Y) {
    Module1 state;
    state.StorePosition(X, Y);
    if (OffsetXIsZero(state)) ReplaceZeroOffset(state);
    const Value slopeAngle = SlopeAngle(state);
    return ReadingValue(RightOfVertex(state) ? RightHandReading(slopeAngle)
                                             : LeftHandReading(slopeAngle));
}

float ArcEndAngle(int16_t reading) {
    const double end =
        FloatChecked([](double r) { return r * PiApprox / 180.0; }, static_cast<double>(reading));
    return static_cast<float>(end);
}

}  // namespace pivra
