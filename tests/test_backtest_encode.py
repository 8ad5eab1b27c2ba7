"""The backtest stream written by PyBacktestEncoder, checked byte by byte and against a build
of the layout made here with struct."""

import struct

import pytest
from class_table import TRADES, TRADES_BYTES, image_size
from probes import TEXTS_OF_EVERY_WIDTH
from result_helpers import (
    STATIC_FIELDS,
    TIMESERIES_FIELDS,
    backtest,
    instruction,
    metadata,
    parameters,
    signal,
    timeseries,
    trade,
)

from tiq._lib import BacktestData, BacktestMetaData, Parameters, PyBacktestEncoder, StaticStats


# The bytes of one element, its texts and lists empty, as the stream's layout counts them.
TIMESERIES_BYTES, TRADE_BYTES, SIGNAL_BYTES, INSTRUCTION_BYTES = 40, TRADES_BYTES, 12, 30
INSTRUCTION_TEXTS = ["ticker", "order_type", "action", "limit_price", "aux_price"]


def encode(bt):
    return PyBacktestEncoder().encode_backtest(bt)


def empty_backtest(**metadata_changes):
    md = dict(backtest_id=0, backtest_name="", parameters=Parameters("", 0, "", "", 0, 0, []),
              static_stats=StaticStats(*[0] * 24))
    return BacktestData(BacktestMetaData(**{**md, **metadata_changes}), [], [], [], [])


# ---- the layout, built independently from the dictionary form ----

def text(s):
    data = s.encode()
    return struct.pack("<H", len(data)) + data


def counted(items, form):
    return struct.pack("<I", len(items)) + b"".join(form(item) for item in items)


def trade_form(t):
    return b"".join(text(t[f.name]) if f.code == "text" else struct.pack("<" + f.code, t[f.name])
                    for f in TRADES)


def test_a_trades_fields_fill_its_fixed_bytes():
    assert image_size(TRADES) == TRADE_BYTES


def instruction_form(i):
    return (text(i["ticker"]) + text(i["order_type"]) + text(i["action"])
            + struct.pack("<iiqi", i["trade_id"], i["leg_id"], i["weight"], i["quantity"])
            + text(i["limit_price"]) + text(i["aux_price"]))


def stream_of(form):
    md, p = form["metadata"], form["metadata"]["parameters"]
    stats = form["metadata"]["static_stats"]
    out = struct.pack("<H", md["backtest_id"]) + text(md["backtest_name"])
    out += (text(p["strategy_name"]) + struct.pack("<q", p["capital"]) + text(p["schema"])
            + text(p["data_type"]) + struct.pack("<qq", p["start"], p["end"])
            + counted(p["tickers"], text))
    out += struct.pack("<3i4x21q", *(stats[name] for name in STATIC_FIELDS))  # field order
    for series in ("period_timeseries_stats", "daily_timeseries_stats"):
        out += counted(form[series],
                       lambda e: struct.pack("<5q", *(e[name] for name in TIMESERIES_FIELDS)))
    out += counted(form["trades"], trade_form)
    out += counted(form["signals"], lambda s: struct.pack("<q", s["timestamp"])
                   + counted(s["trade_instructions"], instruction_form))
    return out


def full_backtest():
    return BacktestData(
        metadata(backtest_id=65535, backtest_name="Ünïcode 𝄞",
                 parameters=parameters(capital=-(2**63), start=2**63 - 1, end=-1,
                                       tickers=["AAPL", "", "HEJ4"]),
                 static_stats=StaticStats(-7, 8, -(2**31),
                                          *[(-1) ** i * (i + 1) << (2 * i + 10) for i in range(21)])),
        [timeseries(100), negative_timeseries()],
        [timeseries(200)],
        [trade(), trade(trade_id=-(2**31), ticker="", action="SELL", fees=-3)],
        [signal(instruction(), instruction(limit_price="", aux_price="99.25", quantity=-(2**31)),
                timestamp=-9),
         signal()],
    )


def negative_timeseries():
    t = timeseries()
    for i, name in enumerate(TIMESERIES_FIELDS):
        setattr(t, name, -(i + 1) * 2**40)
    return t


