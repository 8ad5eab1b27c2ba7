// The buffer store: a record stream held in memory once, its metadata decoded at once, its
// records handed out in stream order through one read position that is never rewound.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "src/decode.hpp"
#include "src/error.hpp"
#include "src/metadata.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"
#include "src/record_enum.hpp"
#include "src/result.hpp"

namespace tiq::py {

/// The value of a BufferStore object. The stream bytes are kept once, never changed, and the
/// decoder reads them in place (moving the store moves the vector, whose storage stays put).
///
/// No record is lost by a failed call: records that a call had taken when it failed are given
/// back and come first from the next read, before the records after the failure.
class BufferStore {
  public:
    /// Keeps `stream` and reads its metadata half; fails as Decoder::create.
    static Result<BufferStore, IoError> open(std::vector<std::byte> stream);

    BufferStore(BufferStore&&) noexcept = default;
    BufferStore(const BufferStore&) = delete;  // a copy would read the other store's bytes
    BufferStore& operator=(const BufferStore&) = delete;
    BufferStore& operator=(BufferStore&&) = delete;

    const Metadata& metadata() const noexcept { return decoder_.metadata(); }
    /// The whole stream as it was given, whatever the read position.
    std::span<const std::byte> stream() const noexcept { return stream_; }

    /// The first of the given-back records, taken; nothing when none is left. They come before
    /// the stream's.
    std::optional<RecordEnum> take_given_back();
    /// The next record of the stream, viewed in it, and taken; ends and fails as
    /// Decoder::decode_ref (a failing record is then behind the read position).
    Result<Next<RecordRef>, IoError> next_in_stream() { return decoder_.decode_ref(); }

    /// Puts a record taken from the front back there, to be handed out again first.
    void give_back(RecordEnum record);

  private:
    friend class BulkRead;

    BufferStore(std::vector<std::byte> stream, Decoder decoder) noexcept
        : stream_(std::move(stream)), decoder_(std::move(decoder)) {}

    /// The given-back records still to be handed out.
    std::span<const RecordEnum> given_back() const noexcept {
        return std::span(given_back_).subspan(next_given_back_);
    }
    /// Gives back the records of the stream between the offsets `from` and `to`, which were
    /// read whole and good, after the records given back before.
    void give_back_read(size_t from, size_t to);

    std::vector<std::byte> stream_;
    Decoder decoder_;                     ///< reads stream_ in place
    std::vector<RecordEnum> given_back_;  ///< handed out from next_given_back_ on
    size_t next_given_back_ = 0;
};

/// One call's taking of every remaining record: the given-back ones, then the stream's, viewed in
/// place. Nothing is taken for good until keep(): a read that ends without it gives back every
/// record it took, so a call that fails after reading loses none.
class BulkRead {
  public:
    explicit BulkRead(BufferStore& store) noexcept
        : store_(store), from_(store.decoder_.position()), taken_to_(from_) {}
    ~BulkRead();
    BulkRead(const BulkRead&) = delete;
    BulkRead& operator=(const BulkRead&) = delete;

    /// The given-back records, which come first.
    std::span<const RecordEnum> given_back() const noexcept { return store_.given_back(); }
    /// The next record of the stream, viewed in it, and taken; ends and fails as
    /// Decoder::decode_ref.
    Result<Next<RecordRef>, IoError> next();
    /// The record last given by next() is bad: it is skipped, not given back.
    void refuse_last() noexcept { taken_to_ = last_from_; }
    /// Every record read is taken for good.
    void keep() noexcept { kept_ = true; }

  private:
    BufferStore& store_;
    size_t from_;      ///< the read position when the read began
    size_t taken_to_;  ///< the stream's records in [from_, taken_to_) are taken
    size_t last_from_ = 0;
    bool kept_ = false;
};

TIQ_PY_CLASS(BufferStore);

}  // namespace tiq::py
