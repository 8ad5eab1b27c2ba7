// The pieces a class is declared from: constructors and methods bound from their text
// signatures, generated field attributes, computed attributes and dictionary forms.
//
//   constructor<"(bid_px, ask_px)", make_pair>()      T make_pair(int64_t, int64_t)
//   method<"pretty_side($self)", side_of>()            R side_of(const T&)       (shared access)
//   method<"replay($self)", next>()                    R next(T&)                (exclusive access)
//   method<"from_str($cls, value)", parse>()           R parse(PyTypeObject*, PyObject*)
//   static_method<"is_record(obj)", test, "RecordMsg">()  R test(PyObject*)
//   text_slot<Py_tp_str, text_of>()                    std::string text_of(const T&)
//   field<&BidAskPair::bid_px>("bid_px", "The bid price.")
//   field_constructor<kFields>()                       T from its field table, in table order
//   DictForm<T> form(in_key_order(kFields, {"b", "a"}))   dictionary form, keys in that order
//   TIQ_PY_NESTED_DICT(T)                              nested T shows as its dictionary form
//
// Arguments are bound, then converted in parameter order (a TypeError gets the argument
// prefix), then access is taken, then the function runs: nothing is changed before every
// argument has converted. A function returns a PyObject* (new reference, nullptr with an
// exception set) or a value that to_py converts; a constructor returns T or std::optional<T>
// (nullopt with an exception set).
#pragma once

#include <Python.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/python/support/args.hpp"
#include "src/python/support/classdef.hpp"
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

namespace detail {

template <class F>
struct FnTraits;
template <class R, class... A>
struct FnTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr size_t arity = sizeof...(A);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};

template <class R>
PyObject* result_to_py(R&& r) {
    if constexpr (std::is_same_v<std::decay_t<R>, PyObject*>)
        return r;
    else
        return to_py(r);
}

/// Converts the bound arguments in order; an absent (defaulted) argument converts from None.
template <class Tuple, size_t... I>
bool convert_all(Tuple& values, PyObject** bound, const Signature& sig,
                 std::index_sequence<I...>) {
    return (convert_arg(bound[I] ? bound[I] : Py_None, std::get<I>(values),
                        sig.params[I].c_str()) &&
            ...);
}

template <size_t Skip, class Tuple, size_t... I>
auto tail_types(std::index_sequence<I...>)
    -> std::tuple<std::decay_t<std::tuple_element_t<I + Skip, Tuple>>...>;

/// The converted-argument tuple of a function whose first `Skip` parameters are not arguments.
template <class F, size_t Skip>
using ArgValues = decltype(tail_types<Skip, typename FnTraits<F>::Args>(
    std::make_index_sequence<FnTraits<F>::arity - Skip>{}));

template <class Self>
struct SelfTraits {
    using Value = std::remove_cvref_t<Self>;
    static constexpr bool exclusive = !std::is_const_v<std::remove_reference_t<Self>>;
};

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
        TIQ_CHECK(sig.params.size() == n, "method signature does not match its function");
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
                using ST = SelfTraits<FirstArg>;
                auto* obj = as_object<typename ST::Value>(self);
                auto b = ST::exclusive ? Borrow::exclusive(obj->flag) : Borrow::shared(obj->flag);
                if (!b) return nullptr;
                return result_to_py(Fn(obj->value, a...));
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
    static const std::string name(Sig.view().substr(0, Sig.view().find('(')));
    const Signature& sig = signature_of<Sig>();
    int flags = sig.kind == Signature::Class ? METH_CLASS : 0;
    if (M::is_static) flags = METH_STATIC;
    if constexpr (std::tuple_size_v<typename M::Values> == 0) {
        TIQ_CHECK(sig.params.empty(), "method signature does not match its function");
        return {name.c_str(), as_cfunction(guard<&M::call_noargs>), flags | METH_NOARGS,
                method_doc<Sig, Doc>()};
    } else {
        return {name.c_str(), as_cfunction(guard<&M::call_fast>),
                flags | METH_FASTCALL | METH_KEYWORDS, method_doc<Sig, Doc>()};
    }
}

template <Text Sig, auto Fn>
struct Ctor {
    using F = decltype(Fn);
    using R = typename FnTraits<F>::Result;
    using Values = ArgValues<F, 0>;

