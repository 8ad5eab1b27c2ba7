// RecordHeader and BidAskPair: plain values with generated attributes and float prices.
#include "src/python/records.hpp"

#include "src/python/support/define.hpp"

namespace tiq::py {

namespace {

const std::vector<FieldDef<RecordHeader>> kHeaderFields = {
    field<&RecordHeader::length>("length"),
    field<&RecordHeader::rtype>("rtype"),
    field<&RecordHeader::instrument_id>("instrument_id"),
    field<&RecordHeader::ts_event>("ts_event"),
    field<&RecordHeader::rollover_flag>("rollover_flag"),
};

const std::vector<FieldDef<BidAskPair>> kPairFields = {
    field<&BidAskPair::bid_px>("bid_px", "The bid price."),
    field<&BidAskPair::ask_px>("ask_px", "The ask price."),
    field<&BidAskPair::bid_sz>("bid_sz", "The bid size."),
    field<&BidAskPair::ask_sz>("ask_sz", "The ask size."),
    field<&BidAskPair::bid_ct>("bid_ct", "The bid order count."),
    field<&BidAskPair::ask_ct>("ask_ct", "The ask order count."),
};

BidAskPair make_pair(int64_t bid_px, int64_t ask_px, uint32_t bid_sz, uint32_t ask_sz,
                     uint32_t bid_ct, uint32_t ask_ct) {
    return {bid_px, ask_px, bid_sz, ask_sz, bid_ct, ask_ct};
}

double pretty_bid_px(const BidAskPair& p) { return pretty_price(p.bid_px); }
double pretty_ask_px(const BidAskPair& p) { return pretty_price(p.ask_px); }

}  // namespace

ClassDef& PyClass<RecordHeader>::class_def() {
    static ClassDef def = ClassDef::of<RecordHeader>({
        .name = "RecordHeader",
        .doc = "Constant data across all records.",
        .has_dict = true,
        .getset = attributes(kHeaderFields),
    });
    return def;
}

ClassDef& PyClass<BidAskPair>::class_def() {
    static ClassDef def = ClassDef::of<BidAskPair>({
        .name = "BidAskPair",
        .doc = "Order book level e.g. MBP1 would contain the top level.",
        .has_dict = true,
        .ctor = constructor<"(bid_px, ask_px, bid_sz, ask_sz, bid_ct, ask_ct)", make_pair>(),
        .getset = attributes(kPairFields, {getter<pretty_bid_px>("pretty_bid_px"),
                                           getter<pretty_ask_px>("pretty_ask_px")}),
    });
    return def;
}

}  // namespace tiq::py
