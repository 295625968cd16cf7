#pragma once

#include <cstdint>
#include <string>

#include "Module1.h"
#include "Value.h"

namespace pivra {

// The reading rule, split into the statements that pointer tracking runs one by one.

// On the vertical the slope would divide by zero; the integer 1 in its place reads as 90.
bool OffsetXIsZero(const Module1& state);
void ReplaceZeroOffset(Module1& state);
// Slope, arctangent, degrees with PiApprox, rounded down: the slope angle, a whole number
// as a 64-bit float. Raises a RuntimeError on a failed division or a raised float flag.
Value SlopeAngle(const Module1& state);
// The vertical itself counts as right of the vertex.
bool RightOfVertex(const Module1& state);
// Y grows downward, so right of the vertex the slope angle runs from -90 to -1 and its size
// is the reading; left of it, it is measured from the leftward ray and the reading is what it
// leaves of 180.
Value RightHandReading(const Value& slopeAngle);
Value LeftHandReading(const Value& slopeAngle);
std::string ReadingText(const Value& reading);
int16_t ReadingValue(const Value& reading);

// The whole rule for one position, without a window: the reading that a movement to (X, Y)
// would store. No clamp: it applies to any pair of coordinates.
int16_t ReadingAt(float X, float Y);

// The reading arc's end angle in radians: Reading * PiApprox / 180 in 64 bits, then the
// nearest 32-bit float.
float ArcEndAngle(int16_t reading);

}  // namespace pivra
