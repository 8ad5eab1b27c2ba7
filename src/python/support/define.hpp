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
//   DictForm<T> form(kEntries)                         dictionary form, keys in kEntries' order
//   table_fields<T>(), table_entries<T>()              the rows of T's field table as FieldDefs
//   TIQ_PY_NESTED_DICT(T)                              nested T shows as its dictionary form
//
// Arguments are bound, then converted in parameter order (a TypeError gets the argument
// prefix), then access is taken, then the function runs: nothing is changed before every
// argument has converted. A function returns a PyObject* (new reference, nullptr with an
// exception set) or a value that to_py converts; a constructor returns T or std::optional<T>
// (nullopt with an exception set).
#pragma once

#include "src/python/support/callables.hpp"
#include "src/python/support/dict_form.hpp"
#include "src/python/support/fields.hpp"
#include "src/python/support/table.hpp"
