"""The metadata block and the symbol map: their bytes, their readers' errors, and the Metadata
and SymbolMap classes."""

import functools
import operator
import sys
import types

import pytest

import children
from isolated import run_in_child
from probes import PLACES, TEXTS_OF_EVERY_WIDTH, UTF8_WIDTHS
from stream_bytes import block, prefixed
from tiq import BufferStore, Dataset, Metadata, PyMetadataEncoder, Schema, SymbolMap

WORKED_EXAMPLE = bytes.fromhex(
    "2200" "01" "01" "0100000000000000" "0200000000000000" "01000000" "07000000" "04000000" "4141504c")


def metadata(entries=None, schema=Schema.MBP1, dataset=Dataset.FUTURES, start=1, end=2):
    return Metadata(schema, dataset, start, end, SymbolMap({} if entries is None else entries))


# ---- bytes ----

def test_worked_example_is_36_bytes():
    m = metadata({7: "AAPL"})
    assert m.encode() == WORKED_EXAMPLE
    assert bytes(m) == WORKED_EXAMPLE


@pytest.mark.parametrize("entries, expected_block", [
    ({}, block(entries=[])),
    ({7: "AAPL", 3: "MSFT", 9: ""}, block(entries=[(7, "AAPL"), (3, "MSFT"), (9, "")])),
    ({1: "é€"}, block(entries=[(1, b"\xc3\xa9\xe2\x82\xac")])),  # the byte length, not characters
], ids=["empty", "insertion-order", "utf8"])
def test_block_layout(entries, expected_block):
    encoded = metadata(entries).encode()
    assert encoded == prefixed(expected_block)
    if not entries:
        assert encoded[:2] == b"\x16\x00" and len(encoded) == 24 and encoded[-4:] == bytes(4)


def test_full_range_of_start_and_end_is_written():
    m = metadata({}, schema=Schema.BBO1_M, dataset=Dataset.OPTION, start=2**64 - 1, end=0)
    assert m.encode() == prefixed(block(schema=9, dataset=3, start=2**64 - 1, end=0))


@pytest.mark.parametrize("size, written", [(65535, True), (65536, False)])
def test_block_limit_is_65535_bytes(size, written):
    m = metadata({1: "x" * (size - 30)})  # 18 fixed + 4 count + 8 entry head + ticker
    if written:
        encoded = m.encode()
        assert encoded[:2] == b"\xff\xff" and len(encoded) == 65537
        return
    message = "metadata block of 65536 bytes exceeds the limit of 65535 bytes"
    for call in (m.encode, m.__bytes__, lambda: bytes(m)):
        with pytest.raises(OSError) as info:
            call()
        assert type(info.value) is OSError and info.value.args == (message,)


# ---- reading ----

# Ticker bytes that are not well-formed UTF-8: stray, cut or broken sequences, overlong forms,
# surrogates and values above U+10FFFF.
NOT_UTF8 = [
    ("lone-continuation", b"\x80"),
    ("continuation-after-ascii", b"A\xbf"),
    ("cut-two-byte", b"AB\xc3"),
    ("cut-three-byte", b"AB\xe2\x82"),
    ("cut-four-byte", b"AB\xf0\x9d\x84"),
    ("bad-second-of-two", b"\xc3\x28"),
    # the bytes just outside the continuation range, 80 to BF
    ("second-of-two-7f", b"\xc3\x7f"),
    ("second-of-two-c0", b"\xc3\xc0"),
    ("third-of-three-c0", b"\xe2\x82\xc0"),
    ("fourth-of-four-7f", b"\xf0\x9d\x84\x7f"),
    ("lead-for-continuation", b"\xc3\xc3\xa9"),
    ("bad-second-of-three", b"\xe2\x28\xac"),
    ("bad-third-of-three", b"\xe2\x82\x28"),
    ("bad-second-of-four", b"\xf0\x28\x84\x9e"),
    # leads whose second byte has no narrower range to meet
    ("bad-second-of-four-f1", b"\xf1\x28\x84\x9e"),
    ("bad-second-of-four-f4", b"\xf4\x28\x80\x80"),
    ("bad-third-of-four", b"\xf0\x9d\x28\x9e"),
    ("bad-fourth-of-four", b"\xf0\x9d\x84\x28"),
    ("overlong-c0-af", b"\xc0\xaf"),
    ("overlong-c1-bf", b"\xc1\xbf"),
    ("overlong-e0-80-80", b"\xe0\x80\x80"),
    ("overlong-e0-9f-bf", b"\xe0\x9f\xbf"),
    ("overlong-f0-8f-bf-bf", b"\xf0\x8f\xbf\xbf"),
    ("surrogate-ed-a0-80", b"\xed\xa0\x80"),
    ("surrogate-ed-bf-bf", b"\xed\xbf\xbf"),
    ("above-10ffff-f4-90", b"\xf4\x90\x80\x80"),
    ("above-10ffff-f5", b"\xf5\x80\x80\x80"),
    ("above-10ffff-f7", b"\xf7\xbf\xbf\xbf"),
]


