// SymbolMap: a dict-shaped value compared by content (so unhashable), its attribute and
// constructor derived from its field table, with its own text form and ticker look-up.
#include "src/python/symbols.hpp"

#include "src/python/support/define.hpp"

namespace tiq::py {

namespace {

/// The ticker of `id`; KeyError holding the id when the map has none.
PyObject* get_ticker(const SymbolMap& m, uint32_t id) {
    if (const std::string* ticker = m.map.find(id)) return to_py(*ticker);
    if (Ref key = steal(to_py(id))) PyErr_SetObject(PyExc_KeyError, key.get());
    return nullptr;
}

std::string display(const SymbolMap& m) { return m.display(); }

/// == and != by content, against SymbolMap objects only; no ordering.
PyObject* richcompare(PyObject* self, PyObject* other, int op) {
    if (op == Py_NE) {
        int eq = PyObject_RichCompareBool(self, other, Py_EQ);
        if (eq < 0) return nullptr;
        return to_py(eq == 0);
    }
    if (op != Py_EQ) Py_RETURN_NOTIMPLEMENTED;
    if (!is_instance<SymbolMap>(other)) {
        if (PyErr_Occurred()) return nullptr;
        Py_RETURN_FALSE;
    }
    auto* a = as_object<SymbolMap>(self);
    auto* b = as_object<SymbolMap>(other);
    auto access_a = Borrow::shared(a->flag);
    if (!access_a) return nullptr;
    auto access_b = Borrow::shared(b->flag);
    if (!access_b) return nullptr;
    return to_py(a->value == b->value);
}

}  // namespace

ClassDef& PyClass<SymbolMap>::class_def() {
    static ClassDef def = ClassDef::of<SymbolMap>({
        .name = FieldTable<SymbolMap>::name,
        .doc = "Struct created by Zarnu server to map instrument ids to tickers.",
        .has_dict = true,
        .ctor = field_constructor<TableForms<SymbolMap>::params>(),
        .methods = {method<"get_ticker($self, id)", get_ticker>()},
        .getset = getset_of(TableForms<SymbolMap>::attributes),
        .slots = {text_slot<Py_tp_str, display>(),
                  {Py_tp_richcompare, reinterpret_cast<void*>(guard<richcompare>)}},
    });
    return def;
}

}  // namespace tiq::py
