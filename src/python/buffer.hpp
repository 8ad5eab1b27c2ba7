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

    /// The next record (a given-back one first); nothing at the end of the data. A failure is
    /// the decoder's for that one record, which is then behind the read position.
    ErrorOr<std::optional<RecordEnum>> next();

    /// Appends every remaining record to `out`, in stream order. On a failure `out` keeps the
    /// records taken before it (give them back to keep them); the failing record is skipped.
    ErrorOr<Ok> take_all(std::vector<RecordEnum>& out);

    /// Puts records taken from the front back there, to be handed out again first.
    void give_back(std::vector<RecordEnum> records);

private:
    BufferStore(std::vector<std::byte> stream, Decoder decoder) noexcept
        : stream_(std::move(stream)), decoder_(std::move(decoder)) {}

    std::vector<std::byte> stream_;
    Decoder decoder_;                     ///< reads stream_ in place
    std::vector<RecordEnum> given_back_;  ///< handed out from next_given_back_ on
    size_t next_given_back_ = 0;
};

TIQ_PY_CLASS(BufferStore);

}  // namespace tiq::py
