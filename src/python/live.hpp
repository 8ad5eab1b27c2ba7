// The Python classes of live-trading results.
#pragma once

#include "src/live.hpp"
#include "src/python/backtest.hpp"

namespace tiq::py {

TIQ_PY_CLASS(AccountSummary);
TIQ_PY_CLASS(LiveData);

TIQ_PY_NESTED_DICT(AccountSummary);
TIQ_PY_NESTED_DICT(LiveData);

}  // namespace tiq::py