@pytest.mark.parametrize("data, message", [
    pytest.param(b"", "failed to fill whole buffer", id="empty"),
    pytest.param(b"\x01", "failed to fill whole buffer", id="half-a-length"),
    pytest.param(b"\x05\x00abc", "failed to fill whole buffer", id="block-shorter-than-length"),
    pytest.param(prefixed(block())[:-1], "failed to fill whole buffer", id="last-byte-missing"),
    pytest.param(b"\x00\x00", "Insufficient data to deserialize metadata", id="empty-block"),
    pytest.param(prefixed(block()[:17]), "Insufficient data to deserialize metadata",
                 id="fixed-fields-cut-short"),
    pytest.param(prefixed(block(schema=0)), "Invalid schema value", id="schema-0"),
    pytest.param(prefixed(block(schema=10)), "Invalid schema value", id="schema-10"),
    pytest.param(prefixed(block(dataset=0)), "Invalid schema value", id="dataset-0"),
    # codes come before the length
    pytest.param(prefixed(block(dataset=4)[:18]), "Invalid schema value",
                 id="dataset-4-before-entry-count"),
    pytest.param(prefixed(block()[:18]), "Failed to deserialize symbol mappings",
                 id="no-entry-count"),
    pytest.param(prefixed(block()[:21]), "Failed to deserialize symbol mappings",
                 id="entry-count-cut-short"),
    pytest.param(prefixed(block(entries=[(7, "AAPL")], count=2)),
                 "Failed to deserialize symbol mappings", id="count-above-entries"),
    pytest.param(prefixed(block(count=2**32 - 1)), "Failed to deserialize symbol mappings",
                 id="count-max"),
    pytest.param(prefixed(block(entries=[(7, "AAPL")])[:-1]),
                 "Failed to deserialize symbol mappings", id="ticker-cut-short"),
    pytest.param(prefixed(block(entries=[(7, "AAPL")])[:29]),
                 "Failed to deserialize symbol mappings", id="ticker-length-cut-short"),
    pytest.param(prefixed(block(entries=[(7, b"\xff\xfe")])),
                 "Failed to deserialize symbol mappings", id="ticker-not-utf8"),
] + [
    pytest.param(prefixed(block(entries=[(7, ticker)])), "Failed to deserialize symbol mappings",
                 id=f"not-utf8-{name}") for name, ticker in NOT_UTF8
])
def test_reader_errors(data, message):
    with pytest.raises(OSError) as info:
        Metadata.decode(data)
    assert type(info.value) is OSError
    assert info.value.args == (message,)


@pytest.mark.parametrize("stored_block, entries", [
    (block(entries=[(7, "")]), {7: ""}),
    (block(entries=[(7, "A"), (8, "B"), (7, "C")]), {7: "C", 8: "B"}),  # the last ticker wins
    (block(entries=[(7, "AAPL")]) + b"tail", {7: "AAPL"}),  # bytes after the entries are ignored
], ids=["empty-ticker", "repeated-id", "trailing-bytes"])
def test_reader_accepts(stored_block, entries):
    m = Metadata.decode(prefixed(stored_block))
    assert m.mappings.map == entries
    assert list(m.mappings.map) == list(entries)
    assert m.encode() == prefixed(block(entries=list(entries.items())))


