// The module entry: creates tiq._lib once per process and registers every class, in order.
#include <Python.h>

#include <atomic>
#include <cstdint>

#include "src/python/backtest.hpp"
#include "src/python/backtest_encode.hpp"
#include "src/python/buffer.hpp"
#include "src/python/encode.hpp"
#include "src/python/enums.hpp"
#include "src/python/live.hpp"
#include "src/python/metadata.hpp"
#include "src/python/params.hpp"
#include "src/python/records.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/fault.hpp"
#include "src/python/support/messages.hpp"
#include "src/python/symbols.hpp"
#include "src/python/vendors.hpp"

namespace {

using tiq::py::ClassDef;
using tiq::py::PyClass;

/// The registrations, in order; Mbp1Msg is registered twice.
constexpr ClassDef& (*kRegistrations[])() = {
    &PyClass<tiq::Side>::class_def,
    &PyClass<tiq::Vendors>::class_def,
    &PyClass<tiq::Stype>::class_def,
    &PyClass<tiq::Dataset>::class_def,
    &PyClass<tiq::Action>::class_def,
    &PyClass<tiq::Schema>::class_def,
    &PyClass<tiq::RType>::class_def,
    &PyClass<tiq::SymbolMap>::class_def,
    &PyClass<tiq::Metadata>::class_def,
    &PyClass<tiq::RecordHeader>::class_def,
    // The record classes in the module's published order (its __all__), which is fixed and is
    // not RecordTypes': the check below sees that none is left out.
    &PyClass<tiq::OhlcvMsg>::class_def,
    &PyClass<tiq::Mbp1Msg>::class_def,
    &PyClass<tiq::TradeMsg>::class_def,
    &PyClass<tiq::Mbp1Msg>::class_def,
    &PyClass<tiq::BboMsg>::class_def,
    &PyClass<tiq::BidAskPair>::class_def,
    &PyClass<tiq::RetrieveParams>::class_def,
    &PyClass<tiq::py::BufferStore>::class_def,
    &PyClass<tiq::py::RecordMsg>::class_def,
    &PyClass<tiq::BacktestData>::class_def,
    &PyClass<tiq::BacktestMetaData>::class_def,
    &PyClass<tiq::StaticStats>::class_def,
    &PyClass<tiq::Parameters>::class_def,
    &PyClass<tiq::TimeseriesStats>::class_def,
    &PyClass<tiq::Trades>::class_def,
    &PyClass<tiq::Signals>::class_def,
    &PyClass<tiq::SignalInstructions>::class_def,
    &PyClass<tiq::LiveData>::class_def,
    &PyClass<tiq::AccountSummary>::class_def,
    &PyClass<tiq::py::PyRecordEncoder>::class_def,
    &PyClass<tiq::py::PyMetadataEncoder>::class_def,
    &PyClass<tiq::py::PyBacktestEncoder>::class_def,
};

constexpr bool registered(ClassDef& (*class_def)()) {
    for (auto registration : kRegistrations)
        if (registration == class_def) return true;
    return false;
}
static_assert(
    []<class... T>(tiq::TypeList<T...>) {
        return (registered(&PyClass<T>::class_def) && ...);
    }(tiq::RecordTypes{}),
    "each record type's class is registered");

PyModuleDef g_module_def = {
    PyModuleDef_HEAD_INIT,
    "_lib",
    "",
    0,  // not -1: the interpreter then calls this entry again on a re-import or in a second
        // interpreter, instead of copying a cached module dictionary
    nullptr,
};

std::atomic<int64_t> g_interpreter_id{-1};
PyObject* g_module = nullptr;  // the module of the first successful initialisation

PyObject* init_module() {
    // 1. One interpreter only.
    int64_t id = PyInterpreterState_GetID(PyInterpreterState_Get());
    if (id < 0) return nullptr;
    int64_t unset = -1;
    if (!g_interpreter_id.compare_exchange_strong(unset, id) && unset != id) {
        PyErr_SetString(PyExc_ImportError, tiq::py::kMsgNoSubinterpreters);
        return nullptr;
    }
    // 2. A later import gets the module already made.
    if (g_module) return Py_NewRef(g_module);
    if (!tiq::py::fault_exception_type()) return nullptr;
    // 3. Create and register; on failure drop the module so that a later import starts again.
    PyObject* module = PyModule_Create2(&g_module_def, PYTHON_API_VERSION);
    if (!module) return nullptr;
    for (auto registration : kRegistrations) {
        if (!tiq::py::register_class(module, registration())) {
            Py_DECREF(module);
            return nullptr;
        }
    }
    g_module = Py_NewRef(module);
    return module;
}

}  // namespace

PyMODINIT_FUNC PyInit__lib(void) {
    try {
        return init_module();
    } catch (...) {
        tiq::py::raise_cxx_exception();
        return nullptr;
    }
}
