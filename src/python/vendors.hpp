// The Python class of the data vendors, a member of the enumeration family.
#pragma once

#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"
#include "src/vendors.hpp"

namespace tiq::py {

TIQ_PY_CLASS(Vendors);

}  // namespace tiq::py