@pytest.mark.parametrize("ticker, shown", [
    (b"A\x7f", r'"A\u{7f}"'),  # the largest one-byte form
    (b"\xc2\x80", r'"\u{80}"'),  # the smallest two-byte form
    (b"\xc3\xa9", '"é"'),
    (b"\xdf\xbf", '"\u07ff"'),  # the largest two-byte form
    (b"\xe0\xa0\x80", '"\u0800"'),  # the smallest three-byte form
    (b"\xe2\x82\xac", '"€"'),
    (b"\xed\x9f\xbf", r'"\u{d7ff}"'),  # just below the surrogates
    (b"\xee\x80\x80", r'"\u{e000}"'),  # just above them
    (b"\xef\xbf\xbf", r'"\u{ffff}"'),  # the largest three-byte form
    (b"\xf0\x90\x80\x80", '"\U00010000"'),  # the smallest four-byte form
    (b"\xf0\x9d\x84\x9e", '"𝄞"'),
    (b"\xf4\x8f\xbf\xbf", r'"\u{10ffff}"'),  # the largest code point
], ids=lambda v: v.hex() if isinstance(v, bytes) else "")
def test_utf8_tickers_read_back_and_show_in_the_text_form(ticker, shown):
    data = prefixed(block(entries=[(7, ticker)]))
    for m in (Metadata.decode(data), BufferStore(data).metadata):
        assert m.mappings.map == {7: ticker.decode()}
        assert str(m).endswith("map: {7: " + shown + "} } }")


def test_tickers_of_every_utf8_width_are_written_and_shown_whole():
    for ticker in TEXTS_OF_EVERY_WIDTH.values():
        m = metadata({7: ticker, 8: "X"})
        data = prefixed(block(entries=[(7, ticker), (8, "X")]))
        encoder = PyMetadataEncoder()
        encoder.encode_metadata(m)
        assert m.encode() == encoder.get_encoded_data() == data, ticker
        assert str(m).endswith(f'map: {{7: "{ticker}", 8: "X"}} }} }}'), ticker
        assert str(m.mappings) == f'{{7: "{ticker}", 8: "X"}}'


# Reading checks each ticker's UTF-8, in an interpreter of its own: a check that steps wrongly
# over a character could go round for ever.

def decoded_in_isolation(streams):
    """For each stream, what Metadata.decode and a BufferStore read as its symbol map, or the
    OSError they raise, in ascii form."""
    return [" ".join(pair) for pair in run_in_child(children.symbol_maps_read, streams)]

def test_tickers_of_every_utf8_width_read_back():
    tickers = list(TEXTS_OF_EVERY_WIDTH.values())
    streams = [prefixed(block(entries=[(7, t), (8, "X")])) for t in tickers]
    assert decoded_in_isolation(streams) == [ascii({7: t, 8: "X"}) + " " + ascii({7: t, 8: "X"})
                                             for t in tickers]


def test_ticker_with_bytes_that_are_not_utf8_anywhere_is_refused():
    # Each malformed sequence alone, first, in the middle and last of a ticker, and right after
    # and right before a character of each width.
    places = [*PLACES.values(), *(c + "{}" for c in UTF8_WIDTHS.values()),
              *("{}" + c for c in UTF8_WIDTHS.values())]
    tickers = [form.encode().replace(b"{}", bad) for _, bad in NOT_UTF8 for form in places]
    streams = [prefixed(block(entries=[(8, "X"), (7, t)])) for t in tickers]
    refused = ascii(("Failed to deserialize symbol mappings",))
    assert decoded_in_isolation(streams) == [refused + " " + refused] * len(tickers)


def test_decode_reads_the_metadata_half_and_ignores_what_follows():
    m = Metadata.decode(WORKED_EXAMPLE + bytes([24, 1]) + bytes(94))
    assert m.encode() == WORKED_EXAMPLE


