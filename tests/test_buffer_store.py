"""BufferStore: a record stream read from bytes or a file, handed out one record at a time, as a
list or as a pandas table, and written back to a file."""

import gc
import os
import struct
import sys
import warnings

import pandas as pd
import pytest

from class_table import TRADE_MSG, record_dict
import children
from isolated import run_in_child
from probes import DictMethod, Finalised
from stream_bytes import METADATA_HALF, block, level, mbp1, ohlcv, prefixed, raw, trade, bbo
from tiq._lib import (Action, BboMsg, BidAskPair, BufferStore, Dataset, Mbp1Msg, Metadata,
                      OhlcvMsg, PyMetadataEncoder, PyRecordEncoder, Schema, Side, SymbolMap,
                      TradeMsg)

MBP1_KEYS = ["length", "rtype", "instrument_id", "ts_event", "rollover_flag", "price", "size",
             "action", "side", "flags", "depth", "ts_recv", "ts_in_delta", "sequence",
             "discriminator", "bid_px", "ask_px", "bid_sz", "ask_sz", "bid_ct", "ask_ct"]
OHLCV_KEYS = ["length", "rtype", "instrument_id", "ts_event", "rollover_flag", "open", "high",
              "low", "close", "volume"]
NOT_A_RECORD = "Failed to convert record reference to RecordEnum"


def shown(records):
    """What distinguishes records: their class and dictionary form."""
    return [(type(r), r.__dict__()) for r in records]


def store_of(*records):
    return BufferStore(METADATA_HALF + b"".join(records))


def assert_plain_os_error(info, text):
    assert type(info.value) is OSError
    assert info.value.args == (text,)


def is_text_column(df, name):
    return pd.api.types.is_string_dtype(df[name]) and all(isinstance(v, str) for v in df[name])


# ---- reading records ----

def test_encoded_stream_replays_its_records_then_none():
    records = [Mbp1Msg(7 + i, 10 * i, 0, 100 + i, 2, Action.ADD, Side.BID, 1, 2, 3, -4, 5, 6,
                       [BidAskPair(1, 2, 3, 4, 5, 6)]) for i in range(3)]
    meta = PyMetadataEncoder()
    meta.encode_metadata(Metadata(Schema.MBP1, Dataset.FUTURES, 1, 2, SymbolMap({7: "AAPL"})))
    body = PyRecordEncoder()
    body.encode_records(records)
    store = BufferStore(meta.get_encoded_data() + body.get_encoded_data())
    assert shown(store.replay() for _ in records) == shown(records)
    assert [store.replay(), store.replay()] == [None, None]
    assert store.decode_to_array() == []


@pytest.mark.parametrize("image, cls, fields", [
    (mbp1(), Mbp1Msg, dict(zip(MBP1_KEYS, [24, 1, 7, 1, 0, 100, 2, 65, 66, 0, 0, 1, 0, 0, 0,
                                            1, 2, 3, 4, 5, 6]))),
    (trade(instrument_id=9, ts_event=4, rollover_flag=1), TradeMsg,
     record_dict(TRADE_MSG, instrument_id=9, ts_event=4, rollover_flag=1)),
    (bbo(), BboMsg, dict(length=22, rtype=5, instrument_id=0, ts_event=0, rollover_flag=0,
                         price=5, size=6, side=78, flags=1, ts_recv=9, sequence=11, bid_px=1,
                         ask_px=2, bid_sz=3, ask_sz=4, bid_ct=5, ask_ct=6)),
    (ohlcv(), OhlcvMsg, dict(zip(OHLCV_KEYS, [16, 2, 0, 0, 0, 1, 4, -1, 2, 10]))),
], ids=["Mbp1Msg", "TradeMsg", "BboMsg", "OhlcvMsg"])
def test_each_record_type_reads_as_its_class(image, cls, fields):
    assert shown([store_of(image).replay()]) == [(cls, fields)]
    assert shown(store_of(image, image).decode_to_array()) == [(cls, fields)] * 2


def test_longer_record_keeps_its_length_and_frames_the_next():
    first, second = store_of(mbp1(length=25), trade()).decode_to_array()
    assert (type(first), first.hd.length, type(second)) == (Mbp1Msg, 25, TradeMsg)


@pytest.mark.parametrize("given_back", [False, True], ids=["read", "given-back"])
def test_reserved_bytes_read_as_zero(given_back):
    # A list read that fails on the Tbbo record gives the record before it back.
    store = store_of(mbp1(reserved=0xFF), raw(24, 4))
    if given_back:
        with pytest.raises(OSError):
            store.decode_to_array()
    record = store.replay()
    encoder = PyRecordEncoder()
    encoder.encode_records([record])
    assert encoder.get_encoded_data() == mbp1()


