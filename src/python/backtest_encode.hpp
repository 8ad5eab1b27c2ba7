// PyBacktestEncoder: writes a BacktestData as the backtest stream into its own buffer, which
// keeps its storage between calls, and returns a copy of it as bytes.
#pragma once

#include "src/bytes.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

/// The output buffer, empty when made; it holds the stream of the last successful call.
struct PyBacktestEncoder {
    ByteBuffer buffer;
};

TIQ_PY_CLASS(PyBacktestEncoder);

}  // namespace tiq::py
