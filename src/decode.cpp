// Framing and typing of the records of a stream.
#include "decode.hpp"

#include <string>

#include "bytes.hpp"

namespace tiq {

// On a short read the position jumps to the end, so a record decoder called after the failure
// finds at_end and reports the end of the data instead of reading the same partial tail again.
Result<std::span<const std::byte>, IoError> ByteReader::read_span(size_t n) {
    if (remaining() < n) {
        skip_to_end();
        return IoError::unexpected_eof();
    }
    std::span<const std::byte> out = data_.subspan(pos_, n);
    pos_ += n;
    return out;
}

Result<Metadata, IoError> MetadataDecoder::decode() {
    auto prefix = reader_.read_span(2);
    if (!prefix) return std::move(prefix).error();
    // The two prefix bytes are a little-endian length: bytes 16 and 0 ask for a 16-byte block that
    // follows them.
    auto block = reader_.read_span(get_le<uint16_t>(prefix.value().data()));
    if (!block) return std::move(block).error();
    return Metadata::deserialize(block.value());
}

Result<Next<RecordRef>, IoError> RecordDecoder::decode_ref() {
    if (reader_.at_end()) return Next<RecordRef>{};
    // The first byte counts 4-byte words: a byte of 24 frames a 96-byte record, a byte of 0 frames
    // nothing and fails below.
    const size_t size = size_t(static_cast<uint8_t>(reader_.rest()[0])) * 4;
    if (size < sizeof(RecordHeader)) {
        // Consuming the bad length byte lets the next call move on to the following byte instead
        // of failing on this one every time.
        TIQ_TRY_VOID(reader_.read_span(1));
        return IoError{IoKind::InvalidData, "invalid record with length " + std::to_string(size) +
                                                " shorter than header"};
    }
    if (reader_.remaining() < size) {
        // With a byte of 24 and 50 bytes left, the cut is {96, 50}.
        const Truncation cut{size, reader_.remaining()};
        reader_.skip_to_end();
        return Next<RecordRef>{.cut = cut};
    }
    // Cannot fail here, since remaining was checked above.
    TIQ_TRY(std::span<const std::byte> record, reader_.read_span(size));
    return Next<RecordRef>{.record = RecordRef(record)};
}

Result<Decoder, IoError> Decoder::create(std::span<const std::byte> stream) {
    ByteReader reader(stream);
    TIQ_TRY(Metadata metadata, MetadataDecoder(reader).decode());
    return Decoder(reader, std::move(metadata));
}

Result<Next<RecordRef>, IoError> Decoder::decode_ref() {
    // The record decoder keeps only a reference to this reader, so the position carries from one
    // call to the next.
    return RecordDecoder(reader_).decode_ref();
}

}  // namespace tiq
