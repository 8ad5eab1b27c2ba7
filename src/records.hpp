// The fixed-layout market-data values, whose in-memory image (little-endian, natural alignment,
// reserved bytes zero) is their stream form; the one place that knows the layouts: the encoder
// writes `bytes_of(record)`, the decoder reads `read_record<T>(bytes)`.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

namespace tiq {

static_assert(std::endian::native == std::endian::little, "the in-memory image is the wire form");

/// The 24-byte header that opens every record.
struct RecordHeader {
    uint8_t length = 0;          ///< the whole record's size in 4-byte words
    uint8_t rtype = 0;           ///< record type code (RType)
    uint8_t reserved0[2]{};
    uint32_t instrument_id = 0;  ///< key of the symbol map
    uint64_t ts_event = 0;       ///< event time, nanoseconds since the UNIX epoch, UTC
    uint8_t rollover_flag = 0;   ///< carried unchanged
    uint8_t reserved1[7]{};
};
static_assert(sizeof(RecordHeader) == 24);
static_assert(offsetof(RecordHeader, instrument_id) == 4 && offsetof(RecordHeader, ts_event) == 8 &&
              offsetof(RecordHeader, rollover_flag) == 16);
static_assert(std::has_unique_object_representations_v<RecordHeader>);

/// One order-book level (32 bytes); prices are fixed point with 9 decimal places.
struct BidAskPair {
    int64_t bid_px = 0;
    int64_t ask_px = 0;
    uint32_t bid_sz = 0;
    uint32_t ask_sz = 0;
    uint32_t bid_ct = 0;  ///< number of bid orders
    uint32_t ask_ct = 0;  ///< number of ask orders
};
static_assert(sizeof(BidAskPair) == 32);
static_assert(offsetof(BidAskPair, ask_px) == 8 && offsetof(BidAskPair, bid_sz) == 16 &&
              offsetof(BidAskPair, ask_ct) == 28);
static_assert(std::has_unique_object_representations_v<BidAskPair>);

/// The record codes of the header's `rtype` byte.
inline constexpr uint8_t kRTypeMbp1 = 1;
inline constexpr uint8_t kRTypeOhlcv = 2;
inline constexpr uint8_t kRTypeTrades = 3;
inline constexpr uint8_t kRTypeTbbo = 4;  ///< no record type of its own: the Mbp1Msg layout
inline constexpr uint8_t kRTypeBbo = 5;

/// Top of book: one market event with its price, size, action and side, and the top level.
/// `action` and `side` hold the ASCII code of an Action or Side letter, stored signed.
struct Mbp1Msg {
    static constexpr uint8_t kLength = 24;  ///< 96 bytes
    static constexpr uint8_t kRType = kRTypeMbp1;

    RecordHeader hd;
    int64_t price = 0;  ///< fixed point with 9 decimal places
    uint32_t size = 0;
    int8_t action = 0;
    int8_t side = 0;
    uint8_t depth = 0;
    uint8_t flags = 0;
    uint64_t ts_recv = 0;
    int32_t ts_in_delta = 0;
    uint32_t sequence = 0;
    uint32_t discriminator = 0;  ///< tells apart records that are otherwise the same
    uint8_t reserved0[4]{};
    std::array<BidAskPair, 1> levels{};
};
static_assert(sizeof(Mbp1Msg) == 96 && alignof(Mbp1Msg) == 8);
static_assert(offsetof(Mbp1Msg, price) == 24 && offsetof(Mbp1Msg, size) == 32 &&
              offsetof(Mbp1Msg, action) == 36 && offsetof(Mbp1Msg, side) == 37 &&
              offsetof(Mbp1Msg, depth) == 38 && offsetof(Mbp1Msg, flags) == 39 &&
              offsetof(Mbp1Msg, ts_recv) == 40 && offsetof(Mbp1Msg, ts_in_delta) == 48 &&
              offsetof(Mbp1Msg, sequence) == 52 && offsetof(Mbp1Msg, discriminator) == 56 &&
              offsetof(Mbp1Msg, reserved0) == 60 && offsetof(Mbp1Msg, levels) == 64);
static_assert(std::has_unique_object_representations_v<Mbp1Msg>);

/// One trade: the Mbp1Msg layout up to `sequence`, without discriminator and level.
struct TradeMsg {
    static constexpr uint8_t kLength = 14;  ///< 56 bytes
    static constexpr uint8_t kRType = kRTypeTrades;

    RecordHeader hd;
    int64_t price = 0;
    uint32_t size = 0;
    int8_t action = 0;
    int8_t side = 0;
    uint8_t depth = 0;
    uint8_t flags = 0;
    uint64_t ts_recv = 0;
    int32_t ts_in_delta = 0;
    uint32_t sequence = 0;
};
static_assert(sizeof(TradeMsg) == 56 && alignof(TradeMsg) == 8);
static_assert(offsetof(TradeMsg, price) == 24 && offsetof(TradeMsg, size) == 32 &&
              offsetof(TradeMsg, action) == 36 && offsetof(TradeMsg, side) == 37 &&
              offsetof(TradeMsg, depth) == 38 && offsetof(TradeMsg, flags) == 39 &&
              offsetof(TradeMsg, ts_recv) == 40 && offsetof(TradeMsg, ts_in_delta) == 48 &&
              offsetof(TradeMsg, sequence) == 52);
static_assert(std::has_unique_object_representations_v<TradeMsg>);

/// Best bid and offer.
struct BboMsg {
    static constexpr uint8_t kLength = 22;  ///< 88 bytes
    static constexpr uint8_t kRType = kRTypeBbo;

