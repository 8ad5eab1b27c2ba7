// Builds heap types from class definitions and registers them in the module.
#include "src/python/support/classdef.hpp"

#include <cstddef>
#include <string>

#include "src/python/support/convert.hpp"
#include "src/python/support/messages.hpp"
#include "src/python/support/ref.hpp"

namespace tiq::py {

namespace {

/// Raises `type` with `message`, the pending error becoming its cause.
void wrap_pending_error(PyObject* type, const std::string& message) {
    PyObject* cause = PyErr_GetRaisedException();
    PyErr_SetString(type, message.c_str());
    if (cause) {
        PyObject* exc = PyErr_GetRaisedException();
        PyException_SetCause(exc, cause);
        PyErr_SetRaisedException(exc);
    }
}

/// The initialization failure message, followed by `what`.
std::string initializing(const std::string& what) { return kMsgInitializing + what; }

PyObject* no_constructor(PyTypeObject* type, PyObject*, PyObject*) {
    Ref name = steal(PyType_GetName(type));
    if (!name) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "%s<unknown>", kMsgNoConstructor);
        return nullptr;
    }
    PyErr_Format(PyExc_TypeError, "%s%U", kMsgNoConstructor, name.get());
    return nullptr;
}

// Instances start out of the cyclic collector (wrap_in) and join it before they can hold an
// instance dictionary: before an attribute is set, and before `__dict__` is read (which makes
// the dictionary) or replaced.

/// Puts `self` under the cyclic collector if it is not yet.
void track(PyObject* self) {
    if (!PyObject_GC_IsTracked(self)) PyObject_GC_Track(self);
}

int set_attribute(PyObject* self, PyObject* name, PyObject* value) {
    track(self);
    return PyObject_GenericSetAttr(self, name, value);
}

PyObject* get_dict(PyObject* self, void* context) {
    track(self);
    return PyObject_GenericGetDict(self, context);
}

int set_dict(PyObject* self, PyObject* value, void* context) {
    track(self);
    return PyObject_GenericSetDict(self, value, context);
}

PyGetSetDef kDictGetSet = {"__dict__", get_dict, set_dict, nullptr, nullptr};
PyMemberDef kDictMembers[] = {
    {"__dictoffset__", Py_T_PYSSIZET, offsetof(ObjectHead, dict), Py_READONLY, nullptr},
    {nullptr, 0, 0, 0, nullptr}};

/// The docstring: "<Class><signature>\n--\n\n<doc>" with a signature, else the doc itself.
std::string class_doc(const ClassDef& def) {
    if (!def.ctor.signature) return def.doc;
    return std::string(def.name) + def.ctor.signature + "\n--\n\n" + def.doc;
}

