// The Python classes of live-trading results (live.cpp derives each from its value's field
// table).
#pragma once

#include "src/live.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

TIQ_PY_CLASS(AccountSummary);
TIQ_PY_CLASS(LiveData);

}  // namespace tiq::py
