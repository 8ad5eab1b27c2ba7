// BufferStore: replays a record stream one record at a time, as a list, or as a pandas table,
// and writes the stream it holds to a file.
#include "src/python/buffer.hpp"

#include <string>
#include <unordered_map>
#include <utility>

#include "src/fault.hpp"
#include "src/files.hpp"
#include "src/python/metadata.hpp"
#include "src/python/records.hpp"
#include "src/python/support/define.hpp"
#include "src/python/support/errors.hpp"
#include "src/utils.hpp"

namespace tiq::py {

// ---- the store ----

Result<BufferStore, IoError> BufferStore::open(std::vector<std::byte> stream) {
    auto decoder = Decoder::create(stream);  // reads the vector's storage, which moves with it
    if (!decoder.ok()) return std::move(decoder).error();
    return BufferStore(std::move(stream), std::move(decoder).value());
}

std::optional<RecordEnum> BufferStore::take_given_back() {
    if (next_given_back_ == given_back_.size()) return std::nullopt;
    std::optional<RecordEnum> record(std::move(given_back_[next_given_back_++]));
    if (next_given_back_ == given_back_.size()) {
        given_back_.clear();
        next_given_back_ = 0;
    }
    return record;
}

void BufferStore::give_back(RecordEnum record) {
    if (next_given_back_ > 0) {
        given_back_[--next_given_back_] = std::move(record);
    } else {
        given_back_.insert(given_back_.begin(), std::move(record));
    }
}

void BufferStore::give_back_read(size_t from, size_t to) {
    // Records read whole and good once read so again: the loop ends at `to`.
    ByteReader reader(stream().subspan(from, to - from));
    RecordDecoder records(reader);
    for (;;) {
        auto framed = records.decode_ref();
        if (!framed.ok() || !framed.value().record) return;
        auto record = RecordEnum::from_ref(*framed.value().record);
        if (!record.ok()) return;
        given_back_.push_back(std::move(record).value());
    }
}

BulkRead::~BulkRead() {
    if (kept_) {
        store_.given_back_.clear();
        store_.next_given_back_ = 0;
    } else {
        store_.give_back_read(from_, taken_to_);
    }
}

Result<Next<RecordRef>, IoError> BulkRead::next() {
    last_from_ = store_.decoder_.position();
    auto framed = store_.decoder_.decode_ref();
    if (framed.ok() && framed.value().record) taken_to_ = store_.decoder_.position();
    return framed;
}

namespace {

constexpr const char* kMsgNotARecord = "Failed to convert record reference to RecordEnum";

/// Announces a stream that ends inside a record; false when a warnings filter raised it.
bool warn_of(const Truncation& cut) {
    const std::string text = "the stream ends inside a record: " + std::to_string(cut.announced) +
                             " bytes announced, " + std::to_string(cut.present) +
                             " present; the incomplete record is dropped";
    return PyErr_WarnEx(PyExc_RuntimeWarning, text.c_str(), 1) == 0;
}

/// At the end of the data: false when the end fell inside a record and its warning was raised.
template <class R>
bool end_announced(const Next<R>& end) {
    return !end.cut || warn_of(*end.cut);
}

/// A store of `stream`; nullopt with the metadata's failure raised.
std::optional<BufferStore> open_store(std::vector<std::byte> stream) {
    auto store = BufferStore::open(std::move(stream));
    if (!store.ok()) {
        raise_io_error(store.error());
        return std::nullopt;
    }
    return std::move(store).value();
}

// ---- constructor, file input and output, metadata ----

std::optional<BufferStore> make_store(BytesView data) {
    return open_store(std::vector<std::byte>(data.bytes.begin(), data.bytes.end()));
}

PyObject* from_file(std::string file_path) {
    auto bytes = read_file(file_path);
    if (!bytes.ok()) {
        raise_plain_os_error(bytes.error().text);
        return nullptr;
    }
    std::optional<BufferStore> store = open_store(std::move(bytes).value());
    if (!store) return nullptr;
    return wrap(std::move(*store));
}

PyObject* write_to_file(const BufferStore& store, std::string file_path) {
    auto written = write_file(file_path, store.stream());
    if (!written.ok()) {
        raise_plain_os_error(written.error().text);
        return nullptr;
    }
    return Py_NewRef(Py_None);
}

/// A copy of the store's metadata, moved into the new object (the one copy made).
Metadata metadata_of(const BufferStore& store) { return store.metadata(); }

// ---- replay and list ----

PyObject* replay(BufferStore& store) {
    if (std::optional<RecordEnum> given = store.take_given_back()) {
        PyObject* object = record_object(*given);
        if (!object) store.give_back(std::move(*given));  // out of memory: keep the record
        return object;
    }
    auto framed = store.next_in_stream();
    if (!framed.ok()) {
        raise_plain_os_error(framed.error().text);
        return nullptr;
    }
    const Next<RecordRef>& read = framed.value();
    if (!read.record) return end_announced(read) ? Py_NewRef(Py_None) : nullptr;
    // Made straight from the stream bytes: no typed copy of the record on the way.
    ErrorOr<PyObject*> object = record_object(*read.record);
    if (!object.ok()) {
        raise_plain_os_error(kMsgNotARecord);
        return nullptr;
    }
    if (!object.value()) {  // out of memory: keep the record, which reads good
        auto record = RecordEnum::from_ref(*read.record);
        TIQ_CHECK(record.ok(), "a record refused on its second reading");
        store.give_back(std::move(record).value());
    }
    return object.value();
}

/// A new list of an object for every record the read gives, in order; nullptr with the exception
/// raised (OSError with the displayed error for a bad record).
PyObject* record_list(BulkRead& read) {
    Ref list = steal(PyList_New(0));
    if (!list) return nullptr;
    auto append = [&](PyObject* made) {
        Ref object = steal(made);
        return object && PyList_Append(list.get(), object.get()) == 0;
    };
    for (const RecordEnum& record : read.given_back())
        if (!append(record_object(record))) return nullptr;
    for (;;) {
        auto framed = read.next();
        if (!framed.ok()) {
            raise_plain_os_error(Error::from_io(std::move(framed).error()).display());
            return nullptr;
        }
        if (!framed.value().record) return end_announced(framed.value()) ? list.release() : nullptr;
        ErrorOr<PyObject*> object = record_object(*framed.value().record);
        if (!object.ok()) {
            read.refuse_last();
            raise_plain_os_error(object.error().display());
            return nullptr;
        }
        if (!append(object.value())) return nullptr;
    }
}

PyObject* decode_to_array(BufferStore& store) {
    BulkRead read(store);
    PyObject* list = record_list(read);
    if (list) read.keep();
    return list;
}

// ---- the pandas table ----

/// The names the table conversion looks up, interned once: these, then the price keys.
enum Key : size_t {
    kDictMethod,
    kDataFrame,
    kInstrumentId,
    kSymbol,
    kAction,
    kSide,
    kTsEvent,
    kFirstPrice,
};
DictKeys g_keys([] {
    std::vector<const char*> names = {"__dict__", "DataFrame", "instrument_id", "symbol",
                                      "action",   "side",      "ts_event"};
    names.insert(names.end(), kPriceNames.begin(), kPriceNames.end());
    return names;
}());

/// The value of `key` in `row` as a new reference: false on an error, true with a null `out`
/// when the row has no such key.
bool lookup(PyObject* row, PyObject* key, Ref& out) {
    PyObject* value = nullptr;
    if (PyDict_GetItemRef(row, key, &value) < 0) return false;
    out = steal(value);
    return true;
}

/// Replaces the value of `key` in `row`, which keeps its place.
bool replace(PyObject* row, PyObject* key, PyObject* value) {
    Ref owned = steal(value);
    return owned && PyDict_SetItem(row, key, owned.get()) == 0;
}

/// Replaces the value of `key`, when `row` has it, by `convert(value)` (a new reference; nullptr
/// with an exception set).
template <class Convert>
bool convert_entry(PyObject* row, PyObject* key, Convert&& convert) {
    Ref value;
    if (!lookup(row, key, value)) return false;
    return !value || replace(row, key, convert(value.get()));
}

/// Turns the records' dictionaries into table rows, using the store's symbol map.
class RowBuilder {
  public:
    RowBuilder(PyObject* const* keys, const SymbolMap& symbols, bool pretty_ts, bool pretty_px)
        : keys_(keys), symbols_(symbols), pretty_ts_(pretty_ts), pretty_px_(pretty_px) {}

