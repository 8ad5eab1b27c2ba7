// The conversions of arguments and attribute values, with the interpreter's messages where the
// interpreter makes them and ours where it does not.
#include "src/python/support/convert.hpp"

#include <cstring>

#include "src/python/support/messages.hpp"

namespace tiq::py {

namespace {

/// The qualified name of o's type, as the messages show it ('int', 'Side').
Ref type_qualname(PyObject* o) { return steal(PyType_GetQualName(Py_TYPE(o))); }

// Compares the exact type's name, so numpy is never imported or required here.
bool is_numpy_bool(PyObject* o) {
    // numpy's boolean scalar type is "numpy.bool" (numpy 2) or "numpy.bool_" (numpy 1).
    const char* name = Py_TYPE(o)->tp_name;
    return std::strcmp(name, "numpy.bool") == 0 || std::strcmp(name, "numpy.bool_") == 0;
}

}  // namespace

// If the type's qualified name cannot be read, that lookup's error stays set in place of the
// TypeError.
void raise_cannot_convert(PyObject* given, const char* target) {
    Ref name = type_qualname(given);
    if (!name) return;
    PyErr_Format(PyExc_TypeError, "'%U' object cannot be converted to '%s'", name.get(), target);
}

// Only an exact TypeError is rewritten; a subclass or any other exception is put back as it was.
// The new message embeds str(exc), so "'int' object cannot be converted to 'PyString'" for
// parameter "a" becomes "argument 'a': 'int' object cannot be converted to 'PyString'". If
// building the message or the new exception fails, that failure's error is left set instead of the
// original.
void prefix_type_error(const char* name) {
    PyObject* exc = PyErr_GetRaisedException();
    if (!exc || Py_TYPE(exc) != reinterpret_cast<PyTypeObject*>(PyExc_TypeError)) {
        PyErr_SetRaisedException(exc);
        return;
    }
    Ref msg = steal(PyUnicode_FromFormat("argument '%s': %S", name, exc));
    Ref cause = steal(PyException_GetCause(exc));
    Py_DECREF(exc);
    if (!msg) return;
    Ref wrapped = steal(PyObject_CallOneArg(PyExc_TypeError, msg.get()));
    if (!wrapped) return;
    if (cause) PyException_SetCause(wrapped.get(), cause.release());
    PyErr_SetRaisedException(wrapped.release());
}

// PyNumber_Index takes int, bool and objects with __index__, and refuses float with TypeError. The
// range check then applies T's bounds: for an int8_t target, min is -128 and max is 127, so 200
// raises OverflowError.
bool int_from_py(PyObject* o, long long min, long long max, long long& out) {
    Ref index = steal(PyNumber_Index(o));
    if (!index) return false;
    long long v = PyLong_AsLongLong(index.get());
    // -1 is also a valid value, so only a pending error marks failure.
    if (v == -1 && PyErr_Occurred()) return false;
    if (v < min || v > max) {
        PyErr_SetString(PyExc_OverflowError, kMsgOutOfRange);
        return false;
    }
    out = v;
    return true;
}

// A negative value raises OverflowError inside PyLong_AsUnsignedLongLong. There is no narrower
// range check, so an unsigned long target takes the full 64-bit range here.
bool u64_from_py(PyObject* o, unsigned long long& out) {
    Ref index = steal(PyNumber_Index(o));
    if (!index) return false;
    unsigned long long v = PyLong_AsUnsignedLongLong(index.get());
    if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return false;
    out = v;
    return true;
}

// Plain ints such as 0 or 1 are refused; only True, False and numpy's boolean scalar convert.
bool from_py(PyObject* o, bool& out) {
    if (PyBool_Check(o)) {
        out = o == Py_True;
        return true;
    }
    if (is_numpy_bool(o)) {
        int truth = PyObject_IsTrue(o);
        if (truth < 0) return false;
        out = truth != 0;
        return true;
    }
    raise_cannot_convert(o, "PyBool");
    return false;
}

// On any failure `out` is left untouched; on success the UTF-8 bytes are copied.
bool from_py(PyObject* o, std::string& out) {
    if (!PyUnicode_Check(o)) {
        raise_cannot_convert(o, "PyString");
        return false;
    }
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(o, &size);  // lone surrogate: UnicodeEncodeError
    if (!utf8) return false;
    out.assign(utf8, static_cast<size_t>(size));
    return true;
}

bool from_py(PyObject* o, OneChar& out) {
    if (!PyUnicode_Check(o)) {
        raise_cannot_convert(o, "PyString");
        return false;
    }
    // The length is counted in code points, so "é" written as a base letter plus a combining
    // accent has length 2 and is refused.
    if (PyUnicode_GetLength(o) != 1) {
        PyErr_SetString(PyExc_ValueError, kMsgExpectedChar);
        return false;
    }
    out.value = PyUnicode_ReadChar(o, 0);
    return true;
}

// The span points into the bytes object's own buffer, and a bytes subclass is accepted too.
bool from_py(PyObject* o, BytesView& out) {
    if (!PyBytes_Check(o)) {
        raise_cannot_convert(o, "PyBytes");
        return false;
    }
    out.bytes = {reinterpret_cast<const std::byte*>(PyBytes_AS_STRING(o)),
                 static_cast<size_t>(PyBytes_GET_SIZE(o))};
    return true;
}

bool from_py(PyObject* o, StrView& out) {
    if (!PyUnicode_Check(o)) {
        raise_cannot_convert(o, "PyString");
        return false;
    }
    Py_ssize_t size = 0;
    // The view is valid only while the str object lives.
    const char* utf8 = PyUnicode_AsUTF8AndSize(o, &size);  // kept by the str; lone surrogate: error
    if (!utf8) return false;
    out.text = std::string_view(utf8, static_cast<size_t>(size));
    return true;
}

bool from_py(PyObject* o, DictArg& out) {
    if (!PyDict_Check(o)) {
        raise_cannot_convert(o, "PyDict");
        return false;
    }
    // No reference is taken; the dict stays borrowed.
    out.dict = o;
    return true;
}

bool check_sequence(PyObject* o) {
    // A str is itself a sequence, so it is rejected first; otherwise "ab" would convert as ['a',
    // 'b'].
    if (PyUnicode_Check(o)) {
        PyErr_SetString(PyExc_TypeError, kMsgStrNotList);
        return false;
    }
    if (!PySequence_Check(o)) {
        raise_cannot_convert(o, "Sequence");
        return false;
    }
    return true;
}

Py_ssize_t length_hint(PyObject* o) {
    constexpr Py_ssize_t kMaxGuess = 4096;
    Py_ssize_t n = PySequence_Size(o);
    if (n < 0) {
        // Only an ordinary error is ignored: an interrupt or an internal fault goes on.
        if (!PyErr_ExceptionMatches(PyExc_Exception)) return -1;
        PyErr_Clear();
        return 0;
    }
    // Only an exact list or tuple reports its true length; a subclass's __len__ may say anything.
    if (!PyList_CheckExact(o) && !PyTuple_CheckExact(o) && n > kMaxGuess) n = kMaxGuess;
    return n;
}

void raise_wrong_length(size_t expected, Py_ssize_t got) {
    PyErr_Format(PyExc_ValueError, "expected a sequence of length %zu (got %zd)", expected, got);
}

// Invalid UTF-8 makes the decode fail with UnicodeDecodeError and a null result.
PyObject* to_py(std::string_view v) {
    return PyUnicode_DecodeUTF8(v.data(), static_cast<Py_ssize_t>(v.size()), nullptr);
}

PyObject* to_py(BytesView v) {
    return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(v.bytes.data()),
                                     static_cast<Py_ssize_t>(v.bytes.size()));
}

}  // namespace tiq::py
