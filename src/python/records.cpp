// The record classes: RecordHeader and BidAskPair, the four market-data records with their
// header shortcuts, prices, codes, dictionary and text forms, and RecordMsg.
#include "src/python/records.hpp"

#include "src/enums.hpp"
#include "src/python/enums.hpp"
#include "src/python/support/define.hpp"

namespace tiq::py {

namespace {

// ---- header and level ----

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

/// The fixed-point price in the field that `P` points to, as a float (`pretty_*` getters).
template <auto P>
double pretty_of(const typename detail::MemberTraits<decltype(P)>::Owner& v) {
    return pretty_price(v.*P);
}

// ---- pieces every record shares ----

using Level = std::array<BidAskPair, 1>;

/// A field of the record's own header, and one of its level 0.
template <Record T, auto M>
auto& in_header(T& v) {
    return v.hd.*M;
}
template <Record T, auto M>
auto& in_level(T& v) {
    return v.levels[0].*M;
}

template <Record T>
uint64_t ts_event_of(const T& v) {
    return v.hd.ts_event;
}
template <Record T>
uint8_t rollover_flag_of(const T& v) {
    return v.hd.rollover_flag;
}

/// The header's record type as a new RType member (ValueError for a byte that is no code).
template <Record T>
PyObject* record_rtype(const T& v) {
    return rtype_member(v.hd.rtype);
}

/// The codes as new Action and Side members, the byte read unsigned (ValueError for a byte that
/// is no code).
template <Record T>
PyObject* pretty_action_of(const T& v) {
    return action_member(static_cast<uint8_t>(v.action));
}
template <Record T>
PyObject* pretty_side_of(const T& v) {
    return side_member(static_cast<uint8_t>(v.side));
}

/// `attrs` and the read-only attributes every record has: `ts_event` where it is read-only
/// (BboMsg's field table holds a settable one instead), `rollover_flag` and the record type.
template <Record T>
std::vector<PyGetSetDef> with_read_shortcuts(std::vector<PyGetSetDef> attrs,
                                             bool ts_event_read_only) {
    if (ts_event_read_only) attrs.push_back(getter<ts_event_of<T>>("ts_event"));
    attrs.push_back(getter<rollover_flag_of<T>>("rollover_flag"));
    attrs.push_back(getter<record_rtype<T>>("rtype"));
    return attrs;
}

/// The dictionary entries of the header, which open every record's dictionary.
template <Record T>
std::vector<FieldDef<T>> header_entries(std::vector<FieldDef<T>> rest) {
    std::vector<FieldDef<T>> out = {
        field<&in_header<T, &RecordHeader::length>>("length"),
        field<&in_header<T, &RecordHeader::rtype>>("rtype"),
        field<&in_header<T, &RecordHeader::instrument_id>>("instrument_id"),
        field<&in_header<T, &RecordHeader::ts_event>>("ts_event"),
        field<&in_header<T, &RecordHeader::rollover_flag>>("rollover_flag"),
    };
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

/// The dictionary entries of level 0, which close the dictionaries of records with a level.
template <Record T>
std::vector<FieldDef<T>> level_entries() {
    return {
        field<&in_level<T, &BidAskPair::bid_px>>("bid_px"),
        field<&in_level<T, &BidAskPair::ask_px>>("ask_px"),
        field<&in_level<T, &BidAskPair::bid_sz>>("bid_sz"),
        field<&in_level<T, &BidAskPair::ask_sz>>("ask_sz"),
        field<&in_level<T, &BidAskPair::bid_ct>>("bid_ct"),
        field<&in_level<T, &BidAskPair::ask_ct>>("ask_ct"),
    };
}

template <class T>
std::vector<FieldDef<T>> concat(std::vector<FieldDef<T>> a, const std::vector<FieldDef<T>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// The `__dict__()` method of a record whose dictionary form is `Form()`.
template <Record T, DictForm<T>& (*Form)()>
PyObject* dict_method(const T& v) {
    return Form().make(v);
}

// ---- Mbp1Msg ----

Mbp1Msg make_mbp1(uint32_t instrument_id, uint64_t ts_event, uint8_t rollover_flag, int64_t price,
                  uint32_t size, Action action, Side side, uint8_t flags, uint8_t depth,
                  uint64_t ts_recv, int32_t ts_in_delta, uint32_t sequence, uint32_t discriminator,
                  Level levels) {
    Mbp1Msg v;
    v.hd = header_for<Mbp1Msg>(instrument_id, ts_event, rollover_flag);
    v.price = price;
    v.size = size;
    v.action = static_cast<int8_t>(code_of(action));
    v.side = static_cast<int8_t>(code_of(side));
    v.depth = depth;
    v.flags = flags;
    v.ts_recv = ts_recv;
    v.ts_in_delta = ts_in_delta;
    v.sequence = sequence;
    v.discriminator = discriminator;
    v.levels = levels;
    return v;
}

const std::vector<FieldDef<Mbp1Msg>> kMbp1Fields = {
    field<&Mbp1Msg::hd>("hd"),
    field<&Mbp1Msg::price>("price"),
    field<&Mbp1Msg::size>("size"),
    field<&Mbp1Msg::action>("action"),
    field<&Mbp1Msg::side>("side"),
    field<&Mbp1Msg::depth>("depth"),
    field<&Mbp1Msg::flags>("flags"),
    field<&Mbp1Msg::ts_recv>("ts_recv"),
    field<&Mbp1Msg::ts_in_delta>("ts_in_delta"),
    field<&Mbp1Msg::sequence>("sequence"),
    field<&Mbp1Msg::discriminator>(
        "discriminator", "Differentiates records that are otherwise the same but not duplicates."),
    field<&Mbp1Msg::levels>("levels"),
    field<&in_header<Mbp1Msg, &RecordHeader::instrument_id>>("instrument_id"),
};

DictForm<Mbp1Msg>& mbp1_dict() {
    static DictForm<Mbp1Msg> form(header_entries<Mbp1Msg>(concat(
        {
            field<&Mbp1Msg::price>("price"),
            field<&Mbp1Msg::size>("size"),
            field<&Mbp1Msg::action>("action"),
            field<&Mbp1Msg::side>("side"),
            field<&Mbp1Msg::flags>("flags"),
            field<&Mbp1Msg::depth>("depth"),
            field<&Mbp1Msg::ts_recv>("ts_recv"),
            field<&Mbp1Msg::ts_in_delta>("ts_in_delta"),
            field<&Mbp1Msg::sequence>("sequence"),
            field<&Mbp1Msg::discriminator>("discriminator"),
        },
        level_entries<Mbp1Msg>())));
    return form;
}

// ---- TradeMsg ----

TradeMsg make_trade(uint32_t instrument_id, uint64_t ts_event, uint8_t rollover_flag,
                    int64_t price, uint32_t size, Action action, Side side, uint8_t flags,
                    uint8_t depth, uint64_t ts_recv, int32_t ts_in_delta, uint32_t sequence) {
    TradeMsg v;
    v.hd = header_for<TradeMsg>(instrument_id, ts_event, rollover_flag);
    v.price = price;
    v.size = size;
    v.action = static_cast<int8_t>(code_of(action));
    v.side = static_cast<int8_t>(code_of(side));
    v.depth = depth;
    v.flags = flags;
    v.ts_recv = ts_recv;
    v.ts_in_delta = ts_in_delta;
    v.sequence = sequence;
    return v;
}

const std::vector<FieldDef<TradeMsg>> kTradeFields = {
    field<&TradeMsg::hd>("hd"),
    field<&TradeMsg::price>("price"),
    field<&TradeMsg::size>("size"),
    field<&TradeMsg::action>("action"),
    field<&TradeMsg::side>("side"),
    field<&TradeMsg::depth>("depth"),
    field<&TradeMsg::flags>("flags"),
    field<&TradeMsg::ts_recv>("ts_recv"),
    field<&TradeMsg::ts_in_delta>("ts_in_delta"),
    field<&TradeMsg::sequence>("sequence"),
    field<&in_header<TradeMsg, &RecordHeader::instrument_id>>("instrument_id"),
};

DictForm<TradeMsg>& trade_dict() {
    static DictForm<TradeMsg> form(header_entries<TradeMsg>({
        field<&TradeMsg::price>("price"),
        field<&TradeMsg::size>("size"),
        field<&TradeMsg::action>("action"),
        field<&TradeMsg::side>("side"),
        field<&TradeMsg::flags>("flags"),
        field<&TradeMsg::depth>("depth"),
        field<&TradeMsg::ts_recv>("ts_recv"),
        field<&TradeMsg::ts_in_delta>("ts_in_delta"),
        field<&TradeMsg::sequence>("sequence"),
    }));
    return form;
}

// ---- BboMsg ----

BboMsg make_bbo(uint32_t instrument_id, uint64_t ts_event, uint8_t rollover_flag, int64_t price,
                uint32_t size, Side side, uint8_t flags, uint64_t ts_recv, uint32_t sequence,
                Level levels) {
    BboMsg v;
    v.hd = header_for<BboMsg>(instrument_id, ts_event, rollover_flag);
    v.price = price;
    v.size = size;
    v.side = static_cast<int8_t>(code_of(side));
    v.flags = flags;
    v.ts_recv = ts_recv;
    v.sequence = sequence;
    v.levels = levels;
    return v;
}

const std::vector<FieldDef<BboMsg>> kBboFields = {
    field<&BboMsg::hd>("hd"),
    field<&BboMsg::price>("price"),
    field<&BboMsg::size>("size"),
    field<&BboMsg::side>("side"),
    field<&BboMsg::flags>("flags"),
    field<&BboMsg::ts_recv>("ts_recv"),
    field<&BboMsg::sequence>("sequence"),
    field<&BboMsg::levels>("levels"),
    field<&in_header<BboMsg, &RecordHeader::instrument_id>>("instrument_id"),
    field<&in_header<BboMsg, &RecordHeader::ts_event>>("ts_event"),
};

/// Writes one field of level 0 (the write-only shortcuts of BboMsg).
template <auto M>
void set_level(BboMsg& v, typename detail::MemberTraits<decltype(M)>::Value value) {
    v.levels[0].*M = value;
}

DictForm<BboMsg>& bbo_dict() {
    static DictForm<BboMsg> form(header_entries<BboMsg>(concat(
        {
            field<&BboMsg::price>("price"),
            field<&BboMsg::size>("size"),
            field<&BboMsg::side>("side"),
            field<&BboMsg::flags>("flags"),
            field<&BboMsg::ts_recv>("ts_recv"),
            field<&BboMsg::sequence>("sequence"),
        },
        level_entries<BboMsg>())));
    return form;
}

// ---- OhlcvMsg ----

OhlcvMsg make_ohlcv(uint32_t instrument_id, uint64_t ts_event, uint8_t rollover_flag,
                    int64_t open, int64_t high, int64_t low, int64_t close, uint64_t volume) {
    OhlcvMsg v;
    v.hd = header_for<OhlcvMsg>(instrument_id, ts_event, rollover_flag);
    v.open = open;
    v.high = high;
    v.low = low;
    v.close = close;
    v.volume = volume;
    return v;
}

const std::vector<FieldDef<OhlcvMsg>> kOhlcvFields = {
    field<&OhlcvMsg::hd>("hd"),
    field<&OhlcvMsg::open>("open"),
    field<&OhlcvMsg::high>("high"),
    field<&OhlcvMsg::low>("low"),
    field<&OhlcvMsg::close>("close"),
    field<&OhlcvMsg::volume>("volume"),
    field<&in_header<OhlcvMsg, &RecordHeader::instrument_id>>("instrument_id"),
};

DictForm<OhlcvMsg>& ohlcv_dict() {
    static DictForm<OhlcvMsg> form(header_entries<OhlcvMsg>({
        field<&OhlcvMsg::open>("open"),
        field<&OhlcvMsg::high>("high"),
        field<&OhlcvMsg::low>("low"),
        field<&OhlcvMsg::close>("close"),
        field<&OhlcvMsg::volume>("volume"),
    }));
    return form;
}

// ---- RecordMsg ----

/// True when the type of `obj` is exactly one of the four record classes.
PyObject* is_record(PyObject* obj) {
    PyTypeObject* type = Py_TYPE(obj);
    for (PyTypeObject* record : {type_of<Mbp1Msg>(), type_of<TradeMsg>(), type_of<OhlcvMsg>(),
                                 type_of<BboMsg>()}) {
        if (!record) return nullptr;
        if (type == record) Py_RETURN_TRUE;
    }
    Py_RETURN_FALSE;
}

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
        .getset = attributes(kPairFields,
                             {getter<pretty_of<&BidAskPair::bid_px>>("pretty_bid_px"),
                              getter<pretty_of<&BidAskPair::ask_px>>("pretty_ask_px")}),
    });
    return def;
}

ClassDef& PyClass<Mbp1Msg>::class_def() {
    static ClassDef def = ClassDef::of<Mbp1Msg>({
        .name = "Mbp1Msg",
        .doc = "Mbp1Msg struct",
        .has_dict = true,
        .ctor = constructor<"(instrument_id, ts_event, rollover_flag, price, size, action, side, "
                            "flags, depth, ts_recv, ts_in_delta, sequence, discriminator, levels)",
                            make_mbp1>(),
        .methods = {method<"__dict__($self)", dict_method<Mbp1Msg, mbp1_dict>>()},
        .getset = with_read_shortcuts<Mbp1Msg>(
            attributes(kMbp1Fields, {getter<pretty_of<&Mbp1Msg::price>>("pretty_price"),
                                     getter<pretty_action_of<Mbp1Msg>>("pretty_action"),
                                     getter<pretty_side_of<Mbp1Msg>>("pretty_side")}),
            true),
        .slots = {text_slot<Py_tp_str, structural<Mbp1Msg>>()},
    });
    return def;
}

ClassDef& PyClass<TradeMsg>::class_def() {
    static ClassDef def = ClassDef::of<TradeMsg>({
        .name = "TradeMsg",
        .has_dict = true,
        .ctor = constructor<"(instrument_id, ts_event, rollover_flag, price, size, action, side, "
                            "flags, depth, ts_recv, ts_in_delta, sequence)",
                            make_trade>(),
        .methods = {method<"__dict__($self)", dict_method<TradeMsg, trade_dict>>()},
        .getset = with_read_shortcuts<TradeMsg>(
            attributes(kTradeFields, {getter<pretty_of<&TradeMsg::price>>("pretty_price"),
                                      getter<pretty_action_of<TradeMsg>>("pretty_action"),
                                      getter<pretty_side_of<TradeMsg>>("pretty_side")}),
            true),
        .slots = {text_slot<Py_tp_str, structural<TradeMsg>>()},
    });
    return def;
}

ClassDef& PyClass<BboMsg>::class_def() {
    static ClassDef def = ClassDef::of<BboMsg>({
        .name = "BboMsg",
        .has_dict = true,
        .ctor = constructor<"(instrument_id, ts_event, rollover_flag, price, size, side, flags, "
                            "ts_recv, sequence, levels)",
                            make_bbo>(),
        .methods = {method<"__dict__($self)", dict_method<BboMsg, bbo_dict>>()},
        .getset = with_read_shortcuts<BboMsg>(
            attributes(kBboFields,
                       {getter<pretty_of<&BboMsg::price>>("pretty_price"),
                        getter<pretty_side_of<BboMsg>>("pretty_side"),
                        setter_only<set_level<&BidAskPair::bid_px>>("bid_px"),
                        setter_only<set_level<&BidAskPair::ask_px>>("ask_px"),
                        setter_only<set_level<&BidAskPair::bid_sz>>("bid_sz"),
                        setter_only<set_level<&BidAskPair::ask_sz>>("ask_sz"),
                        setter_only<set_level<&BidAskPair::bid_ct>>("bid_ct"),
                        setter_only<set_level<&BidAskPair::ask_ct>>("ask_ct")}),
            false),
        .slots = {text_slot<Py_tp_str, structural<BboMsg>>()},
    });
    return def;
}

ClassDef& PyClass<OhlcvMsg>::class_def() {
    static ClassDef def = ClassDef::of<OhlcvMsg>({
        .name = "OhlcvMsg",
        .doc = "OhlcvMsg struct",
        .has_dict = true,
        .ctor = constructor<"(instrument_id, ts_event, rollover_flag, open, high, low, close, "
                            "volume)",
                            make_ohlcv>(),
        .methods = {method<"__dict__($self)", dict_method<OhlcvMsg, ohlcv_dict>>()},
        .getset = with_read_shortcuts<OhlcvMsg>(
            attributes(kOhlcvFields, {getter<pretty_of<&OhlcvMsg::close>>("pretty_price"),
                                      getter<pretty_of<&OhlcvMsg::open>>("pretty_open"),
                                      getter<pretty_of<&OhlcvMsg::high>>("pretty_high"),
                                      getter<pretty_of<&OhlcvMsg::low>>("pretty_low"),
                                      getter<pretty_of<&OhlcvMsg::close>>("pretty_close")}),
            true),
        .slots = {text_slot<Py_tp_str, structural<OhlcvMsg>>()},
    });
    return def;
}

ClassDef& PyClass<RecordMsg>::class_def() {
    static ClassDef def = ClassDef::of<RecordMsg>({
        .name = "RecordMsg",
        .has_dict = true,
        .methods = {static_method<"is_record(obj)", is_record, "RecordMsg">()},
    });
    return def;
}

}  // namespace tiq::py
