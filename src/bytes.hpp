// Little-endian integers in byte buffers: appending to a growable buffer and reading from a span.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace tiq {

static_assert(std::endian::native == std::endian::little,
              "integers are copied as they lie in memory");

/// A growable byte buffer; clearing it keeps its storage.
using ByteBuffer = std::vector<std::byte>;

/// Makes room for `n` more bytes, growing geometrically so that repeated appends stay linear.
inline void reserve_more(ByteBuffer& out, size_t n) {
    if (out.capacity() - out.size() >= n) return;
    out.reserve(std::max(out.size() + n, out.capacity() * 2));
}

/// Appends the little-endian bytes of an integer.
template <std::integral T>
void put_le(ByteBuffer& out, T value) {
    const auto* p = reinterpret_cast<const std::byte*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

/// Appends raw bytes.
inline void put_bytes(ByteBuffer& out, std::span<const std::byte> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

inline void put_bytes(ByteBuffer& out, std::string_view text) {
    put_bytes(out, std::as_bytes(std::span(text.data(), text.size())));
}

/// Reads the little-endian integer that starts at `p` (no alignment needed).
template <std::integral T>
T get_le(const std::byte* p) noexcept {
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

}  // namespace tiq
