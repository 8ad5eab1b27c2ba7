// The Python classes of live-trading results (live.cpp derives each from its value's field
// table); each shows nested inside its owners' dictionary forms as its own, and so do the
// backtest classes that a LiveData holds.
#pragma once

#include "src/live.hpp"
#include "src/python/backtest.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/nested_dict.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

TIQ_PY_CLASS(AccountSummary);
TIQ_PY_NESTED_DICT(AccountSummary);
TIQ_PY_CLASS(LiveData);
TIQ_PY_NESTED_DICT(LiveData);

}  // namespace tiq::py
