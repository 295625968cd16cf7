#pragma once

namespace pivra {

// The floating-point check that follows the handlers' own arithmetic: a raised
// invalid-operation, division-by-zero or overflow flag fails the statement with a
// RuntimeError. Underflow and inexact results pass.
void ClearFloatFlags();
void CheckFloatFlags();

// a - b rounded to the nearest 32-bit float, then checked.
float CheckedDifference(float a, float b);

}  // namespace pivra
