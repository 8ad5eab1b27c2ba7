// Reading a record stream: the 16-bit metadata length, the metadata block, then records one at a
// time, each framed by its own length byte (4-byte words) and typed by its record-type byte.
//
// The decoders read bytes they do not own, and view records in place in them: the owner keeps
// the stream alive and in place for the decoder's life and the views' (a std::vector holding it
// may be moved, which keeps its storage).
//
//   auto decoder = Decoder::create(bytes);  // metadata read, position on the first record
//   decoder.value().metadata();
//   while (auto next = decoder.value().decode_ref()) {  // Result<Next<RecordRef>, IoError>
//       if (!next.value().record) break;  // end of the data (.cut: inside a record)
//       auto record = RecordEnum::from_ref(*next.value().record);  // typed (record_enum.hpp)
//   }
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "error.hpp"
#include "metadata.hpp"
#include "record_ref.hpp"
#include "result.hpp"

namespace tiq {

/// A read position over bytes that belong to someone else.
class ByteReader {
  public:
    /// A reader at the start of `data`.
    explicit ByteReader(std::span<const std::byte> data) noexcept : data_(data) {}

    /// The index of the next byte to read.
    size_t position() const noexcept { return pos_; }
    /// The bytes left after the position.
    size_t remaining() const noexcept { return data_.size() - pos_; }
    /// True when every byte has been read.
    bool at_end() const noexcept { return pos_ == data_.size(); }
    /// The bytes from the position on.
    std::span<const std::byte> rest() const noexcept { return data_.subspan(pos_); }

    /// The next `n` bytes, in place, the position moved past them. Fewer left: an input/output
    /// error of kind unexpected end of data, "failed to fill whole buffer", and the position
    /// moves to the end of the data.
    Result<std::span<const std::byte>, IoError> read_span(size_t n);
    /// Moves the position to the end of the data.
    void skip_to_end() noexcept { pos_ = data_.size(); }

  private:
    std::span<const std::byte> data_;
    size_t pos_ = 0;
};

/// The data ended inside a record, which is dropped: what its length byte announced and what
/// was left.
struct Truncation {
    size_t announced;  ///< the length byte × 4
    size_t present;    ///< the bytes left, counted from that length byte and including it
};

/// What one read found: a record, or the end of the data, which may fall inside a record.
template <class R>
struct Next {
    std::optional<R> record;        ///< nothing at the end of the data
    std::optional<Truncation> cut;  ///< with no record: the end fell inside a record
};

/// Reads the length prefix and the metadata block, nothing after them.
class MetadataDecoder {
  public:
    /// A decoder reading through `reader`, which it advances.
    explicit MetadataDecoder(ByteReader& reader) noexcept : reader_(reader) {}

    /// The prefix and the block: "failed to fill whole buffer" when the data ends first, else
    /// the failures of Metadata::deserialize.
    Result<Metadata, IoError> decode();

  private:
    ByteReader& reader_;
};

/// Reads one record per call through a reader that belongs to the caller. The record is viewed in
/// place in the reader's bytes: nothing is copied or allocated.
class RecordDecoder {
  public:
    explicit RecordDecoder(ByteReader& reader) noexcept : reader_(reader) {}

    /// The next record, viewing the reader's bytes; nothing at the end of the data, and nothing
    /// with the cut when the data ends inside a record (the position then moves to the end, so
    /// the cut is reported once). A length byte below 6 fails with an input/output error of
    /// kind invalid data, "invalid record with length <length × 4> shorter than header", the
    /// position standing after that byte.
    Result<Next<RecordRef>, IoError> decode_ref();

  private:
    ByteReader& reader_;
};

/// A whole stream's reader: its metadata read once, then its records in order.
class Decoder {
  public:
    /// Reads the metadata half from the start of `stream`; the position then stands on the
    /// first record. Fails as MetadataDecoder::decode.
    static Result<Decoder, IoError> create(std::span<const std::byte> stream);

    /// The metadata read when the decoder was made.
    const Metadata& metadata() const noexcept { return metadata_; }
    /// The offset of the next record in the stream.
    size_t position() const noexcept { return reader_.position(); }

    /// The next framed record, untyped, viewed in the stream (see RecordDecoder::decode_ref).
    Result<Next<RecordRef>, IoError> decode_ref();

  private:
    Decoder(ByteReader reader, Metadata metadata)
        : reader_(reader), metadata_(std::move(metadata)) {}

    ByteReader reader_;
    Metadata metadata_;
};

}  // namespace tiq
