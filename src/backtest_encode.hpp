// The backtest stream: one BacktestData as five sections back to back (header, period and daily
// timeseries, trades, signals); integers little-endian, texts after a 16-bit byte count, lists
// after a 32-bit element count. No magic number, version, total length or checksum.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "backtest.hpp"
#include "bytes.hpp"
#include "result.hpp"

namespace tiq {

/// The largest text (in UTF-8 bytes) and list (in elements) that their prefixes can count.
inline constexpr uint64_t kMaxStreamText = std::numeric_limits<uint16_t>::max();
inline constexpr uint64_t kMaxStreamList = std::numeric_limits<uint32_t>::max();

/// The bytes of the smallest stream: every text and every list empty.
inline constexpr size_t kEmptyBacktestStreamSize = 238;

// ---- the values that write their own form ----
// Each appends the value's form to the end of `out`; nothing can fail but memory. Texts and
// lists must fit their prefixes (check_backtest_stream sees to that for a whole backtest).

/// The parameters: texts, capital, start, end and the counted tickers.
void encode(const Parameters& v, ByteBuffer& out);
/// One trade, its fields in declaration order.
void encode(const Trades& v, ByteBuffer& out);
/// One instruction, its fields in declaration order.
void encode(const SignalInstructions& v, ByteBuffer& out);
/// The header: id, name, the parameters' form and the 184-byte statistics block.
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
    /// Appends the signals section: their count, then per signal its timestamp and its
    /// counted instructions.
    void encode_signals(const std::vector<Signals>& signals);

  private:
    void encode_timeseries(const std::vector<TimeseriesStats>& entries);
    void encode_trades(const std::vector<Trades>& trades);

    ByteBuffer& out_;
};

/// A text or a list too long for its length prefix.
struct StreamLimitError {
    std::string field;  ///< where it stands, e.g. "backtest_name", "trades[3].ticker"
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
