// The Python classes of the market-data records, their header and their book level.
#pragma once

#include "src/records.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

TIQ_PY_CLASS(RecordHeader);
TIQ_PY_CLASS(BidAskPair);

}  // namespace tiq::py
