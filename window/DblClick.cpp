#include "Handlers.h"

namespace pivra {

namespace {
// The handler's own copy of the credit; the window caption has another.
constexpr const char* CreditText = "This program is programmed by Zelbrin quastor (555010203040)";
}  // namespace

void Handlers::DblClick() {
    const Value prompt = Value::Text(CreditText);
    form_.MsgBox(prompt, 0, Value::Missing(), Value::Missing(), Value::Missing());
}

}  // namespace pivra
