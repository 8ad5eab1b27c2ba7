"""The four market-data records and RecordMsg: constructors, fields, copies, header shortcuts,
prices, codes, dictionary and text forms, and the record test."""

import re

import pytest

from class_table import TRADE_MSG, record_args, record_dict, record_text
from tiq import Action, BboMsg, BidAskPair, Mbp1Msg, OhlcvMsg, RecordMsg, RType, Side, TradeMsg

LEVEL = dict(bid_px=1, ask_px=2, bid_sz=3, ask_sz=4, bid_ct=5, ask_ct=6)

ARGS = {
    Mbp1Msg: dict(instrument_id=7, ts_event=1, rollover_flag=0, price=100, size=2,
                  action=Action.ADD, side=Side.BID, flags=0, depth=0, ts_recv=1, ts_in_delta=0,
                  sequence=0, discriminator=0, levels=None),
    TradeMsg: record_args(TRADE_MSG),
    BboMsg: dict(instrument_id=7, ts_event=1, rollover_flag=0, price=100, size=2,
                 side=Side.NONE, flags=0, ts_recv=1, sequence=0, levels=None),
    OhlcvMsg: dict(instrument_id=7, ts_event=1, rollover_flag=0, open=10, high=20, low=5,
                   close=15, volume=1000),
}
RECORDS = list(ARGS)
WITH_LEVELS = [Mbp1Msg, BboMsg]
WITH_ACTION = [Mbp1Msg, TradeMsg]
WITH_SIDE = [Mbp1Msg, TradeMsg, BboMsg]
WITH_PRICE = [Mbp1Msg, TradeMsg, BboMsg]


def args_of(cls, **overrides):
    args = dict(ARGS[cls])
    if "levels" in args:
        args["levels"] = [BidAskPair(**LEVEL)]
    args.update(overrides)
    return args


def make(cls, **overrides):
    return cls(**args_of(cls, **overrides))


def ids(classes):
    return [pytest.param(c, id=c.__name__) for c in classes]


# ---- constructors ----

@pytest.mark.parametrize("cls, length, rtype, member", [
    (Mbp1Msg, 24, 1, RType.MBP1),
    (TradeMsg, TRADE_MSG.length, TRADE_MSG.rtype, RType.TRADES),
    (BboMsg, 22, 5, RType.BBO),
    (OhlcvMsg, 16, 2, RType.OHLCV),
])
def test_constructor_sets_length_and_rtype(cls, length, rtype, member):
    rec = make(cls)
    assert (rec.hd.length, rec.hd.rtype) == (length, rtype)
    assert (rec.__dict__()["length"], rec.__dict__()["rtype"]) == (length, rtype)
    assert rec.rtype == member and rec.rtype is not member and type(rec.rtype) is RType
    assert (rec.instrument_id, rec.ts_event, rec.rollover_flag) == (7, 1, 0)


@pytest.mark.parametrize("cls", ids(RECORDS))
def test_positional_call_binds_in_signature_order(cls):
    args = args_of(cls)
    by_position = cls(*args.values())
    assert by_position.__dict__() == cls(**args).__dict__()
    with pytest.raises(TypeError) as info:
        cls(*args.values(), 0)
    assert str(info.value) == (f"{cls.__name__}.__new__() takes {len(args)} positional arguments "
                               f"but {len(args) + 1} were given")


@pytest.mark.parametrize("cls", ids(WITH_ACTION))
def test_flags_come_before_depth_in_the_constructor(cls):
    by_keyword = make(cls, flags=1, depth=2)
    args = list(args_of(cls).values())
    args[7:9] = [1, 2]  # the eighth and ninth parameters
    by_position = cls(*args)
    for rec in (by_keyword, by_position):
        assert (rec.flags, rec.depth) == (1, 2)
        assert "depth: 2, flags: 1" in str(rec)