@pytest.mark.parametrize("schema", [getattr(Schema, n) for n in (
    "MBP1", "OHLCV1_S", "OHLCV1_M", "OHLCV1_H", "OHLCV1_D", "TRADES", "TBBO", "BBO1_S", "BBO1_M")])
@pytest.mark.parametrize("dataset", [Dataset.FUTURES, Dataset.EQUITIES, Dataset.OPTION])
def test_round_trip_of_every_schema_and_dataset(schema, dataset):
    m = metadata({7: "AAPL", 2**32 - 1: "ÅÄÖ\n"}, schema=schema, dataset=dataset, start=5, end=3)
    back = Metadata.decode(m.encode())
    assert back.schema == schema and back.dataset == dataset
    assert (back.start, back.end) == (5, 3)
    assert back.mappings == m.mappings
    assert back.encode() == m.encode()


class Bytes(bytes):
    pass


def test_decode_argument():
    assert Metadata.decode(data=Bytes(WORKED_EXAMPLE)).encode() == WORKED_EXAMPLE
    for value, name in [(bytearray(WORKED_EXAMPLE), "bytearray"),
                        (memoryview(WORKED_EXAMPLE), "memoryview"), ("x", "str")]:
        with pytest.raises(TypeError) as info:
            Metadata.decode(value)
        assert str(info.value) == f"argument 'data': '{name}' object cannot be converted to 'PyBytes'"
    with pytest.raises(TypeError) as info:
        Metadata.decode()
    assert str(info.value) == "Metadata.decode() missing 1 required positional argument: 'data'"


def test_method_signatures():
    assert Metadata.encode.__text_signature__ == "($self)"
    assert Metadata.__bytes__.__text_signature__ == "($self)"
    assert Metadata.decode.__text_signature__ == "($cls, data)"
    assert SymbolMap.get_ticker.__text_signature__ == "($self, id)"
    assert Metadata.encode.__doc__ is None and SymbolMap.get_ticker.__doc__ is None


# ---- Metadata ----

def test_text_form():
    assert str(metadata()) == (
        "Metadata { schema: Mbp1, dataset: Futures, start: 1, end: 2, mappings: SymbolMap { map: {} } }")
    assert str(metadata({7: "AAPL", 8: "MSFT"}, schema=Schema.OHLCV1_S, dataset=Dataset.EQUITIES)) == (
        'Metadata { schema: Ohlcv1S, dataset: Equities, start: 1, end: 2, '
        'mappings: SymbolMap { map: {7: "AAPL", 8: "MSFT"} } }')


@pytest.mark.parametrize("ticker, shown", [
    pytest.param('a"b\\c', r'"a\"b\\c"', id="quote-and-backslash"),
    pytest.param("\t\r\n\0", r'"\t\r\n\0"', id="tab-cr-lf-nul"),
    pytest.param("\u200b\x7f e\u0301", r'"\u{200b}\u{7f} e\u{301}"', id="zero-width-del-combining"),
    pytest.param("é'ß", "\"é'ß\"", id="non-ascii-letters-kept"),
    # the no-break space is escaped and the sign after it is not; the soft hyphen stands alone
    pytest.param("\x9f\xa0\xa1", r'"\u{9f}\u{a0}¡"', id="around-no-break-space"),
    pytest.param("\xac\xad\xae", r'"¬\u{ad}®"', id="around-soft-hyphen"),
])
def test_text_form_escapes_tickers(ticker, shown):
    assert str(metadata({1: ticker})).endswith("map: {1: " + shown + "} } }")
    assert str(SymbolMap({1: ticker})) == '{1: "' + ticker + '"}'  # its own form escapes nothing


def test_getters_return_new_objects_equal_to_the_members():
    m = metadata({7: "AAPL"}, schema=Schema.TRADES, dataset=Dataset.OPTION)
    assert m.schema is not m.schema and m.schema == Schema.TRADES
    assert m.dataset is not m.dataset and m.dataset == Dataset.OPTION
    assert m.mappings is not m.mappings and m.mappings == SymbolMap({7: "AAPL"})


