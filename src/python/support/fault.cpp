// FaultException and the reporting of internal faults.
#include "src/python/support/fault.hpp"

#include <cstdio>

#include "src/python/support/messages.hpp"
#include "src/python/support/ref.hpp"

namespace tiq::py {

namespace {

// Made at the first call of fault_exception_type and held for the rest of the process.
PyObject* g_fault_type = nullptr;
// The last FaultException this module raised: one coming back from Python code that is not it
// was raised by that code.
PyObject* g_last_own_fault = nullptr;

// False when the class cannot be made, so a failed creation never counts as a pending fault.
bool fault_is_pending() {
    PyObject* type = fault_exception_type();
    return type && PyErr_ExceptionMatches(type);
}

// Records the new instance as this module's own (holding a reference and releasing the previous
// one) before raising it, so reraise_foreign_fault can tell it from one raised by Python code.
void set_fault(PyObject* message) {
    PyObject* type = fault_exception_type();
    if (!type) return;
    PyObject* exc = PyObject_CallOneArg(type, message);
    if (!exc) return;
    Py_XSETREF(g_last_own_fault, Py_NewRef(exc));
    PyErr_SetRaisedException(exc);
}

}  // namespace

// A failed creation leaves nullptr with an exception set, and the next call tries again. The base
// is BaseException, so `except Exception` does not catch it.
PyObject* fault_exception_type() {
    if (!g_fault_type) {
        g_fault_type =
            PyErr_NewExceptionWithDoc("tiq.FaultException", "An internal invariant of tiq failed.",
                                      PyExc_BaseException, nullptr);
    }
    return g_fault_type;
}

void raise_fault(const tiq::Fault& fault) {
    if (PyErr_Occurred() && fault_is_pending()) {
        Py_FatalError("tiq: internal fault raised while another fault was being handled");
    }
    // An empty message falls back to the fixed internal-fault text.
    const char* text = fault.message.empty() ? kMsgInternalFault : fault.message.c_str();
    std::fprintf(stderr, "%s:%d: internal fault: %s\n", fault.file, fault.line, text);
    std::fflush(stderr);
    Ref message = steal(PyUnicode_FromString(text));
    if (!message) return;
    // Cleared only after the message string exists, so a failure to make it keeps its own error.
    // Any other pending error is then replaced by the fault.
    PyErr_Clear();
    set_fault(message.get());
}

void reraise_foreign_fault() {
    // A FaultException that is exactly the one set_fault last raised is put back untouched. Only a
    // different one is reported and replaced.
    if (!PyErr_Occurred() || !fault_is_pending()) return;
    PyObject* exc = PyErr_GetRaisedException();
    if (exc == g_last_own_fault) {
        PyErr_SetRaisedException(exc);
        return;
    }
    std::fprintf(stderr, "tiq: FaultException raised by Python code that tiq called:\n");
    std::fflush(stderr);
    PyErr_DisplayException(exc);
    Ref args = steal(PyObject_GetAttrString(exc, "args"));
    Ref message;
    // The new message is the foreign exception's first argument. When args cannot be read or is
    // empty, the fixed internal-fault text is used instead.
    if (args && PyTuple_Check(args.get()) && PyTuple_GET_SIZE(args.get()) > 0) {
        message = borrow(PyTuple_GET_ITEM(args.get(), 0));
    } else {
        PyErr_Clear();
        message = steal(PyUnicode_FromString(kMsgInternalFault));
    }
    Py_DECREF(exc);
    if (message) set_fault(message.get());
}

// Call only inside a catch handler: the bare rethrow sorts the exception being handled.
// std::bad_alloc becomes MemoryError without a stderr report. Any other exception becomes a fault
// located in this file.
void raise_cxx_exception() noexcept {
    try {
        throw;
    } catch (const tiq::Fault& f) {
        raise_fault(f);
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        raise_fault(tiq::Fault{e.what(), __FILE__, __LINE__});
    } catch (...) {
        raise_fault(tiq::Fault{"unexpected C++ exception", __FILE__, __LINE__});
    }
}

}  // namespace tiq::py
