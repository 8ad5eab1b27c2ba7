// The result classes as one family (backtest.cpp, live.cpp): each class is declared from its
// value's field table. Kept out of the public headers, which declare the classes only: whoever
// includes this header compiles the tables' code.
#pragma once

#include "src/field_table.hpp"
#include "src/python/support/define.hpp"

namespace tiq::py {

/// A result class declared from its field table: named as the table names T, a constructor (by
/// default taking the fields in declaration order), one attribute per field (copies in, copies
/// out, deletion refused), the dictionary method `DictSig` returning its dictionary form, and
/// an instance dictionary for attributes that Python code attaches. Its own docstring is empty.
/// T's class header declares its nested dictionary form (TIQ_PY_NESTED_DICT), and its file
/// defines it (TIQ_PY_NESTED_DICT_FROM_TABLE).
template <HasFieldTable T, Text DictSig = "to_dict($self)">
ClassDef result_class(Constructor ctor = field_constructor<TableForms<T>::params>()) {
    return ClassDef::of<T>({
        .name = FieldTable<T>::name,
        .has_dict = true,
        .ctor = ctor,
        .methods = {method<DictSig, &NestedDict<T>::of>()},
        .getset = getset_of(TableForms<T>::attributes),
    });
}

}  // namespace tiq::py