def test_records_handed_out_are_copies():
    store = store_of(mbp1())
    store.replay().price = 5
    assert store.replay() is None


def test_replay_list_and_table_share_one_position():
    store = store_of(*(mbp1(sequence=i) for i in range(5)))
    assert [store.replay().sequence, store.replay().sequence] == [0, 1]
    assert [r.sequence for r in store.decode_to_array()] == [2, 3, 4]
    assert (store.replay(), store.decode_to_array(), len(store.decode_to_df(False, False))) == (
        None, [], 0)


def cut_text(announced, present):
    return (f"the stream ends inside a record: {announced} bytes announced, {present} present; "
            "the incomplete record is dropped")


def test_data_ending_inside_a_record_ends_the_records():
    store = store_of(mbp1(sequence=1), mbp1()[:-1])
    with pytest.warns(RuntimeWarning, match="ends inside a record"):
        assert [r.sequence for r in store.decode_to_array()] == [1]
    assert store.replay() is None
    with pytest.warns(RuntimeWarning, match="ends inside a record"):
        assert store_of(mbp1(), bytes([24])).decode_to_array()[0].sequence == 0


# The sequences of the Mbp1Msg records before the cut, what cuts them short, and the warning's
# two sizes.
CUTS = [
    pytest.param([1], mbp1()[:-1], 96, 95, id="one-byte-short"),
    pytest.param([1, 2], bytes([24]), 96, 1, id="length-byte-alone"),
    pytest.param([], trade()[:30], TRADE_MSG.length * 4, 30, id="first-record"),
    pytest.param([1], bytes([255]) + bytes(9), 1020, 10, id="damaged-length"),
]


def cut_store(before, cut):
    return store_of(*(mbp1(sequence=i) for i in before), cut)


def replay_all(store, most=100):
    """The sequences of the records that replay() hands out before its None; more than `most`
    records fail the test, as a store handing out records forever would."""
    sequences = []
    for _ in range(most + 1):
        record = store.replay()
        if record is None:
            return sequences
        sequences.append(record.sequence)
    raise AssertionError(f"replay() handed out more than {most} records: {sequences[:20]}...")


def table_sequences(store):
    df = store.decode_to_df(False, False)
    return df["sequence"].tolist() if len(df) else []


# Each way to read every record, giving their sequences.
READS = {
    "replay": replay_all,
    "list": lambda s: [r.sequence for r in s.decode_to_array()],
    "table": table_sequences,
}


@pytest.mark.parametrize("read", READS)
@pytest.mark.parametrize("before, cut, announced, present", CUTS)
def test_cut_short_stream_is_announced_once(read, before, cut, announced, present):
    store = cut_store(before, cut)
    with pytest.warns(RuntimeWarning) as caught:
        assert READS[read](store) == before
    assert [str(w.message) for w in caught] == [cut_text(announced, present)]
    assert caught[0].filename == __file__  # stack level 1: the line that called the store
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert (store.replay(), store.decode_to_array()) == (None, [])


@pytest.mark.parametrize("read", READS)
@pytest.mark.parametrize("before, cut, announced, present", CUTS)
def test_cut_short_stream_raised_by_a_filter_loses_no_record(read, before, cut, announced,
                                                            present):
    store = cut_store(before, cut)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(RuntimeWarning) as info:
            READS[read](store)
        assert str(info.value) == cut_text(announced, present)
        # replay() handed out the records before the cut as it met them; the bulk reads gave
        # theirs back. Either way the cut is behind the position now.
        left = [] if read == "replay" else before
        assert [r.sequence for r in store.decode_to_array()] == left
        assert (store.replay(), store.decode_to_array()) == (None, [])


def test_table_meets_the_cut_after_its_pandas_lookup(monkeypatch):
    store = store_of(mbp1(sequence=1), mbp1()[:-1])
    monkeypatch.setitem(sys.modules, "pandas", None)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(ModuleNotFoundError):
            store.decode_to_df(False, False)
    monkeypatch.undo()
    with pytest.warns(RuntimeWarning, match="95 present"):
        assert store.decode_to_df(False, False)["sequence"].tolist() == [1]


@pytest.mark.parametrize("tail", [b"", mbp1(length=25), trade()], ids=["none", "long", "short"])
def test_stream_ending_on_a_record_boundary_gives_no_warning(tail):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        for read in READS.values():
            assert read(store_of(mbp1(sequence=3), tail))[0] == 3


@pytest.mark.parametrize("length", [2, 5])
def test_length_byte_below_six_at_the_end_is_still_shorter_than_header(length):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(OSError) as info:
            store_of(mbp1(), bytes([length])).decode_to_array()
    assert_plain_os_error(
        info, f"IO error: invalid record with length {length * 4} shorter than header")


