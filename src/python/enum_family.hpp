// The enumeration classes as one family: one implementation of the class attributes, `name`,
// `value`, str, repr, int, comparison and the conversions, driven by the enumeration's table
// (src/enums.hpp) and by its class's shape (EnumClassShape), which holds every difference.
#pragma once

#include <Python.h>

#include <cstdint>
#include <string>
#include <vector>

#include "src/enums.hpp"
#include "src/python/support/define.hpp"
#include "src/python/support/errors.hpp"

namespace tiq::py::enum_family {

/// What `from_str` takes and how it reports a text that names no member.
enum class FromStr : uint8_t {
    Text,       ///< any object, converted here (no argument prefix); shows extract_message
    TextWhole,  ///< a declared `str` parameter (prefixed TypeError); shows the whole error text
    Letter,     ///< a declared one-character parameter; "Unknown <Type> value: '<c>'"
};

/// What `from_int` does, if the class has it.
enum class FromInt : uint8_t {
    None,
    Code,    ///< a member code; "Unknown <Type> value: <n>" otherwise
    Letter,  ///< the character of the byte, as from_str
};

/// The differences between the classes of the family.
struct EnumClassShape {
    FromStr from_str = FromStr::Text;
    FromInt from_int = FromInt::None;
    bool from_schema = false;  ///< RType only: the record type of a schema's records
    bool to_json = false;      ///< the variant name, for the enumerations with a JSON form
};

/// A new member object holding `value` (never the class attribute).
template <Enumeration E>
PyObject* new_member(E value) {
    return wrap(value);
}

/// Raises ValueError "Unknown <Type> value: '<c>'" for a character that is no code.
template <Enumeration E>
PyObject* raise_unknown_letter(char32_t c) {
    std::string type(EnumTraits<E>::type_name);
    PyErr_Format(PyExc_ValueError, "Unknown %s value: '%c'", type.c_str(), static_cast<int>(c));
    return nullptr;
}

template <LetterEnumeration E>
PyObject* letter_member(char32_t c) {
    if (std::optional<E> v = from_char<E>(c)) return new_member(*v);
    return raise_unknown_letter<E>(c);
}

/// Raises ValueError "Unknown <Type> value: <n>" for a byte that is no code.
template <Enumeration E>
PyObject* code_member(uint8_t code) {
    if (std::optional<E> v = from_code<E>(code)) return new_member(*v);
    std::string type(EnumTraits<E>::type_name);
    PyErr_Format(PyExc_ValueError, "Unknown %s value: %d", type.c_str(), static_cast<int>(code));
    return nullptr;
}

// ---- methods ----

template <TextEnumeration E>
PyObject* from_str_text(PyTypeObject*, PyObject* value) {
    std::string text;
    if (!from_py(value, text)) return nullptr;
    ErrorOr<E> parsed = from_str<E>(text);
    if (!parsed) {
        raise_text(PyExc_ValueError, extract_message(parsed.error()));
        return nullptr;
    }
    return new_member(parsed.value());
}

template <TextEnumeration E>
PyObject* from_str_whole(PyTypeObject*, const std::string& value) {
    ErrorOr<E> parsed = from_str<E>(value);
    if (!parsed) {
        raise_error(PyExc_ValueError, parsed.error());
        return nullptr;
    }
    return new_member(parsed.value());
}

template <LetterEnumeration E>
PyObject* from_str_letter(PyTypeObject*, OneChar value) {
    return letter_member<E>(value.value);
}

template <Enumeration E>
PyObject* from_int_code(PyTypeObject*, uint8_t value) {
    return code_member<E>(value);
}

template <LetterEnumeration E>
PyObject* from_int_letter(PyTypeObject*, uint8_t value) {
    return letter_member<E>(value);
}

PyObject* rtype_from_schema(PyTypeObject*, PyObject* value);

template <Enumeration E>
PyObject* to_json(const E& v) {
    return to_py(variant_name(v));
}

// ---- attributes and slots ----

template <Enumeration E>
PyObject* name_of(const E& v) {
    return to_py(member_of(v).name);
}

template <Enumeration E>
PyObject* value_of(const E& v) {
    return to_py(text_form(v));
}

template <Enumeration E>
E value_in(PyObject* self) {
    return as_object<E>(self)->value;  // members never change: no access to take
}

template <Enumeration E>
PyObject* tp_str(PyObject* self) {
    return to_py(text_form(value_in<E>(self)));
}

template <Enumeration E>
PyObject* tp_repr(PyObject* self) {
    const EnumMember& m = member_of(value_in<E>(self));
    std::string text = "<";
    text += EnumTraits<E>::type_name;
    text += '.';
    text += m.name;
    text += ": '";
    text += m.text;
    text += "'>";
    return to_py(text);
}

template <Enumeration E>
PyObject* nb_int(PyObject* self) {
    return PyLong_FromLong(code_of(value_in<E>(self)));
}

/// The code of an integer 0 to 255 (bool and __index__ included), converted as `from_int` does.
/// False when `other` is no such integer; the failed conversion is discarded unless it is not an
/// ordinary Exception (a FaultException, KeyboardInterrupt), which is left set.
bool code_from_integer(PyObject* other, uint8_t& code);

template <Enumeration E>
PyObject* tp_richcompare(PyObject* self, PyObject* other, int op) {
    if (op != Py_EQ && op != Py_NE) Py_RETURN_NOTIMPLEMENTED;
    uint8_t code = 0;
    if (Py_TYPE(other) == Py_TYPE(self)) {
        code = code_of(value_in<E>(other));
    } else if (!code_from_integer(other, code)) {
        if (PyErr_Occurred()) return nullptr;
        Py_RETURN_NOTIMPLEMENTED;
    }
    bool equal = code == code_of(value_in<E>(self));
    return Py_NewRef((op == Py_EQ) == equal ? Py_True : Py_False);
}

template <Enumeration E>
std::vector<ClassAttribute> class_attributes() {
    std::vector<ClassAttribute> out;
    for (const EnumMember& m : EnumTraits<E>::members) {
        E value = static_cast<E>(m.code);
        out.push_back(
            {m.constant.data(), [value](PyTypeObject* type) { return wrap_in(type, E(value)); }});
    }
    return out;
}

template <Enumeration E, EnumClassShape Shape>
std::vector<PyMethodDef> methods() {
    std::vector<PyMethodDef> out;
    if constexpr (Shape.from_str == FromStr::Text)
        out.push_back(method<"from_str($cls, value)", from_str_text<E>>());
    else if constexpr (Shape.from_str == FromStr::TextWhole)
        out.push_back(method<"from_str($cls, value)", from_str_whole<E>>());
    else
        out.push_back(method<"from_str($cls, value)", from_str_letter<E>>());
    if constexpr (Shape.from_int == FromInt::Code)
        out.push_back(method<"from_int($cls, value)", from_int_code<E>>());
    else if constexpr (Shape.from_int == FromInt::Letter)
        out.push_back(method<"from_int($cls, value)", from_int_letter<E>>());
    if constexpr (Shape.from_schema)
        out.push_back(method<"from_schema($cls, value)", rtype_from_schema>());
    if constexpr (Shape.to_json) out.push_back(method<"to_json($self)", to_json<E>>());
    return out;
}

/// The class definition of one enumeration of the family; `doc` is the class's own docstring.
template <Enumeration E, EnumClassShape Shape>
ClassDef& class_def(const char* doc = "") {
    // The name has to outlive the class: EnumTraits names are string literals.
    static ClassDef def = ClassDef::of<E>({
        .name = EnumTraits<E>::type_name.data(),
        .doc = doc,
        .methods = methods<E, Shape>(),
        .getset = {getter<name_of<E>>("name"), getter<value_of<E>>("value")},
        .slots =
            {
                {Py_tp_str, reinterpret_cast<void*>(guard<tp_str<E>>)},
                {Py_tp_repr, reinterpret_cast<void*>(guard<tp_repr<E>>)},
                {Py_nb_int, reinterpret_cast<void*>(guard<nb_int<E>>)},
                {Py_tp_richcompare, reinterpret_cast<void*>(guard<tp_richcompare<E>>)},
                {Py_tp_hash, reinterpret_cast<void*>(PyObject_HashNotImplemented)},
            },
        .attributes = class_attributes<E>(),
    });
    return def;
}

}  // namespace tiq::py::enum_family
