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
    std::string name;                 ///< the callable's name ("" for a constructor signature)
    std::vector<std::string> params;  ///< without $self / $cls
    size_t required = 0;              ///< parameters before the first default
    /// Whether the callable receives nothing, the instance ($self) or the class ($cls) first.
    enum Kind { Static, Instance, Class } kind = Static;

    /// Reads the name and the parameters of `text`, a default marked by "=".
    static Signature parse(std::string_view text);
};

/// A constructor's text signature with its parsed form: given as text, or made from its
/// parameter names, "(a, b)", or "(a=None, b=None)" when every parameter defaults to None.
struct NamedSignature {
    enum Defaults { Required, AllNone };
    std::string text;
    Signature sig;

    explicit NamedSignature(std::string_view text);
    NamedSignature(const std::vector<std::string_view>& names, Defaults defaults = Required);
};

namespace detail {

constexpr std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

/// Calls `f` with each item between the parentheses of a text signature, trimmed, empty ones
/// skipped ("$self", "a", "b=None").
template <class F>
constexpr void for_each_signature_item(std::string_view text, F&& f) {
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    std::string_view inner = text.substr(open + 1, close - open - 1);
    while (!inner.empty()) {
        const size_t comma = inner.find(',');
        const std::string_view item = trim(inner.substr(0, comma));
        inner = comma == std::string_view::npos ? std::string_view{} : inner.substr(comma + 1);
        if (!item.empty()) f(item);
    }
}

}  // namespace detail

/// The number of parameters a text signature names, "$self" and "$cls" not counted; lets a
/// signature be checked against its function when the program is built.
constexpr size_t parameter_count(std::string_view text) {
    size_t n = 0;
    detail::for_each_signature_item(text, [&](std::string_view item) {
        if (item != "$self" && item != "$cls") ++n;
    });
    return n;
}
static_assert(parameter_count("(a, b=None)") == 2 && parameter_count("name($self)") == 0 &&
              parameter_count("f($cls, value)") == 1 && parameter_count("()") == 0);

/// Who is being called, for messages: "<Class>.<method>()" or "<Class>.__new__()".
struct Callee {
    PyTypeObject* type;  ///< the class, or nullptr when `class_name` names it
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
