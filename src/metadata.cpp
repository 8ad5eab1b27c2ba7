// Writing and reading the metadata block.
#include "metadata.hpp"

#include <string_view>

#include "structural.hpp"

namespace tiq {

namespace {

IoError invalid(std::string_view text) { return {IoKind::InvalidData, std::string(text)}; }

}  // namespace

void Metadata::serialize_to(ByteBuffer& out) const {
    reserve_more(out, serialized_size());
    put_le(out, code_of(schema));
    put_le(out, code_of(dataset));
    put_le(out, start);
    put_le(out, end);
    mappings.serialize_to(out);
}

ByteBuffer Metadata::serialize() const {
    ByteBuffer out;
    serialize_to(out);
    return out;
}

Result<Metadata, IoError> Metadata::deserialize(std::span<const std::byte> block) {
    if (block.size() < kFixedSize) return invalid("Insufficient data to deserialize metadata");
    auto schema = from_code<Schema>(get_le<uint8_t>(block.data()));
    auto dataset = from_code<Dataset>(get_le<uint8_t>(block.data() + 1));
    if (!schema || !dataset) return invalid("Invalid schema value");
    Metadata out;
    out.schema = *schema;
    out.dataset = *dataset;
    out.start = get_le<uint64_t>(block.data() + 2);
    out.end = get_le<uint64_t>(block.data() + 10);
    size_t position = kFixedSize;
    auto mappings = SymbolMap::deserialize(block, position);
    if (!mappings) return invalid("Failed to deserialize symbol mappings");
    out.mappings = std::move(mappings).value();
    return out;
}

std::string Metadata::structural() const {
    std::string out;
    StructuralWriter(out, "Metadata")
        .field("schema", schema)
        .field("dataset", dataset)
        .field("start", start)
        .field("end", end)
        .field("mappings", mappings)
        .finish();
    return out;
}

}  // namespace tiq
