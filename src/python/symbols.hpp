// The Python class of the symbol map: instrument ids to tickers.
#pragma once

#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"
#include "src/symbols.hpp"

namespace tiq::py {

TIQ_PY_CLASS(SymbolMap);

}  // namespace tiq::py
