// Constructors, methods and text slots bound from their text signatures: arguments bound,
// converted in parameter order, access taken, then the function called.
#pragma once

#include <Python.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "src/python/support/args.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/constructor.hpp"
#include "src/python/support/convert.hpp"
#include "src/python/support/fault.hpp"
#include "src/python/support/messages.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

/// A string literal usable as a template argument.
template <size_t N>
struct Text {
    char s[N];
    constexpr Text(const char (&v)[N]) { std::copy_n(v, N, s); }
    constexpr std::string_view view() const { return {s, N - 1}; }
};

/// Whether T is a std::optional (a constructor's result that may be nothing, a field that may
/// be absent).
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};

namespace detail {

template <class F>
struct FnTraits;
template <class R, class... A>
struct FnTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr size_t arity = sizeof...(A);
};

/// A function's result as a new reference; a value result is moved into its conversion.
template <class R>
PyObject* result_to_py(R&& r) {
    if constexpr (std::is_same_v<std::decay_t<R>, PyObject*>)
        return r;
    else
        return to_py(std::forward<R>(r));
}

/// Converts the bound arguments in order; an absent (defaulted) argument converts from None.
template <class Tuple, size_t... I>
bool convert_all(Tuple& values, PyObject** bound, const Signature& sig, std::index_sequence<I...>) {
    return (
        convert_arg(bound[I] ? bound[I] : Py_None, std::get<I>(values), sig.params[I].c_str()) &&
        ...);
}

template <size_t Skip, class Tuple, size_t... I>
auto tail_types(std::index_sequence<I...>)
    -> std::tuple<std::decay_t<std::tuple_element_t<I + Skip, Tuple>>...>;

/// The converted-argument tuple of a function whose first `Skip` parameters are not arguments.
template <class F, size_t Skip>
using ArgValues = decltype(tail_types<Skip, typename FnTraits<F>::Args>(
    std::make_index_sequence<FnTraits<F>::arity - Skip>{}));

/// The doc of a method: its signature, the separator, and its own text.
template <Text Sig, Text Doc>
const char* method_doc() {
    static const std::string doc = std::string(Sig.view()) + "\n--\n\n" + std::string(Doc.view());
    return doc.c_str();
}

template <Text Sig>
const Signature& signature_of() {
    static const Signature sig = Signature::parse(Sig.view());
    return sig;
}

/// Calls of one method. `Owner` names the class of a static method (which receives no class
/// object), for binding messages.
template <Text Sig, auto Fn, Text Owner>
struct Method {
    using F = decltype(Fn);
    using Traits = FnTraits<F>;
    static constexpr bool is_static = Owner.view().size() > 0;
    static constexpr size_t skip = is_static ? 0 : 1;
    using Values = ArgValues<F, skip>;

    // Method with parameters: vectorcall convention.
    static PyObject* call_fast(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                               PyObject* kwnames) {
        const Signature& sig = signature_of<Sig>();
        constexpr size_t n = std::tuple_size_v<Values>;
        Callee callee{nullptr, sig.name.c_str(), Owner.s};
        if (!is_static) {
            callee.type = sig.kind == Signature::Class ? reinterpret_cast<PyTypeObject*>(self)
                                                       : Py_TYPE(self);
        }
        PyObject* bound[n + 1] = {};
        if (!bind_fast(sig, callee, args, nargs, kwnames, bound)) return nullptr;
        Values values{};
        if (!convert_all(values, bound, sig, std::make_index_sequence<n>{})) return nullptr;
        return std::apply([&](auto&... a) { return invoke(self, a...); }, values);
    }

    // Method without parameters.
    static PyObject* call_noargs(PyObject* self, PyObject*) { return invoke(self); }

    template <class... A>
    static PyObject* invoke(PyObject* self, A&... a) {
        if constexpr (is_static) {
            return result_to_py(Fn(a...));
        } else {
            using FirstArg = std::tuple_element_t<0, typename Traits::Args>;
            if constexpr (std::is_same_v<FirstArg, PyTypeObject*>) {
                return result_to_py(Fn(reinterpret_cast<PyTypeObject*>(self), a...));
            } else if constexpr (std::is_same_v<FirstArg, PyObject*>) {
                return result_to_py(Fn(self, a...));
            } else {
                return with_value<std::remove_reference_t<FirstArg>>(
                    self, [&](auto& value) -> PyObject* { return result_to_py(Fn(value, a...)); });
            }
        }
    }
};