@pytest.mark.parametrize("cls, param, value, message", [
    (Mbp1Msg, "action", 65, "argument 'action': 'int' object cannot be converted to 'Action'"),
    (TradeMsg, "action", Side.ASK, "argument 'action': 'Side' object cannot be converted to 'Action'"),
    (TradeMsg, "side", Action.ADD, "argument 'side': 'Action' object cannot be converted to 'Side'"),
    (BboMsg, "side", "B", "argument 'side': 'str' object cannot be converted to 'Side'"),
    (OhlcvMsg, "close", 1.5, "argument 'close': 'float' object cannot be interpreted as an integer"),
])
def test_constructor_refuses_values_of_the_wrong_type(cls, param, value, message):
    with pytest.raises(TypeError) as info:
        make(cls, **{param: value})
    assert str(info.value) == message


def test_constructor_stores_the_member_codes():
    rec = make(Mbp1Msg, action=Action.CLEAR, side=Side.ASK)
    assert (rec.action, rec.side) == (82, 65)
    assert type(rec.action) is int


@pytest.mark.parametrize("cls", ids(WITH_LEVELS))
@pytest.mark.parametrize("levels, error, message", [
    ([], ValueError, "expected a sequence of length 1 (got 0)"),
    ([BidAskPair(**LEVEL)] * 2, ValueError, "expected a sequence of length 1 (got 2)"),
    (BidAskPair(**LEVEL), TypeError,
     "argument 'levels': 'BidAskPair' object cannot be converted to 'Sequence'"),
    ([1], TypeError, "argument 'levels': 'int' object cannot be converted to 'BidAskPair'"),
    (None, TypeError, "argument 'levels': 'NoneType' object cannot be converted to 'Sequence'"),
])
def test_levels_must_be_one_book_level(cls, levels, error, message):
    with pytest.raises(error) as info:
        make(cls, levels=levels)
    assert type(info.value) is error and str(info.value) == message
    rec = make(cls)
    with pytest.raises(error) as info:
        rec.levels = levels
    assert type(info.value) is error and str(info.value) == message
    assert rec.levels[0].bid_px == 1


@pytest.mark.parametrize("cls", ids(WITH_LEVELS))
def test_levels_refuse_a_text(cls):
    with pytest.raises(TypeError) as info:
        make(cls, levels="x")
    assert str(info.value).startswith("argument 'levels': ")


@pytest.mark.parametrize("cls", ids(WITH_LEVELS))
def test_levels_take_any_sequence_and_copy_the_level(cls):
    level = BidAskPair(**LEVEL)
    rec = make(cls, levels=(level,))
    level.bid_px = 99
    assert rec.levels[0].bid_px == 1


# ---- fields and copies ----

# The public members of each class: field attributes, header shortcuts, record type, prices,
# codes and BboMsg's level setters.
HEADER_SHORTCUTS = {"instrument_id", "ts_event", "rollover_flag", "rtype"}
PUBLIC_MEMBERS = {
    Mbp1Msg: {"hd", "price", "size", "action", "side", "depth", "flags", "ts_recv", "ts_in_delta",
              "sequence", "discriminator", "levels", "pretty_price", "pretty_action",
              "pretty_side"},
    TradeMsg: {"hd", *TRADE_MSG.keys(), "pretty_price", "pretty_action", "pretty_side"},
    BboMsg: {"hd", "price", "size", "side", "flags", "ts_recv", "sequence", "levels",
             "pretty_price", "pretty_side", *LEVEL},
    OhlcvMsg: {"hd", "open", "high", "low", "close", "volume", "pretty_price", "pretty_open",
               "pretty_high", "pretty_low", "pretty_close"},
}


@pytest.mark.parametrize("cls", ids(RECORDS))
def test_each_record_class_has_exactly_its_members(cls):
    public = {name for name in vars(cls) if not name.startswith("_")}
    assert public == PUBLIC_MEMBERS[cls] | HEADER_SHORTCUTS


