// The symbol map's order-keeping storage, its byte form and its own text form.
#include "symbols.hpp"

#include <algorithm>
#include <limits>

#include "fault.hpp"
#include "structural.hpp"
#include "text.hpp"

namespace tiq {

namespace {

// Message of the invalid-data error that deserialize returns when a ticker's bytes fail the UTF-8
// check.
constexpr std::string_view kBadTicker = "ticker is not valid UTF-8";

/// Reads fields from a span, failing when fewer bytes are left than a field needs.
struct Cursor {
    // `pos` is a reference to the caller's position, so each successful read advances it for the
    // caller too; a failed read leaves it after the last field that was fully read.
    std::span<const std::byte> bytes;
    size_t& pos;

    // Clamps `pos` to the span size, so a position already past the end gives 0 bytes left instead
    // of wrapping around.
    size_t left() const noexcept { return bytes.size() - std::min(pos, bytes.size()); }

    bool u32(uint32_t& out) noexcept {
        if (left() < 4) return false;
        out = get_le<uint32_t>(bytes.data() + pos);
        pos += 4;
        return true;
    }
    // Checks the bytes left before copying, so a huge length read from the data fails here without
    // allocating a string of that size.
    bool text(size_t n, std::string& out) {
        if (left() < n) return false;
        out.assign(reinterpret_cast<const char*>(bytes.data() + pos), n);
        pos += n;
        return true;
    }
};

}  // namespace

// The pointer refers into entries_, so a later insert that grows the vector can invalidate it.
const std::string* TickerMap::find(uint32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void TickerMap::insert_or_assign(uint32_t id, std::string ticker) {
    // Records the position the new entry will take before appending it; for an id already present
    // nothing is added and the old position is reused, so replacing a ticker keeps its place in
    // the order.
    auto [it, inserted] = index_.try_emplace(id, entries_.size());
    if (!inserted) {
        entries_[it->second].second = std::move(ticker);
        return;
    }
    // If appending throws, the index entry is removed again so that index_ never names a position
    // past the end of entries_.
    try {
        entries_.emplace_back(id, std::move(ticker));
    } catch (...) {
        index_.erase(it);
        throw;
    }
}

void TickerMap::reserve(size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
}

void TickerMap::clear() noexcept {
    entries_.clear();
    index_.clear();
}

// Ids are unique on each side, so equal sizes plus every entry of `a` found in `b` with the same
// ticker means the maps hold the same entries in any order.
bool operator==(const TickerMap& a, const TickerMap& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [id, ticker] : a) {
        const std::string* other = b.find(id);
        if (!other || *other != ticker) return false;
    }
    return true;
}

// 4 bytes for the count, then 8 per entry (id and length) plus the ticker's bytes: {7: "AAPL"}
// takes 4 + 8 + 4 = 16.
size_t SymbolMap::serialized_size() const noexcept {
    size_t n = 4;
    for (const auto& [id, ticker] : map) n += 8 + ticker.size();
    return n;
}

void SymbolMap::serialize_to(ByteBuffer& out) const {
    // Checked before anything is appended to `out`.
    TIQ_CHECK(map.size() <= std::numeric_limits<uint32_t>::max(), "symbol map too large to write");
    reserve_more(out, serialized_size());
    put_le(out, static_cast<uint32_t>(map.size()));
    for (const auto& [id, ticker] : map) {
        TIQ_CHECK(ticker.size() <= std::numeric_limits<uint32_t>::max(),
                  "ticker too long to write");
        put_le(out, id);
        put_le(out, static_cast<uint32_t>(ticker.size()));
        put_bytes(out, ticker);
    }
}

ByteBuffer SymbolMap::serialize() const {
    ByteBuffer out;
    serialize_to(out);
    return out;
}

Result<SymbolMap, IoError> SymbolMap::deserialize(std::span<const std::byte> bytes,
                                                  size_t& position) {
    Cursor in{bytes, position};
    uint32_t count = 0;
    // Fewer than 4 bytes cannot hold the entry count.
    if (!in.u32(count)) return IoError::unexpected_eof();
    SymbolMap out;
    // Every entry takes at least 8 bytes: the count alone never decides how much to reserve.
    out.map.reserve(std::min<size_t>(count, in.left() / 8));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        uint32_t length = 0;
        std::string ticker;
        // Any field cut short fails the whole read with unexpected end of data.
        if (!in.u32(id) || !in.u32(length) || !in.text(length, ticker))
            return IoError::unexpected_eof();
        if (!is_valid_utf8(ticker)) return IoError{IoKind::InvalidData, std::string(kBadTicker)};
        // A repeated id replaces the earlier ticker but keeps the position where that id first
        // appeared.
        out.map.insert_or_assign(id, std::move(ticker));
    }
    return out;
}

std::string SymbolMap::display() const {
    std::string out;
    // Quotes the tickers without escaping them, unlike the structural form, which passes them
    // through append_quoted.
    append_structural_map(out, map, [](std::string& o, const std::string& ticker) {
        o += '"';
        o += ticker;
        o += '"';
    });
    return out;
}

}  // namespace tiq
