// The Python class of the retrieval parameters.
#pragma once

#include "src/params.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

TIQ_PY_CLASS(RetrieveParams);

}  // namespace tiq::py
