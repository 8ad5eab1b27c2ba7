// The Python classes of the six enumerations (one family, see enum_family.hpp), and the
// conversions that record classes use to hand codes to Python as members.
#pragma once

#include <Python.h>

#include <cstdint>

#include "src/enums.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

TIQ_PY_CLASS(Schema);
TIQ_PY_CLASS(RType);
TIQ_PY_CLASS(Dataset);
TIQ_PY_CLASS(Stype);
TIQ_PY_CLASS(Side);
TIQ_PY_CLASS(Action);

/// A new RType member for a record-type byte; otherwise ValueError "Unknown RType value: <n>"
/// (what RType.from_int raises).
PyObject* rtype_member(uint8_t code);

/// A new Side member for a code byte; otherwise ValueError "Unknown Side value: '<c>'", <c> the
/// character whose code point is the byte (what Side.from_int raises).
PyObject* side_member(uint8_t code);

/// A new Action member for a code byte; otherwise ValueError "Unknown Action value: '<c>'".
PyObject* action_member(uint8_t code);

}  // namespace tiq::py
