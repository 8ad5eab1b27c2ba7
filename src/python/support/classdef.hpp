// A Python class declared as data, and the builder that turns it into a heap type once per
// process (its class cell), shared by every initialisation of the module.
#pragma once

#include <Python.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "src/python/support/object.hpp"

namespace tiq::py {

/// A class attribute computed when the class is created (enumeration members).
struct ClassAttribute {
    const char* name;
    std::function<PyObject*(PyTypeObject*)> make;  ///< new reference, nullptr on error
};

/// A constructor: the `__new__` function and the text signature it binds.
struct Constructor {
    newfunc fn = nullptr;             ///< nullptr: no constructor
    const char* signature = nullptr;  ///< "(a, b)", or nullptr for none
};

/// A class as data: its name, docstring, constructor and tables, and its class cell.
struct ClassDef {
    const char* name;       ///< the class's __name__; the type is "tiq.<name>"
    const char* doc = "";   ///< the class's own docstring, may be empty
    bool has_dict = false;  ///< data classes carry an instance dictionary
    Constructor ctor{};
    std::vector<PyMethodDef> methods{};
    std::vector<PyGetSetDef> getset{};
    std::vector<PyType_Slot> slots{};  ///< special slots (tp_str, tp_richcompare, ...)
    std::vector<ClassAttribute> attributes{};

    // Filled by ClassDef::of<T>.
    Py_ssize_t basicsize = 0;
    destructor dealloc = nullptr;
    traverseproc traverse = nullptr;
    inquiry clear = nullptr;

    // The class cell, and the class being created with the thread creating it (which gets it
    // on a re-entrant use while its attributes are computed; another thread makes its own).
    PyTypeObject* cell = nullptr;
    PyTypeObject* creating = nullptr;
    unsigned long creating_thread = 0;
    bool tables_terminated = false;

    /// Completes a definition for instances owning a T.
    template <class T>
    static ClassDef of(ClassDef def);
};

/// The class object of `def`, created at first use; nullptr with an exception set on failure
/// (wrapped as "An error occurred while initializing class <Class>").
PyTypeObject* type_object(ClassDef& def);

/// Registers a class in the module: creates it if needed, appends its name to `__all__` and
/// sets it as a module attribute. False with an exception set on failure.
bool register_class(PyObject* module, ClassDef& def);

namespace detail {

template <class T>
/// Destroys the value and the instance dictionary, then frees the instance.
void dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    if (PyType_HasFeature(type, Py_TPFLAGS_HAVE_GC)) PyObject_GC_UnTrack(self);
    auto* o = as_object<T>(self);
    Py_CLEAR(o->dict);
    o->value.~T();
    type->tp_free(self);
    Py_DECREF(type);
}

/// The garbage collector's visit of the instance dictionary and the class.
int traverse(PyObject* self, visitproc visit, void* arg);
/// Drops the instance dictionary, breaking reference cycles through it.
int clear(PyObject* self);

}  // namespace detail

template <class T>
ClassDef ClassDef::of(ClassDef def) {
    static_assert(std::is_nothrow_move_constructible_v<T>);
    def.basicsize = sizeof(Object<T>);
    def.dealloc = &detail::dealloc<T>;
    if (def.has_dict) {
        def.traverse = &detail::traverse;
        def.clear = &detail::clear;
    }
    return def;
}

}  // namespace tiq::py