@pytest.mark.parametrize("cycle", [False, True], ids=["alone", "cycle"])
@pytest.mark.parametrize("read", [lambda s: s.decode_to_array()[1], lambda s: s.replay()],
                         ids=["list", "replay"])
def test_attribute_of_a_decoded_record_is_released_with_it(read, cycle):
    ran = []
    record = read(store_of(mbp1(), trade()))
    record.partner = Finalised(ran)
    if cycle:
        record.partner.record = record
    del record
    gc.collect()
    assert ran == [True]


def test_metadata_half_alone_has_no_records():
    store = BufferStore(prefixed(block(schema=6, dataset=2, start=5, end=3)))
    m = store.metadata
    assert (m.schema, m.dataset, m.start, m.end, m.mappings) == (
        Schema.TRADES, Dataset.EQUITIES, 5, 3, SymbolMap({}))
    assert (store.replay(), store.decode_to_array()) == (None, [])
    df = store.decode_to_df(True, True)
    assert (type(df), df.shape) == (pd.DataFrame, (0, 0))


def test_metadata_reads_as_a_new_copy():
    store = store_of()
    first, second = store.metadata, store.metadata
    assert first is not second
    assert str(first) == str(second) == ('Metadata { schema: Mbp1, dataset: Futures, start: 1, '
                                          'end: 2, mappings: SymbolMap { map: {7: "AAPL"} } }')
    first.start = 99
    first.mappings = SymbolMap({})
    assert (store.metadata.start, store.metadata.mappings) == (1, SymbolMap({7: "AAPL"}))
    with pytest.raises(AttributeError):
        store.metadata = first


def test_bytes_subclass_is_accepted_and_copied():
    class Stream(bytes):
        pass

    assert type(BufferStore(Stream(METADATA_HALF + trade())).replay()) is TradeMsg


# ---- refused streams and records ----

def made_from_file(data, tmp_path):
    path = tmp_path / "stream.bin"
    path.write_bytes(data)
    return BufferStore.from_file(str(path))


@pytest.mark.parametrize("make", [lambda data, _: BufferStore(data), made_from_file],
                         ids=["bytes", "file"])
@pytest.mark.parametrize("data, text", [
    (b"", "failed to fill whole buffer"),
    (b"\x01", "failed to fill whole buffer"),
    (b"\x05\x00abc", "failed to fill whole buffer"),
    (b"\x00\x00", "Insufficient data to deserialize metadata"),
    (prefixed(block(schema=10)), "Invalid schema value"),
    (prefixed(block(dataset=0)), "Invalid schema value"),
    (prefixed(block()[:18]), "Failed to deserialize symbol mappings"),
    (prefixed(block(entries=[(7, b"\xff\xfe")])), "Failed to deserialize symbol mappings"),
], ids=["empty", "half-a-length", "block-cut-short", "empty-block", "schema-10", "dataset-0",
        "no-entry-count", "ticker-not-utf8"])
def test_malformed_metadata_half_makes_no_store(make, data, text, tmp_path):
    with pytest.raises(OSError) as info:
        make(data, tmp_path)
    assert_plain_os_error(info, text)


# (bad record, replay's text, the list's text)
BAD_RECORDS = [
    (raw(24, 4), NOT_A_RECORD, "Invalid Record Type : Tbbo"),
    (raw(16, 9), NOT_A_RECORD, "Conversion error: Unknown RType value: '9'"),
    (raw(16, 0), NOT_A_RECORD, "Conversion error: Unknown RType value: '0'"),
    (mbp1(length=14), NOT_A_RECORD, "Invalid Record Type : Mbp1"),
    (bbo(length=21), NOT_A_RECORD, "Invalid Record Type : Bbo"),
    (ohlcv(length=15), NOT_A_RECORD, "Invalid Record Type : Ohlcv"),
    # 24 bytes: a whole header, so not shorter than one, but shorter than its type
    (raw(6, 3), NOT_A_RECORD, "Invalid Record Type : Trade"),
]


BAD_IDS = ["tbbo", "rtype-9", "rtype-0", "short-mbp1", "short-bbo", "short-ohlcv",
           "header-only"]


@pytest.mark.parametrize("bad, replay_text, _", BAD_RECORDS, ids=BAD_IDS)
def test_replay_raises_once_for_a_bad_record_and_goes_on(bad, replay_text, _):
    store = store_of(mbp1(sequence=1), bad, trade())
    assert store.replay().sequence == 1
    with pytest.raises(OSError) as info:
        store.replay()
    assert_plain_os_error(info, replay_text)
    assert type(store.replay()) is TradeMsg
    assert store.replay() is None