/// A C function of any calling convention, as the method table stores it.
template <class F>
PyCFunction as_cfunction(F* fn) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(fn));
}

template <Text Sig, auto Fn, Text Owner, Text Doc>
PyMethodDef method_def() {
    using M = Method<Sig, Fn, Owner>;
    static_assert(parameter_count(Sig.view()) == std::tuple_size_v<typename M::Values>,
                  "the text signature names another number of parameters than its function takes");
    static const std::string name(Sig.view().substr(0, Sig.view().find('(')));
    const Signature& sig = signature_of<Sig>();
    int flags = sig.kind == Signature::Class ? METH_CLASS : 0;
    if (M::is_static) flags = METH_STATIC;
    if constexpr (std::tuple_size_v<typename M::Values> == 0) {
        return {name.c_str(), as_cfunction(guard<&M::call_noargs>), flags | METH_NOARGS,
                method_doc<Sig, Doc>()};
    } else {
        return {name.c_str(), as_cfunction(guard<&M::call_fast>),
                flags | METH_FASTCALL | METH_KEYWORDS, method_doc<Sig, Doc>()};
    }
}

/// A constructor calling `Fn` with its converted arguments: the arguments convert into Fn's
/// parameter types, each absent one (defaulted in `Sig`) from None.
template <Text Sig, auto Fn>
struct FunctionCtor {
    using F = decltype(Fn);
    using R = typename FnTraits<F>::Result;
    using Values = ArgValues<F, 0>;

    template <size_t I>
    static bool store(Values& values, PyObject* o, const char* name) {
        return convert_arg(o, std::get<I>(values), name);
    }

    static PyObject* finish(PyTypeObject* type, Values&& values) {
        R made = std::apply([](auto&... a) { return Fn(std::move(a)...); }, values);
        if constexpr (IsOptional<R>::value) {
            if (!made) return nullptr;
            return wrap_in(type, std::move(*made));
        } else {
            return wrap_in(type, std::move(made));
        }
    }

    static const CtorDef<Values>& def() {
        static const CtorDef<Values> made = []<size_t... I>(std::index_sequence<I...>) {
            return CtorDef<Values>{NamedSignature(Sig.view()),
                                   {CtorParam<Values>{&store<I>}...},
                                   Absent::AsNone,
                                   &finish};
        }(std::make_index_sequence<std::tuple_size_v<Values>>{});
        return made;
    }
};

}  // namespace detail

/// An instance or class method bound from its text signature ("name($self, a)" or
/// "name($cls, a)"); see the banner for the accepted function shapes. Its docstring is the
/// signature followed by `Doc`; __doc__ is None when `Doc` is empty.
template <Text Sig, auto Fn, Text Doc = "">
PyMethodDef method() {
    static_assert(Sig.view().find("$self") != std::string_view::npos ||
                      Sig.view().find("$cls") != std::string_view::npos,
                  "use static_method for a method without $self or $cls");
    return detail::method_def<Sig, Fn, "", Doc>();
}

/// A static method ("name(a)") of class `Owner`, called as `R fn(A...)`, with docstring `Doc`.
template <Text Sig, auto Fn, Text Owner, Text Doc = "">
PyMethodDef static_method() {
    static_assert(Owner.view().size() > 0);
    return detail::method_def<Sig, Fn, Owner, Doc>();
}

/// A constructor bound from the class's text signature ("(a, b)"), calling `Fn` with the
/// converted arguments.
template <Text Sig, auto Fn>
Constructor constructor() {
    using C = detail::FunctionCtor<Sig, Fn>;
    static_assert(parameter_count(Sig.view()) == std::tuple_size_v<typename C::Values>,
                  "the text signature names another number of parameters than its function takes");
    return constructor_of<&C::def>();
}

namespace detail {

template <auto Fn>
PyObject* text_of(PyObject* self) {
    using T = std::remove_cvref_t<std::tuple_element_t<0, typename FnTraits<decltype(Fn)>::Args>>;
    return with_value<const T>(self, [](const T& value) { return to_py(Fn(value)); });
}

}  // namespace detail

/// A text slot (Py_tp_str, Py_tp_repr) from `std::string fn(const T&)`, under shared access.
template <int Slot, auto Fn>
PyType_Slot text_slot() {
    return {Slot, reinterpret_cast<void*>(guard<&detail::text_of<Fn>>)};
}

}  // namespace tiq::py
