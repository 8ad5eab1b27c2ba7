// The backtest stream: one BacktestData as its five fields back to back, each value's fields in
// the order of its table; integers little-endian, texts after a 16-bit byte count, lists after
// a 32-bit element count, the fixed blocks as their images. No magic number, version, total
// length or checksum.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "backtest.hpp"
#include "bytes.hpp"
#include "result.hpp"

namespace tiq {

/// The prefixes: a text's byte count and a list's element count.
using TextPrefix = uint16_t;
using ListCount = uint32_t;

/// The largest text (in UTF-8 bytes) and list (in elements) that their prefixes can count.
inline constexpr uint64_t kMaxStreamText = std::numeric_limits<TextPrefix>::max();
inline constexpr uint64_t kMaxStreamList = std::numeric_limits<ListCount>::max();

/// The bytes a value of type V takes in the stream whatever its texts and lists hold: an
/// integer its width, a text its prefix, a list its count, a fixed block its image, any other
/// value the sum over the fields of its table.
template <class V>
consteval size_t stream_fixed_size() {
    if constexpr (std::integral<V>) {
        return sizeof(V);
    } else if constexpr (std::same_as<V, std::string>) {
        return sizeof(TextPrefix);
    } else if constexpr (IsList<V>::value) {
        return sizeof(ListCount);
    } else if constexpr (FixedBlock<V>) {
        return sizeof(V);
    } else {
        size_t n = 0;
        for_each_field<V>([&](auto i) {
            n += stream_fixed_size<typename decltype(kField<V, decltype(i)::value>)::Value>();
        });
        return n;
    }
}

/// The bytes of the smallest stream: every text and every list empty.
inline constexpr size_t kEmptyBacktestStreamSize = stream_fixed_size<BacktestData>();
static_assert(kEmptyBacktestStreamSize == 238);

// ---- the values that write their own form ----
// Each appends the value's form to `out`, its fields in table order; nothing can fail but
// memory. Texts and lists must fit their prefixes (check_backtest_stream sees to that for a
// whole backtest).

void encode(const Parameters& v, ByteBuffer& out);
void encode(const Trades& v, ByteBuffer& out);
void encode(const SignalInstructions& v, ByteBuffer& out);
/// The header, its nested values included.
void encode(const BacktestMetaData& v, ByteBuffer& out);

/// The values that write their own form into the stream.
template <class T>
concept Encode = requires(const T& v, ByteBuffer& out) {
    { encode(v, out) } -> std::same_as<void>;
};
static_assert(Encode<BacktestMetaData> && Encode<Parameters> && Encode<Trades> &&
              Encode<SignalInstructions>);

/// Writes the sections of one backtest into a buffer that the caller owns; owns nothing.
class BacktestEncoder {
  public:
    /// An encoder appending to `out`.
    explicit BacktestEncoder(ByteBuffer& out) noexcept : out_(out) {}

    /// Appends the whole stream: the five sections in order.
    void encode(const BacktestData& backtest);
    /// Appends the last section: the count of the Signals values, then each one's form.
    void encode_signals(const std::vector<Signals>& list);

  private:
    ByteBuffer& out_;
};

/// A text or a list too long for its length prefix.
struct StreamLimitError {
    /// Where it stands: the names of the fields from the outermost list down to it, joined by
    /// ".", each list element by its index ("<list>[3].<field>", "<list>[1]"); the fields of a
    /// nested value that is no list element are named as they stand in it ("<field>").
    std::string field;
    uint64_t size = 0;  ///< UTF-8 bytes of a text, elements of a list
    bool is_list = false;

    /// "<field> is <n> bytes long; the backtest stream holds at most 65535", or for a list
    /// "<field> has <n> elements; the backtest stream holds at most 4294967295".
    std::string message() const;
};

/// The exact length of the stream of `backtest`, or the first text or list (in stream order)
/// too long for its prefix.
Result<size_t, StreamLimitError> check_backtest_stream(const BacktestData& backtest);

/// Replaces the content of `buffer` with the stream of `backtest`, keeping its storage. A
/// backtest that does not fit the stream is refused before the buffer is touched.
Result<Ok, StreamLimitError> encode_backtest(const BacktestData& backtest, ByteBuffer& buffer);

}  // namespace tiq
