// The attributes and dictionary form of a value declared by its field table
// (src/field_table.hpp): one FieldDef per row.
#pragma once

#include <Python.h>

#include <type_traits>
#include <vector>

#include "src/field_table.hpp"
#include "src/python/support/dict_form.hpp"
#include "src/python/support/fields.hpp"

namespace tiq::py {

/// One attribute per row of T's table, in declaration order, with the row's description.
template <HasFieldTable T>
std::vector<FieldDef<T>> table_fields() {
    std::vector<FieldDef<T>> out;
    for_each_field<T>([&](auto i) {
        constexpr auto f = kField<T, decltype(i)::value>;
        out.push_back(field<f.ptr>(f.name, f.doc));
    });
    return out;
}

/// One dictionary entry per row of T's table, in key order.
template <HasFieldTable T>
std::vector<FieldDef<T>> table_entries() {
    std::vector<FieldDef<T>> out;
    for_each_field_in_key_order<T>([&](auto i) {
        constexpr auto f = kField<T, decltype(i)::value>;
        out.push_back(field<f.ptr>(f.name));
    });
    return out;
}

/// What T's table gives its class when every row is one attribute and one dictionary entry:
/// the attributes (declaration order) and the dictionary form (key order). Static: a class
/// keeps pointers to them.
template <HasFieldTable T>
struct TableForms {
    static inline const std::vector<FieldDef<T>> fields = table_fields<T>();
    static inline DictForm<T> dict{table_entries<T>()};
};

/// Declares that T, a value with such a table, shows nested inside its owners' dictionary
/// forms as its own (TableForms<T>::dict). Declare beside TIQ_PY_CLASS(T).
#define TIQ_PY_NESTED_DICT(T)                                                   \
    template <>                                                                 \
    struct NestedDict<T> : std::true_type {                                     \
        static PyObject* of(const T& v) { return TableForms<T>::dict.make(v); } \
    }

}  // namespace tiq::py