@pytest.mark.parametrize("bad, _, list_text", BAD_RECORDS, ids=BAD_IDS)
@pytest.mark.parametrize("failing_read", ["decode_to_array", "decode_to_df"])
def test_failed_read_keeps_the_records_before_the_bad_one(bad, _, list_text, failing_read):
    store = store_of(mbp1(sequence=1), mbp1(sequence=2), bad, trade(), raw(24, 4), ohlcv())
    with pytest.raises(OSError) as info:
        getattr(store, failing_read)(*(() if failing_read == "decode_to_array" else (False, False)))
    assert_plain_os_error(info, list_text)
    # The good records come first, then the ones after the bad record, until the next bad one.
    assert store.replay().sequence == 1
    with pytest.raises(OSError) as info:
        store.decode_to_array()
    assert_plain_os_error(info, "Invalid Record Type : Tbbo")
    assert [type(r) for r in store.decode_to_array()] == [Mbp1Msg, TradeMsg, OhlcvMsg]
    assert store.decode_to_array() == []


@pytest.mark.parametrize("length", [0, 2, 5])
def test_record_shorter_than_its_header(length):
    text = f"invalid record with length {length * 4} shorter than header"
    store = store_of(trade(), bytes([length]), mbp1())
    assert type(store.replay()) is TradeMsg
    with pytest.raises(OSError) as info:
        store.replay()
    assert_plain_os_error(info, text)
    # Only the length byte was taken: the next record starts right after it.
    assert type(store.replay()) is Mbp1Msg

    store = store_of(trade(), bytes([length]))
    with pytest.raises(OSError) as info:
        store.decode_to_array()
    assert_plain_os_error(info, "IO error: " + text)
    assert [type(r) for r in store.decode_to_array()] == [TradeMsg]
    assert store.decode_to_array() == []


# ---- argument handling ----

@pytest.mark.parametrize("call, error, message", [
    (lambda s: BufferStore(bytearray(METADATA_HALF)), TypeError,
     "argument 'data': 'bytearray' object cannot be converted to 'PyBytes'"),
    (lambda s: BufferStore(), TypeError,
     "BufferStore.__new__() missing 1 required positional argument: 'data'"),
    (lambda s: BufferStore.from_file(__import__("pathlib").Path("x")), TypeError,
     "argument 'file_path': 'PosixPath' object cannot be converted to 'PyString'"),
    (lambda s: BufferStore.from_file(), TypeError,
     "BufferStore.from_file() missing 1 required positional argument: 'file_path'"),
    (lambda s: s.write_to_file(b"x"), TypeError,
     "argument 'file_path': 'bytes' object cannot be converted to 'PyString'"),
    (lambda s: s.decode_to_df(1, True), TypeError,
     "argument 'pretty_ts': 'int' object cannot be converted to 'PyBool'"),
    (lambda s: s.decode_to_df(True, 0), TypeError,
     "argument 'pretty_px': 'int' object cannot be converted to 'PyBool'"),
    (lambda s: s.decode_to_df(True), TypeError,
     "BufferStore.decode_to_df() missing 1 required positional argument: 'pretty_px'"),
    (lambda s: s.decode_to_df(True, False, True), TypeError,
     "BufferStore.decode_to_df() takes 2 positional arguments but 3 were given"),
    (lambda s: s.decode_to_df(True, pretty_ts=True), TypeError,
     "BufferStore.decode_to_df() got multiple values for argument 'pretty_ts'"),
    (lambda s: s.replay(1), TypeError, "BufferStore.replay() takes no arguments (1 given)"),
])
def test_refused_arguments_consume_no_record(call, error, message):
    store = store_of(mbp1())
    with pytest.raises(error) as info:
        call(store)
    assert str(info.value) == message
    assert len(store.decode_to_array()) == 1


def test_keywords_and_numpy_booleans_are_accepted():
    np = pytest.importorskip("numpy")
    df = store_of(mbp1()).decode_to_df(pretty_px=np.True_, pretty_ts=False)
    assert (df["price"][0], df["ts_event"][0]) == (1e-07, 1)


def test_method_signatures():
    assert isinstance(BufferStore.__dict__["from_file"], staticmethod)
    assert [getattr(BufferStore, m).__text_signature__ for m in (
        "from_file", "replay", "decode_to_array", "decode_to_df", "write_to_file")] == [
        "(file_path)", "($self)", "($self)", "($self, pretty_ts, pretty_px)",
        "($self, file_path)"]


# ---- files ----

def test_file_round_trip_writes_the_whole_stream(tmp_path):
    data = METADATA_HALF + mbp1() + trade() + ohlcv()
    store = BufferStore(data)
    assert len(store.decode_to_array()) == 3
    path = tmp_path / "out.bin"
    path.write_bytes(b"x" * 1000)  # a longer file is truncated
    assert store.write_to_file(str(path)) is None
    assert path.read_bytes() == data
    again = BufferStore.from_file(file_path=str(path))
    assert shown(again.decode_to_array()) == shown(BufferStore(data).decode_to_array())
    store.write_to_file(file_path=str(tmp_path / "new.bin"))
    assert (tmp_path / "new.bin").read_bytes() == data


