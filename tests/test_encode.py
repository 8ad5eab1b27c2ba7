"""The stream encoders: the metadata half and records back to back, each into its own buffer."""

import pytest

from tiq import (Action, BboMsg, BidAskPair, Dataset, Metadata, Mbp1Msg, OhlcvMsg, PyMetadataEncoder,
                 PyRecordEncoder, Schema, Side, SymbolMap, TradeMsg)
import stream_bytes as sb
from class_table import TRADE_MSG, record_args


def mbp1(instrument_id=7, price=100, **kw):
    args = dict(ts_event=1, rollover_flag=0, size=2, action=Action.ADD, side=Side.BID, flags=0,
                depth=0, ts_recv=1, ts_in_delta=0, sequence=0, discriminator=0,
                levels=[BidAskPair(1, 2, 3, 4, 5, 6)])
    args.update(kw)
    return Mbp1Msg(instrument_id=instrument_id, price=price, **args)


def trade():
    return TradeMsg(**record_args(TRADE_MSG))


def with_length(record, length):
    hd = record.hd
    hd.length = length
    record.hd = hd
    return record


def encoded(records):
    enc = PyRecordEncoder()
    enc.encode_records(records)
    return enc.get_encoded_data()


def metadata(entries=None):
    return Metadata(Schema.MBP1, Dataset.FUTURES, 1, 2, SymbolMap(entries or {7: "AAPL"}))


@pytest.mark.parametrize("cls", [PyMetadataEncoder, PyRecordEncoder])
def test_new_encoder_holds_nothing(cls):
    assert cls().get_encoded_data() == b""


def test_method_signatures_and_docs():
    for cls in (PyMetadataEncoder, PyRecordEncoder):
        assert cls.get_encoded_data.__text_signature__ == "($self)"
        assert cls.get_encoded_data.__doc__ == "Retrieve the encoded data as bytes"
    assert PyRecordEncoder.encode_records.__text_signature__ == "($self, records)"
    assert PyRecordEncoder.encode_records.__doc__ == "Encodes multiple records"
    assert PyMetadataEncoder.encode_metadata.__text_signature__ == "($self, metadata)"
    assert PyMetadataEncoder.encode_metadata.__doc__ is None


# ---- metadata ----

def test_metadata_half_and_replacement():
    enc = PyMetadataEncoder()
    first, second = metadata(), metadata({1: "X", 2: "YY"})
    assert enc.encode_metadata(first) is None
    assert enc.get_encoded_data() == first.encode() == sb.prefixed(sb.block(entries=[(7, "AAPL")]))
    enc.encode_metadata(metadata=second)
    data = enc.get_encoded_data()
    assert data == second.encode() and data == enc.get_encoded_data()
    assert int.from_bytes(data[:2], "little") == len(data) - 2


def test_metadata_is_copied_before_writing():
    enc, m = PyMetadataEncoder(), metadata()
    enc.encode_metadata(m)
    before = enc.get_encoded_data()
    m.mappings = SymbolMap({})
    m.start = 99
    assert enc.get_encoded_data() == before


# Sizes that grow, shrink and grow again, a batch after each: 0 to 100 in an order that jumps.
BATCH_SIZES = [(i * 37) % 101 for i in range(150)]


def test_metadata_encoder_serves_many_blocks():
    enc = PyMetadataEncoder()
    for batch, size in enumerate(BATCH_SIZES):
        entries = {i: "t" * (i % 7) for i in range(size)}
        enc.encode_metadata(Metadata(Schema.MBP1, Dataset.FUTURES, 1, 2, SymbolMap(entries)))
        assert enc.get_encoded_data() == sb.prefixed(sb.block(entries=list(entries.items()))), batch


