// Which values show nested inside their owners' dictionary forms as their own dictionary forms.
// Light enough for the classes' public headers, which declare it beside the class.
#pragma once

#include <Python.h>

#include <type_traits>

namespace tiq::py {

/// Whether T shows nested inside its owners' dictionary forms as its own dictionary form,
/// `PyObject* NestedDict<T>::of(const T& v)` (a new dict, nullptr with an exception set): a
/// field holding a T, or a list of them, then shows as the nested dictionary form(s) rather
/// than as objects. Declared by TIQ_PY_NESTED_DICT(T).
template <class T>
struct NestedDict : std::false_type {};

/// Declares that T shows nested as its own dictionary form. Declare it beside TIQ_PY_CLASS(T),
/// in the class's public header, so that every unit that sees the class sees this too; define
/// `of` in the class's file (TIQ_PY_NESTED_DICT_FROM_TABLE, table.hpp).
#define TIQ_PY_NESTED_DICT(T)               \
    template <>                             \
    struct NestedDict<T> : std::true_type { \
        static PyObject* of(const T& v);    \
    }

}  // namespace tiq::py
