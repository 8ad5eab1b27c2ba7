// The fixed-layout market-data values. Their in-memory image (little-endian, natural alignment,
// reserved bytes zero) is exactly their form in a record stream.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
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

}  // namespace tiq