def test_files_written_and_read_leave_standard_input_open(tmp_path):
    # Each descriptor is closed once: descriptor 0, the next one opened, is left alone.
    assert run_in_child(children.files_keep_standard_input, str(tmp_path / "out.bin"))


@pytest.mark.skipif(not hasattr(os, "mkfifo"), reason="needs named pipes")
def test_file_written_whole_through_interrupted_writes(tmp_path):
    # A timer's signals cut the writes into a pipe short: each goes on where the last one ended.
    fifo, out = tmp_path / "pipe", tmp_path / "out.bin"
    os.mkfifo(fifo)
    assert run_in_child(children.write_through_interrupted_writes, str(fifo), str(out))


@pytest.mark.parametrize("call, text", [
    (lambda s, d: BufferStore.from_file(str(d / "missing")), "No such file or directory (os error 2)"),
    (lambda s, d: BufferStore.from_file(str(d)), "Is a directory (os error 21)"),
    (lambda s, d: BufferStore.from_file("a\0b"), "file name contains a NUL character"),
    (lambda s, d: s.write_to_file(str(d / "no" / "dir")), "No such file or directory (os error 2)"),
    (lambda s, d: s.write_to_file(str(d)), "Is a directory (os error 21)"),
    (lambda s, d: s.write_to_file("a\0b"), "file name contains a NUL character"),
])
def test_file_failures_raise_plain_os_error(call, text, tmp_path):
    store = store_of(mbp1())
    with pytest.raises(OSError) as info:
        call(store, tmp_path)
    assert_plain_os_error(info, text)
    assert len(store.decode_to_array()) == 1



@pytest.mark.parametrize("size", [2**62, 2**63 - 1])
def test_file_larger_than_memory_raises_memory_error(size, tmp_path):
    # A sparse file claims any size without taking room; tmpfs takes the largest.
    folder = "/dev/shm" if os.path.isdir("/dev/shm") else str(tmp_path)
    path = os.path.join(folder, f"tiq-sparse-{os.getpid()}")
    try:
        with open(path, "wb") as f:
            f.truncate(size)
    except OSError:
        pytest.skip("no file system here takes a sparse file of that size")
    try:
        with pytest.raises(MemoryError):
            BufferStore.from_file(path)
    finally:
        os.unlink(path)


# ---- the pandas table ----

def test_table_of_mapped_records_in_stream_order():
    df = store_of(mbp1(sequence=1), mbp1(sequence=2, action=ord("C"), side=ord("A"))).decode_to_df(
        False, False)
    assert list(df.columns) == MBP1_KEYS + ["symbol"]
    assert all(df[c].dtype == "int64" for c in MBP1_KEYS if c not in ("action", "side"))
    assert all(is_text_column(df, c) for c in ("action", "side", "symbol"))
    row = dict(zip(MBP1_KEYS, [24, 1, 7, 1, 0, 100, 2, "A", "B", 0, 0, 1, 0, 1, 0, 1, 2, 3, 4, 5,
                               6]), symbol="AAPL")
    assert df.to_dict("records") == [row, dict(row, sequence=2, action="C", side="A")]


@pytest.mark.parametrize("pretty_ts, pretty_px", [(False, False), (True, False), (False, True),
                                                  (True, True)])
def test_pretty_timestamps_and_prices(pretty_ts, pretty_px):
    image = mbp1(ts_event=0, price=3 * 10**9, levels=level(bid_px=-15 * 10**8,
                                                          ask_px=123_456_789_012))
    big = 123_456_789_012_345_678
    bar = struct.pack("<qqqqQ", big, 10**9, -3, 5 * 10**8, 10**18)
    book = store_of(image).decode_to_df(pretty_ts, pretty_px)
    bars = store_of(ohlcv()[:24] + bar).decode_to_df(pretty_ts, pretty_px)
    [mbp1_row], [bar_row] = book.to_dict("records"), bars.to_dict("records")
    assert mbp1_row["ts_event"] == ("1970-01-01 00:00:00" if pretty_ts else 0)
    assert is_text_column(book, "ts_event") if pretty_ts else book["ts_event"].dtype == "int64"
    prices = [mbp1_row[k] for k in ("price", "bid_px", "ask_px")]
    bar_prices = [bar_row[k] for k in ("open", "high", "low", "close")]
    if pretty_px:
        assert prices == [3.0, -1.5, 123.456789012]
        # The nearest double of the integer, divided by 1e9 (not the exact quotient, and not a
        # multiplication by 1e-9).
        assert bar_prices == [float(big) / 1e9, 1.0, -3e-09, 0.5]
        assert (bar_prices[0] != big / 10**9, bar_prices[2] != -3 * 1e-9) == (True, True)
    else:
        assert prices == [3 * 10**9, -15 * 10**8, 123_456_789_012]
        assert bar_prices == [big, 10**9, -3, 5 * 10**8]
    expected_dtype = "float64" if pretty_px else "int64"
    assert [book[k].dtype for k in ("price", "bid_px")] == [expected_dtype] * 2
    assert [bars[k].dtype for k in ("open", "close")] == [expected_dtype] * 2
    # Sizes and volumes stay integers; replaced keys keep their place.
    assert (book["size"].dtype, bars["volume"].dtype, bar_row["volume"]) == ("int64", "int64", 10**18)
    assert list(book.columns) == MBP1_KEYS + ["symbol"]
    assert list(bars.columns) == OHLCV_KEYS


