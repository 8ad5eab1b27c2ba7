// Writing and reading the metadata block.
#include "metadata.hpp"

#include <concepts>
#include <optional>
#include <string_view>
#include <utility>

#include "structural.hpp"

namespace tiq {

namespace {

IoError invalid(std::string_view text) { return {IoKind::InvalidData, std::string(text)}; }

// The symbol map, of no fixed width, stands last: every other field lies at an offset that the
// fields before it fix.
static_assert(detail::metadata_fixed_width<
                  typename decltype(kField<Metadata, kFieldCount<Metadata> - 1>)::Value>() == 0);

void put_field(ByteBuffer& out, Enumeration auto value) { put_le(out, code_of(value)); }
void put_field(ByteBuffer& out, std::integral auto value) { put_le(out, value); }
void put_field(ByteBuffer& out, const SymbolMap& map) { map.serialize_to(out); }

/// Reads a field at `position` in a block of at least kMetadataFixedSize bytes and moves past
/// it; the text of the block's failure when it does not read.
template <Enumeration E>
std::optional<std::string_view> read_field(std::span<const std::byte> block, size_t& position,
                                           E& out) {
    auto value = from_code<E>(get_le<uint8_t>(block.data() + position));
    position += sizeof(uint8_t);
    if (!value) return "Invalid schema value";  // the one text for each code
    out = *value;
    return std::nullopt;
}

template <std::integral V>
std::optional<std::string_view> read_field(std::span<const std::byte> block, size_t& position,
                                           V& out) {
    out = get_le<V>(block.data() + position);
    position += sizeof(V);
    return std::nullopt;
}

std::optional<std::string_view> read_field(std::span<const std::byte> block, size_t& position,
                                           SymbolMap& out) {
    auto mappings = SymbolMap::deserialize(block, position);
    if (!mappings) return "Failed to deserialize symbol mappings";
    out = std::move(mappings).value();
    return std::nullopt;
}

}  // namespace

void Metadata::serialize_to(ByteBuffer& out) const {
    reserve_more(out, serialized_size());
    for_each_field<Metadata>(
        [&](auto i) { put_field(out, this->*kField<Metadata, decltype(i)::value>.ptr); });
}

ByteBuffer Metadata::serialize() const {
    ByteBuffer out;
    serialize_to(out);
    return out;
}

Result<Metadata, IoError> Metadata::deserialize(std::span<const std::byte> block) {
    if (block.size() < kMetadataFixedSize)
        return invalid("Insufficient data to deserialize metadata");
    Metadata out;
    size_t position = 0;
    std::optional<std::string_view> failure;
    any_field<Metadata>([&](const auto& f) {
        failure = read_field(block, position, out.*f.ptr);
        return failure.has_value();
    });
    if (failure) return invalid(*failure);
    return out;
}

std::string Metadata::structural() const { return tiq::structural(*this); }

}  // namespace tiq