    /// The row of one record object: a new reference, nullptr with the step's exception set.
    PyObject* row_of(PyObject* record) {
        // The offset flag lets the callee borrow the slot before the arguments: give it one.
        PyObject* args[] = {nullptr, record};
        Ref row = steal(PyObject_VectorcallMethod(keys_[kDictMethod], args + 1,
                                                  1 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
        if (!row) return nullptr;
        if (!PyDict_Check(row.get())) {
            raise_cannot_convert(row.get(), "PyDict");
            return nullptr;
        }
        PyObject* r = row.get();
        if (!add_symbol(r) || !code_to_char(r, keys_[kAction]) || !code_to_char(r, keys_[kSide]))
            return nullptr;
        if (pretty_ts_ && !time_to_text(r)) return nullptr;
        if (pretty_px_) {
            for (size_t k = kFirstPrice; k < kFirstPrice + kPriceNames.size(); ++k)
                if (!price_to_float(r, keys_[k])) return nullptr;
        }
        return row.release();
    }

  private:
    /// "symbol", last, with the ticker the map gives for "instrument_id"; none for an unknown id.
    bool add_symbol(PyObject* row) {
        Ref value;
        if (!lookup(row, keys_[kInstrumentId], value)) return false;
        if (!value) return true;
        uint32_t id = 0;
        if (!from_py(value.get(), id)) return false;
        auto cached = tickers_.find(id);
        if (cached == tickers_.end()) {
            const std::string* ticker = symbols_.map.find(id);
            Ref text = ticker ? steal(to_py(*ticker)) : Ref();
            if (ticker && !text) return false;
            cached = tickers_.emplace(id, std::move(text)).first;  // unknown ids cached as null
        }
        if (!cached->second) return true;
        return PyDict_SetItem(row, keys_[kSymbol], cached->second.get()) == 0;
    }

    /// An action or side code as the one-character text of its byte. The dictionary shows the
    /// byte signed, so -128..-1 stand for the bytes 128..255.
    static bool code_to_char(PyObject* row, PyObject* key) {
        return convert_entry(row, key, [](PyObject* value) -> PyObject* {
            long long code = 0;
            if (!int_from_py(value, -128, 255, code)) return nullptr;
            return PyUnicode_FromOrdinal(static_cast<int>(code & 0xFF));
        });
    }

    bool time_to_text(PyObject* row) {
        return convert_entry(row, keys_[kTsEvent], [](PyObject* value) -> PyObject* {
            int64_t nanos = 0;
            if (!from_py(value, nanos)) return nullptr;
            auto text = unix_nanos_to_date(nanos);
            TIQ_CHECK(text.ok(), "formatting a timestamp never fails");
            return to_py(text.value());
        });
    }

    static bool price_to_float(PyObject* row, PyObject* key) {
        return convert_entry(row, key, [](PyObject* value) -> PyObject* {
            int64_t fixed = 0;
            if (!from_py(value, fixed)) return nullptr;
            return to_py(pretty_price(fixed));
        });
    }

    PyObject* const* keys_;
    const SymbolMap& symbols_;
    bool pretty_ts_;
    bool pretty_px_;
    std::unordered_map<uint32_t, Ref> tickers_;  ///< ticker texts made once per call
};

/// The table of the records the read gives: their rows in a new list, handed to `data_frame`.
PyObject* table_of(BulkRead& read, PyObject* data_frame, RowBuilder& rows) {
    // Every record object first, then each replaced in the list by its row.
    Ref list = steal(record_list(read));
    if (!list) return nullptr;
    // A record's __dict__ is Python code if its class was tampered with, and may reach the list
    // or drop its items: hold the record while its row is made and check every replacement.
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list.get()); ++i) {
        Ref record = borrow(PyList_GET_ITEM(list.get(), i));
        PyObject* row = rows.row_of(record.get());
        if (!row || PyList_SetItem(list.get(), i, row) < 0) return nullptr;  // drops the record
    }
    return PyObject_CallOneArg(data_frame, list.get());
}

PyObject* decode_to_df(PyObject* self, PyObject* pretty_ts_arg, PyObject* pretty_px_arg) {
    auto* obj = as_object<BufferStore>(self);
    auto access = Borrow::exclusive(obj->flag);
    if (!access) return nullptr;
    bool pretty_ts = false;
    bool pretty_px = false;
    if (!convert_arg(pretty_ts_arg, pretty_ts, "pretty_ts") ||
        !convert_arg(pretty_px_arg, pretty_px, "pretty_px"))
        return nullptr;
    PyObject* const* keys = g_keys.keys();
    if (!keys) return nullptr;
    // pandas before any record is taken: without it, nothing is consumed.
    Ref pandas = steal(PyImport_ImportModule("pandas"));
    if (!pandas) return nullptr;
    Ref data_frame = steal(PyObject_GetAttr(pandas.get(), keys[kDataFrame]));
    if (!data_frame) return nullptr;

    BufferStore& store = obj->value;
    BulkRead read(store);
    RowBuilder rows(keys, store.metadata().mappings, pretty_ts, pretty_px);
    PyObject* table = table_of(read, data_frame.get(), rows);
    if (table) read.keep();
    return table;
}

}  // namespace

ClassDef& PyClass<BufferStore>::class_def() {
    static ClassDef def = ClassDef::of<BufferStore>({
        .name = "BufferStore",
        .ctor = constructor<"(data)", make_store>(),
        .methods =
            {
                static_method<"from_file(file_path)", from_file, "BufferStore">(),
                method<"replay($self)", replay>(),
                method<"decode_to_array($self)", decode_to_array>(),
                method<"decode_to_df($self, pretty_ts, pretty_px)", decode_to_df>(),
                method<"write_to_file($self, file_path)", write_to_file>(),
            },
        .getset = {getter<metadata_of>("metadata")},
    });
    return def;
}

}  // namespace tiq::py
