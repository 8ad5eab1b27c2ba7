// The backtest stream: one BacktestData as its five fields back to back, each value's fields in
// the order of its table; integers little-endian, texts after a 16-bit byte count, lists after
// a 32-bit element count, the fixed blocks as their images. No magic number, version, total
// length or checksum.
#pragma once

#include <cstdint>
#include <string>

#include "backtest.hpp"
#include "bytes.hpp"
#include "result.hpp"

namespace tiq {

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

/// Replaces the content of `buffer` with the stream of `backtest`, keeping its storage. A
/// backtest that does not fit the stream (the first text or list, in stream order, too long
/// for its prefix) is refused before the buffer is touched.
Result<Ok, StreamLimitError> encode_backtest(const BacktestData& backtest, ByteBuffer& buffer);

}  // namespace tiq
