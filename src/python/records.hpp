// The Python classes of the market-data records, their header and their book level.
#pragma once

#include "src/records.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

TIQ_PY_CLASS(RecordHeader);
TIQ_PY_CLASS(BidAskPair);
TIQ_PY_CLASS(Mbp1Msg);
TIQ_PY_CLASS(TradeMsg);
TIQ_PY_CLASS(BboMsg);
TIQ_PY_CLASS(OhlcvMsg);

/// The value of RecordMsg, a class without instances that offers `is_record`.
struct RecordMsg {};
TIQ_PY_CLASS(RecordMsg);

}  // namespace tiq::py
