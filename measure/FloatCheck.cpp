/*
 * Clears the floating-point flags before one operation and turns an invalid, division or overflow
 * flag raised by it into a RuntimeError.
 */
#include "FloatCheck.h"

#include <cfenv>

#include "RuntimeError.h"

namespace pivra {

void ClearFloatFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

void CheckFloatFlags() {
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    // Division by zero is tested first, so it wins when several flags are raised.
    if (raised & FE_DIVBYZERO) throw RuntimeError(RuntimeError::DivisionByZero);
    if (raised & (FE_OVERFLOW | FE_INVALID)) throw RuntimeError(RuntimeError::Overflow);
}

float CheckedDifference(float a, float b) {
    return FloatChecked([](float lhs, float rhs) { return lhs - rhs; }, a, b);
}

}  // namespace pivra