    RecordHeader hd;
    int64_t price = 0;
    uint32_t size = 0;
    int8_t side = 0;
    uint8_t flags = 0;
    uint8_t reserved0[2]{};
    uint64_t ts_recv = 0;
    uint32_t sequence = 0;
    uint8_t reserved1[4]{};
    std::array<BidAskPair, 1> levels{};
};
static_assert(sizeof(BboMsg) == 88 && alignof(BboMsg) == 8);
static_assert(offsetof(BboMsg, price) == 24 && offsetof(BboMsg, size) == 32 &&
              offsetof(BboMsg, side) == 36 && offsetof(BboMsg, flags) == 37 &&
              offsetof(BboMsg, reserved0) == 38 && offsetof(BboMsg, ts_recv) == 40 &&
              offsetof(BboMsg, sequence) == 48 && offsetof(BboMsg, reserved1) == 52 &&
              offsetof(BboMsg, levels) == 56);
static_assert(std::has_unique_object_representations_v<BboMsg>);

/// An open/high/low/close/volume bar; prices fixed point with 9 decimal places.
struct OhlcvMsg {
    static constexpr uint8_t kLength = 16;  ///< 64 bytes
    static constexpr uint8_t kRType = kRTypeOhlcv;

    RecordHeader hd;
    int64_t open = 0;
    int64_t high = 0;
    int64_t low = 0;
    int64_t close = 0;
    uint64_t volume = 0;
};
static_assert(sizeof(OhlcvMsg) == 64 && alignof(OhlcvMsg) == 8);
static_assert(offsetof(OhlcvMsg, open) == 24 && offsetof(OhlcvMsg, high) == 32 &&
              offsetof(OhlcvMsg, low) == 40 && offsetof(OhlcvMsg, close) == 48 &&
              offsetof(OhlcvMsg, volume) == 56);
static_assert(std::has_unique_object_representations_v<OhlcvMsg>);

/// The four record types.
template <class T>
concept Record = std::same_as<T, Mbp1Msg> || std::same_as<T, TradeMsg> ||
                 std::same_as<T, BboMsg> || std::same_as<T, OhlcvMsg>;

/// The values with a byte image of their own: the records, their header and their level.
template <class T>
concept ByteImage = Record<T> || std::same_as<T, RecordHeader> || std::same_as<T, BidAskPair>;

template <Record T>
/// The size in bytes of a record of type T.
inline constexpr size_t kRecordSize = size_t(T::kLength) * 4;
static_assert(kRecordSize<Mbp1Msg> == sizeof(Mbp1Msg) && kRecordSize<TradeMsg> == sizeof(TradeMsg) &&
              kRecordSize<BboMsg> == sizeof(BboMsg) && kRecordSize<OhlcvMsg> == sizeof(OhlcvMsg));

/// The header of a new record of type T: its `length` and `rtype`, the given fields, reserved
/// bytes zero.
template <Record T>
constexpr RecordHeader header_for(uint32_t instrument_id, uint64_t ts_event,
                                  uint8_t rollover_flag) noexcept {
    RecordHeader hd;
    hd.length = T::kLength;
    hd.rtype = T::kRType;
    hd.instrument_id = instrument_id;
    hd.ts_event = ts_event;
    hd.rollover_flag = rollover_flag;
    return hd;
}

/// Sets the reserved bytes of a value to zero.
inline void clear_reserved(BidAskPair&) noexcept {}
inline void clear_reserved(RecordHeader& v) noexcept {
    std::memset(v.reserved0, 0, sizeof v.reserved0);
    std::memset(v.reserved1, 0, sizeof v.reserved1);
}
inline void clear_reserved(Mbp1Msg& v) noexcept {
    clear_reserved(v.hd);
    std::memset(v.reserved0, 0, sizeof v.reserved0);
}
inline void clear_reserved(TradeMsg& v) noexcept { clear_reserved(v.hd); }
inline void clear_reserved(BboMsg& v) noexcept {
    clear_reserved(v.hd);
    std::memset(v.reserved0, 0, sizeof v.reserved0);
    std::memset(v.reserved1, 0, sizeof v.reserved1);
}
inline void clear_reserved(OhlcvMsg& v) noexcept { clear_reserved(v.hd); }

/// The value's byte image, in place (no copy): every value made by this system holds its
/// reserved bytes as zero, so the image is the stream form.
template <ByteImage T>
std::span<const std::byte, sizeof(T)> bytes_of(const T& v) noexcept {
    return std::span<const std::byte, sizeof(T)>(reinterpret_cast<const std::byte*>(&v), sizeof(T));
}

/// Reads a value from the first sizeof(T) bytes, reserved bytes set to zero; nullopt when fewer
/// bytes are given. `length` and `rtype` are taken as they stand.
template <ByteImage T>
std::optional<T> read_record(std::span<const std::byte> bytes) noexcept {
    if (bytes.size() < sizeof(T)) return std::nullopt;
    T v;
    std::memcpy(&v, bytes.data(), sizeof(T));
    clear_reserved(v);
    return v;
}

/// The structural text form: "Mbp1Msg { hd: RecordHeader { length: 24, ... }, price: 100, ...,
/// levels: [BidAskPair { ... }] }", fields in layout order, integers in decimal, `action` and
/// `side` as their signed codes. `append_structural` lets each stand inside another value's form.
void append_structural(std::string& out, const RecordHeader& v);
void append_structural(std::string& out, const BidAskPair& v);
void append_structural(std::string& out, const Mbp1Msg& v);
void append_structural(std::string& out, const TradeMsg& v);
void append_structural(std::string& out, const BboMsg& v);
void append_structural(std::string& out, const OhlcvMsg& v);

/// The structural text form of a record as a new string.
template <Record T>
std::string structural(const T& v) {
    std::string out;
    out.reserve(kRecordSize<T> * 4);
    append_structural(out, v);
    return out;
}

}  // namespace tiq
