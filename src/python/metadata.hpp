// The Python class of a record stream's metadata.
#pragma once

#include "src/metadata.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

TIQ_PY_CLASS(Metadata);

}  // namespace tiq::py
