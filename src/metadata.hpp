// The description of a record stream and its byte form, the metadata block: the schema and
// dataset codes (one byte each), `start` and `end` (8 bytes each), then the symbol map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>

#include "bytes.hpp"
#include "enums.hpp"
#include "error.hpp"
#include "field_table.hpp"
#include "result.hpp"
#include "symbols.hpp"

namespace tiq {

/// What a record stream holds: its schema, dataset, time range and symbol map.
struct Metadata {
    /// The bytes before the symbol map: schema, dataset, start, end.
    static constexpr size_t kFixedSize = 18;

    Schema schema = Schema::Mbp1;
    Dataset dataset = Dataset::Futures;
    uint64_t start = 0;  ///< stored and written unchanged; no unit applied
    uint64_t end = 0;    ///< never compared with `start`
    SymbolMap mappings;

    /// The length of the metadata block that serialize() writes.
    size_t serialized_size() const noexcept { return kFixedSize + mappings.serialized_size(); }
    /// Appends the metadata block (without the length prefix).
    void serialize_to(ByteBuffer& out) const;
    /// The metadata block as a new buffer.
    ByteBuffer serialize() const;

    /// Reads exactly one metadata block. Fails with an input/output error of kind invalid data:
    /// "Insufficient data to deserialize metadata" for a block shorter than 18 bytes, "Invalid
    /// schema value" for a schema or dataset code that names no member, "Failed to deserialize
    /// symbol mappings" for a symbol map that does not read. Bytes after the map are ignored.
    static Result<Metadata, IoError> deserialize(std::span<const std::byte> block);

    /// The structural text form: Metadata { schema: Mbp1, ..., mappings: SymbolMap { map: {} } }.
    std::string structural() const;
};

template <>
struct FieldTable<Metadata> {
    static constexpr const char* name = "Metadata";
    static constexpr std::tuple rows{
        row("schema", &Metadata::schema),     row("dataset", &Metadata::dataset),
        row("start", &Metadata::start),       row("end", &Metadata::end),
        row("mappings", &Metadata::mappings),
    };
};

}  // namespace tiq
