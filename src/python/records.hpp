// The Python classes of the market-data records, their header and their book level.
#pragma once

#include <Python.h>

#include "src/error.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"
#include "src/record_enum.hpp"
#include "src/record_ref.hpp"
#include "src/records.hpp"

namespace tiq::py {

TIQ_PY_CLASS(RecordHeader);
TIQ_PY_CLASS(BidAskPair);
TIQ_PY_CLASS(Mbp1Msg);
TIQ_PY_CLASS(TradeMsg);
TIQ_PY_CLASS(BboMsg);
TIQ_PY_CLASS(OhlcvMsg);

/// A new object of the record's class holding a copy of it (a TBBO record shows as Mbp1Msg);
/// nullptr with an exception set.
PyObject* record_object(const RecordEnum& record);

/// A new object of the class of the record that `record` views, holding a copy of it; fails
/// with the record's refusal when it cannot be read (read_typed), and gives nullptr with an
/// exception set when the object cannot be made.
ErrorOr<PyObject*> record_object(const RecordRef& record);

/// The value of RecordMsg, a class without instances that offers `is_record`.
struct RecordMsg {};
TIQ_PY_CLASS(RecordMsg);

}  // namespace tiq::py