@pytest.mark.parametrize("cls", ids(WITH_ACTION))
def test_codes_read_and_write_signed_bytes(cls):
    rec = make(cls)
    rec.action = -63
    rec.side = 127
    assert (rec.action, rec.side) == (-63, 127)
    assert "action: -63, side: 127" in str(rec)
    for value in (200, -129):
        with pytest.raises(OverflowError) as info:
            rec.action = value
        assert str(info.value) == "out of range integral type conversion attempted"
    assert rec.action == -63


@pytest.mark.parametrize("cls", ids(RECORDS))
def test_hd_reads_and_takes_copies(cls):
    rec = make(cls)
    hd = rec.hd
    assert hd is not rec.hd
    hd.instrument_id = 9
    assert rec.instrument_id == 7 and rec.hd.instrument_id == 7
    rec.hd = hd
    hd.instrument_id = 10
    assert rec.instrument_id == 9
    with pytest.raises(TypeError) as info:
        rec.hd = BidAskPair(**LEVEL)
    assert str(info.value) == "argument 'hd': 'BidAskPair' object cannot be converted to 'RecordHeader'"


def test_assigned_header_replaces_length_and_rtype():
    rec = make(Mbp1Msg)
    rec.hd = make(TradeMsg).hd
    assert (rec.hd.length, rec.hd.rtype) == (TRADE_MSG.length, TRADE_MSG.rtype)
    assert rec.rtype == RType.TRADES


@pytest.mark.parametrize("cls", ids(WITH_LEVELS))
def test_levels_read_and_take_copies(cls):
    rec = make(cls)
    levels = rec.levels
    assert type(levels) is list and len(levels) == 1 and levels is not rec.levels
    levels[0].bid_px = 50
    assert rec.levels[0].bid_px == 1
    rec.levels = levels
    levels[0].bid_px = 60
    assert rec.levels[0].bid_px == 50
    assert rec.__dict__()["bid_px"] == 50


@pytest.mark.parametrize("cls, field", [
    (Mbp1Msg, "discriminator"), (Mbp1Msg, "levels"), (TradeMsg, "hd"), (BboMsg, "sequence"),
    (OhlcvMsg, "volume"), (Mbp1Msg, "instrument_id"), (BboMsg, "ts_event"),
    (BboMsg, "bid_px"),
])
def test_deleting_a_settable_attribute_is_refused(cls, field):
    rec = make(cls)
    with pytest.raises(AttributeError) as info:
        delattr(rec, field)
    assert str(info.value) == "can't delete attribute"


def test_attribute_docstrings():
    assert Mbp1Msg.discriminator.__doc__ == (
        "Differentiates records that are otherwise the same but not duplicates.")
    for cls in RECORDS:
        for name in ("hd", "instrument_id", "rtype", "pretty_price"):
            assert getattr(cls, name).__doc__ == ""
    assert Mbp1Msg.price.__doc__ == "" and OhlcvMsg.volume.__doc__ == ""


# ---- header shortcuts ----

@pytest.mark.parametrize("cls", ids(RECORDS))
def test_instrument_id_shortcut_writes_the_records_header(cls):
    rec = make(cls)
    rec.instrument_id = 4294967295
    assert rec.instrument_id == rec.hd.instrument_id == rec.__dict__()["instrument_id"] == 4294967295
    for value in (4294967296, -1):
        with pytest.raises(OverflowError) as info:
            rec.instrument_id = value
        assert str(info.value) == "out of range integral type conversion attempted"
    with pytest.raises(TypeError) as info:
        rec.instrument_id = "1"
    assert str(info.value).startswith("argument 'instrument_id': ")
    assert rec.instrument_id == 4294967295


def test_ts_event_is_settable_on_bbo_only():
    rec = make(BboMsg)
    rec.ts_event = 18446744073709551615
    assert rec.ts_event == rec.hd.ts_event == 18446744073709551615
    for cls in (Mbp1Msg, TradeMsg, OhlcvMsg):
        with pytest.raises(AttributeError):
            make(cls).ts_event = 5


