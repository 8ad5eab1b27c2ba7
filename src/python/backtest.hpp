// The Python classes of backtest results (backtest.cpp derives each from its value's field
// table).
#pragma once

#include "src/backtest.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

TIQ_PY_CLASS(Parameters);
TIQ_PY_CLASS(StaticStats);
TIQ_PY_CLASS(TimeseriesStats);
TIQ_PY_CLASS(Trades);
TIQ_PY_CLASS(SignalInstructions);
TIQ_PY_CLASS(Signals);
TIQ_PY_CLASS(BacktestMetaData);
TIQ_PY_CLASS(BacktestData);

}  // namespace tiq::py
