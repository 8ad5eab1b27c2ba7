// Retrieval parameters: which symbols, which time range, which schema, dataset and kind of
// symbols one request for market data names, with their compact JSON form. Also the JSON form
// of the enumeration values they hold (write_json_name, read_json_name).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "enums.hpp"
#include "error.hpp"
#include "field_table.hpp"
#include "json.hpp"
#include "json_writer.hpp"

namespace tiq {

/// The variant names of an enumeration in declaration order.
template <Enumeration E>
constexpr auto variant_names() {
    constexpr auto& members = EnumTraits<E>::members;
    std::array<std::string_view, members.size()> names{};
    for (size_t i = 0; i < members.size(); ++i) names[i] = members[i].variant;
    return names;
}

template <Enumeration E>
inline constexpr auto kVariantNames = variant_names<E>();

/// Writes a value's JSON form: its variant name as a JSON string ("Mbp1").
template <Enumeration E>
void write_json_name(JsonWriter& writer, E value) {
    writer.string(variant_name(value));
}

/// Reads a value from its variant name, given as a JSON string or as a one-member object whose
/// value is null ({"Mbp1":null}); the text forms and upper-case names are refused.
template <Enumeration E>
JsonResult<E> read_json_name(JsonReader& reader) {
    TIQ_TRY(size_t index, reader.read_variant(kVariantNames<E>));
    return static_cast<E>(EnumTraits<E>::members[index].code);
}

/// One request for market data. Nothing ties the fields together: the start may lie after the
/// end and the symbols may be empty or repeat.
struct RetrieveParams {
    std::vector<std::string> symbols;
    int64_t start_ts = 0;  ///< nanoseconds since the UNIX epoch, UTC
    int64_t end_ts = 0;
    Schema schema = Schema::Mbp1;
    Dataset dataset = Dataset::Futures;
    Stype stype = Stype::Raw;

    /// Builds the parameters from two UTC date texts (see date_to_unix_nanos); the start's
    /// failure is reported first, and the end is then not examined.
    static ErrorOr<RetrieveParams> create(std::vector<std::string> symbols, std::string_view start,
                                          std::string_view end, Schema schema, Dataset dataset,
                                          Stype stype);

    /// Compact JSON: an object with the fields in table order, each written as its type says: the
    /// symbols as an array of strings, the timestamps as numbers, the enumerations as their
    /// variant names.
    std::string to_json() const;

    /// Reads the object form (keys in any order, unknown keys skipped, no field optional) or the
    /// array form (the six values in table order).
    static JsonResult<RetrieveParams> from_json(std::string_view text);

    /// The structural text form, from the table: RetrieveParams { symbols: ["A"], start_ts: 1,
    /// ... }.
    std::string structural() const;
};

/// The order of the rows is that of the Python attributes, the JSON keys, the array form and the
/// text form.
template <>
struct FieldTable<RetrieveParams> {
    static constexpr const char* name = "RetrieveParams";
    static constexpr std::tuple rows{
        row("symbols", &RetrieveParams::symbols), row("start_ts", &RetrieveParams::start_ts),
        row("end_ts", &RetrieveParams::end_ts),   row("schema", &RetrieveParams::schema),
        row("dataset", &RetrieveParams::dataset), row("stype", &RetrieveParams::stype),
    };
};

}  // namespace tiq