def test_full_backtest_matches_the_layout():
    bt = full_backtest()
    data = encode(bt)
    assert type(data) is bytes
    assert data == stream_of(bt.to_dict())


@pytest.mark.parametrize("text", TEXTS_OF_EVERY_WIDTH.values(), ids=TEXTS_OF_EVERY_WIDTH)
def test_texts_of_every_utf8_width_are_written_whole(text):
    # In every kind of place a text has: the metadata, its parameters and their list, a trade
    # and an instruction.
    bt = BacktestData(
        metadata(backtest_name=text, parameters=parameters(strategy_name=text, schema=text,
                                                           tickers=[text, "X", text])),
        [], [], [trade(ticker=text, action=text)],
        [signal(instruction(ticker=text, order_type=text, limit_price=text, aux_price=text))])
    data = encode(bt)
    assert data == stream_of(bt.to_dict())
    assert data[2:4 + len(text.encode())] == struct.pack("<H", len(text.encode())) + text.encode()


def test_empty_backtest_is_238_zero_bytes():
    assert encode(empty_backtest()) == bytes(238)


@pytest.mark.parametrize("changes, offset, expected", [
    (dict(backtest_id=258), 0, "0201"),
    (dict(backtest_name="ab"), 2, "02006162"),
    (dict(backtest_name="é"), 2, "0200c3a9"),
    (dict(parameters=Parameters("", -1, "", "", 0, 0, [])), 6, "ff" * 8),
    (dict(parameters=Parameters("", 0, "", "", 0, 0, ["A", "BC"])), 34, "02000000" "010041" "02004243"),
    (dict(static_stats=StaticStats(-1, *[0] * 23)), 38, "ffffffff" + "00" * 12),
    (dict(static_stats=StaticStats(-1, -1, -1, *[-1] * 21)), 38 + 12, "00000000" + "ff" * 8),
    (dict(static_stats=StaticStats(*[0] * 20, 1, 2, 0, 0)), 38 + 152, "01" + "00" * 7 + "02"),
])
def test_worked_examples(changes, offset, expected):
    data = encode(empty_backtest(**changes))
    want = bytes.fromhex(expected)
    assert data[offset:offset + len(want)] == want


@pytest.mark.parametrize("field, items, added", [
    ("period_timeseries_stats", [timeseries()], TIMESERIES_BYTES),
    ("daily_timeseries_stats", [timeseries(), timeseries()], 2 * TIMESERIES_BYTES),
    ("trades", [trade(ticker="", action="")], TRADE_BYTES),
    ("signals", [signal()], SIGNAL_BYTES),
    ("signals", [signal(instruction(ticker="", order_type="", action="", limit_price="",
                                    aux_price=""))], SIGNAL_BYTES + INSTRUCTION_BYTES),
])
def test_section_sizes(field, items, added):
    bt = empty_backtest()
    setattr(bt, field, items)
    data = encode(bt)
    assert len(data) == 238 + added
    # the count of this section, at its place in the smallest stream
    offset = {"period_timeseries_stats": 222, "daily_timeseries_stats": 226, "trades": 230,
              "signals": 234}[field]
    assert data[offset:offset + 4] == struct.pack("<I", len(items))


# (list field, its elements, the bytes they add: each element's fixed count plus its texts)
ELEMENTS_WITH_TEXT = [
    ("trades", [trade(ticker="é", action="SELL"), trade(ticker="", action="B")],
     (TRADE_BYTES + 2 + 4) + (TRADE_BYTES + 1)),
    ("signals", [signal(instruction(ticker="a", order_type="bb", action="ccc", limit_price="dddd",
                                    aux_price="eeeee")), signal(instruction(), timestamp=1)],
     (SIGNAL_BYTES + INSTRUCTION_BYTES + 15) + (SIGNAL_BYTES + INSTRUCTION_BYTES + 15)),
    ("signals", [signal(instruction(), instruction(ticker="𝄞")), signal(), signal()],
     (SIGNAL_BYTES + 2 * (INSTRUCTION_BYTES + 15)) + 2 * SIGNAL_BYTES),
]


