// The description of a record stream and its byte form, the metadata block: its fields in table
// order, an enumeration as its one-byte code, an integer little-endian in its width (schema,
// dataset, start, end: 18 bytes), then the symbol map.
#pragma once

#include <concepts>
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
    Schema schema = Schema::Mbp1;
    Dataset dataset = Dataset::Futures;
    uint64_t start = 0;  ///< stored and written unchanged; no unit applied
    uint64_t end = 0;    ///< never compared with `start`
    SymbolMap mappings;

    /// The length of the metadata block that serialize() writes.
    size_t serialized_size() const noexcept;
    /// Appends the metadata block (without the length prefix).
    void serialize_to(ByteBuffer& out) const;
    /// The metadata block as a new buffer.
    ByteBuffer serialize() const;

    /// Reads exactly one metadata block. Fails with an input/output error of kind invalid data:
    /// "Insufficient data to deserialize metadata" for a block shorter than 18 bytes, "Invalid
    /// schema value" for a schema or dataset code that names no member, "Failed to deserialize
    /// symbol mappings" for a symbol map that does not read. Bytes after the map are ignored.
    static Result<Metadata, IoError> deserialize(std::span<const std::byte> block);

    /// The structural text form, from its table: Metadata { schema: Mbp1, ..., mappings:
    /// SymbolMap { map: {} } }.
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

namespace detail {

/// The bytes a field of type V takes in the metadata block whatever its value: an enumeration
/// its code, an integer its width; none for the symbol map, which follows them.
template <class V>
consteval size_t metadata_fixed_width() {
    if constexpr (Enumeration<V>) {
        return sizeof(code_of(V{}));
    } else if constexpr (std::integral<V>) {
        return sizeof(V);
    } else {
        return 0;
    }
}

}  // namespace detail

/// The bytes of the metadata block before the symbol map.
inline constexpr size_t kMetadataFixedSize = [] {
    size_t n = 0;
    for_each_field<Metadata>([&](auto i) {
        n += detail::metadata_fixed_width<
            typename decltype(kField<Metadata, decltype(i)::value>)::Value>();
    });
    return n;
}();

inline size_t Metadata::serialized_size() const noexcept {
    return kMetadataFixedSize + mappings.serialized_size();
}

}  // namespace tiq
