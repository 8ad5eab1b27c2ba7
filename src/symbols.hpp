// The symbol map of a record stream: instrument ids to tickers, and its byte form (an unsigned
// 32-bit entry count, then per entry the id, the ticker's byte length and its UTF-8 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bytes.hpp"
#include "error.hpp"
#include "field_table.hpp"
#include "result.hpp"

namespace tiq {

/// Instrument id to ticker, at most one ticker per id, walked in insertion order (replacing the
/// ticker of an id keeps its place). Equality ignores the order.
class TickerMap {
  public:
    using key_type = uint32_t;
    using mapped_type = std::string;
    using value_type = std::pair<uint32_t, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;

    /// The number of entries.
    size_t size() const noexcept { return entries_.size(); }
    /// True when the map holds no entry.
    bool empty() const noexcept { return entries_.empty(); }
    /// The entries as (id, ticker) pairs, in insertion order.
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }

    /// The ticker of `id`, or nullptr when the map holds none.
    const std::string* find(uint32_t id) const;
    /// Adds the entry, or replaces the ticker of an id already held.
    void insert_or_assign(uint32_t id, std::string ticker);
    /// Makes room for `n` entries.
    void reserve(size_t n);
    /// Removes every entry.
    void clear() noexcept;

    friend bool operator==(const TickerMap& a, const TickerMap& b);

  private:
    std::vector<value_type> entries_;
    std::unordered_map<uint32_t, size_t> index_;  ///< id -> position in entries_
};

/// The symbol map value that metadata carries and Python shows.
struct SymbolMap {
    TickerMap map;

    /// The number of bytes serialize() writes.
    size_t serialized_size() const noexcept;
    /// Appends the entry count and the entries, in the map's order.
    void serialize_to(ByteBuffer& out) const;
    /// The map's byte form as a new buffer.
    ByteBuffer serialize() const;

    /// Reads a map from `bytes` at `position`, which it advances past every field read. Fails
    /// with an input/output error when the data ends inside a field (unexpected end of data) or
    /// a ticker is not UTF-8 (invalid data). The last ticker read for an id wins.
    static Result<SymbolMap, IoError> deserialize(std::span<const std::byte> bytes,
                                                  size_t& position);

    /// The map's own text form: its one field's structural form, {7: "AAPL", 8: "MSFT"}, with
    /// the tickers as stored (nothing escaped).
    std::string display() const;

    friend bool operator==(const SymbolMap&, const SymbolMap&) = default;
};

template <>
struct FieldTable<SymbolMap> {
    static constexpr const char* name = "SymbolMap";
    static constexpr std::tuple rows{
        row("map", &SymbolMap::map),
    };
};

// The structural text form, SymbolMap { map: {7: "AAPL"} } with the tickers quoted and escaped,
// is written from the table (structural.hpp).

}  // namespace tiq
