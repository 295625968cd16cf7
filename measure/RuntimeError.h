#pragma once

#include <stdexcept>
#include <string>

namespace pivra {

// The error a failing statement raises: a number and its standard description, as the
// run time's error box shows them.
class RuntimeError : public std::runtime_error {
  public:
    enum Number : int {
        InvalidProcedureCall = 5,
        Overflow = 6,
        DivisionByZero = 11,
        TypeMismatch = 13,
    };

    explicit RuntimeError(int number);
    RuntimeError(int number, const std::string& description);

    int number() const { return number_; }

  private:
    int number_;
};

const char* StandardDescription(int number);

// Runs one statement in resume-next mode: a run-time error abandons the rest of it and is
// swallowed. Returns whether the statement ran to its end.
template <class Statement>
bool TryStatement(Statement&& statement) {
    try {
        statement();
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

}  // namespace pivra