    static PyObject* call(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        const Signature& sig = signature_of<Sig>();
        constexpr size_t n = std::tuple_size_v<Values>;
        TIQ_CHECK(sig.params.size() == n, "constructor signature does not match its function");
        PyObject* bound[n + 1] = {};
        if (!bind_tuple(sig, Callee{type, "__new__"}, args, kwargs, bound)) return nullptr;
        Values values{};
        if (!convert_all(values, bound, sig, std::make_index_sequence<n>{})) return nullptr;
        if constexpr (IsOptional<R>::value) {
            R made = std::apply([](auto&... a) { return Fn(std::move(a)...); }, values);
            if (!made) return nullptr;
            return wrap_in(type, std::move(*made));
        } else {
            return wrap_in(type,
                           std::apply([](auto&... a) { return Fn(std::move(a)...); }, values));
        }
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

/// A constructor bound from the class's text signature ("(a, b)").
template <Text Sig, auto Fn>
Constructor constructor() {
    return {guard<&detail::Ctor<Sig, Fn>::call>, Sig.s};
}

/// A text slot (Py_tp_str, Py_tp_repr) from `std::string fn(const T&)`, under shared access.
template <int Slot, auto Fn>
PyType_Slot text_slot();

// ---- attributes ----

namespace detail {

template <class M>
struct MemberTraits;
template <class C, class V>
struct MemberTraits<V C::*> {
    using Owner = C;
    using Value = V;
};
template <class C, class V>
struct MemberTraits<V& (*)(C&)> {
    using Owner = C;
    using Value = V;
};

/// Reaches the field that a member pointer or an accessor function names.
template <auto P>
auto& reach(typename MemberTraits<decltype(P)>::Owner& v) {
    if constexpr (std::is_member_object_pointer_v<decltype(P)>)
        return v.*P;
    else
        return P(v);
}

}  // namespace detail

/// Declares that T shows nested inside its owners' dictionary forms as its own dictionary
/// form, defined in its class's file as `PyObject* NestedDict<T>::of(const T& v)` (a new dict,
/// nullptr with an exception set). A field holding a T, or a list of them, then shows as the
/// nested dictionary form(s) rather than as objects. Declare beside TIQ_PY_CLASS(T).
template <class T>
struct NestedDict : std::false_type {};

#define TIQ_PY_NESTED_DICT(T)                  \
    template <>                                \
    struct NestedDict<T> : std::true_type {    \
        static PyObject* of(const T& v);       \
    }

namespace detail {

template <class V>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

}  // namespace detail

/// A field's value as its owner's dictionary form shows it: a nested dictionary form for a
/// value with one (a list of such values: a list of them), else the value as to_py gives it.
template <class V>
PyObject* dict_value(const V& v) {
    if constexpr (NestedDict<V>::value) {
        return NestedDict<V>::of(v);
    } else if constexpr (detail::IsVector<V>::value) {
        if constexpr (NestedDict<typename V::value_type>::value) {
            Ref list = steal(PyList_New(static_cast<Py_ssize_t>(v.size())));
            if (!list) return nullptr;
            for (size_t i = 0; i < v.size(); ++i) {
                PyObject* item = NestedDict<typename V::value_type>::of(v[i]);
                if (!item) return nullptr;
                PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), item);
            }
            return list.release();
        } else {
            return to_py(v);
        }
    } else {
        return to_py(v);
    }
}

/// One field of T as the generated attribute, constructor parameter and dictionary entry.
template <class T>
struct FieldDef {
    using Value = T;
    const char* name;
    const char* doc;
    PyObject* (*get)(const T&);                      ///< new reference
    bool (*store)(T&, PyObject*, const char* name);  ///< convert (prefixed) and assign
    setter set;                                      ///< the attribute's setter slot
    PyObject* (*dict_get)(const T&) = nullptr;       ///< the dictionary entry (dict_value)
};

namespace detail {

template <class T>
PyObject* field_get(PyObject* self, void* closure) {
    auto* field = static_cast<const FieldDef<T>*>(closure);
    auto* obj = as_object<T>(self);
    auto b = Borrow::shared(obj->flag);
    if (!b) return nullptr;
    return field->get(obj->value);
}

template <auto P>
int field_set(PyObject* self, PyObject* value, void* closure) {
    using Tr = MemberTraits<decltype(P)>;
    if (!value) {
        PyErr_SetString(PyExc_AttributeError, kMsgCantDelete);
        return -1;
    }
    typename Tr::Value converted{};
    auto* field = static_cast<const FieldDef<typename Tr::Owner>*>(closure);
    if (!convert_arg(value, converted, field->name)) return -1;
    auto* obj = as_object<typename Tr::Owner>(self);
    auto b = Borrow::exclusive(obj->flag);  // after converting: conversion may run Python code
    if (!b) return -1;
    reach<P>(obj->value) = std::move(converted);
    return 0;
}

}  // namespace detail

