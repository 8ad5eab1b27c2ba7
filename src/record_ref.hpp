// A read-only view of one framed record: its type byte, its size, and typed access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <span>

#include "fault.hpp"
#include "records.hpp"

namespace tiq {

/// A view of a record known to be a whole T: its bytes read as T, reserved bytes zero and bytes
/// after T's layout ignored.
template <Record T>
class TypedRef {
  public:
    /// `bytes` holds at least sizeof(T) bytes.
    explicit TypedRef(const std::byte* bytes) noexcept : bytes_(bytes) {}

    /// A copy of the record.
    T value() const noexcept { return *read_record<T>(std::span(bytes_, sizeof(T))); }
    /// Makes a copy of the record in `storage` (uninitialised room for a T) and gives it. The
    /// bytes go straight into place: a value made and then moved there is copied twice, and the
    /// second copy's wide loads read back the narrow stores that cleared the reserved bytes,
    /// which the processor cannot forward (a stall of a dozen cycles or more, each).
    T* copy_to(void* storage) const noexcept {
        // T is an implicit-lifetime type: copying its bytes into the storage creates it there.
        std::memcpy(storage, bytes_, sizeof(T));
        T* v = std::launder(static_cast<T*>(storage));
        clear_reserved(*v);
        return v;
    }

  private:
    const std::byte* bytes_;
};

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

    /// The record viewed as T; nothing when the record's type byte is not T's code or the record
    /// is shorter than T.
    template <Record T>
    std::optional<TypedRef<T>> as() const noexcept {
        if (rtype() != T::kRType || record_size() < sizeof(T)) return std::nullopt;
        return TypedRef<T>(bytes_.data());
    }

  private:
    std::span<const std::byte> bytes_;
};

}  // namespace tiq
