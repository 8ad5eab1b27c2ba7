"""Record-stream bytes written by hand, field by field, for the stream tests."""

import struct

from class_table import HEADER, TRADE_MSG


def block(schema=1, dataset=1, start=1, end=2, entries=(), count=None):
    """A metadata block: codes, start, end, the entry count (the real one unless given) and the
    entries, each (id, ticker) with the ticker as str or raw bytes."""
    out = struct.pack("<BBQQI", schema, dataset, start, end, len(entries) if count is None else count)
    for instrument_id, ticker in entries:
        raw = ticker.encode() if isinstance(ticker, str) else ticker
        out += struct.pack("<II", instrument_id, len(raw)) + raw
    return out


def prefixed(block_bytes):
    """The metadata half of a stream: the 16-bit length, then the block."""
    return struct.pack("<H", len(block_bytes)) + block_bytes


METADATA_HALF = prefixed(block(entries=[(7, "AAPL")]))


def header(length, rtype, instrument_id=0, ts_event=0, rollover_flag=0, reserved=0):
    """A 24-byte record header; `reserved` fills its nine reserved bytes."""
    r = bytes([reserved])
    return (struct.pack("<BB", length, rtype) + r * 2 + struct.pack("<IQB", instrument_id, ts_event,
                                                                   rollover_flag) + r * 7)


def level(bid_px=1, ask_px=2, bid_sz=3, ask_sz=4, bid_ct=5, ask_ct=6):
    return struct.pack("<qqIIII", bid_px, ask_px, bid_sz, ask_sz, bid_ct, ask_ct)


def mbp1(instrument_id=7, ts_event=1, rollover_flag=0, price=100, size=2, action=ord("A"),
         side=ord("B"), depth=0, flags=0, ts_recv=1, ts_in_delta=0, sequence=0, discriminator=0,
         levels=None, length=24, rtype=1, reserved=0):
    """An Mbp1Msg image in layout order (depth before flags), padded with zeros to length × 4."""
    r = bytes([reserved])
    image = (header(length, rtype, instrument_id, ts_event, rollover_flag, reserved)
             + struct.pack("<qIbbBBQiII", price, size, action, side, depth, flags, ts_recv,
                           ts_in_delta, sequence, discriminator)
             + r * 4 + (level() if levels is None else levels))
    assert len(image) == 96
    return pad(image, length)


def image(layout, length=None, rtype=None, reserved=0, **values):
    """The image of a record of `layout` (class_table), its fields the sample's but for `values`
    (the header's zero unless given) and `reserved` filling its reserved bytes, padded with zeros
    to length × 4."""
    length = layout.length if length is None else length
    values = {"length": length, "rtype": layout.rtype if rtype is None else rtype,
              **{f.name: 0 for f in HEADER[2:]}, **{f.name: f.sample for f in layout.body},
              **values}
    out = b"".join(bytes([reserved]) * struct.calcsize(f.code) if not f.name
                   else struct.pack("<" + f.code, values[f.name]) for f in HEADER + layout.body)
    assert len(out) == layout.length * 4
    return pad(out, length)


def trade(**values):
    return image(TRADE_MSG, **values)


def bbo(length=22, rtype=5, price=5, size=6, reserved=0, **hd):
    r = bytes([reserved])
    image = (header(length, rtype, reserved=reserved, **hd)
             + struct.pack("<qIbB", price, size, ord("N"), 1) + r * 2
             + struct.pack("<QI", 9, 11) + r * 4 + level())
    return pad(image, length)


def ohlcv(length=16, rtype=2, reserved=0, **hd):
    image = header(length, rtype, reserved=reserved, **hd) + struct.pack("<qqqqQ", 1, 4, -1, 2, 10)
    return pad(image, length)


def raw(length, rtype, size=None):
    """A record of `size` bytes (length × 4 unless given) holding a header and zeros."""
    out = header(length, rtype)
    size = length * 4 if size is None else size
    return (out + bytes(max(0, size - len(out))))[:size]


def pad(image, length):
    """The first length × 4 bytes of the image, zero bytes after it up to that size."""
    size = length * 4
    return image[:size] + bytes(max(0, size - len(image)))
