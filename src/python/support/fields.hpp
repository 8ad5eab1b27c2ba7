// PyFields (a value's fields as attributes, constructor parameters and dictionary entries),
// computed attributes, and constructors made from a list of PyFields.
#pragma once

#include <Python.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/field_table.hpp"
#include "src/python/support/callables.hpp"
#include "src/python/support/nested_dict.hpp"

namespace tiq::py {

// ---- attributes ----

namespace detail {

template <class M>
struct ReachTraits;
template <class C, class V>
struct ReachTraits<V C::*> {
    using Owner = C;
    using Value = V;
};
template <class C, class V>
struct ReachTraits<V& (*)(C&)> {
    using Owner = C;
    using Value = V;
};

/// Reaches the field that a member pointer or an accessor function names.
template <auto P>
auto& reach(typename ReachTraits<decltype(P)>::Owner& v) {
    if constexpr (std::is_member_object_pointer_v<decltype(P)>)
        return v.*P;
    else
        return P(v);
}

}  // namespace detail

/// A field's value as its owner's dictionary form shows it: a nested dictionary form for a
/// value with one (a list of such values: a list of them), else the value as to_py gives it.
template <class V>
PyObject* dict_value(const V& v) {
    if constexpr (NestedDict<V>::value) {
        return NestedDict<V>::of(v);
    } else if constexpr (IsList<V>::value) {
        if constexpr (NestedDict<typename V::value_type>::value) {
            return list_of(v, &NestedDict<typename V::value_type>::of);
        } else {
            return to_py(v);
        }
    } else {
        return to_py(v);
    }
}

/// One field of T as its Python class reaches it: the attribute (getter and setter slot), the
/// constructor parameter (store) and the dictionary entry. Made by py_field from what reaches
/// the field; for a row of T's field table, see TableForms (table.hpp).
template <class T>
struct PyField {
    using Owner = T;
    const char* name;
    const char* doc;
    PyObject* (*get)(const T&);  ///< new reference
    /// Converts (prefixed) into the field of a value being made, which a failure leaves for
    /// the constructor to drop.
    bool (*store)(T&, PyObject*, const char* name);
    setter set;                       ///< the attribute's setter slot
    PyObject* (*dict_get)(const T&);  ///< the dictionary entry (dict_value)
};

namespace detail {

template <class T>
PyObject* field_get(PyObject* self, void* closure) {
    auto* field = static_cast<const PyField<T>*>(closure);
    return with_value<const T>(self, [&](const T& value) { return field->get(value); });
}

template <auto P>
int field_set(PyObject* self, PyObject* value, void* closure) {
    using Tr = ReachTraits<decltype(P)>;
    if (!value) {
        PyErr_SetString(PyExc_AttributeError, kMsgCantDelete);
        return -1;
    }
    typename Tr::Value converted{};
    auto* field = static_cast<const PyField<typename Tr::Owner>*>(closure);
    if (!convert_arg(value, converted, field->name)) return -1;
    // Access is taken after converting: conversion may run Python code.
    return with_value<typename Tr::Owner>(self, [&](typename Tr::Owner& v) {
        reach<P>(v) = std::move(converted);
        return 0;
    });
}

}  // namespace detail

/// The field that member pointer (&T::x) or accessor (+[](T& v) -> auto& { return v.a.b; })
/// `P` reaches.
template <auto P>
PyField<typename detail::ReachTraits<decltype(P)>::Owner> py_field(const char* name,
                                                                   const char* doc = "") {
    using Tr = detail::ReachTraits<decltype(P)>;
    using T = typename Tr::Owner;
    return {
        name,
        doc,
        [](const T& v) -> PyObject* { return to_py(detail::reach<P>(const_cast<T&>(v))); },
        [](T& v, PyObject* o, const char* n) -> bool {
            return convert_arg(o, detail::reach<P>(v), n);
        },
        guard<&detail::field_set<P>>,
        [](const T& v) -> PyObject* { return dict_value(detail::reach<P>(const_cast<T&>(v))); }};
}

/// The attributes of a list of PyFields, one per PyField. The list must outlive the class
/// (keep it static).
template <class T>
std::vector<PyGetSetDef> getset_of(const std::vector<PyField<T>>& fields) {
    std::vector<PyGetSetDef> out;
    for (const PyField<T>& f : fields) {
        out.push_back(
            {f.name, guard<&detail::field_get<T>>, f.set, f.doc, const_cast<PyField<T>*>(&f)});
    }
    return out;
}

namespace detail {

template <auto Fn>
PyObject* computed_get(PyObject* self, void*) {
    using T = std::remove_cvref_t<std::tuple_element_t<0, typename FnTraits<decltype(Fn)>::Args>>;
    return with_value<const T>(self,
                               [](const T& value) -> PyObject* { return result_to_py(Fn(value)); });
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
    return with_value<T>(self, [&](T& v) {
        Fn(v, std::move(converted));
        return 0;
    });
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

// ---- a constructor made from a list of PyFields ----

/// A constructor whose parameters are `fields`, in list order, each converted into a new T as
/// its setter converts it. Every parameter is required ("(<first>, <second>, ...)") unless
/// `absent` says otherwise (Absent::NoneIsAbsent: "(<first>=None, ...)").
template <class T>
CtorDef<T> field_ctor_def(const std::vector<PyField<T>>& fields, Absent absent = Absent::Refused) {
    std::vector<std::string_view> names;
    std::vector<CtorParam<T>> params;
    for (const PyField<T>& f : fields) {
        names.push_back(f.name);
        params.push_back({f.store});
    }
    const auto defaults =
        absent == Absent::NoneIsAbsent ? NamedSignature::AllNone : NamedSignature::Required;
    return {NamedSignature(names, defaults), std::move(params), absent};
}

namespace detail {

template <auto& Fields>
using FieldsOwner = typename std::remove_cvref_t<decltype(Fields)>::value_type::Owner;

/// The constructor of field_constructor<Fields>, made once.
template <auto& Fields>
const CtorDef<FieldsOwner<Fields>>& static_field_ctor_def() {
    static const CtorDef<FieldsOwner<Fields>> def = field_ctor_def(Fields);
    return def;
}

}  // namespace detail

/// A constructor whose parameters are the PyFields of the static list `Fields` (a
/// std::vector<PyField<T>>, such as TableForms<T>::params), in list order, each
/// positional-or-keyword and required. The arguments are bound, then converted in order into a
/// new T exactly as the setters convert them (the first failure raises and nothing is made).
/// Its text signature is the field names: "(<first>, <second>, ...)".
template <auto& Fields>
Constructor field_constructor() {
    return constructor_of<&detail::static_field_ctor_def<Fields>>();
}

}  // namespace tiq::py
