// The record classes: RecordHeader and BidAskPair, the four market-data records (their family
// in record_family.hpp), and RecordMsg.
#include "src/python/records.hpp"

#include "src/python/record_family.hpp"

namespace tiq::py {

namespace {

/// True when the type of `obj` is exactly one of the record classes.
PyObject* is_record(PyObject* obj) {
    PyTypeObject* type = Py_TYPE(obj);
    bool failed = false;
    const bool found = any_type(RecordTypes{}, [&](auto record) {
        PyTypeObject* cls = type_of<typename decltype(record)::type>();
        failed = !cls;
        return failed || type == cls;
    });
    if (failed) return nullptr;
    if (found) Py_RETURN_TRUE;
    Py_RETURN_FALSE;
}

}  // namespace

PyObject* record_object(const RecordEnum& record) {
    return record.visit([](const auto& value) -> PyObject* { return wrap(value); });
}

ErrorOr<PyObject*> record_object(const RecordRef& record) {
    // The record is copied from the stream straight into the new object.
    return read_typed(record, []<Record T>(const TypedRef<T>& typed) -> PyObject* {
        return construct_in<T>(type_of<T>(), [&](void* storage) { typed.copy_to(storage); });
    });
}

ClassDef& PyClass<RecordHeader>::class_def() {
    static ClassDef def = value_class<RecordHeader>("Constant data across all records.");
    return def;
}

ClassDef& PyClass<BidAskPair>::class_def() {
    static ClassDef def = value_class<BidAskPair>(
        "Order book level e.g. MBP1 would contain the top level.", value_constructor<BidAskPair>());
    return def;
}

ClassDef& PyClass<Mbp1Msg>::class_def() {
    static ClassDef def = record_class<Mbp1Msg>({.doc = "Mbp1Msg struct"});
    return def;
}

ClassDef& PyClass<TradeMsg>::class_def() {
    static ClassDef def = record_class<TradeMsg>({});
    return def;
}

ClassDef& PyClass<BboMsg>::class_def() {
    static ClassDef def =
        record_class<BboMsg>({.ts_event = TsEvent::Settable, .extra = level_setters()});
    return def;
}

ClassDef& PyClass<OhlcvMsg>::class_def() {
    // A bar's price is its close.
    static ClassDef def = record_class<OhlcvMsg>({
        .doc = "OhlcvMsg struct",
        .extra = {price_as_float<&OhlcvMsg::close>("pretty_price")},
    });
    return def;
}

ClassDef& PyClass<RecordMsg>::class_def() {
    static ClassDef def = ClassDef::of<RecordMsg>({
        .name = "RecordMsg",
        .has_dict = true,
        .methods = {static_method<"is_record(obj)", is_record, "RecordMsg">()},
    });
    return def;
}

}  // namespace tiq::py
