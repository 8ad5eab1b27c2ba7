// Maps the core's failures to Python exceptions.
#include "src/python/support/errors.hpp"

#include <string>

#include "src/python/support/ref.hpp"

namespace tiq::py {

namespace {

// Maps each IoKind to the built-in OSError subclass with the matching meaning and returns that
// borrowed type object. Every kind not listed, including any added later, falls to plain OSError.
PyObject* exception_for(IoKind kind) {
    switch (kind) {
        case IoKind::NotFound:
            return PyExc_FileNotFoundError;
        case IoKind::PermissionDenied:
            return PyExc_PermissionError;
        case IoKind::ConnectionRefused:
            return PyExc_ConnectionRefusedError;
        case IoKind::ConnectionReset:
            return PyExc_ConnectionResetError;
        case IoKind::ConnectionAborted:
            return PyExc_ConnectionAbortedError;
        case IoKind::BrokenPipe:
            return PyExc_BrokenPipeError;
        case IoKind::AlreadyExists:
            return PyExc_FileExistsError;
        case IoKind::WouldBlock:
            return PyExc_BlockingIOError;
        case IoKind::TimedOut:
            return PyExc_TimeoutError;
        case IoKind::Interrupted:
            return PyExc_InterruptedError;
        default:
            return PyExc_OSError;
    }
}

}  // namespace

// Decodes with "replace", so bytes that are not valid UTF-8 become replacement characters instead
// of failing. If decoding or the exception's construction fails, that failure stays as the raised
// error.
void raise_text(PyObject* type, std::string_view text) {
    Ref message =
        steal(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
    if (!message) return;
    // One argument: for OSError and its subclasses errno and strerror then stay None.
    Ref exc = steal(PyObject_CallOneArg(type, message.get()));
    if (!exc) return;
    // Raises the instance built above under its own class, so the raised object is exactly the one
    // constructed.
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exc.get())), exc.get());
}

void raise_io_error(const IoError& error) { raise_text(exception_for(error.kind), error.text); }

void raise_plain_os_error(std::string_view text) { raise_text(PyExc_OSError, text); }

// The prefix is placed directly before the error's display text, with no separator added: prefix
// "a: " and display "b" give "a: b".
void raise_error(PyObject* type, const Error& error, std::string_view prefix) {
    std::string text(prefix);
    text += error.display();
    raise_text(type, text);
}

}  // namespace tiq::py