@pytest.mark.parametrize("cls", ids(RECORDS))
@pytest.mark.parametrize("name", ["rollover_flag", "rtype", "pretty_price"])
def test_read_only_members_refuse_assignment(cls, name):
    rec = make(cls)
    with pytest.raises(AttributeError):
        setattr(rec, name, 1)
    with pytest.raises(AttributeError):
        delattr(rec, name)


@pytest.mark.parametrize("cls", ids(RECORDS))
def test_rtype_validates_the_header_code(cls):
    rec = make(cls)
    hd = rec.hd
    hd.rtype = 0
    rec.hd = hd
    with pytest.raises(ValueError) as info:
        rec.rtype
    assert str(info.value) == "Unknown RType value: 0"
    assert rec.hd.rtype == rec.__dict__()["rtype"] == 0
    assert "rtype: 0" in str(rec)
    hd.rtype = 4
    rec.hd = hd
    assert rec.rtype == RType.TBBO
    hd.rtype = 255
    rec.hd = hd
    with pytest.raises(ValueError, match="^Unknown RType value: 255$"):
        rec.rtype


# ---- prices and codes ----

@pytest.mark.parametrize("cls", ids(WITH_PRICE))
@pytest.mark.parametrize("price, expected", [
    (1, 1e-09),
    (-1_500_000_000, -1.5),
    (123_456_789_012, 123.456789012),
    (2**63 - 1, 9223372036.854776),
    (0, 0.0),
])
def test_pretty_price(cls, price, expected):
    rec = make(cls, price=price)
    assert type(rec.pretty_price) is float and rec.pretty_price == expected


def test_ohlcv_prices():
    rec = make(OhlcvMsg, open=1_250_000_000, high=3, low=-500_000_000, close=7_000_000_001)
    assert (rec.pretty_open, rec.pretty_high, rec.pretty_low, rec.pretty_close) == (
        1.25, 3e-09, -0.5, 7.000000001)
    assert rec.pretty_price == rec.pretty_close


@pytest.mark.parametrize("member", [Action.MODIFY, Action.TRADE, Action.FILL, Action.CANCEL,
                                    Action.ADD, Action.CLEAR])
def test_pretty_action_gives_a_new_member(member):
    rec = make(TradeMsg, action=member)
    assert rec.pretty_action == member and rec.pretty_action is not member
    assert type(rec.pretty_action) is Action


@pytest.mark.parametrize("cls", ids(WITH_SIDE))
@pytest.mark.parametrize("member", [Side.ASK, Side.BID, Side.NONE])
def test_pretty_side_gives_a_new_member(cls, member):
    rec = make(cls, side=member)
    assert rec.pretty_side == member and rec.pretty_side is not member
    assert type(rec.pretty_side) is Side


@pytest.mark.parametrize("code, shown", [(-56, "\u00c8"), (0, "\x00"), (97, "a"), (66, "B")],
                         ids=["minus-56-is-0xc8", "code-0", "lower-case-a", "letter-B"])
def test_pretty_action_refuses_a_byte_that_is_no_action(code, shown):
    rec = make(Mbp1Msg)
    rec.action = code
    with pytest.raises(ValueError) as info:
        rec.pretty_action
    assert str(info.value) == f"Unknown Action value: '{shown}'"
    assert rec.__dict__()["action"] == code


@pytest.mark.parametrize("cls", ids(WITH_SIDE))
@pytest.mark.parametrize("code, shown", [(-1, "\u00ff"), (67, "C"), (0, "\x00")],
                         ids=["minus-1-is-0xff", "letter-C", "code-0"])
def test_pretty_side_refuses_a_byte_that_is_no_side(cls, code, shown):
    rec = make(cls)
    rec.side = code
    with pytest.raises(ValueError) as info:
        rec.pretty_side
    assert str(info.value) == f"Unknown Side value: '{shown}'"


# ---- BboMsg level shortcuts ----

