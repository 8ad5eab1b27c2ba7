// The fixed-layout market-data values, whose in-memory image (little-endian, natural alignment,
// reserved bytes zero) is their stream form; the one place that knows the layouts: the encoder
// writes `bytes_of(record)`, the decoder reads `read_record<T>(bytes)`. Each struct states its
// layout; its field table names the fields and the reserved members in it, and is checked to
// account for every byte of the image (image.hpp) wherever the value is used as a record or
// as a part of one. The record types are listed once, in RecordTypes.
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
#include <string_view>
#include <tuple>
#include <utility>

#include "field_table.hpp"
#include "image.hpp"
#include "structural.hpp"
#include "type_list.hpp"

namespace tiq {

static_assert(std::endian::native == std::endian::little, "the in-memory image is the wire form");

/// The 24-byte header that opens every record.
struct RecordHeader {
    uint8_t length = 0;  ///< the whole record's size in 4-byte words
    uint8_t rtype = 0;   ///< record type code (RType)
    uint8_t reserved0[2]{};
    uint32_t instrument_id = 0;  ///< key of the symbol map
    uint64_t ts_event = 0;       ///< event time, nanoseconds since the UNIX epoch, UTC
    uint8_t rollover_flag = 0;   ///< carried unchanged
    uint8_t reserved1[7]{};
};
static_assert(sizeof(RecordHeader) == 24);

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
    static constexpr const char* kKind = "Mbp1";  ///< its name where a record is refused

    RecordHeader hd{.length = kLength, .rtype = kRType};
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

/// One trade: the Mbp1Msg layout up to `sequence`, without discriminator and level.
struct TradeMsg {
    static constexpr uint8_t kLength = 14;  ///< 56 bytes
    static constexpr uint8_t kRType = kRTypeTrades;
    static constexpr const char* kKind = "Trade";  ///< its name where a record is refused

    RecordHeader hd{.length = kLength, .rtype = kRType};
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

/// Best bid and offer.
struct BboMsg {
    static constexpr uint8_t kLength = 22;  ///< 88 bytes
    static constexpr uint8_t kRType = kRTypeBbo;
    static constexpr const char* kKind = "Bbo";  ///< its name where a record is refused

    RecordHeader hd{.length = kLength, .rtype = kRType};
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

/// An open/high/low/close/volume bar; prices fixed point with 9 decimal places.
struct OhlcvMsg {
    static constexpr uint8_t kLength = 16;  ///< 64 bytes
    static constexpr uint8_t kRType = kRTypeOhlcv;
    static constexpr const char* kKind = "Ohlcv";  ///< its name where a record is refused

