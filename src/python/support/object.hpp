// The layout every instance shares (borrow flag, optional instance dictionary, one owned value)
// and the link from a C++ value type to its Python class.
#pragma once

#include <Python.h>

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "borrow.hpp"
#include "fault.hpp"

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

#define TIQ_PY_CLASS(T)                  \
    template <>                          \
    struct PyClass<T> : std::true_type { \
        static ClassDef& class_def();    \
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

/// Calls `f(value)` with the value of `self`, an instance of the class of V without const,
/// under shared access for a const V and exclusive access otherwise, and gives what f gives.
/// When access is refused (RuntimeError set), f is not called and the result is the failure
/// of f's result type (failure_of: nullptr for a pointer, else -1, a slot returning int).
template <class V, class F>
auto with_value(PyObject* self, F&& f) -> decltype(f(std::declval<V&>())) {
    using R = decltype(f(std::declval<V&>()));
    auto* obj = as_object<std::remove_const_t<V>>(self);
    Borrow access = std::is_const_v<V> ? Borrow::shared(obj->flag) : Borrow::exclusive(obj->flag);
    if (!access) return failure_of<R>();
    return f(static_cast<V&>(obj->value));
}

/// True when `o` is an instance of T's class (classes cannot be subclassed, so exact).
template <WrappedValue T>
bool is_instance(PyObject* o) {
    PyTypeObject* t = type_of<T>();
    return t && Py_TYPE(o) == t;
}

/// A new instance of `type` holding a V that `construct(void* storage)` makes in place, in the
/// instance's own uninitialised room for it; nullptr with an exception set on failure.
///
/// A data-class instance starts out of the cyclic collector: its value holds no Python object,
/// so only an instance dictionary could put it in a cycle, and the class's own ways of giving it
/// one track it first (classdef.cpp). A million decoded records then cost the collector nothing.
/// `object.__setattr__` calls the generic setter directly and so goes round that: a cycle made
/// through it stays uncollected (memory only; nothing is unsafe).
template <class V, class Construct>
PyObject* construct_in(PyTypeObject* type, Construct&& construct) {
    if (!type) return nullptr;
    // The allocators that tp_free pairs with (PyObject_GC_Del, PyObject_Free); neither tracks
    // nor clears.
    auto* o = PyType_IS_GC(type) ? PyObject_GC_New(Object<V>, type) : PyObject_New(Object<V>, type);
    if (!o) return nullptr;
    o->dict = nullptr;
    new (&o->flag) BorrowFlag{};
    construct(static_cast<void*>(&o->value));
    return reinterpret_cast<PyObject*>(o);
}

/// A new instance of `type` taking `value`; nullptr with an exception set on failure.
template <class T>
PyObject* wrap_in(PyTypeObject* type, T&& value) {
    using V = std::remove_cvref_t<T>;
    return construct_in<V>(type, [&](void* storage) { new (storage) V(std::forward<T>(value)); });
}

/// A new instance of T's class holding a copy (or the moved value).
template <WrappedValue T>
PyObject* wrap(T value) {
    return wrap_in(type_of<T>(), std::move(value));
}

}  // namespace tiq::py
