// Retrieval parameters and their JSON form.
#include "params.hpp"

#include <array>
#include <optional>
#include <utility>

#include "structural.hpp"
#include "utils.hpp"

namespace tiq {

namespace {

// Named in the reader's expectation for the outer container and in the array-length failure text.
constexpr std::string_view kExpectedStruct = "struct RetrieveParams";

/// The fields in table order: the JSON keys and the order of the array form.
constexpr auto kFields = field_names<RetrieveParams>();

// How a field is read from JSON and written to it follows from its type alone: a list of texts
// as an array of strings, an integer as a number, an enumeration as its variant name.

JsonResult<Ok> read_json(JsonReader& reader, std::vector<std::string>& out) {
    TIQ_TRY_VOID(reader.begin_array("a sequence"));
    std::vector<std::string> symbols;
    while (true) {
        TIQ_TRY(bool more, reader.next_element());
        if (!more) break;
        TIQ_TRY(std::string_view symbol, reader.read_string("a string"));
        symbols.emplace_back(symbol);
    }
    // Assigned only once every element has read, so a failure leaves `out` as it was.
    out = std::move(symbols);
    return Ok{};
}

// On failure, moves the reader's error out and leaves `field` untouched; on success, copies the
// value into it.
template <class T>
JsonResult<Ok> store(JsonResult<T> read, T& field) {
    if (!read) return std::move(read).error();
    field = read.value();
    return Ok{};
}

JsonResult<Ok> read_json(JsonReader& reader, int64_t& out) { return store(reader.read_i64(), out); }

template <Enumeration E>
JsonResult<Ok> read_json(JsonReader& reader, E& out) {
    return store(read_json_name<E>(reader), out);
}

void write_json(JsonWriter& w, const std::vector<std::string>& symbols) {
    w.begin_array();
    for (const std::string& symbol : symbols) w.string(symbol);
    w.end_array();
}

void write_json(JsonWriter& w, int64_t value) { w.integer(value); }

template <Enumeration E>
void write_json(JsonWriter& w, E value) {
    write_json_name(w, value);
}

/// Reads the value of field I into `p`.
template <size_t I>
JsonResult<Ok> read_field(JsonReader& reader, RetrieveParams& p) {
    return read_json(reader, p.*kField<RetrieveParams, I>.ptr);
}

/// The readers of the fields, by their index in the table.
using FieldReader = JsonResult<Ok> (*)(JsonReader&, RetrieveParams&);
// A table of function pointers built from an index sequence, so an index found at run time by key
// lookup reaches the reader instantiated for that field.
constexpr auto kReaders = []<size_t... I>(std::index_sequence<I...>) {
    return std::array<FieldReader, sizeof...(I)>{&read_field<I>...};
}(std::make_index_sequence<kFields.size()>{});

// ("missing field", "end_ts") gives missing field `end_ts`.
std::string quoted_name(std::string_view what, std::string_view name) {
    std::string out(what);
    out += " `";
    out += name;
    out += '`';
    return out;
}

// Unknown keys have their value skipped, and a known key seen twice fails at that key. Missing
// fields are checked only after the object ends, and the first absent one in table order is
// reported.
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
        TIQ_TRY_VOID(kReaders[index](reader, p));
        seen[index] = true;
    }
    for (size_t i = 0; i < kFields.size(); ++i)
        if (!seen[i]) return reader.error_at_last(quoted_name("missing field", kFields[i]));
    return Ok{};
}

// Takes the fields by position in table order. With three elements the failure reads: invalid
// length 3, expected struct RetrieveParams with 6 elements.
JsonResult<Ok> read_array(JsonReader& reader, RetrieveParams& p) {
    for (size_t i = 0; i < kFields.size(); ++i) {
        TIQ_TRY(bool more, reader.next_element());
        if (!more) {
            std::string message = "invalid length " + std::to_string(i) + ", expected ";
            message += kExpectedStruct;
            message += " with " + std::to_string(kFields.size()) + " elements";
            return reader.error_at_last(std::move(message));
        }
        TIQ_TRY_VOID(kReaders[i](reader, p));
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
    // A capacity hint only; longer output grows the string as usual.
    out.reserve(128);
    JsonWriter w(out);
    w.begin_object();
    // Keys come from the field table, so the JSON keys and their order follow its rows.
    for_each_field<RetrieveParams>([&](auto i) {
        constexpr auto f = kField<RetrieveParams, decltype(i)::value>;
        w.key(f.name);
        write_json(w, this->*f.ptr);
    });
    w.end_object();
    return out;
}

JsonResult<RetrieveParams> RetrieveParams::from_json(std::string_view text) {
    JsonReader reader(text);
    // The opening bracket picks the form: an object is read by keys, an array by position.
    TIQ_TRY(JsonReader::Container form, reader.begin_container(kExpectedStruct));
    RetrieveParams p;
    if (form == JsonReader::Container::Object) {
        TIQ_TRY_VOID(read_object(reader, p));
    } else {
        TIQ_TRY_VOID(read_array(reader, p));
    }
    // The reader checks what follows only after the container has closed.
    TIQ_TRY_VOID(reader.finish());
    return p;
}

std::string RetrieveParams::structural() const { return tiq::structural(*this); }

}  // namespace tiq
