// The pieces a class is declared from: constructors and methods bound from their text
// signatures, generated field attributes, computed attributes and dictionary forms.
//
//   constructor<"(bid_px, ask_px)", make_pair>()      T make_pair(int64_t, int64_t)
//   method<"pretty_side($self)", side_of>()            R side_of(const T&)       (shared access)
//   method<"replay($self)", next>()                    R next(T&)                (exclusive access)
//   method<"from_str($cls, value)", parse>()           R parse(PyTypeObject*, PyObject*)
//   static_method<"is_record(obj)", test, "RecordMsg">()  R test(PyObject*)
//   text_slot<Py_tp_str, text_of>()                    std::string text_of(const T&)
//   py_field<&BidAskPair::bid_px>("bid_px", "The bid price.")
//   TableForms<T>::attributes, ::params, ::dict        the PyFields of T's field table's rows
//   field_constructor<TableForms<T>::params>()         T from its PyFields, in their order
//   constructor_of<&def>()                             the constructor a static CtorDef describes
//   getset_of(TableForms<T>::attributes)               the attributes of a list of PyFields
//   DictForm<T> form(kEntries)                         dictionary form, keys in kEntries' order
//   TIQ_PY_NESTED_DICT(T)                              nested T shows as its dictionary form
//                                                      (in T's class header; nested_dict.hpp)
//
// Arguments are bound, then converted in parameter order (a TypeError gets the argument
// prefix), then access is taken, then the function runs: nothing is changed before every
// argument has converted. A function returns a PyObject* (new reference, nullptr with an
// exception set) or a value that to_py converts; a constructor returns T or std::optional<T>
// (nullopt with an exception set).
#pragma once

#include "src/python/support/callables.hpp"
#include "src/python/support/constructor.hpp"
#include "src/python/support/dict_form.hpp"
#include "src/python/support/fields.hpp"
#include "src/python/support/table.hpp"