@pytest.mark.parametrize("name, value", [
    ("bid_px", -(2**63)), ("ask_px", 2**63 - 1), ("bid_sz", 4294967295), ("ask_sz", 8),
    ("bid_ct", 9), ("ask_ct", 10),
])
def test_bbo_level_shortcuts_write_level_zero(name, value):
    rec = make(BboMsg)
    setattr(rec, name, value)
    assert getattr(rec.levels[0], name) == value
    assert rec.__dict__()[name] == value
    others = {k: v for k, v in LEVEL.items() if k != name}
    assert {k: getattr(rec.levels[0], k) for k in others} == others
    with pytest.raises(AttributeError, match="not readable"):
        getattr(rec, name)


@pytest.mark.parametrize("name, value, error, message", [
    ("bid_px", 2**63, OverflowError, "int too big to convert"),
    ("bid_sz", -1, OverflowError, "out of range integral type conversion attempted"),
    ("ask_ct", 1.0, TypeError,
     "argument 'ask_ct': 'float' object cannot be interpreted as an integer"),
])
def test_bbo_level_shortcuts_convert_like_fields(name, value, error, message):
    rec = make(BboMsg)
    with pytest.raises(error) as info:
        setattr(rec, name, value)
    assert str(info.value) == message
    assert getattr(rec.levels[0], name) == LEVEL[name]


def test_mbp1_has_no_level_shortcuts():
    rec = make(Mbp1Msg)
    with pytest.raises(AttributeError):
        rec.bid_px
    rec.bid_px = 5  # an attribute of the instance dictionary, not the level
    assert rec.levels[0].bid_px == 1 and rec.bid_px == 5


# ---- dictionary form ----

LEVEL_KEYS = ["bid_px", "ask_px", "bid_sz", "ask_sz", "bid_ct", "ask_ct"]
HEADER_ITEMS = {"instrument_id": 7, "ts_event": 1, "rollover_flag": 0}


@pytest.mark.parametrize("cls, items", [
    (Mbp1Msg, {"length": 24, "rtype": 1, **HEADER_ITEMS, "price": 100, "size": 2, "action": 65,
               "side": 66, "flags": 3, "depth": 4, "ts_recv": 1, "ts_in_delta": -5,
               "sequence": 0, "discriminator": 0, **LEVEL}),
    (TradeMsg, record_dict(TRADE_MSG, flags=3, depth=4, ts_in_delta=-5)),
    (BboMsg, {"length": 22, "rtype": 5, **HEADER_ITEMS, "price": 100, "size": 2, "side": 78,
              "flags": 3, "ts_recv": 1, "sequence": 0, **LEVEL}),
    (OhlcvMsg, {"length": 16, "rtype": 2, **HEADER_ITEMS, "open": 10, "high": 20, "low": 5,
                "close": 15, "volume": 1000}),
])
def test_dict_keys_values_and_order(cls, items):
    params = args_of(cls)
    overrides = {k: v for k, v in dict(flags=3, depth=4, ts_in_delta=-5).items() if k in params}
    d = make(cls, **overrides).__dict__()
    assert list(d.items()) == list(items.items())
    assert all(type(v) is int for v in d.values())


def test_dict_values_span_the_field_ranges():
    rec = make(Mbp1Msg, instrument_id=2**32 - 1, ts_event=2**64 - 1, price=-(2**63),
               ts_recv=2**64 - 1, ts_in_delta=-(2**31), discriminator=2**32 - 1)
    rec.action = -128
    d = rec.__dict__()
    assert (d["instrument_id"], d["ts_event"], d["price"], d["ts_recv"]) == (
        2**32 - 1, 2**64 - 1, -(2**63), 2**64 - 1)
    assert (d["ts_in_delta"], d["discriminator"], d["action"]) == (-(2**31), 2**32 - 1, -128)


@pytest.mark.parametrize("cls", ids(RECORDS))
def test_dict_is_a_new_method_result_each_call(cls):
    rec = make(cls)
    first, second = rec.__dict__(), rec.__dict__()
    assert first is not second and first == second
    first["instrument_id"] = 99
    first["extra"] = 1
    assert rec.instrument_id == 7 and second["instrument_id"] == 7
    assert "extra" not in rec.__dict__()
    with pytest.raises(TypeError) as info:
        rec.__dict__(1)
    assert "__dict__()" in str(info.value)