@pytest.mark.parametrize("field, items, added", ELEMENTS_WITH_TEXT)
def test_each_element_adds_its_fixed_count_and_its_texts(field, items, added):
    bt = empty_backtest()
    setattr(bt, field, items)
    data = encode(bt)
    assert len(data) == 238 + added
    assert data == stream_of(bt.to_dict())


def length_by_layout(form):
    """The stream's length as its layout counts it, from the dictionary form."""
    def n(text):
        return len(text.encode())

    md, p = form["metadata"], form["metadata"]["parameters"]
    size = 238 + n(md["backtest_name"]) + sum(n(p[k]) for k in ("strategy_name", "schema",
                                                                "data_type"))
    size += sum(2 + n(t) for t in p["tickers"])
    size += TIMESERIES_BYTES * (len(form["period_timeseries_stats"])
                                + len(form["daily_timeseries_stats"]))
    size += sum(TRADE_BYTES + n(t["ticker"]) + n(t["action"]) for t in form["trades"])
    for s in form["signals"]:
        size += SIGNAL_BYTES + sum(INSTRUCTION_BYTES + sum(n(i[k]) for k in INSTRUCTION_TEXTS)
                                   for i in s["trade_instructions"])
    return size


@pytest.mark.parametrize("make", [full_backtest, backtest, lambda: empty_backtest(
    parameters=Parameters("s", 0, "", "é", 0, 0, ["", "𝄞"]))])
def test_stream_length_follows_the_layout(make):
    bt = make()
    assert len(encode(bt)) == length_by_layout(bt.to_dict())


def test_timeseries_entry_in_field_order():
    bt = empty_backtest()
    bt.period_timeseries_stats = [timeseries(1)]  # cumulative_return 4, period_return 5
    data = encode(bt)
    assert struct.unpack_from("<I5q", data, 222) == (1, 1, 2, 3, 4, 5)


def test_encoder_reuse_gives_only_the_latest_stream():
    encoder = PyBacktestEncoder()
    big, small = full_backtest(), empty_backtest()
    first = encoder.encode_backtest(big)
    assert encoder.encode_backtest(big) == first == encode(big)
    assert encoder.encode_backtest(small) == bytes(238)
    assert encoder.encode_backtest(big) == first


def test_stream_is_independent_of_later_changes():
    bt = full_backtest()
    before = bt.to_dict()
    data = encode(bt)
    assert bt.to_dict() == before  # the call changes nothing
    bt.trades = []
    assert data == stream_of(before)


@pytest.mark.parametrize("call, error, message", [
    (lambda e: e.encode_backtest(metadata()), TypeError,
     "argument 'backtest': 'BacktestMetaData' object cannot be converted to 'BacktestData'"),
    (lambda e: e.encode_backtest(None), TypeError,
     "argument 'backtest': 'NoneType' object cannot be converted to 'BacktestData'"),
    (lambda e: e.encode_backtest(), TypeError,
     "PyBacktestEncoder.encode_backtest() missing 1 required positional argument: 'backtest'"),
    (lambda e: e.encode_backtest(backtest(), 1), TypeError,
     "PyBacktestEncoder.encode_backtest() takes 1 positional arguments but 2 were given"),
    (lambda e: e.encode_backtest(data=1), TypeError,
     "PyBacktestEncoder.encode_backtest() got an unexpected keyword argument 'data'"),
    (lambda e: PyBacktestEncoder(1), TypeError,
     "PyBacktestEncoder.__new__() takes 0 positional arguments but 1 was given"),
])
def test_refusals_leave_the_encoder_usable(call, error, message):
    encoder = PyBacktestEncoder()
    with pytest.raises(error) as caught:
        call(encoder)
    assert str(caught.value) == message
    assert encoder.encode_backtest(backtest=empty_backtest()) == bytes(238)


