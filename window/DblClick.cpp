#include "Handlers.h"

namespace pivra {

namespace {
// The window caption is a design-time property, the credit a constant of this handler: each
// has its own copy of the text, so changing one never changes the other.
constexpr const char* CreditText = "This program is programmed by Zelbrin quastor (555010203040)";
}  // namespace

void Handlers::DblClick() {
    const Value prompt = Value::Text(CreditText);
    form_.MsgBox(prompt, 0, Value::Missing(), Value::Missing(), Value::Missing());
}

}  // namespace pivra
