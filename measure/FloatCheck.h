#pragma once

namespace pivra {

// The floating-point check that follows the handlers' own arithmetic: a raised
// invalid-operation, division-by-zero or overflow flag fails the statement with a
// RuntimeError. Underflow and inexact results pass.
void ClearFloatFlags();
void CheckFloatFlags();

// operation(operands...) between clearing the flags and checking them. The operands are read,
// and the result written, through volatile, so the compiler cannot move the operation out
// from between the two.
template <class Operation, class... Operands>
auto FloatChecked(Operation operation, Operands... operands) {
    ClearFloatFlags();
    volatile auto result = operation(static_cast<volatile Operands&>(operands)...);
    CheckFloatFlags();
    return result;
}

// a - b rounded to the nearest 32-bit float, then checked.
float CheckedDifference(float a, float b);

}  // namespace pivra
