/*
 * Turns a status into a result: negative statuses throw the invalid-procedure-call error naming
 * the operation.
 */
#include "FormsLayer.h"

namespace pivra {

int Checked(int status, const char* operation) {
    if (status < 0) {
        throw RuntimeError(RuntimeError::InvalidProcedureCall,
                           std::string(StandardDescription(RuntimeError::InvalidProcedureCall)) +
                               " (" + operation + ")");
    }
    return status;
}

}  // namespace pivra