    RecordHeader hd{.length = kLength, .rtype = kRType};
    int64_t open = 0;
    int64_t high = 0;
    int64_t low = 0;
    int64_t close = 0;
    uint64_t volume = 0;
};
static_assert(sizeof(OhlcvMsg) == 64 && alignof(OhlcvMsg) == 8);

/// The record types, in the order of their type codes: a new record type is added here, and
/// whatever walks the records follows (the check of their images, the decoder's typed access and
/// refusals, RecordEnum, the price keys, the Python classes' type test). Its Python class is
/// declared beside the others; the module entry registers the classes in an order of its own and
/// checks that each record type's is among them.
using RecordTypes = TypeList<Mbp1Msg, OhlcvMsg, TradeMsg, BboMsg>;

/// The values that records hold by value, with byte images of their own.
using RecordParts = TypeList<RecordHeader, BidAskPair>;

// ---- field tables ----
//
// Each value names its fields once, in layout order, in its FieldTable (field_table.hpp), and
// its reserved members in `reserved`. Everything else is derived from the table: the check of
// the layout and the clearing of the reserved bytes (image.hpp), the text form (structural.hpp),
// and the Python attributes, constructor, dictionary form and float prices of the record
// classes. A record's constructor takes its fields in key order, as its dictionary shows them.

/// What a field is besides its integer value.
enum class FieldRole : uint8_t {
    Plain,   ///< an integer, shown as it is
    Fixed,   ///< set from the record's type (`length`, `rtype`); never a constructor parameter
    Price,   ///< fixed point with 9 decimal places, also shown as a float
    Action,  ///< the code of an Action letter; constructors take the member
    Side,    ///< the code of a Side letter; constructors take the member
};

/// The records' fields, and their parts', are told apart by their roles.
template <class T>
    requires(kInList<T, RecordTypes> || kInList<T, RecordParts>)
struct FieldRoleOf<T> {
    using type = FieldRole;
};

template <>
struct FieldTable<RecordHeader> {
    static constexpr const char* name = "RecordHeader";
    static constexpr std::tuple rows{
        row("length", &RecordHeader::length, FieldRole::Fixed),
        row("rtype", &RecordHeader::rtype, FieldRole::Fixed),
        row("instrument_id", &RecordHeader::instrument_id),
        row("ts_event", &RecordHeader::ts_event),
        row("rollover_flag", &RecordHeader::rollover_flag),
    };
    static constexpr std::tuple reserved{&RecordHeader::reserved0, &RecordHeader::reserved1};
};

template <>
struct FieldTable<BidAskPair> {
    static constexpr const char* name = "BidAskPair";
    static constexpr std::tuple rows{
        row("bid_px", &BidAskPair::bid_px, FieldRole::Price, "The bid price."),
        row("ask_px", &BidAskPair::ask_px, FieldRole::Price, "The ask price."),
        row("bid_sz", &BidAskPair::bid_sz, FieldRole::Plain, "The bid size."),
        row("ask_sz", &BidAskPair::ask_sz, FieldRole::Plain, "The ask size."),
        row("bid_ct", &BidAskPair::bid_ct, FieldRole::Plain, "The bid order count."),
        row("ask_ct", &BidAskPair::ask_ct, FieldRole::Plain, "The ask order count."),
    };
};

/// The fields that open both Mbp1Msg and TradeMsg, at the same offsets.
template <class T>
constexpr auto market_event_rows() {
    return std::tuple{
        row("hd", &T::hd),
        row("price", &T::price, FieldRole::Price),
        row("size", &T::size),
        row("action", &T::action, FieldRole::Action),
        row("side", &T::side, FieldRole::Side),
        row("depth", &T::depth),
        row("flags", &T::flags),
        row("ts_recv", &T::ts_recv),
        row("ts_in_delta", &T::ts_in_delta),
        row("sequence", &T::sequence),
    };
}
/// Their constructors take, and their dictionaries show, `flags` before `depth`.
inline constexpr Moved kFlagsBeforeDepth{"flags", "depth"};

template <>
struct FieldTable<Mbp1Msg> {
    static constexpr const char* name = "Mbp1Msg";
    static constexpr std::tuple rows = std::tuple_cat(
        market_event_rows<Mbp1Msg>(),
        std::tuple{
            row("discriminator", &Mbp1Msg::discriminator, FieldRole::Plain,
                "Differentiates records that are otherwise the same but not duplicates."),
            row("levels", &Mbp1Msg::levels),
        });
    static constexpr std::tuple reserved{&Mbp1Msg::reserved0};
    static constexpr Moved key_order = kFlagsBeforeDepth;
};

template <>
struct FieldTable<TradeMsg> {
    static constexpr const char* name = "TradeMsg";
    static constexpr std::tuple rows = market_event_rows<TradeMsg>();
    static constexpr Moved key_order = kFlagsBeforeDepth;
};

template <>
struct FieldTable<BboMsg> {
    static constexpr const char* name = "BboMsg";
    static constexpr std::tuple rows{
        row("hd", &BboMsg::hd),
        row("price", &BboMsg::price, FieldRole::Price),
        row("size", &BboMsg::size),
        row("side", &BboMsg::side, FieldRole::Side),
        row("flags", &BboMsg::flags),
        row("ts_recv", &BboMsg::ts_recv),
        row("sequence", &BboMsg::sequence),
        row("levels", &BboMsg::levels),
    };
    static constexpr std::tuple reserved{&BboMsg::reserved0, &BboMsg::reserved1};
};

template <>
struct FieldTable<OhlcvMsg> {
    static constexpr const char* name = "OhlcvMsg";
    static constexpr std::tuple rows{
        row("hd", &OhlcvMsg::hd),
        row("open", &OhlcvMsg::open, FieldRole::Price),
        row("high", &OhlcvMsg::high, FieldRole::Price),
        row("low", &OhlcvMsg::low, FieldRole::Price),
        row("close", &OhlcvMsg::close, FieldRole::Price),
        row("volume", &OhlcvMsg::volume),
    };
};

// ---- what the tables give ----

/// The record types; asking whether T is one checks its image and its parts' (ImageOfFields).
template <class T>
concept Record = kInList<T, RecordTypes> && ImageOfFields<T>;

/// The values with a byte image of their own: the records and their parts.
template <class T>
concept ByteImage = Record<T> || (kInList<T, RecordParts> && ImageOfFields<T>);

template <Record T>
/// The size in bytes of a record of type T.
inline constexpr size_t kRecordSize = size_t(T::kLength) * 4;
static_assert([]<class... T>(TypeList<T...>) { return ((kRecordSize<T> == sizeof(T)) && ...); }(
                  RecordTypes{}),
              "a record's length counts its bytes in 4-byte words");

/// The value's byte image, in place (no copy): every value made by this system holds its
/// reserved bytes as zero, so the image is the stream form.
template <ByteImage T>
std::span<const std::byte, sizeof(T)> bytes_of(const T& v) noexcept {
    return std::span<const std::byte, sizeof(T)>(reinterpret_cast<const std::byte*>(&v), sizeof(T));
}

/// Reads a value from the first sizeof(T) bytes, reserved bytes set to zero (clear_reserved, from
/// its table); nullopt when fewer bytes are given. `length` and `rtype` are taken as they stand.
template <ByteImage T>
std::optional<T> read_record(std::span<const std::byte> bytes) noexcept {
    if (bytes.size() < sizeof(T)) return std::nullopt;
    T v;
    std::memcpy(&v, bytes.data(), sizeof(T));
    clear_reserved(v);
    return v;
}

namespace detail {

/// Appends the names of T's price fields, those of the values nested in it included, each once.
template <ByteImage T>
constexpr void collect_price_names(std::array<const char*, 16>& out, size_t& n) {
    for_each_field<T>([&](auto i) {
        constexpr auto f = kField<T, decltype(i)::value>;
        using E = typename ElementOf<typename decltype(f)::Value>::type;
        if constexpr (HasFieldTable<E>) {
            collect_price_names<E>(out, n);
        } else if constexpr (f.role == FieldRole::Price) {
            for (size_t k = 0; k < n; ++k)
                if (std::string_view(out[k]) == f.name) return;
            out[n++] = f.name;
        }
    });
}

template <Record... T>
constexpr std::pair<std::array<const char*, 16>, size_t> price_names(TypeList<T...>) {
    std::array<const char*, 16> out{};
    size_t n = 0;
    (collect_price_names<T>(out, n), ...);
    return {out, n};
}

}  // namespace detail

/// The price fields of every record, each named once (the book level's included): the keys of
/// the records' dictionary forms that hold fixed-point prices.
inline constexpr auto kPriceNames = [] {
    constexpr auto found = detail::price_names(RecordTypes{});
    std::array<const char*, found.second> out{};
    for (size_t i = 0; i < found.second; ++i) out[i] = found.first[i];
    return out;
}();

// The structural text form of each, "Mbp1Msg { hd: RecordHeader { length: 24, ... }, price: 100,
// ..., levels: [BidAskPair { ... }] }", is written from its table (structural.hpp): the fields in
// layout order, integers in decimal, `action` and `side` as their signed codes.

}  // namespace tiq