def test_values_go_in_and_out_as_copies():
    given = SymbolMap({7: "AAPL"})
    m = Metadata(Schema.MBP1, Dataset.FUTURES, 1, 2, given)
    given.map = {8: "MSFT"}
    got = m.mappings
    got.map = {9: "IBM"}
    assert m.mappings.map == {7: "AAPL"}
    m.mappings = given
    given.map = {}
    assert m.mappings.map == {8: "MSFT"}


def test_setters_replace_fields():
    m = metadata()
    m.schema, m.dataset, m.start, m.end = Schema.TBBO, Dataset.EQUITIES, 2**64 - 1, 0
    m.mappings = SymbolMap({3: "X"})
    assert m.encode() == prefixed(block(schema=7, dataset=2, start=2**64 - 1, end=0,
                                        entries=[(3, "X")]))


@pytest.mark.parametrize("name, value, error, message", [
    ("schema", 1, TypeError, "argument 'schema': 'int' object cannot be converted to 'Schema'"),
    ("schema", Dataset.FUTURES, TypeError,
     "argument 'schema': 'Dataset' object cannot be converted to 'Schema'"),
    ("dataset", Schema.MBP1, TypeError,
     "argument 'dataset': 'Schema' object cannot be converted to 'Dataset'"),
    ("start", -1, OverflowError, None),
    ("end", 2**64, OverflowError, None),
    ("start", 1.0, TypeError, "argument 'start': 'float' object cannot be interpreted as an integer"),
    ("mappings", {7: "AAPL"}, TypeError,
     "argument 'mappings': 'dict' object cannot be converted to 'SymbolMap'"),
])
def test_field_conversion_errors(name, value, error, message):
    args = dict(schema=Schema.MBP1, dataset=Dataset.FUTURES, start=1, end=2, mappings=SymbolMap({}))
    m = Metadata(**args)
    before = m.encode()
    for attempt in (lambda: Metadata(**{**args, name: value}), lambda: setattr(m, name, value)):
        with pytest.raises(error) as info:
            attempt()
        assert type(info.value) is error
        if message:
            assert str(info.value) == message
    assert m.encode() == before


@pytest.mark.parametrize("name", ["schema", "dataset", "start", "end", "mappings"])
def test_attributes_cannot_be_deleted(name):
    with pytest.raises(AttributeError, match="^can't delete attribute$"):
        delattr(metadata(), name)


def test_start_after_end_is_kept():
    m = metadata(start=9, end=1)
    assert (m.start, m.end) == (9, 1)


# ---- SymbolMap ----

class Id:
    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


class Dict(dict):
    pass


def test_map_keeps_every_entry_in_insertion_order():
    m = SymbolMap(Dict({9: "C", True: "one", Id(2**32 - 1): "max", 0: ""}))
    assert list(m.map.items()) == [(9, "C"), (1, "one"), (2**32 - 1, "max"), (0, "")]
    got = m.map
    got[5] = "new"
    assert 5 not in m.map and m.map is not got
    assert str(m) == '{9: "C", 1: "one", 4294967295: "max", 0: ""}'
    assert str(SymbolMap({})) == "{}" and SymbolMap({}).map == {}


@pytest.mark.parametrize("value, error, message", [
    ({-1: "a"}, OverflowError, "out of range integral type conversion attempted"),
    ({2**32: "a"}, OverflowError, "out of range integral type conversion attempted"),
    ({"7": "a"}, TypeError, "argument 'map': 'str' object cannot be interpreted as an integer"),
    ({7: 1}, TypeError, "argument 'map': 'int' object cannot be converted to 'PyString'"),
    ({"k": 1}, TypeError, "argument 'map': 'str' object cannot be interpreted as an integer"),
    ({1: 2, "k": "v"}, TypeError, "argument 'map': 'int' object cannot be converted to 'PyString'"),
    ([(7, "a")], TypeError, "argument 'map': 'list' object cannot be converted to 'PyDict'"),
    (types.MappingProxyType({7: "a"}), TypeError, "argument 'map': 'mappingproxy' object cannot be converted to 'PyDict'"),
    ({7: "\ud800"}, UnicodeEncodeError, None),
])
def test_map_conversion_errors(value, error, message):
    m = SymbolMap({1: "kept"})
    for attempt in (lambda: SymbolMap(value), lambda: setattr(m, "map", value)):
        with pytest.raises(error) as info:
            attempt()
        assert type(info.value) is error
        if message:
            assert str(info.value) == message
    assert m.map == {1: "kept"}


