// Retrieval parameters and their JSON form.
#include "params.hpp"

#include <optional>
#include <utility>

#include "structural.hpp"
#include "utils.hpp"

namespace tiq {

namespace {

constexpr std::string_view kTypeName = FieldTable<RetrieveParams>::name;
constexpr std::string_view kExpectedStruct = "struct RetrieveParams";

/// The fields in declaration order (their table's names): the JSON keys and the order of the
/// array form.
constexpr auto kFields = field_names<RetrieveParams>();

JsonResult<Ok> read_symbols(JsonReader& reader, std::vector<std::string>& out) {
    TIQ_TRY_VOID(reader.begin_array("a sequence"));
    std::vector<std::string> symbols;
    while (true) {
        TIQ_TRY(bool more, reader.next_element());
        if (!more) break;
        TIQ_TRY(std::string_view symbol, reader.read_string("a string"));
        symbols.emplace_back(symbol);
    }
    out = std::move(symbols);
    return Ok{};
}

template <class T>
JsonResult<Ok> store(JsonResult<T> read, T& field) {
    if (!read) return std::move(read).error();
    field = read.value();
    return Ok{};
}

/// Reads the value of field `index` into `p`.
JsonResult<Ok> read_field(JsonReader& reader, RetrieveParams& p, size_t index) {
    switch (index) {
        case 0:
            return read_symbols(reader, p.symbols);
        case 1:
            return store(reader.read_i64(), p.start_ts);
        case 2:
            return store(reader.read_i64(), p.end_ts);
        case 3:
            return store(read_json_name<Schema>(reader), p.schema);
        case 4:
            return store(read_json_name<Dataset>(reader), p.dataset);
        case 5:
            return store(read_json_name<Stype>(reader), p.stype);
    }
    TIQ_CHECK(false, "a retrieval parameter field index out of range");
    return Ok{};
}

std::string quoted_name(std::string_view what, std::string_view name) {
    std::string out(what);
    out += " `";
    out += name;
    out += '`';
    return out;
}

JsonResult<Ok> read_object(JsonReader& reader, RetrieveParams& p) {
    std::array<bool, kFields.size()> seen{};
    while (true) {
        TIQ_TRY(std::optional<std::string_view> key, reader.next_key());
        if (!key) break;
        size_t index = 0;
        while (index < kFields.size() && kFields[index] != *key) ++index;
        if (index == kFields.size()) {
            TIQ_TRY_VOID(reader.skip_value());
            continue;
        }
        if (seen[index]) return reader.error_at_key(quoted_name("duplicate field", kFields[index]));
        TIQ_TRY_VOID(read_field(reader, p, index));
        seen[index] = true;
    }
    for (size_t i = 0; i < kFields.size(); ++i)
        if (!seen[i]) return reader.error_at_last(quoted_name("missing field", kFields[i]));
    return Ok{};
}

JsonResult<Ok> read_array(JsonReader& reader, RetrieveParams& p) {
    for (size_t i = 0; i < kFields.size(); ++i) {
        TIQ_TRY(bool more, reader.next_element());
        if (!more) {
            std::string message = "invalid length " + std::to_string(i) + ", expected ";
            message += kExpectedStruct;
            message += " with " + std::to_string(kFields.size()) + " elements";
            return reader.error_at_last(std::move(message));
        }
        TIQ_TRY_VOID(read_field(reader, p, i));
    }
    return reader.end_array();
}

}  // namespace

ErrorOr<RetrieveParams> RetrieveParams::create(std::vector<std::string> symbols,
                                               std::string_view start, std::string_view end,
                                               Schema schema, Dataset dataset, Stype stype) {
    TIQ_TRY(int64_t start_ts, date_to_unix_nanos(start));
    TIQ_TRY(int64_t end_ts, date_to_unix_nanos(end));
    return RetrieveParams{std::move(symbols), start_ts, end_ts, schema, dataset, stype};
}

std::string RetrieveParams::to_json() const {
    std::string out;
    out.reserve(128);
    JsonWriter w(out);
    w.begin_object();
    w.key(kFields[0]);
    w.begin_array();
    for (const std::string& symbol : symbols) w.string(symbol);
    w.end_array();
    w.key(kFields[1]);
    w.integer(start_ts);
    w.key(kFields[2]);
    w.integer(end_ts);
    w.key(kFields[3]);
    write_json_name(w, schema);
    w.key(kFields[4]);
    write_json_name(w, dataset);
    w.key(kFields[5]);
    write_json_name(w, stype);
    w.end_object();
    return out;
}

JsonResult<RetrieveParams> RetrieveParams::from_json(std::string_view text) {
    JsonReader reader(text);
    TIQ_TRY(JsonReader::Container form, reader.begin_container(kExpectedStruct));
    RetrieveParams p;
    if (form == JsonReader::Container::Object) {
        TIQ_TRY_VOID(read_object(reader, p));
    } else {
        TIQ_TRY_VOID(read_array(reader, p));
    }
    TIQ_TRY_VOID(reader.finish());
    return p;
}

std::string RetrieveParams::structural() const {
    std::string out;
    StructuralWriter(out, kTypeName)
        .field(kFields[0], symbols)
        .field(kFields[1], start_ts)
        .field(kFields[2], end_ts)
        .field(kFields[3], schema)
        .field(kFields[4], dataset)
        .field(kFields[5], stype)
        .finish();
    return out;
}

}  // namespace tiq
