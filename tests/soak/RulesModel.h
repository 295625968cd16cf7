#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <string>

#include "Geometry.h"

namespace pivra::testing {

// What the rules make of a sequence of events, worked out here on plain floats and kept
// beside the real window for comparison. It shares nothing with the program but the
// geometry's constants.
class RulesModel {
  public:
    // A pointer movement to (X, Y) twips that reached the window's handler.
    void Move(float X, float Y) {
        moved = true;
        pointerX = X;
        pointerY = Y;
        Subtract(X, VertexX, offsetX);
        Subtract(Y, VertexY, offsetY);
        radius = std::sqrt(double(offsetX) * offsetX + double(offsetY) * offsetY);
        // A comparison that is not true is false, NaN included.
        shown = Y < VertexY && radius >= BandInner && radius <= BandOuter;
        if (!shown) return;
        if (offsetX == 0.0f) offsetX = 1.0f;
        const float slope = offsetY / offsetX;
        const double angle = std::floor(180.0 * std::atan(double(slope)) / PiApprox);
        const double value = X >= VertexX ? std::fabs(angle) : 180.0 - angle;
        reading = static_cast<int16_t>(value);
        label1 = std::to_string(reading);
    }

    // A click that reached the window's handler: it changes no state, only Label3's text.
    void Click() { label3 = std::to_string(reading); }

    bool moved = false;
    float pointerX = 0, pointerY = 0, offsetX = 0, offsetY = 0;
    double radius = 0;
    int16_t reading = 0;
    bool shown = true;  // Label1 to Label3, shown as designed until the first movement
    std::string label1 = "Label1", label3 = "Label3";

  private:
    // A difference that raises the invalid-operation, overflow or division-by-zero flag
    // fails, and its field keeps the value it had.
    static void Subtract(float a, float b, float& field) {
        volatile float lhs = a, rhs = b;
        std::feclearexcept(FE_ALL_EXCEPT);
        volatile float difference = lhs - rhs;
        if (!std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO)) field = difference;
    }
};

}  // namespace pivra::testing
