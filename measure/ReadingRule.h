#pragma once

#include <cstdint>
#include <string>

#include "Module1.h"
#include "Value.h"

namespace pivra {

// The reading rule, split into the statements that pointer tracking runs one by one.
bool OffsetXIsZero(const Module1& state);  // zero test
void ReplaceZeroOffset(Module1& state);    // OffsetX := the integer 1
// Slope, arctangent, degrees with PiApprox, rounded down: the slope angle, a whole number
// as a 64-bit float. Raises a RuntimeError on a failed division or a raised float flag.
Value SlopeAngle(const Module1& state);
bool RightOfVertex(const Module1& state);  // PointerX >= VertexX; the vertical counts as right
Value RightHandReading(const Value& slopeAngle);  // |slope angle|
Value LeftHandReading(const Value& slopeAngle);   // 180 - slope angle
std::string ReadingText(const Value& reading);    // "1", "46", "180"
int16_t ReadingValue(const Value& reading);       // as a 16-bit integer

// The whole rule for one position, without a window: the reading that a movement to (X, Y)
// would store. No clamp: it applies to any pair of coordinates.
int16_t ReadingAt(float X, float Y);

// The reading arc's end angle in radians: Reading * PiApprox / 180 in 64 bits, then the
// nearest 32-bit float.
float ArcEndAngle(int16_t reading);

}  // namespace pivra
