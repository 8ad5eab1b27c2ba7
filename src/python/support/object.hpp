// The layout every instance shares (borrow flag, optional instance dictionary, one owned value)
// and the link from a C++ value type to its Python class.
#pragma once

#include <Python.h>

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "borrow.hpp"

namespace tiq::py {

struct ClassDef;
PyTypeObject* type_object(ClassDef& def);  // classdef.cpp

/// Head of every instance; standard layout, so the dictionary offset is computable.
struct ObjectHead {
    PyObject ob_base;
    PyObject* dict;  ///< instance dictionary (data classes only), created on first use
    BorrowFlag flag;
};

/// An instance owning one value of T.
template <class T>
struct Object : ObjectHead {
    T value;
};

/// Marks T as the value of a Python class; `class_def()` is defined in that class's file.
/// Declare with TIQ_PY_CLASS(T) in the area's header.
template <class T>
struct PyClass : std::false_type {};

#define TIQ_PY_CLASS(T)                     \
    template <>                             \
    struct PyClass<T> : std::true_type {    \
        static ClassDef& class_def();       \
    }

template <class T>
concept WrappedValue = PyClass<T>::value;

/// The class object of T, created at first use.
template <WrappedValue T>
PyTypeObject* type_of() {
    return type_object(PyClass<T>::class_def());
}

template <class T>
/// The instance layout of `o`, an object of T's class.
Object<T>* as_object(PyObject* o) noexcept {
    return reinterpret_cast<Object<T>*>(o);
}

/// True when `o` is an instance of T's class (classes cannot be subclassed, so exact).
template <WrappedValue T>
bool is_instance(PyObject* o) {
    PyTypeObject* t = type_of<T>();
    return t && Py_TYPE(o) == t;
}

/// A new instance of `type` taking `value`; nullptr with an exception set on failure.
template <class T>
PyObject* wrap_in(PyTypeObject* type, T&& value) {
    if (!type) return nullptr;
    PyObject* o = type->tp_alloc(type, 0);  // zero-filled: dict null, flag free
    if (!o) return nullptr;
    new (&as_object<std::remove_cvref_t<T>>(o)->value) std::remove_cvref_t<T>(std::forward<T>(value));
    return o;
}

/// A new instance of T's class holding a copy (or the moved value).
template <WrappedValue T>
PyObject* wrap(T value) {
    return wrap_in(type_of<T>(), std::move(value));
}

}  // namespace tiq::py
