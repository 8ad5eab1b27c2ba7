// A read-only view of one framed record: its type byte, its size, and typed access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "fault.hpp"
#include "records.hpp"

namespace tiq {

/// Views the bytes of one record without copying them.
class RecordRef {
  public:
    /// `bytes` is the whole record, `length` × 4 bytes; it holds at least the 24-byte header.
    explicit RecordRef(std::span<const std::byte> bytes) : bytes_(bytes) {
        TIQ_CHECK(bytes.size() >= sizeof(RecordHeader), "a record view shorter than its header");
    }

    /// The record-type byte.
    uint8_t rtype() const noexcept { return static_cast<uint8_t>(bytes_[1]); }
    /// The record's size in bytes, `length` × 4.
    size_t record_size() const noexcept { return bytes_.size(); }

    /// The record read as T, reserved bytes zero and bytes after T's layout ignored; nothing
    /// when the record's type byte is not T's code or the record is shorter than T.
    template <Record T>
    std::optional<T> get() const noexcept {
        if (rtype() != T::kRType || record_size() < sizeof(T)) return std::nullopt;
        return read_record<T>(bytes_);
    }

  private:
    std::span<const std::byte> bytes_;
};

}  // namespace tiq
