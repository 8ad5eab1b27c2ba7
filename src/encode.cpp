// The metadata writer with its block limit, and the record writer.
#include "encode.hpp"

#include <algorithm>
#include <string>

#include "fault.hpp"

namespace tiq {

Result<Ok, IoError> MetadataEncoder::encode_metadata(const Metadata& metadata) {
    const size_t block = metadata.serialized_size();
    // The limit is checked before anything is appended, so a refused block leaves the writer as it
    // was.
    if (block > kMaxMetadataBlock) {
        return IoError{IoKind::InvalidInput, "metadata block of " + std::to_string(block) +
                                                 " bytes exceeds the limit of 65535 bytes"};
    }
    const size_t before = writer_.size();
    reserve_more(writer_, 2 + block);
    put_le(writer_, static_cast<uint16_t>(block));
    metadata.serialize_to(writer_);
    // Compares what serialize_to wrote with serialized_size; a mismatch would make the prefix
    // misframe every record after it.
    TIQ_CHECK(writer_.size() == before + 2 + block, "metadata block size mismatch");
    return Ok{};
}

void RecordEncoder::encode_record(const Mbp1Msg& record) {
    const size_t n = encoded_size(record);
    auto image = bytes_of(record);
    // A length of 30 gives 120 bytes: the whole 96-byte image and 24 zero bytes; a length of 10
    // gives the image's first 40 bytes.
    const size_t from_image = std::min(n, image.size());
    writer_.insert(writer_.end(), image.begin(), image.begin() + from_image);
    writer_.resize(writer_.size() + (n - from_image), std::byte{0});
}

void RecordEncoder::encode_records(std::span<const Mbp1Msg> records) {
    size_t total = 0;
    // The first pass sums every record's size, so the single reserve_more covers all the appends
    // that follow.
    for (const Mbp1Msg& r : records) total += encoded_size(r);
    reserve_more(writer_, total);
    for (const Mbp1Msg& r : records) encode_record(r);
}

}  // namespace tiq
