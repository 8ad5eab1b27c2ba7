// What a value's field table (src/field_table.hpp) gives its Python class: the attributes, the
// constructor parameters and the dictionary entries, each a list of PyFields derived from the
// table's rows.
#pragma once

#include <Python.h>

#include <cstddef>
#include <type_traits>
#include <vector>

#include "src/field_table.hpp"
#include "src/python/support/dict_form.hpp"
#include "src/python/support/fields.hpp"

namespace tiq::py {

/// The forms a class shows its fields in.
enum class Form {
    Attributes,   ///< get/set attributes, in declaration order
    Constructor,  ///< the constructor's parameters
    Dictionary,   ///< the dictionary form's entries, in key order
};

/// The row at index I of T's table as one PyField, with the row's description.
template <HasFieldTable T, size_t I>
PyField<T> table_row() {
    constexpr auto f = kField<T, I>;
    return py_field<f.ptr>(f.name, f.doc);
}

/// How a family of values turns its tables' rows into the PyFields of each form:
/// `add<F, T, I>(out)` appends the PyFields of form F for row I of T's table, and
/// `kParamsInKeyOrder` tells whether the constructor takes them in key order rather than in
/// declaration order. The plain way: each row one PyField in every form, the constructor
/// taking them in declaration order.
struct OneRowEach {
    static constexpr bool kParamsInKeyOrder = false;
    template <Form F, HasFieldTable T, size_t I>
    static void add(std::vector<PyField<T>>& out) {
        out.push_back(table_row<T, I>());
    }
};

/// What T's table gives its class, each row turned into PyFields as `Rows` says: the attributes
/// (declaration order), the constructor parameters and the dictionary form (key order). Static:
/// a class keeps pointers to them.
template <HasFieldTable T, class Rows = OneRowEach>
struct TableForms {
    template <Form F, bool InKeyOrder>
    static std::vector<PyField<T>> make() {
        std::vector<PyField<T>> out;
        auto add = [&](auto i) { Rows::template add<F, T, decltype(i)::value>(out); };
        if constexpr (InKeyOrder)
            for_each_field_in_key_order<T>(add);
        else
            for_each_field<T>(add);
        return out;
    }

    static inline const std::vector<PyField<T>> attributes = make<Form::Attributes, false>();
    static inline const std::vector<PyField<T>> params =
        make<Form::Constructor, Rows::kParamsInKeyOrder>();
    static inline DictForm<T> dict{make<Form::Dictionary, true>()};
};

/// Defines NestedDict<T>::of, declared by TIQ_PY_NESTED_DICT(T) in T's class header, as the
/// dictionary form of T's table (TableForms<T>::dict). Write it in T's class's file. (The
/// static_assert only takes the semicolon after the macro.)
#define TIQ_PY_NESTED_DICT_FROM_TABLE(T)                                            \
    PyObject* NestedDict<T>::of(const T& v) { return TableForms<T>::dict.make(v); } \
    static_assert(true)

}  // namespace tiq::py