/// The field that member pointer (&T::x) or accessor (+[](T& v) -> auto& { return v.a.b; })
/// `P` reaches.
template <auto P>
FieldDef<typename detail::MemberTraits<decltype(P)>::Owner> field(const char* name,
                                                                   const char* doc = "") {
    using Tr = detail::MemberTraits<decltype(P)>;
    using T = typename Tr::Owner;
    return {name, doc,
            [](const T& v) -> PyObject* { return to_py(detail::reach<P>(const_cast<T&>(v))); },
            [](T& v, PyObject* o, const char* n) -> bool {
                typename Tr::Value converted{};
                if (!convert_arg(o, converted, n)) return false;
                detail::reach<P>(v) = std::move(converted);
                return true;
            },
            guard<&detail::field_set<P>>,
            [](const T& v) -> PyObject* {
                return dict_value(detail::reach<P>(const_cast<T&>(v)));
            }};
}

/// The attributes of a field table. The table must outlive the class (keep it static).
template <class T>
void add_fields(std::vector<PyGetSetDef>& out, const std::vector<FieldDef<T>>& fields) {
    for (const FieldDef<T>& f : fields) {
        out.push_back({f.name, guard<&detail::field_get<T>>, f.set, f.doc,
                       const_cast<FieldDef<T>*>(&f)});
    }
}

/// The attributes of a class: its field table's, then `extra` (computed ones).
template <class T>
std::vector<PyGetSetDef> attributes(const std::vector<FieldDef<T>>& fields,
                                    std::initializer_list<PyGetSetDef> extra = {}) {
    std::vector<PyGetSetDef> out;
    add_fields(out, fields);
    out.insert(out.end(), extra);
    return out;
}

namespace detail {

template <auto Fn>
PyObject* computed_get(PyObject* self, void*) {
    using T = std::remove_cvref_t<std::tuple_element_t<0, typename FnTraits<decltype(Fn)>::Args>>;
    auto* obj = as_object<T>(self);
    auto b = Borrow::shared(obj->flag);
    if (!b) return nullptr;
    return result_to_py(Fn(obj->value));
}

template <auto Fn>
int computed_set(PyObject* self, PyObject* value, void* closure) {
    using Args = typename FnTraits<decltype(Fn)>::Args;
    using T = std::remove_cvref_t<std::tuple_element_t<0, Args>>;
    using V = std::decay_t<std::tuple_element_t<1, Args>>;
    if (!value) {
        PyErr_SetString(PyExc_AttributeError, kMsgCantDelete);
        return -1;
    }
    V converted{};
    if (!convert_arg(value, converted, static_cast<const char*>(closure))) return -1;
    auto* obj = as_object<T>(self);
    auto b = Borrow::exclusive(obj->flag);
    if (!b) return -1;
    Fn(obj->value, std::move(converted));
    return 0;
}

}  // namespace detail

/// A read-only attribute computed by `R fn(const T&)` under shared access.
template <auto Get>
PyGetSetDef getter(const char* name, const char* doc = "") {
    return {name, guard<&detail::computed_get<Get>>, nullptr, doc, nullptr};
}

/// A write-only attribute stored by `void fn(T&, V)` (V converted first, then exclusive access).
template <auto Set>
PyGetSetDef setter_only(const char* name, const char* doc = "") {
    return {name, nullptr, guard<&detail::computed_set<Set>>, doc, const_cast<char*>(name)};
}

/// A read/write attribute with its own getter and setter functions.
template <auto Get, auto Set>
PyGetSetDef accessor(const char* name, const char* doc = "") {
    return {name, guard<&detail::computed_get<Get>>, guard<&detail::computed_set<Set>>, doc,
            const_cast<char*>(name)};
}

