// Schema, RType, Dataset, Stype, Side and Action: the enumeration family with each class's shape.
#include "src/python/enums.hpp"

#include "src/python/enum_family.hpp"

namespace tiq::py {

namespace enum_family {

// Only errors derived from Exception are cleared. Others, such as KeyboardInterrupt, stay set, so
// tp_richcompare sees PyErr_Occurred and returns nullptr instead of NotImplemented. For a member
// compared with 300, the failed conversion is cleared and == falls back to NotImplemented.
bool code_from_integer(PyObject* other, uint8_t& code) {
    if (from_py(other, code)) return true;
    if (PyErr_ExceptionMatches(PyExc_Exception)) PyErr_Clear();
    return false;
}

// A value that does not convert to a Schema returns nullptr with the conversion's error still set.
PyObject* rtype_from_schema(PyTypeObject*, PyObject* value) {
    Schema schema{};
    if (!from_py(value, schema)) return nullptr;
    return new_member(rtype_of(schema));
}

}  // namespace enum_family

using enum_family::EnumClassShape;
using enum_family::FromInt;
using enum_family::FromStr;

// The default shape gives from_str over any object, no from_int, and a to_json method.
ClassDef& PyClass<Schema>::class_def() {
    return enum_family::class_def<Schema, EnumClassShape{.to_json = true}>();
}

// This is the only class here with from_int by code, from_schema, whole-text from_str errors and
// its own docstring.
ClassDef& PyClass<RType>::class_def() {
    return enum_family::class_def<RType, EnumClassShape{.from_str = FromStr::TextWhole,
                                                        .from_int = FromInt::Code,
                                                        .from_schema = true}>(
        "Enums representing record types (RType) and schemas");
}

ClassDef& PyClass<Dataset>::class_def() {
    return enum_family::class_def<Dataset, EnumClassShape{.to_json = true}>();
}

ClassDef& PyClass<Stype>::class_def() {
    return enum_family::class_def<Stype, EnumClassShape{.to_json = true}>();
}

// For Side and Action, from_int treats the byte as a character. Byte 120 becomes 'x', and if 'x'
// is no code the error is "Unknown Side value: 'x'".
ClassDef& PyClass<Side>::class_def() {
    return enum_family::class_def<Side, EnumClassShape{.from_str = FromStr::Letter,
                                                       .from_int = FromInt::Letter}>();
}

ClassDef& PyClass<Action>::class_def() {
    return enum_family::class_def<Action, EnumClassShape{.from_str = FromStr::Letter,
                                                         .from_int = FromInt::Letter}>();
}

// These let record classes produce members with the same errors that from_int raises.
PyObject* rtype_member(uint8_t code) { return enum_family::code_member<RType>(code); }
PyObject* side_member(uint8_t code) { return enum_family::letter_member<Side>(code); }
PyObject* action_member(uint8_t code) { return enum_family::letter_member<Action>(code); }

}  // namespace tiq::py