@pytest.mark.parametrize("image, prices", [
    (mbp1(price=3 * 10**9), {"price": 3.0, "bid_px": 1e-9, "ask_px": 2e-9}),
    (trade(price=-5 * 10**8), {"price": -0.5}),
    (bbo(price=25 * 10**8), {"price": 2.5, "bid_px": 1e-9, "ask_px": 2e-9}),
    (ohlcv(), {"open": 1e-9, "high": 4e-9, "low": -1e-9, "close": 2e-9}),
], ids=["Mbp1Msg", "TradeMsg", "BboMsg", "OhlcvMsg"])
def test_pretty_prices_are_exactly_each_record_kinds_price_fields(image, prices):
    [plain] = store_of(image).decode_to_df(False, False).to_dict("records")
    [pretty] = store_of(image).decode_to_df(False, True).to_dict("records")
    assert {k: v for k, v in pretty.items() if isinstance(v, float)} == prices
    assert {k: v for k, v in pretty.items() if k not in prices} == {
        k: v for k, v in plain.items() if k not in prices}


def test_unmapped_instrument_has_no_symbol():
    alone = store_of(trade(instrument_id=8)).decode_to_df(False, False)
    assert "symbol" not in alone.columns
    mixed = store_of(trade(instrument_id=8), trade(instrument_id=7)).decode_to_df(False, False)
    assert list(mixed.columns)[-1] == "symbol"
    assert pd.isna(mixed["symbol"][0]) and mixed["symbol"][1] == "AAPL"


@pytest.mark.parametrize("code, text", [
    (ord("A"), "A"), (0, "\x00"), (127, "\x7f"), (-56, "\u00c8"), (-128, "\x80"), (-1, "\u00ff"),
], ids=["letter-A", "code-0", "code-0x7f", "minus-56-is-0xc8", "minus-128-is-0x80", "minus-1-is-0xff"])
def test_action_and_side_become_the_character_of_their_byte(code, text):
    df = store_of(mbp1(action=code, side=code)).decode_to_df(False, False)
    assert (df["action"][0], df["side"][0]) == (text, text)


@pytest.mark.parametrize("code, text", [(-128, "\x80"), (255, "\u00ff")],
                         ids=["signed-low-minus-128", "unsigned-high-255"])
def test_action_and_side_codes_at_the_ends_of_their_range(code, text, set_mbp1_dict_method):
    # A row can hold any integer there; the byte's signed and unsigned ends both give its character.
    set_mbp1_dict_method(lambda self: {"action": code, "side": code})
    df = store_of(mbp1()).decode_to_df(False, False)
    assert (df["action"][0], df["side"][0]) == (text, text)


# ---- the table's failures give the records back ----

def test_missing_pandas_consumes_no_record(monkeypatch):
    store = store_of(mbp1(sequence=1), mbp1(sequence=2))
    assert store.replay().sequence == 1
    monkeypatch.setitem(sys.modules, "pandas", None)
    with pytest.raises(ModuleNotFoundError):
        store.decode_to_df(False, False)
    monkeypatch.undo()
    monkeypatch.delattr(pd, "DataFrame")
    with pytest.raises(AttributeError):
        store.decode_to_df(False, False)
    assert [r.sequence for r in store.decode_to_array()] == [2]


def test_data_frame_gets_one_list_of_row_dicts(monkeypatch):
    calls = []
    monkeypatch.setattr(pd, "DataFrame", lambda *args, **kwargs: calls.append((args, kwargs)) or 42)
    assert store_of(ohlcv(), ohlcv()).decode_to_df(False, False) == 42
    [(args, kwargs)] = calls
    assert (kwargs, len(args), type(args[0])) == ({}, 1, list)
    assert [list(row) for row in args[0]] == [OHLCV_KEYS] * 2


class Refused(Exception):
    pass


class ClashingKey:
    """A key that a dictionary lookup of `name` compares with, and whose comparison fails."""

    def __init__(self, name):
        self.name = name

    def __hash__(self):
        return hash(self.name)

    def __eq__(self, other):
        raise Refused


