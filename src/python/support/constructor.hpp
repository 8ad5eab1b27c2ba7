// Constructors as data, and the one engine that runs them: the call's arguments are bound to
// the parameters, converted in parameter order into the value being made (the first failure
// raises and nothing is made), then the value is wrapped in a new instance of the class.
// Constructors differ only in their parameters and in what an absent argument means.
#pragma once

#include <Python.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "src/python/support/args.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/fault.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

/// What a constructor does with a parameter that the call leaves out.
enum class Absent {
    /// Nothing: every parameter is required ("(a, b)"), and binding refuses such a call.
    Refused,
    /// Converts from None: the text signature marks the parameters that may be left out
    /// ("(a, b=None)").
    AsNone,
    /// Every parameter defaults to None ("(a=None, b=None)"), and None counts as not given:
    /// the field keeps the value it was default-constructed with. Once every given argument
    /// has converted, the first parameter that has to be given and was not raises TypeError
    /// with its `if_absent` text.
    NoneIsAbsent,
};

/// One parameter: how its argument converts into the `Target` being built (false with an
/// exception set; `name` is the parameter's, for the argument prefix), and under
/// Absent::NoneIsAbsent the TypeError text for a call that does not give it (empty: it may be
/// left out).
template <class Target>
struct CtorParam {
    bool (*store)(Target&, PyObject*, const char* name);
    std::string if_absent = {};
};

/// A constructor as data: its text signature, one CtorParam per parameter in signature order,
/// what an absent argument means, and how the converted `Target` becomes the new instance
/// (by default the instance holds it). Keep it static: the class keeps its signature text.
template <class Target>
struct CtorDef {
    NamedSignature signature;
    std::vector<CtorParam<Target>> params;
    Absent absent = Absent::Refused;
    /// A new instance of `type` made from the converted arguments; nullptr with an exception
    /// set.
    PyObject* (*finish)(PyTypeObject* type, Target&& converted) = &wrap_in<Target>;
};

namespace detail {

/// The arguments a call bound, one borrowed object per parameter (nullptr where not given):
/// on the stack for up to kOnStack parameters, which every class so far stays within.
class BoundArgs {
  public:
    explicit BoundArgs(size_t n) {
        if (n > kOnStack) {
            on_heap_.assign(n, nullptr);
            data_ = on_heap_.data();
        } else {
            std::fill_n(on_stack_, n, nullptr);
        }
    }
    BoundArgs(const BoundArgs&) = delete;
    BoundArgs& operator=(const BoundArgs&) = delete;

    PyObject** data() noexcept { return data_; }
    PyObject* operator[](size_t i) const noexcept { return data_[i]; }

  private:
    static constexpr size_t kOnStack = 32;
    PyObject* on_stack_[kOnStack];  // the first n set, the rest never read
    std::vector<PyObject*> on_heap_;
    PyObject** data_ = on_stack_;
};

template <class D>
struct DefTraits;
template <class Target>
struct DefTraits<const CtorDef<Target>& (*)()> {
    using Type = Target;
};

/// The `__new__` of the constructor that `Def()` describes.
template <auto Def>
PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    using Target = typename DefTraits<decltype(Def)>::Type;
    const CtorDef<Target>& def = Def();
    const std::vector<std::string>& names = def.signature.sig.params;
    const size_t n = def.params.size();
    BoundArgs bound(n);
    if (!bind_tuple(def.signature.sig, Callee{type, "__new__"}, args, kwargs, bound.data()))
        return nullptr;
    const bool none_is_absent = def.absent == Absent::NoneIsAbsent;
    Target converted{};
    const std::string* missing = nullptr;  // the text of the first required part not given
    for (size_t i = 0; i < n; ++i) {
        PyObject* arg = bound[i];
        if (none_is_absent && (!arg || arg == Py_None)) {
            if (!missing && !def.params[i].if_absent.empty()) missing = &def.params[i].if_absent;
            continue;
        }
        if (!def.params[i].store(converted, arg ? arg : Py_None, names[i].c_str())) return nullptr;
    }
    // Raised once every given argument has converted: a conversion's error comes first.
    if (missing) {
        PyErr_SetString(PyExc_TypeError, missing->c_str());
        return nullptr;
    }
    return def.finish(type, std::move(converted));
}

}  // namespace detail

/// The constructor that `Def()` describes (a function returning a static CtorDef).
template <auto Def>
Constructor constructor_of() {
    return {guard<&detail::construct<Def>>, Def().signature.text.c_str()};
}

}  // namespace tiq::py