def test_map_cannot_be_deleted():
    with pytest.raises(AttributeError, match="^can't delete attribute$"):
        del SymbolMap({}).map


def test_get_ticker():
    m = SymbolMap({7: "AAPL", 2**32 - 1: "MAX"})
    assert m.get_ticker(7) == "AAPL" and m.get_ticker(id=2**32 - 1) == "MAX"
    with pytest.raises(KeyError) as info:
        m.get_ticker(8)
    assert info.value.args == (8,)
    assert m.get_ticker(7) == "AAPL"  # still usable
    with pytest.raises(OverflowError, match="^out of range integral type conversion attempted$"):
        m.get_ticker(-1)
    with pytest.raises(TypeError) as info:
        m.get_ticker("7")
    assert str(info.value) == "argument 'id': 'str' object cannot be interpreted as an integer"


@pytest.mark.parametrize("left, right, equal", [
    ({7: "AAPL", 8: "MSFT"}, {8: "MSFT", 7: "AAPL"}, True),
    ({}, {}, True),
    ({7: "AAPL"}, {7: "AAPl"}, False),
    ({7: "AAPL"}, {8: "AAPL"}, False),
    ({7: "AAPL"}, {7: "AAPL", 8: "MSFT"}, False),
    ({7: "AAPL", 8: "MSFT"}, {7: "AAPL"}, False),
])
def test_equality_by_content(left, right, equal):
    a, b = SymbolMap(left), SymbolMap(right)
    assert (a == b, a != b, b == a) == (equal, not equal, equal)


def test_inequality_at_the_recursion_limit_raises_recursion_error():
    # `!=` asks `==`, which can hit the recursion limit by itself: the comparison is then made
    # at each depth up to the first where it fails, its failure reached from several call depths
    # (each wrapping operator.call adds one) so that some of them fail in the inner `==`.
    a, b = SymbolMap({7: "AAPL"}), SymbolMap({})

    def wrapped(depth):
        call = operator.ne
        for _ in range(depth):
            call = functools.partial(operator.call, call)
        return lambda: call(a, b)

    class Level:
        def __init__(self, n, compare):
            self.n, self.compare = n, compare

        def __ne__(self, other):
            if self.n == 0:
                return self.compare()
            return Level(self.n - 1, self.compare) != other

    def outcome(n, compare):
        try:
            return Level(n, compare) != None  # noqa: E711
        except Exception as failure:
            return failure

    limit = sys.getrecursionlimit()
    sys.setrecursionlimit(1_000_000)
    try:
        for compare in [lambda: a != b] + [wrapped(depth) for depth in range(6)]:
            lo, hi = 0, 100_000
            while lo < hi:
                mid = (lo + hi) // 2
                if outcome(mid, compare) is True:
                    lo = mid + 1
                else:
                    hi = mid
            failure = outcome(lo, compare)
            assert type(failure) is RecursionError, repr(failure)
    finally:
        sys.setrecursionlimit(limit)


def test_equality_with_other_objects_and_no_order_or_hash():
    m = SymbolMap({7: "AAPL"})
    assert (m == {7: "AAPL"}, m != {7: "AAPL"}, {7: "AAPL"} == m) == (False, True, False)
    assert m == m
    with pytest.raises(TypeError):
        hash(m)
    for op in ("__lt__", "__le__", "__gt__", "__ge__"):
        assert getattr(m, op)(SymbolMap({})) is NotImplemented
    with pytest.raises(TypeError):
        m < SymbolMap({})  # noqa: B015