def long_text(n):
    return "é" * (n // 2) + "x" * (n % 2)  # n UTF-8 bytes, about half as many characters


def oversized(field):
    """A backtest with a text of 70001 UTF-8 bytes at `field`."""
    bt = full_backtest()
    too_long = long_text(70001)
    if field == "backtest_name":
        bt.metadata = metadata(backtest_name=too_long)
    elif field in ("strategy_name", "schema", "data_type"):
        bt.metadata = metadata(parameters=parameters(**{field: too_long}))
    elif field == "tickers[0]":
        bt.metadata = metadata(parameters=parameters(tickers=[too_long]))
    elif field == "tickers[1]":
        bt.metadata = metadata(parameters=parameters(tickers=["ok", too_long]))
    elif field.startswith("trades[1]."):
        bt.trades = [trade(), trade(**{field.rsplit(".", 1)[1]: too_long})]
    elif field.startswith("signals[1].trade_instructions[0]."):
        bt.signals = [signal(), signal(instruction(**{field.rsplit(".", 1)[1]: too_long}))]
    elif field == "signals[1].trade_instructions[2].ticker":
        bt.signals = [signal(), signal(instruction(), instruction(), instruction(ticker=too_long))]
    return bt


@pytest.mark.parametrize("field", ["backtest_name", "strategy_name", "schema", "data_type",
                                   "tickers[0]", "tickers[1]", "trades[1].ticker",
                                   "trades[1].action",
                                   *[f"signals[1].trade_instructions[0].{name}"
                                     for name in INSTRUCTION_TEXTS],
                                   "signals[1].trade_instructions[2].ticker"])
def test_text_too_long_for_its_prefix_is_refused(field):
    encoder = PyBacktestEncoder()
    with pytest.raises(ValueError) as caught:
        encoder.encode_backtest(oversized(field))
    assert str(caught.value) == (
        f"{field} is 70001 bytes long; the backtest stream holds at most 65535")
    bt = full_backtest()
    assert encoder.encode_backtest(bt) == stream_of(bt.to_dict())


def test_first_oversized_text_in_stream_order_is_named():
    bt = oversized("trades[1].action")
    bt.metadata = metadata(backtest_name="x" * 65536)
    with pytest.raises(ValueError) as caught:
        encode(bt)
    assert str(caught.value) == (
        "backtest_name is 65536 bytes long; the backtest stream holds at most 65535")


def two_oversized(where):
    """A backtest with two texts too long, of 65536 and of 70001 bytes, the first written first."""
    bt, first, second = full_backtest(), long_text(65536), long_text(70001)
    if where == "parameters":
        bt.metadata = metadata(parameters=parameters(data_type=first, tickers=[second]))
    elif where == "trade":
        bt.trades = [trade(), trade(ticker=first, action=second)]
    elif where == "instruction":
        bt.signals = [signal(instruction(ticker=first, aux_price=second))]
    elif where == "sections":
        bt.trades = [trade(action=first)]
        bt.signals = [signal(instruction(ticker=second))]
    return bt


@pytest.mark.parametrize("where, named", [
    ("parameters", "data_type"),
    ("trade", "trades[1].ticker"),
    ("instruction", "signals[0].trade_instructions[0].ticker"),
    ("sections", "trades[0].action"),
])
def test_of_two_oversized_texts_the_one_written_first_is_named(where, named):
    with pytest.raises(ValueError) as caught:
        encode(two_oversized(where))
    assert str(caught.value) == (
        f"{named} is 65536 bytes long; the backtest stream holds at most 65535")


def test_text_of_65535_bytes_fits():
    bt = empty_backtest(backtest_name=long_text(65535))
    data = encode(bt)
    assert len(data) == 238 + 65535 and data[2:4] == b"\xff\xff"
    assert data[4:4 + 65535].decode() == long_text(65535)


def test_class_shape():
    assert PyBacktestEncoder.__doc__ == "Python-facing wrapper for BacktestRecordEncoder"
    assert PyBacktestEncoder.__text_signature__ == "()"
    assert PyBacktestEncoder.encode_backtest.__doc__ == "Encodes multiple records"
    assert PyBacktestEncoder.encode_backtest.__text_signature__ == "($self, backtest)"
    encoder = PyBacktestEncoder()
    with pytest.raises(AttributeError):
        encoder.note = 1
    assert [n for n in dir(encoder) if not n.startswith("__")] == ["encode_backtest"]