@pytest.mark.parametrize("cls", ids(RECORDS))
def test_dict_keys_are_made_once(cls):
    first, second = make(cls).__dict__(), make(cls).__dict__()
    assert all(a is b for a, b in zip(first, second))


@pytest.mark.parametrize("cls", ids(RECORDS))
def test_dict_method_coexists_with_attached_attributes(cls):
    rec = make(cls)
    rec.note = "kept"
    assert rec.note == "kept"
    assert "note" not in rec.__dict__()
    method = cls.__dict__["__dict__"]
    assert method.__text_signature__ == "($self)" and method.__doc__ is None


# ---- text form ----

def test_mbp1_text_form():
    assert str(make(Mbp1Msg)) == (
        "Mbp1Msg { hd: RecordHeader { length: 24, rtype: 1, instrument_id: 7, ts_event: 1, "
        "rollover_flag: 0 }, price: 100, size: 2, action: 65, side: 66, depth: 0, flags: 0, "
        "ts_recv: 1, ts_in_delta: 0, sequence: 0, discriminator: 0, levels: [BidAskPair { "
        "bid_px: 1, ask_px: 2, bid_sz: 3, ask_sz: 4, bid_ct: 5, ask_ct: 6 }] }")


@pytest.mark.parametrize("cls, text", [
    (TradeMsg, record_text(TRADE_MSG, "TradeMsg", instrument_id=4294967295,
                           ts_event=18446744073709551615, rollover_flag=255,
                           price=-9223372036854775808, ts_in_delta=-2147483648)),
    (BboMsg, "BboMsg { hd: RecordHeader { length: 22, rtype: 5, instrument_id: 4294967295, "
             "ts_event: 18446744073709551615, rollover_flag: 255 }, price: -9223372036854775808, "
             "size: 2, side: 78, flags: 0, ts_recv: 1, sequence: 0, levels: [BidAskPair { "
             "bid_px: 1, ask_px: 2, bid_sz: 3, ask_sz: 4, bid_ct: 5, ask_ct: 6 }] }"),
    (OhlcvMsg, "OhlcvMsg { hd: RecordHeader { length: 16, rtype: 2, instrument_id: 4294967295, "
               "ts_event: 18446744073709551615, rollover_flag: 255 }, open: 10, high: 20, low: 5, "
               "close: 15, volume: 1000 }"),
])
def test_text_forms(cls, text):
    overrides = dict(instrument_id=2**32 - 1, ts_event=2**64 - 1, rollover_flag=255)
    if cls is not OhlcvMsg:
        overrides["price"] = -(2**63)
    if cls is TradeMsg:
        overrides["ts_in_delta"] = -(2**31)
    assert str(make(cls, **overrides)) == text


@pytest.mark.parametrize("cls", ids(RECORDS))
def test_repr_and_equality_are_the_interpreters(cls):
    rec, twin = make(cls), make(cls)
    assert re.fullmatch(rf"<tiq\.{cls.__name__} object at 0x[0-9a-f]+>", repr(rec))
    assert rec != twin and rec == rec and hash(rec) != hash(twin)


# ---- RecordMsg ----

@pytest.mark.parametrize("obj, expected", [
    *[pytest.param(make(c), True, id=c.__name__) for c in RECORDS],
    pytest.param(make(TradeMsg).hd, False, id="RecordHeader"),
    pytest.param(BidAskPair(**LEVEL), False, id="BidAskPair"),
    pytest.param(Mbp1Msg, False, id="the class"),
    pytest.param(None, False, id="None"),
    pytest.param(1, False, id="int"),
])
def test_is_record_by_exact_type(obj, expected):
    assert RecordMsg.is_record(obj) is expected
    assert RecordMsg.is_record(obj=obj) is expected