namespace detail {

template <auto Fn>
PyObject* text_of(PyObject* self) {
    using T = std::remove_cvref_t<std::tuple_element_t<0, typename FnTraits<decltype(Fn)>::Args>>;
    auto* obj = as_object<T>(self);
    auto b = Borrow::shared(obj->flag);
    if (!b) return nullptr;
    const std::string text = Fn(obj->value);
    return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

}  // namespace detail

template <int Slot, auto Fn>
PyType_Slot text_slot() {
    return {Slot, reinterpret_cast<void*>(guard<&detail::text_of<Fn>>)};
}

// ---- dictionary forms ----

/// Key strings made once per process, in the order a dictionary form shows them.
class DictKeys {
public:
    explicit DictKeys(std::vector<const char*> names) : names_(std::move(names)) {}
    /// The interned key strings (created at first use); nullptr with an exception set.
    PyObject* const* keys();
    size_t size() const { return names_.size(); }

private:
    std::vector<const char*> names_;
    std::vector<PyObject*> keys_;
};

/// A new dict of the fields of `v`, keys in the order of `fields`, nested values as their
/// dictionary forms (dict_value).
template <class T>
PyObject* dict_of(const T& v, const std::vector<const FieldDef<T>*>& fields, DictKeys& keys) {
    PyObject* const* k = keys.keys();
    if (!k) return nullptr;
    // Sized for all entries at once: no rehashing while it fills.
    Ref dict = steal(_PyDict_NewPresized(static_cast<Py_ssize_t>(fields.size())));
    if (!dict) return nullptr;
    for (size_t i = 0; i < fields.size(); ++i) {
        Ref value = steal(fields[i]->dict_get ? fields[i]->dict_get(v) : fields[i]->get(v));
        if (!value || PyDict_SetItem(dict.get(), k[i], value.get()) < 0) return nullptr;
    }
    return dict.release();
}

/// A dictionary form declared as its entries in key order: each entry's name is its key (made
/// once per process) and its getter gives the value. Keep it static: it must not move.
template <class T>
class DictForm {
public:
    explicit DictForm(std::vector<FieldDef<T>> entries)
        : entries_(std::move(entries)), keys_(names_of(entries_)) {
        for (const FieldDef<T>& e : entries_) order_.push_back(&e);
    }
    DictForm(const DictForm&) = delete;
    DictForm& operator=(const DictForm&) = delete;

    /// A new dict of `v`; nullptr with an exception set.
    PyObject* make(const T& v) { return dict_of(v, order_, keys_); }

private:
    static std::vector<const char*> names_of(const std::vector<FieldDef<T>>& entries) {
        std::vector<const char*> names;
        for (const FieldDef<T>& e : entries) names.push_back(e.name);
        return names;
    }
    std::vector<FieldDef<T>> entries_;
    std::vector<const FieldDef<T>*> order_;
    DictKeys keys_;
};

/// Finds a field of a table by name (for key orders that differ from field order).
template <class T>
const FieldDef<T>* find_field(const std::vector<FieldDef<T>>& fields, std::string_view name) {
    for (const FieldDef<T>& f : fields)
        if (name == f.name) return &f;
    TIQ_CHECK(false, "unknown field in a dictionary key order");
    return nullptr;
}

/// The fields of a table in another order (a dictionary form whose keys depart from the field
/// order); `names` names every field of the table once.
template <class T>
std::vector<FieldDef<T>> in_key_order(const std::vector<FieldDef<T>>& fields,
                                      std::initializer_list<std::string_view> names) {
    TIQ_CHECK(names.size() == fields.size(), "a key order must name every field once");
    std::vector<FieldDef<T>> ordered;
    for (std::string_view name : names) ordered.push_back(*find_field(fields, name));
    return ordered;
}

// ---- a class declared from its field table ----

namespace detail {

template <auto& Fields>
struct FieldCtor {
    using T = typename std::remove_cvref_t<decltype(Fields)>::value_type::Value;

    struct Bound {
        std::string text;  ///< "(a, b, c)"
        Signature sig;
    };
    static const Bound& signature() {
        static const Bound bound = [] {
            std::string text = "(";
            for (const auto& f : Fields) {
                if (text.size() > 1) text += ", ";
                text += f.name;
            }
            text += ")";
            Signature sig = Signature::parse(text);
            return Bound{std::move(text), std::move(sig)};
        }();
        return bound;
    }

    static PyObject* call(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        const Signature& sig = signature().sig;
        constexpr size_t kOnStack = 32;
        PyObject* on_stack[kOnStack] = {};
        std::vector<PyObject*> on_heap;
        PyObject** bound = on_stack;
        if (Fields.size() > kOnStack) {
            on_heap.assign(Fields.size(), nullptr);
            bound = on_heap.data();
        }
        if (!bind_tuple(sig, Callee{type, "__new__"}, args, kwargs, bound)) return nullptr;
        T value{};
        for (size_t i = 0; i < Fields.size(); ++i) {
            if (!Fields[i].store(value, bound[i], Fields[i].name)) return nullptr;
        }
        return wrap_in(type, std::move(value));
    }
};

}  // namespace detail

/// A constructor whose parameters are the fields of the static table `Fields` (a
/// std::vector<FieldDef<T>>), in table order, each positional-or-keyword and required. The
/// arguments are bound, then converted in order into a new T exactly as the setters convert
/// them (the first failure raises and nothing is made). Its text signature is the field names:
/// "(<first>, <second>, ...)".
template <auto& Fields>
Constructor field_constructor() {
    using C = detail::FieldCtor<Fields>;
    return {guard<&C::call>, C::signature().text.c_str()};
}

}  // namespace tiq::py
