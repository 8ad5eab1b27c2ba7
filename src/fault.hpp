// Internal faults: a broken invariant is the one thing the core throws. The Python boundary turns
// it into a standard-error line and a FaultException; it never ends the process.
#pragma once

#include <string>

namespace tiq {

/// A failed internal invariant, with the place in the code where it was detected.
struct Fault {
    std::string message;  ///< may be empty: the boundary then reports a fixed text
    const char* file;
    int line;
};

/// Throws the Fault of a failed check at `file`:`line` (TIQ_CHECK's end).
[[noreturn]] void raise_fault(std::string message, const char* file, int line);

}  // namespace tiq

/// Checks an internal invariant; a false condition throws tiq::Fault with the given message.
#define TIQ_CHECK(cond, msg)                                        \
    do {                                                            \
        if (!(cond)) ::tiq::raise_fault((msg), __FILE__, __LINE__); \
    } while (0)