def refuse(*args):
    raise Refused


@pytest.mark.parametrize("records, pretty_ts, patch, error, message", [
    # A row step: a timestamp outside the signed 64-bit range cannot be shown.
    ((mbp1(sequence=1), mbp1(sequence=2, ts_event=2**63)), True, False, OverflowError,
     "int too big to convert"),
    # pandas itself.
    ((mbp1(sequence=1), mbp1(sequence=2)), False, True, Refused, ""),
])
def test_failed_table_gives_its_records_back(records, pretty_ts, patch, error, message,
                                             monkeypatch):
    store = store_of(mbp1(sequence=0), *records)
    assert store.replay().sequence == 0
    if patch:
        monkeypatch.setattr(pd, "DataFrame", refuse)
    with pytest.raises(error) as caught:
        store.decode_to_df(pretty_ts, False)
    assert str(caught.value) == message
    monkeypatch.undo()
    assert list(store.decode_to_df(False, False)["sequence"]) == [1, 2]
    assert store.decode_to_array() == []


@pytest.fixture
def set_mbp1_dict_method():
    """Sets Mbp1Msg's __dict__ method (None restores it); the test ends with it restored."""
    with DictMethod(Mbp1Msg) as replaced:
        yield replaced.set


def empty_the_lists_holding(record):
    for holder in gc.get_referrers(record):
        if type(holder) is list:
            holder.clear()
    return {}


@pytest.mark.parametrize("method, error, message", [
    (lambda self: [1], TypeError, "'list' object cannot be converted to 'PyDict'"),
    (refuse, Refused, ""),
    # The store's own list of record objects emptied under it: an error, not a call of pandas
    # with an exception pending.
    (empty_the_lists_holding, IndexError, "list assignment index out of range"),
    # A key whose comparison fails while the row is looked up: that error, for the symbol's
    # lookup and for a replaced entry's.
    pytest.param(lambda self: {ClashingKey("instrument_id"): 1}, Refused, "",
                 id="symbol-key-compare-fails"),
    pytest.param(lambda self: {ClashingKey("action"): 1}, Refused, "",
                 id="entry-key-compare-fails"),
    # An instrument id that is no integer: the conversion's error.
    pytest.param(lambda self: {"instrument_id": "x"}, TypeError,
                 "'str' object cannot be interpreted as an integer", id="id-not-an-integer"),
    # An action or side code past either end of a byte's signed and unsigned range.
    pytest.param(lambda self: {"action": -129}, OverflowError,
                 "out of range integral type conversion attempted", id="action-below-range"),
    pytest.param(lambda self: {"side": 256}, OverflowError,
                 "out of range integral type conversion attempted", id="side-above-range"),
])
def test_failed_record_dictionary_gives_the_records_back(method, error, message,
                                                         set_mbp1_dict_method):
    store = store_of(mbp1(sequence=1), mbp1(sequence=2))
    set_mbp1_dict_method(method)
    with pytest.raises(error) as info:
        store.decode_to_df(False, False)
    assert str(info.value) == message
    set_mbp1_dict_method(None)
    assert [r.sequence for r in store.decode_to_array()] == [1, 2]


def test_calls_into_the_store_while_it_builds_a_table_are_refused(monkeypatch):
    store = store_of(mbp1())
    seen = []

    def nested(rows):
        for attempt in (store.replay, lambda: store.metadata, store.decode_to_array,
                        lambda: store.write_to_file("unused"),
                        lambda: store.decode_to_df(False, False)):
            with pytest.raises(RuntimeError) as info:
                attempt()
            seen.append(str(info.value))
        return len(rows)

    monkeypatch.setattr(pd, "DataFrame", nested)
    assert store.decode_to_df(False, False) == 1
    assert seen == ["Already borrowed", "Already mutably borrowed", "Already borrowed",
                    "Already mutably borrowed", "Already borrowed"]


def test_records_given_back_twice_keep_their_order(monkeypatch):
    store = store_of(mbp1(sequence=0), mbp1(sequence=1), raw(24, 4), mbp1(sequence=2),
                     trade(), mbp1(sequence=3))
    with pytest.raises(OSError):
        store.decode_to_array()
    monkeypatch.setattr(pd, "DataFrame", refuse)
    with pytest.raises(Refused):
        store.decode_to_df(False, False)
    monkeypatch.undo()
    assert [r.sequence for r in store.decode_to_array()] == [0, 1, 2, 11, 3]


# ---- replay after a failed bulk read ----

def table(store, pretty_ts=False):
    return store.decode_to_df(pretty_ts, False)


def raised_by_a_filter(read):
    def fail(store, monkeypatch):
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            read(store)
    return fail


