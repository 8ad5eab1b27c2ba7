// Throws the Fault that a failed TIQ_CHECK reports.
#include "fault.hpp"

namespace tiq {

void raise_fault(std::string message, const char* file, int line) {
    throw Fault{std::move(message), file, line};
}

}  // namespace tiq