def test_oversized_metadata_empties_the_buffer():
    enc = PyMetadataEncoder()
    enc.encode_metadata(metadata())
    with pytest.raises(OSError) as info:
        enc.encode_metadata(metadata({i: "x" * 1000 for i in range(66)}))
    assert type(info.value) is OSError
    assert info.value.args == (
        "Failed to encode record: metadata block of 66550 bytes exceeds the limit of 65535 bytes",)
    assert enc.get_encoded_data() == b""


@pytest.mark.parametrize("value, message", [
    (1, "argument 'metadata': 'int' object cannot be converted to 'Metadata'"),
    (SymbolMap({}), "argument 'metadata': 'SymbolMap' object cannot be converted to 'Metadata'"),
])
def test_metadata_argument_refused_keeps_the_buffer(value, message):
    enc = PyMetadataEncoder()
    enc.encode_metadata(metadata())
    before = enc.get_encoded_data()
    with pytest.raises(TypeError) as info:
        enc.encode_metadata(value)
    assert str(info.value) == message
    with pytest.raises(TypeError) as info:
        enc.encode_metadata()
    assert str(info.value) == ("PyMetadataEncoder.encode_metadata() missing 1 required positional "
                               "argument: 'metadata'")
    assert enc.get_encoded_data() == before


# ---- records ----

def test_records_are_their_images_back_to_back():
    records = [mbp1(7, 100), mbp1(8, -5, action=Action.CLEAR, side=Side.ASK, depth=3, flags=128,
                                  ts_recv=2**64 - 1, ts_in_delta=-2, sequence=9, discriminator=4),
               mbp1(9, 2**63 - 1, rollover_flag=255, levels=[BidAskPair(-1, -2, 7, 8, 9, 10)])]
    data = encoded(records)
    assert len(data) == 288
    assert data == (sb.mbp1(7, price=100)
                    + sb.mbp1(8, price=-5, action=ord("R"), side=ord("A"), depth=3, flags=128,
                              ts_recv=2**64 - 1, ts_in_delta=-2, sequence=9, discriminator=4)
                    + sb.mbp1(9, price=2**63 - 1, rollover_flag=255,
                              levels=sb.level(-1, -2, 7, 8, 9, 10)))
    for start in (0, 96, 192):
        piece = data[start:start + 96]
        assert piece[:4] == bytes([24, 1, 0, 0])
        assert piece[17:24] == bytes(7) and piece[60:64] == bytes(4)


def test_same_record_listed_twice_is_written_twice():
    r = mbp1()
    assert encoded([r, r]) == sb.mbp1() * 2


@pytest.mark.parametrize("length, size", [
    (24, 96), (14, 56), (5, 20), (0, 0),
    (25, 100),   # the image, then zeros up to length × 4
    (255, 1020),
])
def test_header_length_decides_the_bytes_written(length, size):
    data = encoded([with_length(mbp1(), length), mbp1(9)])
    assert data == sb.mbp1(length=length)[:size] + sb.mbp1(9)
    assert len(data) == size + 96


def test_rtype_is_written_as_found():
    r = mbp1()
    hd = r.hd
    hd.rtype = 4
    r.hd = hd
    assert encoded([r])[:2] == bytes([24, 4])


class IterOnly:
    """A sequence that may only be iterated: indexing fails."""

    def __init__(self, items, fail=None):
        self.items, self.fail = items, fail

    def __len__(self):
        return len(self.items)

    def __getitem__(self, index):
        raise AssertionError("indexed")

    def __iter__(self):
        for item in self.items:
            yield item
        if self.fail:
            raise self.fail


def test_accepted_sequences():
    r = mbp1()
    assert encoded((r,)) == sb.mbp1()
    assert encoded(IterOnly([r, r])) == sb.mbp1() * 2
    assert encoded(records=[]) == b""