def with_mbp1_dict_method(method):
    def fail(store, monkeypatch):
        with DictMethod(Mbp1Msg) as replaced:
            replaced.set(method)
            table(store)
    return fail


def with_failing_pandas(store, monkeypatch):
    monkeypatch.setattr(pd, "DataFrame", refuse)
    table(store)


# Each way a bulk read fails: the records after three good ones (sequences 0 to 2), the failing
# call (given the store and pytest's monkeypatch), its error, and the sequences that replay hands
# out afterwards, record 0 having been handed out before the failure.
FAILED_READS = {
    "list-bad-record": ([raw(24, 4), mbp1(sequence=3)], lambda s, _: s.decode_to_array(),
                        OSError, [1, 2, 3]),
    "table-bad-record": ([raw(24, 4), mbp1(sequence=3)], lambda s, _: table(s), OSError,
                         [1, 2, 3]),
    "list-cut-raised": ([mbp1()[:-1]], raised_by_a_filter(lambda s: s.decode_to_array()),
                        RuntimeWarning, [1, 2]),
    "table-cut-raised": ([mbp1()[:-1]], raised_by_a_filter(table), RuntimeWarning, [1, 2]),
    "table-pandas-raises": ([mbp1(sequence=3)], with_failing_pandas, Refused, [1, 2, 3]),
    "table-row-fails": ([mbp1(sequence=3, ts_event=2**63)], lambda s, _: table(s, pretty_ts=True),
                        OverflowError, [1, 2, 3]),
    "table-dict-method-raises": ([mbp1(sequence=3)], with_mbp1_dict_method(refuse), Refused,
                                 [1, 2, 3]),
    "table-dict-method-no-dict": ([mbp1(sequence=3)], with_mbp1_dict_method(lambda self: [1]),
                                  TypeError, [1, 2, 3]),
}
# The failures that the same call meets again, the failing record staying in the store.
REPEATED = ["table-pandas-raises", "table-row-fails", "table-dict-method-raises",
            "table-dict-method-no-dict"]


@pytest.mark.parametrize("after, fail, error, left", FAILED_READS.values(), ids=FAILED_READS)
def test_replay_after_a_failed_bulk_read_hands_out_each_record_left_once(after, fail, error, left,
                                                                         monkeypatch):
    store = store_of(*(mbp1(sequence=i) for i in range(3)), *after)
    assert store.replay().sequence == 0
    with pytest.raises(error):
        fail(store, monkeypatch)
    monkeypatch.undo()
    assert replay_all(store) == left
    assert (store.replay(), store.decode_to_array()) == (None, [])


@pytest.mark.parametrize("name", REPEATED)
def test_failures_between_replays_of_given_back_records(name, monkeypatch):
    after, fail, error, _ = FAILED_READS[name]
    store = store_of(*(mbp1(sequence=i) for i in range(3)), *after)
    handed = []
    for _ in range(3):
        handed.append(store.replay().sequence)
        with pytest.raises(error):
            fail(store, monkeypatch)
        monkeypatch.undo()
    assert handed + replay_all(store) == [0, 1, 2, 3]


# ---- running out of memory ----
# Each allocation failing in turn, in an interpreter of its own (isolated.py). pandas's own code is
# kept out of it: the tables are made with `list` in place of its DataFrame.

def given_back_store():
    """A store that handed out record 0 and gave 1 and 2 back from a list read that met a bad
    record; 3 and 4 follow the bad record in the stream."""
    store = store_of(*(mbp1(sequence=i) for i in range(3)), raw(24, 4), mbp1(sequence=3),
                     mbp1(sequence=4))
    assert store.replay().sequence == 0
    with pytest.raises(OSError):
        store.decode_to_array()
    return store


def test_replay_out_of_memory_keeps_the_record_it_could_not_hand_out():
    pytest.importorskip("_testcapi")
    handed, failures = run_in_child(children.replay_out_of_memory)
    assert handed == [1, 2, 3, 4, None]
    assert failures >= 4  # at least one allocation per record


@pytest.mark.parametrize("method, args", [("decode_to_array", ()), ("decode_to_df", (True, True))],
                         ids=["decode_to_array()", "decode_to_df(True, True)"])
def test_bulk_read_out_of_memory_gives_every_record_back(method, args):
    pytest.importorskip("_testcapi")
    # At least one allocation per record.
    assert run_in_child(children.bulk_read_out_of_memory, method, args) >= 4


def test_table_out_of_memory_for_a_symbol_raises_memory_error():
    # Each allocation failing alone, after a table of the same records has been made once, so that
    # every attempt starts from the same free lists and one of them is the ticker's text.
    pytest.importorskip("_testcapi")
    failures = run_in_child(children.table_out_of_memory_for_a_symbol)
    assert failures >= 3  # the records, their rows and the ticker
