// Argument binding: positional-or-keyword parameters with trailing defaults, and the
// interpreter-style messages for every way a call can fail to bind.
#pragma once

#include <Python.h>

#include <string>
#include <string_view>
#include <vector>

namespace tiq::py {

/// The parameters of a text signature such as "(a, b=None)" or "name($self, a)".
struct Signature {
    std::string name;                ///< the callable's name ("" for a constructor signature)
    std::vector<std::string> params;  ///< without $self / $cls
    size_t required = 0;             ///< parameters before the first default
    /// Whether the callable receives nothing, the instance ($self) or the class ($cls) first.
    enum Kind { Static, Instance, Class } kind = Static;

    /// Reads the name and the parameters of `text`, a default marked by "=".
    static Signature parse(std::string_view text);
};

/// Who is being called, for messages: "<Class>.<method>()" or "<Class>.__new__()".
struct Callee {
    PyTypeObject* type;         ///< the class, or nullptr when `class_name` names it
    const char* method;
    const char* class_name = nullptr;
};

/// Binds a vectorcall-style call. `out` receives one borrowed object per parameter, nullptr
/// where a defaulted parameter was not given. False with TypeError set on failure.
bool bind_fast(const Signature& sig, Callee callee, PyObject* const* args, Py_ssize_t nargs,
               PyObject* kwnames, PyObject** out);

/// Binds a tuple-and-dict call (constructors).
bool bind_tuple(const Signature& sig, Callee callee, PyObject* args, PyObject* kwargs,
                PyObject** out);

}  // namespace tiq::py
