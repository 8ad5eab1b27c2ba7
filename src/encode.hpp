// Writers of the two halves of a record stream: the length-prefixed metadata block, and records
// back to back. Both only append to a buffer that belongs to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "bytes.hpp"
#include "error.hpp"
#include "metadata.hpp"
#include "records.hpp"
#include "result.hpp"

namespace tiq {

/// The longest metadata block a stream can carry (its length prefix is 16 bits).
inline constexpr size_t kMaxMetadataBlock = 65535;

/// Writes the metadata half of a stream.
class MetadataEncoder {
  public:
    /// An encoder appending to `writer`.
    explicit MetadataEncoder(ByteBuffer& writer) noexcept : writer_(writer) {}

    /// Appends the block's 16-bit length and the block, in one piece. A block longer than
    /// 65535 bytes is refused with an input/output error of kind invalid input, "metadata block
    /// of <n> bytes exceeds the limit of 65535 bytes", and nothing is appended.
    Result<Ok, IoError> encode_metadata(const Metadata& metadata);

  private:
    ByteBuffer& writer_;
};

/// Writes Mbp1Msg records, each framed by its own length.
class RecordEncoder {
  public:
    /// An encoder appending to `writer`.
    explicit RecordEncoder(ByteBuffer& writer) noexcept : writer_(writer) {}

    /// The bytes encode_record writes for `record`: its header's `length` times 4.
    static size_t encoded_size(const Mbp1Msg& record) noexcept {
        return size_t(record.hd.length) * 4;
    }

    /// Appends `length` × 4 bytes: the first ones of the record's 96-byte image for a `length`
    /// of at most 24 (0 writes nothing), else the whole image followed by zero bytes, so that the
    /// stream stays framed by the length byte.
    void encode_record(const Mbp1Msg& record);

    /// Appends every record, growing the writer once.
    void encode_records(std::span<const Mbp1Msg> records);

  private:
    ByteBuffer& writer_;
};

}  // namespace tiq
