// Binding of arguments to parameters, with the messages callers see when it fails.
#include "src/python/support/args.hpp"

#include <algorithm>
#include <cstring>

#include "src/python/support/ref.hpp"

namespace tiq::py {

namespace {

/// "<Class>.<method>()"; the class name is read only when a message needs it.
std::string callee_name(Callee callee) {
    // "<unknown>" is used only when neither `class_name` nor the type's own name gives one. A
    // readable type name overrides `class_name`.
    std::string out = callee.class_name ? callee.class_name : "<unknown>";
    if (callee.type) {
        if (Ref name = steal(PyType_GetName(callee.type))) {
            if (const char* utf8 = PyUnicode_AsUTF8(name.get())) out = utf8;
        }
        // Cleared whether or not the lookup failed, so a failed name lookup never stays pending in
        // place of the TypeError the caller raises next.
        PyErr_Clear();
    }
    out += '.';
    out += callee.method;
    out += "()";
    return out;
}

void raise_type_error(const std::string& text) { PyErr_SetString(PyExc_TypeError, text.c_str()); }

// Example: params (a, b, c) with 1 required and 4 given gives "C.f() takes from 1 to 3 positional
// arguments but 4 were given". Always returns false, so binders can return its result directly.
bool too_many(const Signature& sig, Callee callee, Py_ssize_t given) {
    std::string text = callee_name(callee) + " takes ";
    if (sig.required < sig.params.size()) {
        text += "from " + std::to_string(sig.required) + " to ";
    }
    text += std::to_string(sig.params.size()) + " positional arguments but " +
            std::to_string(given) + (given == 1 ? " was given" : " were given");
    raise_type_error(text);
    return false;
}

/// Places one keyword argument; false with TypeError set.
bool bind_keyword(const Signature& sig, Callee callee, PyObject* key, PyObject* value,
                  Py_ssize_t nargs, PyObject** out) {
    if (!PyUnicode_Check(key)) {
        raise_type_error(callee_name(callee) + " keywords must be strings");
        return false;
    }
    Py_ssize_t len = 0;
    if (const char* utf8 = PyUnicode_AsUTF8AndSize(key, &len)) {
        std::string_view k(utf8, static_cast<size_t>(len));
        for (size_t i = 0; i < sig.params.size(); ++i) {
            if (sig.params[i] != k) continue;
            // A slot is already taken if a positional argument filled it (i < nargs) or an earlier
            // keyword did. This needs every `out` entry past the positional ones to start as
            // nullptr.
            if (static_cast<Py_ssize_t>(i) < nargs || out[i]) {
                raise_type_error(callee_name(callee) + " got multiple values for argument '" +
                                 sig.params[i] + "'");
                return false;
            }
            out[i] = value;
            return true;
        }
    } else {
        PyErr_Clear();  // a keyword without a UTF-8 form (a lone surrogate) names no parameter
    }
    // The keyword shown as given, NUL characters and surrogates included.
    const std::string name = callee_name(callee);
    // %U formats the key object itself rather than its UTF-8 text, so even keys that failed
    // conversion are shown.
    PyErr_Format(PyExc_TypeError, "%s got an unexpected keyword argument '%U'", name.c_str(), key);
    return false;
}

// Only the leading `required` slots are checked; defaulted ones may stay nullptr. Missing a, b, c
// gives "missing 3 required positional arguments: 'a', 'b', and 'c'". Missing two gives "'a' and
// 'b'", with no comma.
bool check_missing(const Signature& sig, Callee callee, PyObject** out) {
    std::vector<const std::string*> missing;
    for (size_t i = 0; i < sig.required; ++i) {
        if (!out[i]) missing.push_back(&sig.params[i]);
    }
    if (missing.empty()) return true;
    std::string text = callee_name(callee) + " missing " + std::to_string(missing.size()) +
                       " required positional argument" + (missing.size() == 1 ? ": " : "s: ");
    for (size_t i = 0; i < missing.size(); ++i) {
        if (i > 0) {
            if (missing.size() > 2) text += ',';
            text += ' ';
            if (i + 1 == missing.size()) text += "and ";
        }
        text += "'" + *missing[i] + "'";
    }
    raise_type_error(text);
    return false;
}

}  // namespace

// The name is the text before '(', so "(a, b)" has an empty name. `required` stops growing at the
// first '=': "(a, b=None, c)" yields params a, b, c with required 1.
Signature Signature::parse(std::string_view text) {
    Signature sig;
    sig.name = std::string(text.substr(0, text.find('(')));
    bool seen_default = false;
    detail::for_each_signature_item(text, [&](std::string_view item) {
        if (item == "$self") {
            sig.kind = Instance;
            return;
        }
        if (item == "$cls") {
            sig.kind = Class;
            return;
        }
        size_t eq = item.find('=');
        if (eq != std::string_view::npos) seen_default = true;
        sig.params.emplace_back(detail::trim(item.substr(0, eq)));
        if (!seen_default) sig.required = sig.params.size();
    });
    return sig;
}

namespace {

// `text.size() > 1` means a name has already been written after '('. For example, names {a, b}
// with AllNone give "(a=None, b=None)".
std::string signature_text(const std::vector<std::string_view>& names,
                           NamedSignature::Defaults defaults) {
    std::string text(1, '(');
    for (std::string_view name : names) {
        if (text.size() > 1) text += ", ";
        text += name;
        if (defaults == NamedSignature::AllNone) text += "=None";
    }
    text += ')';
    return text;
}

}  // namespace

NamedSignature::NamedSignature(std::string_view text) : text(text), sig(Signature::parse(text)) {}

NamedSignature::NamedSignature(const std::vector<std::string_view>& names, Defaults defaults)
    : NamedSignature(signature_text(names, defaults)) {}

// Failures are reported in the order the interpreter reports them for a function defined in
// Python: a bad keyword first, then too many positional arguments, then missing ones.

bool bind_fast(const Signature& sig, Callee callee, PyObject* const* args, Py_ssize_t nargs,
               PyObject* kwnames, PyObject** out) {
    // Extra positionals are not copied and are reported only after the keywords are bound, keeping
    // the interpreter's error order.
    const Py_ssize_t placed = std::min(nargs, static_cast<Py_ssize_t>(sig.params.size()));
    for (Py_ssize_t i = 0; i < placed; ++i) out[i] = args[i];
    if (kwnames) {
        // In a vectorcall the keyword values follow the positional ones in `args`, hence
        // `args[nargs + i]`.
        Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
        for (Py_ssize_t i = 0; i < nkw; ++i) {
            if (!bind_keyword(sig, callee, PyTuple_GET_ITEM(kwnames, i), args[nargs + i], nargs,
                              out))
                return false;
        }
    }
    if (nargs > placed) return too_many(sig, callee, nargs);
    return check_missing(sig, callee, out);
}

bool bind_tuple(const Signature& sig, Callee callee, PyObject* args, PyObject* kwargs,
                PyObject** out) {
    const Py_ssize_t nargs = PyTuple_GET_SIZE(args);
    const Py_ssize_t placed = std::min(nargs, static_cast<Py_ssize_t>(sig.params.size()));
    for (Py_ssize_t i = 0; i < placed; ++i) out[i] = PyTuple_GET_ITEM(args, i);
    if (kwargs) {
        Py_ssize_t pos = 0;
        PyObject *key, *value;
        // Keywords are bound in the dictionary's iteration order, so when several are bad, the
        // first one in that order is the one reported.
        while (PyDict_Next(kwargs, &pos, &key, &value)) {
            if (!bind_keyword(sig, callee, key, value, nargs, out)) return false;
        }
    }
    if (nargs > placed) return too_many(sig, callee, nargs);
    return check_missing(sig, callee, out);
}

}  // namespace tiq::py