@pytest.mark.parametrize("args, kwargs, message", [
    ((), {}, "RecordMsg.is_record() missing 1 required positional argument: 'obj'"),
    ((1, 2), {}, "RecordMsg.is_record() takes 1 positional arguments but 2 were given"),
    ((), {"record": 1}, "RecordMsg.is_record() got an unexpected keyword argument 'record'"),
])
def test_is_record_binding(args, kwargs, message):
    with pytest.raises(TypeError) as info:
        RecordMsg.is_record(*args, **kwargs)
    assert str(info.value) == message


def test_is_record_docstring():
    assert RecordMsg.is_record.__text_signature__ == "(obj)"
    assert RecordMsg.is_record.__doc__ is None


# ---- integer widths on both sides ----

OUT_OF_RANGE = "out of range integral type conversion attempted"
TOO_BIG = "int too big to convert"  # the interpreter's
NEGATIVE_UNSIGNED = "can't convert negative int to unsigned"  # the interpreter's

# A record field of each width: its lowest and highest value, and the message one past each.
WIDTHS = [
    pytest.param(Mbp1Msg, "depth", 0, 2**8 - 1, OUT_OF_RANGE, OUT_OF_RANGE, id="u8-depth"),
    pytest.param(TradeMsg, "flags", 0, 2**8 - 1, OUT_OF_RANGE, OUT_OF_RANGE, id="u8-flags"),
    pytest.param(Mbp1Msg, "action", -(2**7), 2**7 - 1, OUT_OF_RANGE, OUT_OF_RANGE, id="i8-action"),
    pytest.param(BboMsg, "side", -(2**7), 2**7 - 1, OUT_OF_RANGE, OUT_OF_RANGE, id="i8-side"),
    pytest.param(TradeMsg, "size", 0, 2**32 - 1, OUT_OF_RANGE, OUT_OF_RANGE, id="u32-size"),
    pytest.param(BboMsg, "sequence", 0, 2**32 - 1, OUT_OF_RANGE, OUT_OF_RANGE, id="u32-sequence"),
    pytest.param(Mbp1Msg, "ts_in_delta", -(2**31), 2**31 - 1, OUT_OF_RANGE, OUT_OF_RANGE,
                 id="i32-ts_in_delta"),
    pytest.param(OhlcvMsg, "open", -(2**63), 2**63 - 1, TOO_BIG, TOO_BIG, id="i64-open"),
    pytest.param(Mbp1Msg, "ts_recv", 0, 2**64 - 1, NEGATIVE_UNSIGNED, TOO_BIG, id="u64-ts_recv"),
    pytest.param(OhlcvMsg, "volume", 0, 2**64 - 1, NEGATIVE_UNSIGNED, TOO_BIG, id="u64-volume"),
]


@pytest.mark.parametrize("cls, name, low, high, below, above", WIDTHS)
def test_integer_fields_take_their_width_and_refuse_one_past_each_end(cls, name, low, high, below,
                                                                      above):
    rec = make(cls)
    for value in (low, high):
        setattr(rec, name, value)
        assert getattr(rec, name) == rec.__dict__()[name] == value
    for value, message in [(low - 1, below), (high + 1, above)]:
        with pytest.raises(OverflowError) as info:
            setattr(rec, name, value)
        assert str(info.value) == message
        assert getattr(rec, name) == high
        if name not in ("action", "side"):  # the constructor takes these as members
            with pytest.raises(OverflowError) as info:
                make(cls, **{name: value})
            assert str(info.value) == message


@pytest.mark.parametrize("name, high", [("rollover_flag", 2**8 - 1), ("instrument_id", 2**32 - 1)])
def test_header_fields_given_to_the_constructor_take_their_width(name, high):
    for value in (0, high):
        assert getattr(make(Mbp1Msg, **{name: value}), name) == value
    for value in (-1, high + 1):
        with pytest.raises(OverflowError) as info:
            make(Mbp1Msg, **{name: value})
        assert str(info.value) == OUT_OF_RANGE