PyTypeObject* create_type(ClassDef& def) {
    std::string doc = class_doc(def);
    if (doc.find('\0') != std::string::npos) {
        PyErr_SetString(PyExc_ValueError, "class doc cannot contain nul bytes");
        return nullptr;
    }
    // The tables handed to the interpreter must outlive the type: they live in `def`,
    // terminated here once.
    if (!def.tables_terminated) {
        def.methods.push_back({});
        if (def.has_dict) def.getset.push_back(kDictGetSet);
        def.getset.push_back({});
        def.tables_terminated = true;
    }

    std::vector<PyType_Slot> slots;
    slots.push_back(
        {Py_tp_new, reinterpret_cast<void*>(def.ctor.fn ? def.ctor.fn : no_constructor)});
    slots.push_back({Py_tp_dealloc, reinterpret_cast<void*>(def.dealloc)});
    if (!doc.empty()) slots.push_back({Py_tp_doc, const_cast<char*>(doc.c_str())});
    slots.push_back({Py_tp_methods, def.methods.data()});
    slots.push_back({Py_tp_getset, def.getset.data()});
    if (def.has_dict) {
        slots.push_back({Py_tp_members, kDictMembers});
        slots.push_back({Py_tp_traverse, reinterpret_cast<void*>(def.traverse)});
        slots.push_back({Py_tp_clear, reinterpret_cast<void*>(def.clear)});
        slots.push_back({Py_tp_setattro, reinterpret_cast<void*>(set_attribute)});
    }
    for (const PyType_Slot& s : def.slots) slots.push_back(s);
    slots.push_back({0, nullptr});

    std::string qualified = std::string("tiq.") + def.name;
    PyType_Spec spec{};
    spec.name = qualified.c_str();
    spec.basicsize = static_cast<int>(def.basicsize);
    spec.flags = Py_TPFLAGS_DEFAULT | (def.has_dict ? Py_TPFLAGS_HAVE_GC : 0);
    spec.slots = slots.data();
    Ref type = steal(PyType_FromSpec(&spec));
    if (!type) return nullptr;

    // Class attributes: all computed, then all set. Meanwhile a re-entrant use from this thread
    // gets this class; the mark is removed however the scope is left.
    struct Creating {
        ClassDef& def;
        PyTypeObject* type;
        ~Creating() {
            if (def.creating == type) def.creating = nullptr;
        }
    } creating{def, reinterpret_cast<PyTypeObject*>(type.get())};
    def.creating = creating.type;
    def.creating_thread = PyThread_get_thread_ident();
    std::vector<std::pair<const char*, Ref>> values;
    values.reserve(def.attributes.size());
    for (const ClassAttribute& attr : def.attributes) {
        Ref v = steal(attr.make(creating.type));
        if (!v) {
            wrap_pending_error(PyExc_RuntimeError,
                               initializing(std::string(" `") + def.name + "." + attr.name + "`"));
            return nullptr;
        }
        values.emplace_back(attr.name, std::move(v));
    }
    for (auto& [name, v] : values) {
        if (PyObject_SetAttrString(type.get(), name, v.get()) < 0) {
            wrap_pending_error(PyExc_RuntimeError,
                               initializing(std::string(" `") + def.name + ".__dict__`"));
            return nullptr;
        }
    }
    return reinterpret_cast<PyTypeObject*>(type.release());
}

}  // namespace

namespace detail {

int traverse(PyObject* self, visitproc visit, void* arg) {
    Py_VISIT(reinterpret_cast<ObjectHead*>(self)->dict);
    Py_VISIT(Py_TYPE(self));
    return 0;
}

int clear(PyObject* self) {
    Py_CLEAR(reinterpret_cast<ObjectHead*>(self)->dict);
    return 0;
}

}  // namespace detail

PyTypeObject* type_object(ClassDef& def) {
    if (def.cell) return def.cell;
    // Re-entered by the thread computing the class attributes.
    if (def.creating && def.creating_thread == PyThread_get_thread_ident()) return def.creating;
    PyTypeObject* type = nullptr;
    try {
        type = create_type(def);
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    }
    if (!type) {
        wrap_pending_error(PyExc_RuntimeError, initializing(std::string(" class ") + def.name));
        return nullptr;
    }
    if (def.cell) {  // another thread stored its class first: use the winner
        Py_DECREF(type);
        return def.cell;
    }
    def.cell = type;  // the cell keeps this reference for the rest of the process
    return type;
}

bool register_class(PyObject* module, ClassDef& def) {
    PyTypeObject* type = type_object(def);
    if (!type) return false;
    Ref all = steal(PyObject_GetAttrString(module, "__all__"));
    if (!all) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return false;
        PyErr_Clear();
        all = steal(PyList_New(0));
        if (!all || PyObject_SetAttrString(module, "__all__", all.get()) < 0) return false;
    } else if (!PyList_Check(all.get())) {
        raise_cannot_convert(all.get(), "PyList");
        return false;
    }
    Ref name = steal(PyUnicode_FromString(def.name));
    if (!name || PyList_Append(all.get(), name.get()) < 0) return false;
    return PyObject_SetAttr(module, name.get(), reinterpret_cast<PyObject*>(type)) == 0;
}

}  // namespace tiq::py
