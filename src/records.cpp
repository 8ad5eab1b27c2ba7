// The structural text forms of the records, their header and their level.
#include "records.hpp"

#include "structural.hpp"

namespace tiq {

void append_structural(std::string& out, const RecordHeader& v) {
    StructuralWriter(out, "RecordHeader")
        .field("length", v.length)
        .field("rtype", v.rtype)
        .field("instrument_id", v.instrument_id)
        .field("ts_event", v.ts_event)
        .field("rollover_flag", v.rollover_flag)
        .finish();
}

void append_structural(std::string& out, const BidAskPair& v) {
    StructuralWriter(out, "BidAskPair")
        .field("bid_px", v.bid_px)
        .field("ask_px", v.ask_px)
        .field("bid_sz", v.bid_sz)
        .field("ask_sz", v.ask_sz)
        .field("bid_ct", v.bid_ct)
        .field("ask_ct", v.ask_ct)
        .finish();
}

void append_structural(std::string& out, const Mbp1Msg& v) {
    StructuralWriter(out, "Mbp1Msg")
        .field("hd", v.hd)
        .field("price", v.price)
        .field("size", v.size)
        .field("action", v.action)
        .field("side", v.side)
        .field("depth", v.depth)
        .field("flags", v.flags)
        .field("ts_recv", v.ts_recv)
        .field("ts_in_delta", v.ts_in_delta)
        .field("sequence", v.sequence)
        .field("discriminator", v.discriminator)
        .field("levels", v.levels)
        .finish();
}

void append_structural(std::string& out, const TradeMsg& v) {
    StructuralWriter(out, "TradeMsg")
        .field("hd", v.hd)
        .field("price", v.price)
        .field("size", v.size)
        .field("action", v.action)
        .field("side", v.side)
        .field("depth", v.depth)
        .field("flags", v.flags)
        .field("ts_recv", v.ts_recv)
        .field("ts_in_delta", v.ts_in_delta)
        .field("sequence", v.sequence)
        .finish();
}

void append_structural(std::string& out, const BboMsg& v) {
    StructuralWriter(out, "BboMsg")
        .field("hd", v.hd)
        .field("price", v.price)
        .field("size", v.size)
        .field("side", v.side)
        .field("flags", v.flags)
        .field("ts_recv", v.ts_recv)
        .field("sequence", v.sequence)
        .field("levels", v.levels)
        .finish();
}

void append_structural(std::string& out, const OhlcvMsg& v) {
    StructuralWriter(out, "OhlcvMsg")
        .field("hd", v.hd)
        .field("open", v.open)
        .field("high", v.high)
        .field("low", v.low)
        .field("close", v.close)
        .field("volume", v.volume)
        .finish();
}

}  // namespace tiq
