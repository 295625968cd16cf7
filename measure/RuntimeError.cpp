/*
 * Maps each run-time error number to its standard description; any number not listed gets the
 * application-defined text.
 */
#include "RuntimeError.h"

namespace pivra {

const char* StandardDescription(int number) {
    switch (number) {
        case RuntimeError::InvalidProcedureCall:
            return "Invalid procedure call or argument";
        case RuntimeError::Overflow:
            return "Overflow";
        case RuntimeError::DivisionByZero:
            return "Division by zero";
        case RuntimeError::TypeMismatch:
            return "Type mismatch";
        default:
            return "Application-defined or object-defined error";
    }
}

// Delegates to the two-argument constructor, so this description is the one StandardDescription
// gives for the number.
RuntimeError::RuntimeError(int number) : RuntimeError(number, StandardDescription(number)) {}

// what() returns the description, and the number is kept apart for number().
RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

}  // namespace pivra
