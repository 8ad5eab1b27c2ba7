// Internal faults at the boundary: FaultException, the stderr report, and the trampoline that
// stops every C++ exception before it reaches the interpreter.
#pragma once

#include <Python.h>

#include <new>
#include <type_traits>

#include "src/fault.hpp"  // the core's tiq::Fault

namespace tiq::py {

/// The exception class of internal faults, derived from BaseException; created once.
PyObject* fault_exception_type();

/// Reports a fault on standard error and raises FaultException with its message.
/// A fault raised while a FaultException is being handled ends the process.
void raise_fault(const tiq::Fault& fault);

/// After a call into Python code failed: a FaultException that Python code raised (not one this
/// call made) is reported with its traceback and raised anew with the same message.
void reraise_foreign_fault();

/// Turns a C++ exception escaping a slot function into the Python error it stands for.
void raise_cxx_exception() noexcept;

/// What a slot or method function returns on failure: nullptr for a pointer result, else -1.
template <class R>
constexpr R failure_of() noexcept {
    if constexpr (std::is_pointer_v<R>)
        return nullptr;
    else
        return R(-1);
}

/// Wraps a slot or method function so that nothing it throws crosses into the interpreter:
/// tiq::Fault becomes FaultException, std::bad_alloc MemoryError. Use as guard<fn>.
template <auto Fn>
struct Entry;

template <class R, class... A, R (*Fn)(A...)>
struct Entry<Fn> {
    static R call(A... a) noexcept {
        try {
            R r = Fn(a...);
            if (failed(r)) reraise_foreign_fault();
            return r;
        } catch (...) {
            raise_cxx_exception();
        }
        return failure_of<R>();
    }
    static bool failed(R r) noexcept {
        return r == failure_of<R>() && (std::is_pointer_v<R> || PyErr_Occurred());
    }
};

template <auto Fn>
inline constexpr auto guard = &Entry<Fn>::call;

}  // namespace tiq::py
