// What the result classes' files (backtest.cpp, live.cpp) share: each result value shows nested
// inside its owners' dictionary forms as its own, and each class is declared from its value's
// field table. Kept out of the public headers, which declare the classes only: whoever includes
// this header compiles the tables' code.
#pragma once

#include "src/python/backtest.hpp"
#include "src/python/live.hpp"
#include "src/python/support/define.hpp"

namespace tiq::py {

TIQ_PY_NESTED_DICT(Parameters);
TIQ_PY_NESTED_DICT(StaticStats);
TIQ_PY_NESTED_DICT(TimeseriesStats);
TIQ_PY_NESTED_DICT(Trades);
TIQ_PY_NESTED_DICT(SignalInstructions);
TIQ_PY_NESTED_DICT(Signals);
TIQ_PY_NESTED_DICT(BacktestMetaData);
TIQ_PY_NESTED_DICT(BacktestData);
TIQ_PY_NESTED_DICT(AccountSummary);
TIQ_PY_NESTED_DICT(LiveData);

/// A result class declared from its field table: named as the table names T, a constructor (by
/// default taking the fields in declaration order), one attribute per field (copies in, copies
/// out, deletion refused), the dictionary method `DictSig` returning its dictionary form, and
/// an instance dictionary for attributes that Python code attaches. Its own docstring is empty.
template <class T, Text DictSig = "to_dict($self)">
ClassDef result_class(Constructor ctor = field_constructor<TableForms<T>::params>()) {
    return ClassDef::of<T>({
        .name = FieldTable<T>::name,
        .has_dict = true,
        .ctor = ctor,
        .methods = {method<DictSig, &NestedDict<T>::of>()},
        .getset = attributes(TableForms<T>::attributes),
    });
}

}  // namespace tiq::py