@pytest.mark.parametrize("make, error, message", [
    (lambda: "abc", TypeError, "argument 'records': a str is not accepted where a list is expected"),
    (lambda: {1: 2}, TypeError, "argument 'records': 'dict' object cannot be converted to 'Sequence'"),
    (lambda: {1}, TypeError, "argument 'records': 'set' object cannot be converted to 'Sequence'"),
    (lambda: (x for x in [mbp1()]), TypeError,
     "argument 'records': 'generator' object cannot be converted to 'Sequence'"),
    (lambda: None, TypeError,
     "argument 'records': 'NoneType' object cannot be converted to 'Sequence'"),
    (lambda: 3, TypeError, "argument 'records': 'int' object cannot be converted to 'Sequence'"),
    (lambda: [mbp1(), mbp1(), trade()], TypeError,
     "argument 'records': 'TradeMsg' object cannot be converted to 'Mbp1Msg'"),
    (lambda: [BboMsg(1, 2, 0, 3, 4, Side.NONE, 0, 5, 6, [BidAskPair(1, 2, 3, 4, 5, 6)])], TypeError,
     "argument 'records': 'BboMsg' object cannot be converted to 'Mbp1Msg'"),
    (lambda: [OhlcvMsg(1, 2, 0, 3, 4, 5, 6, 7)], TypeError,
     "argument 'records': 'OhlcvMsg' object cannot be converted to 'Mbp1Msg'"),
    (lambda: [BidAskPair(1, 2, 3, 4, 5, 6)], TypeError,
     "argument 'records': 'BidAskPair' object cannot be converted to 'Mbp1Msg'"),
    (lambda: b"ab", TypeError, "argument 'records': 'int' object cannot be converted to 'Mbp1Msg'"),
    (lambda: range(2), TypeError,
     "argument 'records': 'int' object cannot be converted to 'Mbp1Msg'"),
    (lambda: IterOnly([mbp1()], TypeError("boom")), TypeError, "argument 'records': boom"),
    (lambda: IterOnly([mbp1()], ValueError("boom")), ValueError, "boom"),
], ids=["str", "dict", "set", "generator", "none", "int", "trade-after-mbp1", "bbo", "ohlcv",
        "level", "bytes", "range", "iteration-type-error", "iteration-value-error"])
def test_refused_records_keep_the_previous_batch(make, error, message):
    enc = PyRecordEncoder()
    enc.encode_records([mbp1(1)])
    with pytest.raises(error) as info:
        enc.encode_records(make())
    assert type(info.value) is error and str(info.value) == message
    assert enc.get_encoded_data() == sb.mbp1(1)


def test_record_encoder_serves_many_batches():
    # Records of three lengths, so that the batches' byte counts vary by more than whole records.
    enc, lengths = PyRecordEncoder(), [24, 25, 14]
    for batch, size in enumerate(BATCH_SIZES):
        records = [with_length(mbp1(batch, sequence=i), lengths[i % 3]) for i in range(size)]
        enc.encode_records(records)
        assert enc.get_encoded_data() == b"".join(
            sb.mbp1(batch, sequence=i, length=lengths[i % 3]) for i in range(size)), batch


def test_new_batch_replaces_the_last_and_records_are_copied():
    enc, r = PyRecordEncoder(), mbp1(1)
    enc.encode_records([r, r])
    enc.encode_records([r])
    r.price = 5
    assert enc.get_encoded_data() == sb.mbp1(1) == enc.get_encoded_data()
    enc.encode_records([])
    assert enc.get_encoded_data() == b""


def test_encoder_is_held_while_records_are_read():
    enc = PyRecordEncoder()
    enc.encode_records([mbp1(1)])
    seen = []

    class Nested(IterOnly):
        def __iter__(self):
            for call in (enc.get_encoded_data, lambda: enc.encode_records([])):
                with pytest.raises(RuntimeError) as info:
                    call()
                seen.append(str(info.value))
            yield mbp1(2)

    enc.encode_records(Nested([]))
    assert seen == ["Already mutably borrowed", "Already borrowed"]
    assert enc.get_encoded_data() == sb.mbp1(2)
