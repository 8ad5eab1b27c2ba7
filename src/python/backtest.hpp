// The Python classes of backtest results (backtest.cpp derives each from its value's field
// table); each shows nested inside its owners' dictionary forms as its own.
#pragma once

#include "src/backtest.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/nested_dict.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

TIQ_PY_CLASS(Parameters);
TIQ_PY_NESTED_DICT(Parameters);
TIQ_PY_CLASS(StaticStats);
TIQ_PY_NESTED_DICT(StaticStats);
TIQ_PY_CLASS(TimeseriesStats);
TIQ_PY_NESTED_DICT(TimeseriesStats);
TIQ_PY_CLASS(Trades);
TIQ_PY_NESTED_DICT(Trades);
TIQ_PY_CLASS(SignalInstructions);
TIQ_PY_NESTED_DICT(SignalInstructions);
TIQ_PY_CLASS(Signals);
TIQ_PY_NESTED_DICT(Signals);
TIQ_PY_CLASS(BacktestMetaData);
TIQ_PY_NESTED_DICT(BacktestMetaData);
TIQ_PY_CLASS(BacktestData);
TIQ_PY_NESTED_DICT(BacktestData);

}  // namespace tiq::py
