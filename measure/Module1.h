#pragma once

#include <cstdint>

#include "Value.h"

namespace pivra {

// The program's one piece of shared state: pointer tracking writes it on every movement,
// click marking reads it. All zero at start; nothing resets it.
class Module1 {
  public:
    Value OffsetX;        // X - VertexX, a 32-bit float; the integer 1 after a zero replacement
    Value OffsetY;        // Y - VertexY, a 32-bit float; negative above the base line
    Value PointerX;       // X of the last movement, a 32-bit float
    Value PointerY;       // Y of the last movement, a 32-bit float
    Value Radius;         // distance of the last movement from the vertex, a 64-bit float
    int16_t Reading = 0;  // the last reading, whole degrees

    // The five steps of StorePosition. Each is a statement of its own: a step that fails
    // raises a RuntimeError and leaves its field as it was.
    void StorePointerX(float X);
    void StorePointerY(float Y);
    void StoreOffsetX(float X);
    void StoreOffsetY(float Y);
    void StoreRadius();

    // All five steps in order; a failing step is skipped and the next still runs.
    void StorePosition(float X, float Y);
};

// The zone tests. Pointer tracking passes its event's Y as a 32-bit float, click marking
// the stored PointerY; both give the same result for the same value.
bool AboveBaseLine(float Y);
bool AboveBaseLine(const Value& Y);
bool OnScaleBand(const Value& Radius);
bool InMeasuringZone(float Y, const Value& Radius);
bool InMeasuringZone(const Value& Y, const Value& Radius);

}  // namespace pivra
