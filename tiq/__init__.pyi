"""tiq: compact binary encoding for market data, retrieval parameters and strategy results.

Prices in records are signed 64-bit fixed point with 9 decimal places (1e-9: 1.0 is
1000000000); record times are nanoseconds since the UNIX epoch, UTC. Integer arguments take
any object with `__index__` (numpy's integers included). Every getter returns a new object:
a nested value or list read from an object is a copy, which changes its owner only once it is
assigned back.
"""

# The classes are defined in the extension module tiq._lib but report `tiq` as their module, so
# they are typed here and _lib.pyi re-exports them. None can be subclassed (@final); the bases
# marked @type_check_only exist only in this file and hold what several classes share.
# Every field is a property, an integer one reading as int and taking SupportsIndex: jedi's hover
# shows a property's docstring but a plain attribute's type's. Each setter repeats its getter's
# docstring, since jedi reads the setter's where type checkers read the getter's.

from collections.abc import Sequence
from typing import (
    ClassVar,
    Final,
    Never,
    Self,
    SupportsIndex,
    TypedDict,
    TypeIs,
    TypeVar,
    final,
    overload,
    type_check_only,
)

import numpy
import pandas

from . import _lib as _lib

__all__ = [
    "Side",
    "Vendors",
    "Stype",
    "Dataset",
    "Action",
    "Schema",
    "RType",
    "SymbolMap",
    "Metadata",
    "RecordHeader",
    "OhlcvMsg",
    "Mbp1Msg",
    "TradeMsg",
    "BboMsg",
    "BidAskPair",
    "RetrieveParams",
    "BufferStore",
    "RecordMsg",
    "BacktestData",
    "BacktestMetaData",
    "StaticStats",
    "Parameters",
    "TimeseriesStats",
    "Trades",
    "Signals",
    "SignalInstructions",
    "LiveData",
    "AccountSummary",
    "PyRecordEncoder",
    "PyMetadataEncoder",
    "PyBacktestEncoder",
]

# A list of texts is refused when given as one str, which Sequence[str] would let through.
_Texts = list[str] | tuple[str, ...]
# Boolean arguments take True, False and numpy's boolean scalars, nothing else.
_Bool = bool | numpy.bool
# The key type of a dict of instrument ids: int, or any other type with __index__ (a dict is
# invariant in its keys, so SupportsIndex itself would refuse dict[int, str]).
_Id = TypeVar("_Id", bound=SupportsIndex)

# ---- enumerations ----

@type_check_only
class _Member:
    """What every enumeration class has. Its members are the class attributes, made once with
    the class; the class methods give new objects equal to them. No ordering; unhashable."""

    def __new__(cls, no_constructor: Never, /) -> Self:
        """No constructor: calling the class raises TypeError "No constructor defined for
        <Class>"."""

    @property
    def name(self) -> str:
        """The member's name in upper case, such as "OHLCV1S" for Schema.OHLCV1_S."""

    @property
    def value(self) -> str:
        """The member's text form, such as "ohlcv-1s" or "A"; str() gives the same."""

    def __int__(self) -> int:
        """The member's one-byte code."""

    def __eq__(self, value: object, /) -> bool:
        """True for a member of the same class with the same code, or an integer (an int or an
        object with __index__) equal to the code; False for anything else."""
    __hash__: ClassVar[None]  # type: ignore[assignment]

@final
class Side(_Member):
    """The side of the book: one byte holding the ASCII letter A (ask), B (bid) or N (none).
    Records hold the code; their `pretty_side` gives the member."""

    ASK: Final[Side]
    """The ask side: "A", code 65."""
    BID: Final[Side]
    """The bid side: "B", code 66."""
    NONE: Final[Side]
    """No side: "N", code 78 (not Python's None)."""
    @classmethod
    def from_str(cls, value: str) -> Side:
        """The member for the letter `value`. Raises ValueError "expected a string of length 1"
        for a text of another length and "Unknown Side value: '<letter>'" for another letter."""

    @classmethod
    def from_int(cls, value: SupportsIndex) -> Side:
        """The member whose code is `value` (0 to 255, else OverflowError). Raises ValueError
        "Unknown Side value: '<character>'" for a byte that is no code."""

@final
class Vendors(_Member):
    """The outside data services the system knows by name. Nothing in the system stores one."""

    DATABENTO: Final[Vendors]
    """Code 1, text form "databento"."""
    YFINANCE: Final[Vendors]
    """Code 2, text form "yfinance"."""
    @classmethod
    def from_str(cls, value: str) -> Vendors:
        """The member whose text form is exactly `value` ("databento" or "yfinance"). Raises
        ValueError "Unknown Vendors value: '<text>'" for any other text."""

    def to_json(self) -> str:
        """The variant name, "Databento" or "Yfinance", without quotes."""

@final
class Stype(_Member):
    """The kind of the symbols that retrieval parameters name: raw or continuous."""

    RAW: Final[Stype]
    """Code 1, text form "raw"."""
    CONTINUOUS: Final[Stype]
    """Code 2, text form "continuous"."""
    @classmethod
    def from_str(cls, value: str) -> Stype:
        """The member whose text form is exactly `value` ("raw" or "continuous"). Raises
        ValueError "Unknown Stype value: '<text>'" for any other text."""

    def to_json(self) -> str:
        """The variant name, "Raw" or "Continuous", as the JSON form uses it, without quotes."""

@final
class Dataset(_Member):
    """The dataset that records belong to: futures, equities or option."""

    FUTURES: Final[Dataset]
    """Code 1, text form "futures"."""
    EQUITIES: Final[Dataset]
    """Code 2, text form "equities"."""
    OPTION: Final[Dataset]
    """Code 3, text form "option"."""
    @classmethod
    def from_str(cls, value: str) -> Dataset:
        """The member whose text form is exactly `value` ("futures", "equities", "option").
        Raises ValueError "Unknown Dataset value: '<text>'" for any other text."""

    def to_json(self) -> str:
        """The variant name, such as "Futures", as the JSON form uses it, without quotes."""

@final
class Action(_Member):
    """The book action of a record: one byte holding an ASCII letter. Records hold the code;
    their `pretty_action` gives the member. CLEAR is "R"; "C" is CANCEL."""

    MODIFY: Final[Action]
    """Code 77, the letter "M"."""
    TRADE: Final[Action]
    """Code 84, the letter "T"."""
    FILL: Final[Action]
    """Code 70, the letter "F"."""
    CANCEL: Final[Action]
    """Code 67, the letter "C"."""
    ADD: Final[Action]
    """Code 65, the letter "A"."""
    CLEAR: Final[Action]
    """Code 82, the letter "R"."""
    @classmethod
    def from_str(cls, value: str) -> Action:
        """The member for the letter `value`. Raises ValueError "expected a string of length 1"
        for a text of another length and "Unknown Action value: '<letter>'" for another
        letter."""

    @classmethod
    def from_int(cls, value: SupportsIndex) -> Action:
        """The member whose code is `value` (0 to 255, else OverflowError). Raises ValueError
        "Unknown Action value: '<character>'" for a byte that is no code."""

@final
class Schema(_Member):
    """The data schema of a record stream or a retrieval request. Its text forms are "mbp-1",
    "ohlcv-1s" and so on; RType.from_schema gives the record type of its records."""

    MBP1: Final[Schema]
    """Code 1, text form "mbp-1": Mbp1Msg records."""
    OHLCV1_S: Final[Schema]
    """Code 2, text form "ohlcv-1s": OhlcvMsg records."""
    OHLCV1_M: Final[Schema]
    """Code 3, text form "ohlcv-1m": OhlcvMsg records."""
    OHLCV1_H: Final[Schema]
    """Code 4, text form "ohlcv-1h": OhlcvMsg records."""
    OHLCV1_D: Final[Schema]
    """Code 5, text form "ohlcv-1d": OhlcvMsg records."""
    TRADES: Final[Schema]
    """Code 6, text form "trades": TradeMsg records."""
    TBBO: Final[Schema]
    """Code 7, text form "tbbo": TBBO records, which no reader of the system accepts."""
    BBO1_S: Final[Schema]
    """Code 8, text form "bbo-1s": BboMsg records."""
    BBO1_M: Final[Schema]
    """Code 9, text form "bbo-1m": BboMsg records."""
    @classmethod
    def from_str(cls, value: str) -> Schema:
        """The member whose text form is exactly `value`, such as "mbp-1". Raises ValueError
        "Unknown Schema value: '<text>'" for any other text."""

    def to_json(self) -> str:
        """The variant name, such as "Mbp1" or "Ohlcv1S", as the JSON form uses it, without
        quotes."""

@final
class RType(_Member):
    """The record type that every record header holds as a code: MBP1 1, OHLCV 2, TRADES 3,
    TBBO 4, BBO 5."""

    MBP1: Final[RType]
    """Code 1, text form "mbp-1": Mbp1Msg."""
    OHLCV: Final[RType]
    """Code 2, text form "ohlcv": OhlcvMsg."""
    TRADES: Final[RType]
    """Code 3, text form "trades": TradeMsg."""
    TBBO: Final[RType]
    """Code 4, text form "tbbo": the Mbp1Msg layout, which no reader of the system accepts."""
    BBO: Final[RType]
    """Code 5, text form "bbo": BboMsg."""
    @classmethod
    def from_str(cls, value: str) -> RType:
        """The member whose text form is exactly `value` ("mbp-1", "ohlcv", "trades", "tbbo",
        "bbo"). Raises ValueError "Conversion error: Invalid value for RType: <text>"."""

    @classmethod
    def from_int(cls, value: SupportsIndex) -> RType:
        """The member whose code is `value` (0 to 255, else OverflowError). Raises ValueError
        "Unknown RType value: <n>" for a code other than 1 to 5."""

    @classmethod
    def from_schema(cls, value: Schema) -> RType:
        """The record type of the schema's records: OHLCV for the four bar schemas, BBO for the
        two BBO schemas, the member of the same name for the others."""

# ---- stream metadata ----

@final
class SymbolMap:
    """The map from instrument ids (unsigned 32-bit) to tickers that a stream's metadata
    carries. Made from a dict, which is copied. Equal to another SymbolMap with the same
    entries, to nothing else; unhashable."""

    def __new__(cls, map: dict[_Id, str]) -> Self:
        """Takes a dict (not another mapping) of integer ids to str tickers, converted entry by
        entry: TypeError for a wrong type, OverflowError for an id outside 0 to 2**32 - 1."""

    @property
    def map(self) -> dict[int, str]:
        """A new dict of every entry, in the map's order (which nothing may rely on). Assigning
        a dict replaces the whole map, as the constructor takes it."""

    @map.setter
    def map(self, value: dict[_Id, str]) -> None:
        """A new dict of every entry, in the map's order (which nothing may rely on). Assigning
        a dict replaces the whole map, as the constructor takes it."""

    def get_ticker(self, id: SupportsIndex) -> str:
        """The ticker of instrument `id`. Raises KeyError holding the id when the map has
        none."""

    def __eq__(self, value: object, /) -> bool:
        """True when `value` is a SymbolMap holding the same entries, in any order."""
    __hash__: ClassVar[None]  # type: ignore[assignment]

@final
class Metadata:
    """The description of a record stream: schema, dataset, start, end and symbol map. Made by
    its constructor, read from a stream's first bytes by `decode`, or given by
    BufferStore.metadata."""

    @property
    def schema(self) -> Schema:
        """The schema of the stream's records. Reads as a new Schema object."""

    @schema.setter
    def schema(self, value: Schema) -> None:
        """The schema of the stream's records. Reads as a new Schema object."""

    @property
    def dataset(self) -> Dataset:
        """The dataset of the stream's records. Reads as a new Dataset object."""

    @dataset.setter
    def dataset(self, value: Dataset) -> None:
        """The dataset of the stream's records. Reads as a new Dataset object."""

    @property
    def mappings(self) -> SymbolMap:
        """The tickers of the stream's instruments. Reads as a new SymbolMap holding a copy."""

    @mappings.setter
    def mappings(self, value: SymbolMap) -> None:
        """The tickers of the stream's instruments. Reads as a new SymbolMap holding a copy."""

    def __new__(
        cls,
        schema: Schema,
        dataset: Dataset,
        start: SupportsIndex,
        end: SupportsIndex,
        mappings: SymbolMap,
    ) -> Self:
        """Converts the arguments in order: TypeError naming a wrong-typed argument (a plain
        integer for `schema` or `dataset` included), OverflowError for `start` or `end` outside
        the unsigned 64-bit range. `start` may exceed `end`."""

    @property
    def start(self) -> int:
        """The start of the period covered, unsigned 64-bit, carried unchanged; the system gives
        it no unit."""

    @start.setter
    def start(self, value: SupportsIndex) -> None:
        """The start of the period covered, unsigned 64-bit, carried unchanged; the system gives
        it no unit."""

    @property
    def end(self) -> int:
        """The end of the period covered, unsigned 64-bit, carried unchanged and never compared
        with `start`."""

    @end.setter
    def end(self, value: SupportsIndex) -> None:
        """The end of the period covered, unsigned 64-bit, carried unchanged and never compared
        with `start`."""

    def encode(self) -> bytes:
        """The metadata half of a stream as new bytes: the block's length (unsigned 16-bit,
        little-endian), then the block. Raises OSError when the block would be longer than
        65535 bytes."""

    def __bytes__(self) -> bytes:
        """The same bytes as `encode()`, so bytes(metadata) works."""

    @classmethod
    def decode(cls, data: bytes) -> Metadata:
        """A new Metadata read from the metadata half at the start of `data`; what follows it
        is ignored. Raises OSError "failed to fill whole buffer" when `data` is shorter than its
        length prefix says, or the reader's text for a block that does not decode: "Insufficient
        data to deserialize metadata", "Invalid schema value" or "Failed to deserialize symbol
        mappings"."""

# ---- records ----

@final
class RecordHeader:
    """The 24-byte header that opens every record. No constructor: a record's `hd` gives a new
    one holding a copy, which changes the record only once it is assigned back."""

    def __new__(cls, no_constructor: Never, /) -> Self:
        """No constructor: calling the class raises TypeError "No constructor defined for
        RecordHeader"."""

    @property
    def length(self) -> int:
        """The whole record's size in 4-byte words, unsigned 8-bit."""

    @length.setter
    def length(self, value: SupportsIndex) -> None:
        """The whole record's size in 4-byte words, unsigned 8-bit."""

    @property
    def rtype(self) -> int:
        """The record type code as a plain int, unsigned 8-bit: 1 MBP1, 2 OHLCV, 3 TRADES, 4 TBBO,
        5 BBO (a record's own `rtype` gives the RType member)."""

    @rtype.setter
    def rtype(self, value: SupportsIndex) -> None:
        """The record type code as a plain int, unsigned 8-bit: 1 MBP1, 2 OHLCV, 3 TRADES, 4 TBBO,
        5 BBO (a record's own `rtype` gives the RType member)."""

    @property
    def instrument_id(self) -> int:
        """The instrument id, unsigned 32-bit: the key of the stream's symbol map."""

    @instrument_id.setter
    def instrument_id(self, value: SupportsIndex) -> None:
        """The instrument id, unsigned 32-bit: the key of the stream's symbol map."""

    @property
    def ts_event(self) -> int:
        """The event time in nanoseconds since the UNIX epoch, UTC, unsigned 64-bit."""

    @ts_event.setter
    def ts_event(self, value: SupportsIndex) -> None:
        """The event time in nanoseconds since the UNIX epoch, UTC, unsigned 64-bit."""

    @property
    def rollover_flag(self) -> int:
        """A flag carried unchanged, unsigned 8-bit; the system gives it no meaning."""

    @rollover_flag.setter
    def rollover_flag(self, value: SupportsIndex) -> None:
        """A flag carried unchanged, unsigned 8-bit; the system gives it no meaning."""

@final
class BidAskPair:
    """One order-book level of 32 bytes. Made by its constructor; a record's `levels` gives new
    ones holding copies."""

    def __new__(
        cls,
        bid_px: SupportsIndex,
        ask_px: SupportsIndex,
        bid_sz: SupportsIndex,
        ask_sz: SupportsIndex,
        bid_ct: SupportsIndex,
        ask_ct: SupportsIndex,
    ) -> Self:
        """Stores the values unchecked. Raises TypeError naming a wrong-typed argument,
        OverflowError for a value outside its field's range."""

    @property
    def bid_px(self) -> int:
        """The bid price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @bid_px.setter
    def bid_px(self, value: SupportsIndex) -> None:
        """The bid price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @property
    def ask_px(self) -> int:
        """The ask price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @ask_px.setter
    def ask_px(self, value: SupportsIndex) -> None:
        """The ask price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @property
    def bid_sz(self) -> int:
        """The bid size, unsigned 32-bit."""

    @bid_sz.setter
    def bid_sz(self, value: SupportsIndex) -> None:
        """The bid size, unsigned 32-bit."""

    @property
    def ask_sz(self) -> int:
        """The ask size, unsigned 32-bit."""

    @ask_sz.setter
    def ask_sz(self, value: SupportsIndex) -> None:
        """The ask size, unsigned 32-bit."""

    @property
    def bid_ct(self) -> int:
        """The bid order count, unsigned 32-bit."""

    @bid_ct.setter
    def bid_ct(self, value: SupportsIndex) -> None:
        """The bid order count, unsigned 32-bit."""

    @property
    def ask_ct(self) -> int:
        """The ask order count, unsigned 32-bit."""

    @ask_ct.setter
    def ask_ct(self, value: SupportsIndex) -> None:
        """The ask order count, unsigned 32-bit."""

    @property
    def pretty_bid_px(self) -> float:
        """The bid price as a float: bid_px divided by 1e9."""

    @property
    def pretty_ask_px(self) -> float:
        """The ask price as a float: ask_px divided by 1e9."""

@type_check_only
class _RecordFields:
    """What every record class has: the header, its shortcuts and the dictionary form."""

    @property
    def hd(self) -> RecordHeader:
        """The record's header. Reads as a new RecordHeader holding a copy; assigning stores all
        five fields, `length` and `rtype` included, unchecked."""

    @hd.setter
    def hd(self, value: RecordHeader) -> None:
        """The record's header. Reads as a new RecordHeader holding a copy; assigning stores all
        five fields, `length` and `rtype` included, unchecked."""

    @property
    def instrument_id(self) -> int:
        """The header's instrument id, unsigned 32-bit, read and written in the record itself."""

    @instrument_id.setter
    def instrument_id(self, value: SupportsIndex) -> None:
        """The header's instrument id, unsigned 32-bit, read and written in the record itself."""

    @property
    def ts_event(self) -> int:
        """The header's event time in nanoseconds since the UNIX epoch, UTC (unsigned 64-bit).
        Read-only here: set it through `hd`."""

    @property
    def rollover_flag(self) -> int:
        """The header's rollover flag, unsigned 8-bit. Read-only: set it through `hd`."""

    @property
    def rtype(self) -> RType:
        """The header's record type as a new RType member. Raises ValueError "Unknown RType
        value: <n>" when the header's code is not 1 to 5."""

    def __dict__(self) -> dict[str, int]:  # type: ignore[override]
        """The dictionary form: a new dict of int values keyed by field name, the header's
        fields first and the level's flattened after the record's own. Prices stay fixed-point
        integers and action and side stay codes. The method takes the place of the instance
        dictionary; attributes attached to the record still work."""

@type_check_only
class _PricedFields(_RecordFields):
    """The fields that Mbp1Msg, TradeMsg and BboMsg share."""

    @property
    def price(self) -> int:
        """The price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @price.setter
    def price(self, value: SupportsIndex) -> None:
        """The price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @property
    def size(self) -> int:
        """The quantity, unsigned 32-bit."""

    @size.setter
    def size(self, value: SupportsIndex) -> None:
        """The quantity, unsigned 32-bit."""

    @property
    def side(self) -> int:
        """The code of a Side letter, such as 66 for "B" (Side.BID), signed 8-bit. Any value from
        -128 to 127 is stored unchecked; `pretty_side` gives the member."""

    @side.setter
    def side(self, value: SupportsIndex) -> None:
        """The code of a Side letter, such as 66 for "B" (Side.BID), signed 8-bit. Any value from
        -128 to 127 is stored unchecked; `pretty_side` gives the member."""

    @property
    def flags(self) -> int:
        """Flag bits, unsigned 8-bit."""

    @flags.setter
    def flags(self, value: SupportsIndex) -> None:
        """Flag bits, unsigned 8-bit."""

    @property
    def ts_recv(self) -> int:
        """The receive time stamp, unsigned 64-bit, carried unchanged."""

    @ts_recv.setter
    def ts_recv(self, value: SupportsIndex) -> None:
        """The receive time stamp, unsigned 64-bit, carried unchanged."""

    @property
    def sequence(self) -> int:
        """The sequence number, unsigned 32-bit."""

    @sequence.setter
    def sequence(self, value: SupportsIndex) -> None:
        """The sequence number, unsigned 32-bit."""

    @property
    def pretty_price(self) -> float:
        """The price as a float: price divided by 1e9."""

    @property
    def pretty_side(self) -> Side:
        """The `side` code as a new Side member. Raises ValueError "Unknown Side value:
        '<character>'" for a code that is no Side letter."""

@type_check_only
class _TradeFields(_PricedFields):
    """The fields that Mbp1Msg shares with TradeMsg."""

    @property
    def action(self) -> int:
        """The code of an Action letter, such as 65 for "A" (Action.ADD), signed 8-bit. Any value
        from -128 to 127 is stored unchecked; `pretty_action` gives the member."""

    @action.setter
    def action(self, value: SupportsIndex) -> None:
        """The code of an Action letter, such as 65 for "A" (Action.ADD), signed 8-bit. Any value
        from -128 to 127 is stored unchecked; `pretty_action` gives the member."""

    @property
    def depth(self) -> int:
        """The book depth, unsigned 8-bit."""

    @depth.setter
    def depth(self, value: SupportsIndex) -> None:
        """The book depth, unsigned 8-bit."""

    @property
    def ts_in_delta(self) -> int:
        """A time delta, signed 32-bit, carried unchanged."""

    @ts_in_delta.setter
    def ts_in_delta(self, value: SupportsIndex) -> None:
        """A time delta, signed 32-bit, carried unchanged."""

    @property
    def pretty_action(self) -> Action:
        """The `action` code as a new Action member. Raises ValueError "Unknown Action value:
        '<character>'" for a code that is no Action letter."""

@type_check_only
class _Level:
    """The one book level of Mbp1Msg and BboMsg."""

    @property
    def levels(self) -> list[BidAskPair]:
        """A new list of one new BidAskPair holding a copy of the level. Assigning takes a
        sequence of exactly one BidAskPair (ValueError otherwise)."""

    @levels.setter
    def levels(self, value: Sequence[BidAskPair]) -> None:
        """A new list of one new BidAskPair holding a copy of the level. Assigning takes a
        sequence of exactly one BidAskPair (ValueError otherwise)."""

@final
class Mbp1Msg(_TradeFields, _Level):
    """The top-of-book record, 96 bytes (`length` 24, `rtype` 1): one market event with its
    price, size, action and side, and the top book level. Made by its constructor, or read from
    a stream by BufferStore."""

    def __new__(
        cls,
        instrument_id: SupportsIndex,
        ts_event: SupportsIndex,
        rollover_flag: SupportsIndex,
        price: SupportsIndex,
        size: SupportsIndex,
        action: Action,
        side: Side,
        flags: SupportsIndex,
        depth: SupportsIndex,
        ts_recv: SupportsIndex,
        ts_in_delta: SupportsIndex,
        sequence: SupportsIndex,
        discriminator: SupportsIndex,
        levels: Sequence[BidAskPair],
    ) -> Self:
        """Sets the header's `length` and `rtype` itself and stores the codes of `action` and
        `side`. Raises TypeError naming a wrong-typed argument, OverflowError for an integer
        outside its field's range, ValueError "expected a sequence of length 1 (got <n>)" for
        `levels` not holding exactly one level."""

    @property
    def discriminator(self) -> int:
        """Differentiates records that are otherwise the same but not duplicates; unsigned
        32-bit."""

    @discriminator.setter
    def discriminator(self, value: SupportsIndex) -> None:
        """Differentiates records that are otherwise the same but not duplicates; unsigned
        32-bit."""

@final
class TradeMsg(_TradeFields):
    """The trade record, 56 bytes (`length` 14, `rtype` 3): the fields of Mbp1Msg from `hd` to
    `sequence`, without `discriminator` and level. Made by its constructor, or read from a
    stream by BufferStore."""

    def __new__(
        cls,
        instrument_id: SupportsIndex,
        ts_event: SupportsIndex,
        rollover_flag: SupportsIndex,
        price: SupportsIndex,
        size: SupportsIndex,
        action: Action,
        side: Side,
        flags: SupportsIndex,
        depth: SupportsIndex,
        ts_recv: SupportsIndex,
        ts_in_delta: SupportsIndex,
        sequence: SupportsIndex,
    ) -> Self:
        """Sets the header's `length` and `rtype` itself and stores the codes of `action` and
        `side`. Raises TypeError naming a wrong-typed argument, OverflowError for an integer
        outside its field's range."""

@final
class BboMsg(_PricedFields, _Level):
    """The best-bid-and-offer record, 88 bytes (`length` 22, `rtype` 5): price, size and side
    with one book level. Made by its constructor, or read from a stream by BufferStore."""

    def __new__(
        cls,
        instrument_id: SupportsIndex,
        ts_event: SupportsIndex,
        rollover_flag: SupportsIndex,
        price: SupportsIndex,
        size: SupportsIndex,
        side: Side,
        flags: SupportsIndex,
        ts_recv: SupportsIndex,
        sequence: SupportsIndex,
        levels: Sequence[BidAskPair],
    ) -> Self:
        """Sets the header's `length` and `rtype` itself and stores the code of `side`. Raises
        TypeError naming a wrong-typed argument, OverflowError for an integer outside its
        field's range, ValueError "expected a sequence of length 1 (got <n>)" for `levels` not
        holding exactly one level."""

    @property
    def ts_event(self) -> int:
        """The header's event time in nanoseconds since the UNIX epoch, UTC (unsigned 64-bit),
        read and written in the record itself."""

    @ts_event.setter
    def ts_event(self, value: SupportsIndex) -> None:
        """The header's event time in nanoseconds since the UNIX epoch, UTC (unsigned 64-bit),
        read and written in the record itself."""

    @property
    def bid_px(self) -> Never:
        """Write-only shortcut: sets the level's bid price (signed 64-bit fixed point, 9 decimal
        places). Reading raises AttributeError: read it through `levels`."""

    @bid_px.setter
    def bid_px(self, value: SupportsIndex) -> None:
        """Write-only shortcut: sets the level's bid price (signed 64-bit fixed point, 9 decimal
        places). Reading raises AttributeError: read it through `levels`."""

    @property
    def ask_px(self) -> Never:
        """Write-only shortcut: sets the level's ask price (signed 64-bit fixed point, 9 decimal
        places). Reading raises AttributeError: read it through `levels`."""

    @ask_px.setter
    def ask_px(self, value: SupportsIndex) -> None:
        """Write-only shortcut: sets the level's ask price (signed 64-bit fixed point, 9 decimal
        places). Reading raises AttributeError: read it through `levels`."""

    @property
    def bid_sz(self) -> Never:
        """Write-only shortcut: sets the level's bid size (unsigned 32-bit). Reading raises
        AttributeError: read it through `levels`."""

    @bid_sz.setter
    def bid_sz(self, value: SupportsIndex) -> None:
        """Write-only shortcut: sets the level's bid size (unsigned 32-bit). Reading raises
        AttributeError: read it through `levels`."""

    @property
    def ask_sz(self) -> Never:
        """Write-only shortcut: sets the level's ask size (unsigned 32-bit). Reading raises
        AttributeError: read it through `levels`."""

    @ask_sz.setter
    def ask_sz(self, value: SupportsIndex) -> None:
        """Write-only shortcut: sets the level's ask size (unsigned 32-bit). Reading raises
        AttributeError: read it through `levels`."""

    @property
    def bid_ct(self) -> Never:
        """Write-only shortcut: sets the level's bid order count (unsigned 32-bit). Reading
        raises AttributeError: read it through `levels`."""

    @bid_ct.setter
    def bid_ct(self, value: SupportsIndex) -> None:
        """Write-only shortcut: sets the level's bid order count (unsigned 32-bit). Reading
        raises AttributeError: read it through `levels`."""

    @property
    def ask_ct(self) -> Never:
        """Write-only shortcut: sets the level's ask order count (unsigned 32-bit). Reading
        raises AttributeError: read it through `levels`."""

    @ask_ct.setter
    def ask_ct(self, value: SupportsIndex) -> None:
        """Write-only shortcut: sets the level's ask order count (unsigned 32-bit). Reading
        raises AttributeError: read it through `levels`."""

@final
class OhlcvMsg(_RecordFields):
    """The bar record, 64 bytes (`length` 16, `rtype` 2): the open, high, low and close prices
    and the volume of one interval. Made by its constructor, or read from a stream by
    BufferStore."""

    def __new__(
        cls,
        instrument_id: SupportsIndex,
        ts_event: SupportsIndex,
        rollover_flag: SupportsIndex,
        open: SupportsIndex,
        high: SupportsIndex,
        low: SupportsIndex,
        close: SupportsIndex,
        volume: SupportsIndex,
    ) -> Self:
        """Sets the header's `length` and `rtype` itself; no price is checked against another.
        Raises TypeError naming a wrong-typed argument, OverflowError for an integer outside its
        field's range."""

    @property
    def open(self) -> int:
        """The opening price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @open.setter
    def open(self, value: SupportsIndex) -> None:
        """The opening price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @property
    def high(self) -> int:
        """The highest price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @high.setter
    def high(self, value: SupportsIndex) -> None:
        """The highest price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @property
    def low(self) -> int:
        """The lowest price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @low.setter
    def low(self, value: SupportsIndex) -> None:
        """The lowest price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @property
    def close(self) -> int:
        """The closing price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @close.setter
    def close(self, value: SupportsIndex) -> None:
        """The closing price, signed 64-bit fixed point with 9 decimal places (1e-9)."""

    @property
    def volume(self) -> int:
        """The traded volume, unsigned 64-bit."""

    @volume.setter
    def volume(self, value: SupportsIndex) -> None:
        """The traded volume, unsigned 64-bit."""

    @property
    def pretty_price(self) -> float:
        """The closing price as a float: close divided by 1e9, the same as `pretty_close`."""

    @property
    def pretty_open(self) -> float:
        """The opening price as a float: open divided by 1e9."""

    @property
    def pretty_high(self) -> float:
        """The highest price as a float: high divided by 1e9."""

    @property
    def pretty_low(self) -> float:
        """The lowest price as a float: low divided by 1e9."""

    @property
    def pretty_close(self) -> float:
        """The closing price as a float: close divided by 1e9."""

@final
class RecordMsg:
    """Holds no data and has no constructor; offers the test `is_record`."""

    def __new__(cls, no_constructor: Never, /) -> Self:
        """No constructor: calling the class raises TypeError "No constructor defined for
        RecordMsg"."""

    @staticmethod
    def is_record(obj: object) -> TypeIs[Mbp1Msg | TradeMsg | BboMsg | OhlcvMsg]:
        """True when the type of `obj` is exactly Mbp1Msg, TradeMsg, BboMsg or OhlcvMsg."""

# ---- retrieval parameters and the buffer store ----

@final
class RetrieveParams:
    """A request for market data: symbols, time range, schema, dataset and Stype. Made from
    date texts by its constructor, or from JSON text by `from_json`."""

    @property
    def schema(self) -> Schema:
        """The schema requested. Reads as a new Schema object."""

    @schema.setter
    def schema(self, value: Schema) -> None:
        """The schema requested. Reads as a new Schema object."""

    @property
    def dataset(self) -> Dataset:
        """The dataset requested. Reads as a new Dataset object."""

    @dataset.setter
    def dataset(self, value: Dataset) -> None:
        """The dataset requested. Reads as a new Dataset object."""

    @property
    def stype(self) -> Stype:
        """The kind of the symbols. Reads as a new Stype object."""

    @stype.setter
    def stype(self, value: Stype) -> None:
        """The kind of the symbols. Reads as a new Stype object."""

    def __new__(
        cls,
        symbols: _Texts,
        start: str,
        end: str,
        schema: Schema,
        dataset: Dataset,
        stype: Stype,
    ) -> Self:
        """`start` and `end` are UTC date texts, "%Y-%m-%d" (midnight) or "%Y-%m-%d %H:%M:%S",
        which become `start_ts` and `end_ts`; nothing is checked between them. Raises TypeError
        naming a wrong-typed argument (one str as `symbols` included), and OSError, `start`
        first: "Failed to create RetrieveParams : Parse Error : <reason>" for a date text that
        does not parse, "Failed to create RetrieveParams : Date error: date out of range for a
        nanosecond timestamp" for a date outside 1677-09-21 00:12:44 to 2262-04-11 23:47:16."""

    @property
    def symbols(self) -> list[str]:
        """A new list of the symbols requested, in the order given."""

    @symbols.setter
    def symbols(self, value: _Texts) -> None:
        """A new list of the symbols requested, in the order given."""

    @property
    def start_ts(self) -> int:
        """The start of the range in nanoseconds since the UNIX epoch, UTC, signed 64-bit."""

    @start_ts.setter
    def start_ts(self, value: SupportsIndex) -> None:
        """The start of the range in nanoseconds since the UNIX epoch, UTC, signed 64-bit."""

    @property
    def end_ts(self) -> int:
        """The end of the range in nanoseconds since the UNIX epoch, UTC, signed 64-bit."""

    @end_ts.setter
    def end_ts(self, value: SupportsIndex) -> None:
        """The end of the range in nanoseconds since the UNIX epoch, UTC, signed 64-bit."""

    def to_json(self) -> str:
        """The compact JSON text: an object with the keys symbols, start_ts, end_ts, schema,
        dataset and stype, the last three as variant names such as "Mbp1"."""

    @staticmethod
    def from_json(json_str: str) -> RetrieveParams:
        """New parameters read from JSON text: an object with the six keys in any order (others
        skipped) or an array of the six values, `start_ts` and `end_ts` as integers, not date
        texts. Raises ValueError "Failed to deserialize from JSON: <reason> at line <l> column
        <c>" for a text it refuses, such as "invalid value: integer `9223372036854775808`,
        expected i64" for a `start_ts` of 2**63, past the signed 64-bit range, or "invalid type:
        string "2024-01-02", expected i64" for a date text."""

@final
class BufferStore:
    """A record stream held in memory: its metadata decoded at once, then its records handed out
    in stream order by `replay()`, `decode_to_array()` and `decode_to_df()`, which share one
    read position that is never rewound. Made from bytes (copied) or by `from_file`.

    A stream that ends inside a record ends there: the incomplete record is dropped with a
    RuntimeWarning (raised instead where a warnings filter makes it an error). Code that
    `decode_to_df()` runs (a record's `__dict__`, pandas) cannot call back into the store: the
    three readers raise RuntimeError "Already borrowed", `metadata` and `write_to_file()`
    "Already mutably borrowed"."""

    def __new__(cls, data: bytes) -> Self:
        """Raises OSError "failed to fill whole buffer" when `data` is shorter than its metadata
        length prefix says, or the reader's text for a metadata block that does not decode:
        "Insufficient data to deserialize metadata", "Invalid schema value" or "Failed to
        deserialize symbol mappings"."""

    @staticmethod
    def from_file(file_path: str) -> BufferStore:
        """A store of the whole file's bytes. Raises plain OSError with the system's text and
        " (os error <n>)" when the file cannot be read, and the constructor's errors."""

    @property
    def metadata(self) -> Metadata:
        """A new Metadata holding a copy of the stream's metadata."""

    def replay(self) -> Mbp1Msg | TradeMsg | BboMsg | OhlcvMsg | None:
        """The next record as a new Mbp1Msg, TradeMsg, BboMsg or OhlcvMsg; None at the end of
        the data (with a RuntimeWarning when the data ends inside a record) and on every later
        call. Raises OSError for a bad record, which is then behind the read position: "invalid
        record with length <n> shorter than header", <n> counting bytes (4 × the header's
        `length`), or "Failed to convert record reference to RecordEnum" for a TBBO record, an
        unknown record type or a record shorter than its type."""

    def decode_to_array(self) -> list[Mbp1Msg | TradeMsg | BboMsg | OhlcvMsg]:
        """Every remaining record as a new list of new record objects, in stream order; an
        empty list at the end. A stream that ends inside a record gives the records before it
        and a RuntimeWarning. Raises OSError with the error's text for a bad record ("Invalid
        Record Type : Tbbo", "Conversion error: Unknown RType value: '9'", "IO error: invalid
        record with length 8 shorter than header"); no record is lost: the good records read
        before it come first from the next read, and the bad one is skipped."""

    def decode_to_df(self, pretty_ts: _Bool, pretty_px: _Bool) -> pandas.DataFrame:
        """Every remaining record as a pandas DataFrame, one row per record from its `__dict__()`
        and a last column "symbol" with the ticker the metadata maps its instrument id to.
        "action" and "side" become one-character texts; with `pretty_ts`, "ts_event" becomes a
        UTC text "%Y-%m-%d %H:%M:%S" of whole seconds, the fraction dropped (rounding toward the
        past); with `pretty_px`, the prices become floats divided by 1e9. Both flags must be
        bool (or numpy.bool): 0 and 1 raise TypeError. Warns and raises as `decode_to_array()`
        for a cut stream and a bad record. With `pretty_ts`, a "ts_event" of 2**63 or more
        raises OverflowError "int too big to convert". When the table cannot be made (that
        OverflowError, no pandas, another row that does not convert), its records stay in the
        store, and the next read gives them."""

    def write_to_file(self, file_path: str) -> None:
        """Writes the whole stream the store was made from, whatever the read position, to the
        file, creating or truncating it. Raises plain OSError with the system's text when the
        file cannot be written."""

# ---- encoders ----

@final
class PyRecordEncoder:
    """Writes Mbp1Msg records back to back: the records half of a record stream. Each encoding
    call replaces what the buffer held."""

    def __new__(cls) -> Self:
        """A new encoder with an empty buffer."""

    def encode_records(self, records: Sequence[Mbp1Msg]) -> None:
        """Writes each record's first 4 × `hd.length` bytes (all 96 of a constructed record;
        zero bytes past them) into the emptied buffer. Every item must be an Mbp1Msg: TypeError
        otherwise, and for one str or a non-sequence, leaving the buffer as it was. The
        sequence's own iteration cannot call back into the encoder: RuntimeError "Already
        borrowed" (from `get_encoded_data()`, "Already mutably borrowed")."""

    def get_encoded_data(self) -> bytes:
        """A copy of the buffer: the bytes of the last encoding call (empty before any)."""

@final
class PyMetadataEncoder:
    """Writes the metadata half of a record stream: the length prefix and the metadata block.
    Each encoding call replaces what the buffer held."""

    def __new__(cls) -> Self:
        """A new encoder with an empty buffer."""

    def encode_metadata(self, metadata: Metadata) -> None:
        """Writes the block's length (unsigned 16-bit, little-endian) and the block into the
        emptied buffer. Raises OSError "Failed to encode record: <reason>" when the block would
        be longer than 65535 bytes, leaving the buffer empty."""

    def get_encoded_data(self) -> bytes:
        """A copy of the buffer: the bytes of the last encoding call (empty before any)."""

@final
class PyBacktestEncoder:
    """Writes a BacktestData as the backtest byte stream, which the system never reads back."""

    def __new__(cls) -> Self:
        """A new encoder."""

    def encode_backtest(self, backtest: BacktestData) -> bytes:
        """The backtest stream as new bytes: the header, the period and daily timeseries, the
        trades and the signals; integers little-endian, texts and lists behind their lengths.
        The backtest is copied and never changed. Raises TypeError for an argument that is no
        BacktestData, and ValueError naming the field for a text longer than 65535 UTF-8 bytes
        or a list of more than 2**32 - 1 elements, the first in stream order: "strategy_name is
        70000 bytes long; the backtest stream holds at most 65535", "trades[1].ticker is ...",
        "<field> has <n> elements; the backtest stream holds at most 4294967295"."""

# ---- strategy results ----
# The dictionary forms below are plain dicts at run time.

@type_check_only
class _ParametersDict(TypedDict):
    """The dictionary form of Parameters."""

    strategy_name: str
    capital: int
    schema: str
    data_type: str
    start: int
    end: int
    tickers: list[str]

@type_check_only
class _TradesDict(TypedDict):
    """The dictionary form of Trades."""

    trade_id: int
    leg_id: int
    timestamp: int
    ticker: str
    quantity: int
    avg_price: int
    trade_value: int
    trade_cost: int
    action: str
    fees: int

@type_check_only
class _SignalInstructionsDict(TypedDict):
    """The dictionary form of SignalInstructions."""

    ticker: str
    order_type: str
    action: str
    trade_id: int
    leg_id: int
    weight: int
    quantity: int
    limit_price: str
    aux_price: str

@type_check_only
class _SignalsDict(TypedDict):
    """The dictionary form of Signals."""

    timestamp: int
    trade_instructions: list[_SignalInstructionsDict]

@type_check_only
class _BacktestMetaDataDict(TypedDict):
    """The dictionary form of BacktestMetaData."""

    backtest_id: int
    backtest_name: str
    parameters: _ParametersDict
    static_stats: dict[str, int]

@type_check_only
class _BacktestDataDict(TypedDict):
    """The dictionary form of BacktestData."""

    metadata: _BacktestMetaDataDict
    period_timeseries_stats: list[dict[str, int]]
    daily_timeseries_stats: list[dict[str, int]]
    trades: list[_TradesDict]
    signals: list[_SignalsDict]

@type_check_only
class _AccountSummaryDict(TypedDict):
    """The dictionary form of AccountSummary."""

    currency: str
    start_timestamp: int
    start_buying_power: int
    start_excess_liquidity: int
    start_full_available_funds: int
    start_full_init_margin_req: int
    start_full_maint_margin_req: int
    start_futures_pnl: int
    start_net_liquidation: int
    start_total_cash_balance: int
    start_unrealized_pnl: int
    end_timestamp: int
    end_buying_power: int
    end_excess_liquidity: int
    end_full_available_funds: int
    end_full_init_margin_req: int
    end_full_maint_margin_req: int
    end_futures_pnl: int
    end_net_liquidation: int
    end_total_cash_balance: int
    end_unrealized_pnl: int

@type_check_only
class _LiveDataDict(TypedDict):
    """The dictionary form of LiveData."""

    live_id: int | None
    parameters: _ParametersDict
    account: _AccountSummaryDict
    trades: list[_TradesDict]
    signals: list[_SignalsDict]

@final
class Parameters:
    """The parameters of one strategy run, held by BacktestMetaData and LiveData. Made by its
    constructor; containers give copies."""

    @property
    def strategy_name(self) -> str:
        """The name of the strategy that was run."""

    @strategy_name.setter
    def strategy_name(self, value: str) -> None:
        """The name of the strategy that was run."""

    @property
    def schema(self) -> str:
        """The data schema of the run as free text, not a Schema member."""

    @schema.setter
    def schema(self, value: str) -> None:
        """The data schema of the run as free text, not a Schema member."""

    @property
    def data_type(self) -> str:
        """The kind of data of the run, free text."""

    @data_type.setter
    def data_type(self, value: str) -> None:
        """The kind of data of the run, free text."""

    def __new__(
        cls,
        strategy_name: str,
        capital: SupportsIndex,
        schema: str,
        data_type: str,
        start: SupportsIndex,
        end: SupportsIndex,
        tickers: _Texts,
    ) -> Self:
        """Stores the values unchecked. Raises TypeError naming a wrong-typed argument (one str
        as `tickers` included), OverflowError for an integer outside the signed 64-bit range."""

    @property
    def capital(self) -> int:
        """The capital of the run, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @capital.setter
    def capital(self, value: SupportsIndex) -> None:
        """The capital of the run, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @property
    def start(self) -> int:
        """The start of the run's time range, signed 64-bit, stored unchanged: the module gives it
        no time base of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as
        records do)."""

    @start.setter
    def start(self, value: SupportsIndex) -> None:
        """The start of the run's time range, signed 64-bit, stored unchanged: the module gives it
        no time base of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as
        records do)."""

    @property
    def end(self) -> int:
        """The end of the run's time range, signed 64-bit, stored unchanged: the module gives it no
        time base of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as
        records do)."""

    @end.setter
    def end(self, value: SupportsIndex) -> None:
        """The end of the run's time range, signed 64-bit, stored unchanged: the module gives it no
        time base of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as
        records do)."""

    @property
    def tickers(self) -> list[str]:
        """A new list of the run's instruments."""

    @tickers.setter
    def tickers(self, value: _Texts) -> None:
        """A new list of the run's instruments."""

    def to_dict(self) -> _ParametersDict:
        """A new dict of the seven fields in field order, `tickers` as a new list."""

@final
class StaticStats:
    """The summary statistics of a backtest: three trade counts (signed 32-bit) and twenty-one
    figures (signed 64-bit), stored as given: the module computes none of them and gives them
    no unit or scale of its own."""

    def __new__(
        cls,
        total_trades: SupportsIndex,
        total_winning_trades: SupportsIndex,
        total_losing_trades: SupportsIndex,
        avg_profit: SupportsIndex,
        avg_profit_percent: SupportsIndex,
        avg_gain: SupportsIndex,
        avg_gain_percent: SupportsIndex,
        avg_loss: SupportsIndex,
        avg_loss_percent: SupportsIndex,
        profitability_ratio: SupportsIndex,
        profit_factor: SupportsIndex,
        profit_and_loss_ratio: SupportsIndex,
        total_fees: SupportsIndex,
        net_profit: SupportsIndex,
        beginning_equity: SupportsIndex,
        ending_equity: SupportsIndex,
        total_return: SupportsIndex,
        annualized_return: SupportsIndex,
        daily_standard_deviation_percentage: SupportsIndex,
        annual_standard_deviation_percentage: SupportsIndex,
        max_drawdown_percentage_period: SupportsIndex,
        max_drawdown_percentage_daily: SupportsIndex,
        sharpe_ratio: SupportsIndex,
        sortino_ratio: SupportsIndex,
    ) -> Self:
        """Stores the values unchecked. Raises TypeError naming a wrong-typed argument,
        OverflowError for an integer outside its field's range."""

    @property
    def total_trades(self) -> int:
        """The number of trades, signed 32-bit."""

    @total_trades.setter
    def total_trades(self, value: SupportsIndex) -> None:
        """The number of trades, signed 32-bit."""

    @property
    def total_winning_trades(self) -> int:
        """The number of winning trades, signed 32-bit."""

    @total_winning_trades.setter
    def total_winning_trades(self, value: SupportsIndex) -> None:
        """The number of winning trades, signed 32-bit."""

    @property
    def total_losing_trades(self) -> int:
        """The number of losing trades, signed 32-bit."""

    @total_losing_trades.setter
    def total_losing_trades(self, value: SupportsIndex) -> None:
        """The number of losing trades, signed 32-bit."""

    @property
    def avg_profit(self) -> int:
        """The average profit, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @avg_profit.setter
    def avg_profit(self, value: SupportsIndex) -> None:
        """The average profit, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @property
    def avg_profit_percent(self) -> int:
        """The average profit in percent, signed 64-bit, stored unchanged: the module gives it no
        unit or scale of its own."""

    @avg_profit_percent.setter
    def avg_profit_percent(self, value: SupportsIndex) -> None:
        """The average profit in percent, signed 64-bit, stored unchanged: the module gives it no
        unit or scale of its own."""

    @property
    def avg_gain(self) -> int:
        """The average gain, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @avg_gain.setter
    def avg_gain(self, value: SupportsIndex) -> None:
        """The average gain, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @property
    def avg_gain_percent(self) -> int:
        """The average gain in percent, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @avg_gain_percent.setter
    def avg_gain_percent(self, value: SupportsIndex) -> None:
        """The average gain in percent, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @property
    def avg_loss(self) -> int:
        """The average loss, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @avg_loss.setter
    def avg_loss(self, value: SupportsIndex) -> None:
        """The average loss, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @property
    def avg_loss_percent(self) -> int:
        """The average loss in percent, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @avg_loss_percent.setter
    def avg_loss_percent(self, value: SupportsIndex) -> None:
        """The average loss in percent, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @property
    def profitability_ratio(self) -> int:
        """The profitability ratio, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @profitability_ratio.setter
    def profitability_ratio(self, value: SupportsIndex) -> None:
        """The profitability ratio, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @property
    def profit_factor(self) -> int:
        """The profit factor, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @profit_factor.setter
    def profit_factor(self, value: SupportsIndex) -> None:
        """The profit factor, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @property
    def profit_and_loss_ratio(self) -> int:
        """The profit and loss ratio, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @profit_and_loss_ratio.setter
    def profit_and_loss_ratio(self, value: SupportsIndex) -> None:
        """The profit and loss ratio, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @property
    def total_fees(self) -> int:
        """The total fees, signed 64-bit, stored unchanged: the module gives it no unit or scale of
        its own."""

    @total_fees.setter
    def total_fees(self, value: SupportsIndex) -> None:
        """The total fees, signed 64-bit, stored unchanged: the module gives it no unit or scale of
        its own."""

    @property
    def net_profit(self) -> int:
        """The net profit, signed 64-bit, stored unchanged: the module gives it no unit or scale of
        its own."""

    @net_profit.setter
    def net_profit(self, value: SupportsIndex) -> None:
        """The net profit, signed 64-bit, stored unchanged: the module gives it no unit or scale of
        its own."""

    @property
    def beginning_equity(self) -> int:
        """The equity at the beginning, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @beginning_equity.setter
    def beginning_equity(self, value: SupportsIndex) -> None:
        """The equity at the beginning, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @property
    def ending_equity(self) -> int:
        """The equity at the end, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @ending_equity.setter
    def ending_equity(self, value: SupportsIndex) -> None:
        """The equity at the end, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @property
    def total_return(self) -> int:
        """The total return, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @total_return.setter
    def total_return(self, value: SupportsIndex) -> None:
        """The total return, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @property
    def annualized_return(self) -> int:
        """The annualized return, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @annualized_return.setter
    def annualized_return(self, value: SupportsIndex) -> None:
        """The annualized return, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @property
    def daily_standard_deviation_percentage(self) -> int:
        """The daily standard deviation in percent, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    @daily_standard_deviation_percentage.setter
    def daily_standard_deviation_percentage(self, value: SupportsIndex) -> None:
        """The daily standard deviation in percent, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    @property
    def annual_standard_deviation_percentage(self) -> int:
        """The annual standard deviation in percent, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    @annual_standard_deviation_percentage.setter
    def annual_standard_deviation_percentage(self, value: SupportsIndex) -> None:
        """The annual standard deviation in percent, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    @property
    def max_drawdown_percentage_period(self) -> int:
        """The largest drawdown over the periods in percent, signed 64-bit, stored unchanged: the
        module gives it no unit or scale of its own."""

    @max_drawdown_percentage_period.setter
    def max_drawdown_percentage_period(self, value: SupportsIndex) -> None:
        """The largest drawdown over the periods in percent, signed 64-bit, stored unchanged: the
        module gives it no unit or scale of its own."""

    @property
    def max_drawdown_percentage_daily(self) -> int:
        """The largest daily drawdown in percent, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @max_drawdown_percentage_daily.setter
    def max_drawdown_percentage_daily(self, value: SupportsIndex) -> None:
        """The largest daily drawdown in percent, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @property
    def sharpe_ratio(self) -> int:
        """The Sharpe ratio, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @sharpe_ratio.setter
    def sharpe_ratio(self, value: SupportsIndex) -> None:
        """The Sharpe ratio, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @property
    def sortino_ratio(self) -> int:
        """The Sortino ratio, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @sortino_ratio.setter
    def sortino_ratio(self, value: SupportsIndex) -> None:
        """The Sortino ratio, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    def to_dict(self) -> dict[str, int]:
        """A new dict of the 24 fields in field order, except that
        "max_drawdown_percentage_daily" comes before "max_drawdown_percentage_period"."""

@final
class TimeseriesStats:
    """One point of an equity curve: a time with the equity value, drawdown and returns at that
    moment, each signed 64-bit and stored as given: the module computes none of them and gives
    them no unit or scale of its own."""

    def __new__(
        cls,
        timestamp: SupportsIndex,
        equity_value: SupportsIndex,
        percent_drawdown: SupportsIndex,
        cumulative_return: SupportsIndex,
        period_return: SupportsIndex,
    ) -> Self:
        """Stores the values unchecked. Raises TypeError naming a wrong-typed argument,
        OverflowError for an integer outside the signed 64-bit range."""

    @property
    def timestamp(self) -> int:
        """The time of the point, signed 64-bit, stored unchanged: the module gives it no time base
        of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as records do)."""

    @timestamp.setter
    def timestamp(self, value: SupportsIndex) -> None:
        """The time of the point, signed 64-bit, stored unchanged: the module gives it no time base
        of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as records do)."""

    @property
    def equity_value(self) -> int:
        """The equity value, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @equity_value.setter
    def equity_value(self, value: SupportsIndex) -> None:
        """The equity value, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @property
    def percent_drawdown(self) -> int:
        """The drawdown in percent, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @percent_drawdown.setter
    def percent_drawdown(self, value: SupportsIndex) -> None:
        """The drawdown in percent, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @property
    def cumulative_return(self) -> int:
        """The cumulative return, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @cumulative_return.setter
    def cumulative_return(self, value: SupportsIndex) -> None:
        """The cumulative return, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @property
    def period_return(self) -> int:
        """The return of the period, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @period_return.setter
    def period_return(self, value: SupportsIndex) -> None:
        """The return of the period, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    def to_dict(self) -> dict[str, int]:
        """A new dict of the five fields in field order, except that "period_return" comes
        before "cumulative_return"."""

@type_check_only
class _TradeLeg:
    """The ids that Trades and SignalInstructions share."""

    @property
    def trade_id(self) -> int:
        """The trade's id, signed 32-bit."""

    @trade_id.setter
    def trade_id(self, value: SupportsIndex) -> None:
        """The trade's id, signed 32-bit."""

    @property
    def leg_id(self) -> int:
        """The leg's id, signed 32-bit."""

    @leg_id.setter
    def leg_id(self, value: SupportsIndex) -> None:
        """The leg's id, signed 32-bit."""

@final
class Trades(_TradeLeg):
    """One executed trade, held by BacktestData and LiveData. Its figures are stored as given:
    the module computes none of them and gives them no unit or scale of its own."""

    @property
    def ticker(self) -> str:
        """The instrument traded, free text."""

    @ticker.setter
    def ticker(self, value: str) -> None:
        """The instrument traded, free text."""

    @property
    def action(self) -> str:
        """The trade's action as free text, not an Action member."""

    @action.setter
    def action(self, value: str) -> None:
        """The trade's action as free text, not an Action member."""

    def __new__(
        cls,
        trade_id: SupportsIndex,
        leg_id: SupportsIndex,
        timestamp: SupportsIndex,
        ticker: str,
        quantity: SupportsIndex,
        avg_price: SupportsIndex,
        trade_value: SupportsIndex,
        trade_cost: SupportsIndex,
        action: str,
        fees: SupportsIndex,
    ) -> Self:
        """Stores the values unchecked. Raises TypeError naming a wrong-typed argument,
        OverflowError for an integer outside its field's range."""

    @property
    def timestamp(self) -> int:
        """The time of the trade, signed 64-bit, stored unchanged: the module gives it no time base
        of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as records do)."""

    @timestamp.setter
    def timestamp(self, value: SupportsIndex) -> None:
        """The time of the trade, signed 64-bit, stored unchanged: the module gives it no time base
        of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as records do)."""

    @property
    def quantity(self) -> int:
        """The quantity traded, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @quantity.setter
    def quantity(self, value: SupportsIndex) -> None:
        """The quantity traded, signed 64-bit, stored unchanged: the module gives it no unit or
        scale of its own."""

    @property
    def avg_price(self) -> int:
        """The average price, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own (examples/demo.py uses 1e-9 fixed point, as records' prices do)."""

    @avg_price.setter
    def avg_price(self, value: SupportsIndex) -> None:
        """The average price, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own (examples/demo.py uses 1e-9 fixed point, as records' prices do)."""

    @property
    def trade_value(self) -> int:
        """The trade's value, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own (examples/demo.py uses 1e-9 fixed point, as records' prices do)."""

    @trade_value.setter
    def trade_value(self, value: SupportsIndex) -> None:
        """The trade's value, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own (examples/demo.py uses 1e-9 fixed point, as records' prices do)."""

    @property
    def trade_cost(self) -> int:
        """The trade's cost, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @trade_cost.setter
    def trade_cost(self, value: SupportsIndex) -> None:
        """The trade's cost, signed 64-bit, stored unchanged: the module gives it no unit or scale
        of its own."""

    @property
    def fees(self) -> int:
        """The fees, signed 64-bit, stored unchanged: the module gives it no unit or scale of its
        own (examples/demo.py uses 1e-9 fixed point, as records' prices do)."""

    @fees.setter
    def fees(self, value: SupportsIndex) -> None:
        """The fees, signed 64-bit, stored unchanged: the module gives it no unit or scale of its
        own (examples/demo.py uses 1e-9 fixed point, as records' prices do)."""

    def to_dict(self) -> _TradesDict:
        """A new dict of the ten fields in field order."""

@final
class SignalInstructions(_TradeLeg):
    """One order instruction of a signal."""

    @property
    def ticker(self) -> str:
        """The instrument, free text."""

    @ticker.setter
    def ticker(self, value: str) -> None:
        """The instrument, free text."""

    @property
    def order_type(self) -> str:
        """The order type, free text."""

    @order_type.setter
    def order_type(self, value: str) -> None:
        """The order type, free text."""

    @property
    def action(self) -> str:
        """The action as free text, not an Action member."""

    @action.setter
    def action(self, value: str) -> None:
        """The action as free text, not an Action member."""

    @property
    def limit_price(self) -> str:
        """The limit price as text, never parsed."""

    @limit_price.setter
    def limit_price(self, value: str) -> None:
        """The limit price as text, never parsed."""

    @property
    def aux_price(self) -> str:
        """The auxiliary price as text, never parsed."""

    @aux_price.setter
    def aux_price(self, value: str) -> None:
        """The auxiliary price as text, never parsed."""

    def __new__(
        cls,
        ticker: str,
        order_type: str,
        action: str,
        trade_id: SupportsIndex,
        leg_id: SupportsIndex,
        weight: SupportsIndex,
        quantity: SupportsIndex,
        limit_price: str,
        aux_price: str,
    ) -> Self:
        """Stores the values unchecked. Raises TypeError naming a wrong-typed argument,
        OverflowError for an integer outside its field's range."""

    @property
    def weight(self) -> int:
        """The weight, signed 64-bit, stored unchanged: the module gives it no unit or scale of its
        own."""

    @weight.setter
    def weight(self, value: SupportsIndex) -> None:
        """The weight, signed 64-bit, stored unchanged: the module gives it no unit or scale of its
        own."""

    @property
    def quantity(self) -> int:
        """The quantity, signed 32-bit (a trade's is 64-bit), stored unchanged: the module gives it
        no unit or scale of its own."""

    @quantity.setter
    def quantity(self, value: SupportsIndex) -> None:
        """The quantity, signed 32-bit (a trade's is 64-bit), stored unchanged: the module gives it
        no unit or scale of its own."""

    def to_dict(self) -> _SignalInstructionsDict:
        """A new dict of the nine fields in field order."""

@final
class Signals:
    """One signal of the strategy at one moment, with the instructions it gave."""

    def __new__(
        cls, timestamp: SupportsIndex, trade_instructions: Sequence[SignalInstructions]
    ) -> Self:
        """Copies every instruction. Raises TypeError naming a wrong-typed argument (one str or
        an item that is no SignalInstructions for `trade_instructions` included),
        OverflowError for a `timestamp` outside the signed 64-bit range."""

    @property
    def timestamp(self) -> int:
        """The time of the signal, signed 64-bit, stored unchanged: the module gives it no time base
        of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as records do)."""

    @timestamp.setter
    def timestamp(self, value: SupportsIndex) -> None:
        """The time of the signal, signed 64-bit, stored unchanged: the module gives it no time base
        of its own (examples/demo.py uses nanoseconds since the UNIX epoch, UTC, as records do)."""

    @property
    def trade_instructions(self) -> list[SignalInstructions]:
        """A new list of new SignalInstructions holding copies, in the order given."""

    @trade_instructions.setter
    def trade_instructions(self, value: Sequence[SignalInstructions]) -> None:
        """A new list of new SignalInstructions holding copies, in the order given."""

    def to_dict(self) -> _SignalsDict:
        """A new dict of "timestamp" and "trade_instructions", each instruction as its
        `to_dict()`."""

@final
class BacktestMetaData:
    """The header of one backtest: an id, a name, the run's Parameters and its StaticStats."""

    @property
    def backtest_name(self) -> str:
        """The name of the backtest."""

    @backtest_name.setter
    def backtest_name(self, value: str) -> None:
        """The name of the backtest."""

    @property
    def parameters(self) -> Parameters:
        """The parameters of the run. Reads as a new Parameters holding a copy."""

    @parameters.setter
    def parameters(self, value: Parameters) -> None:
        """The parameters of the run. Reads as a new Parameters holding a copy."""

    @property
    def static_stats(self) -> StaticStats:
        """The summary statistics of the run. Reads as a new StaticStats holding a copy."""

    @static_stats.setter
    def static_stats(self, value: StaticStats) -> None:
        """The summary statistics of the run. Reads as a new StaticStats holding a copy."""

    def __new__(
        cls,
        backtest_id: SupportsIndex,
        backtest_name: str,
        parameters: Parameters,
        static_stats: StaticStats,
    ) -> Self:
        """Copies `parameters` and `static_stats`. Raises TypeError naming a wrong-typed
        argument, OverflowError for a `backtest_id` outside 0 to 65535."""

    @property
    def backtest_id(self) -> int:
        """The id of the backtest, unsigned 16-bit."""

    @backtest_id.setter
    def backtest_id(self, value: SupportsIndex) -> None:
        """The id of the backtest, unsigned 16-bit."""

    def __dict__(self) -> _BacktestMetaDataDict:  # type: ignore[override]
        """The dictionary form: a new dict of the four fields, `parameters` and `static_stats`
        as their `to_dict()`. The method takes the place of the instance dictionary;
        attributes attached to the object still work."""

@final
class BacktestData:
    """The whole result of one backtest: its header, the period and daily equity timeseries, the
    trades and the signals. PyBacktestEncoder writes it as a byte stream."""

    @property
    def metadata(self) -> BacktestMetaData:
        """The header. Reads as a new BacktestMetaData holding a copy."""

    @metadata.setter
    def metadata(self, value: BacktestMetaData) -> None:
        """The header. Reads as a new BacktestMetaData holding a copy."""

    def __new__(
        cls,
        metadata: BacktestMetaData,
        period_timeseries_stats: Sequence[TimeseriesStats],
        daily_timeseries_stats: Sequence[TimeseriesStats],
        trades: Sequence[Trades],
        signals: Sequence[Signals],
    ) -> Self:
        """Copies every part. Raises TypeError naming a wrong-typed argument, a list given as
        one str or holding an item of another class included."""

    @property
    def period_timeseries_stats(self) -> list[TimeseriesStats]:
        """A new list of new TimeseriesStats holding copies: the equity per period."""

    @period_timeseries_stats.setter
    def period_timeseries_stats(self, value: Sequence[TimeseriesStats]) -> None:
        """A new list of new TimeseriesStats holding copies: the equity per period."""

    @property
    def daily_timeseries_stats(self) -> list[TimeseriesStats]:
        """A new list of new TimeseriesStats holding copies: the equity per day."""

    @daily_timeseries_stats.setter
    def daily_timeseries_stats(self, value: Sequence[TimeseriesStats]) -> None:
        """A new list of new TimeseriesStats holding copies: the equity per day."""

    @property
    def trades(self) -> list[Trades]:
        """A new list of new Trades holding copies."""

    @trades.setter
    def trades(self, value: Sequence[Trades]) -> None:
        """A new list of new Trades holding copies."""

    @property
    def signals(self) -> list[Signals]:
        """A new list of new Signals holding copies, with copies of their instructions."""

    @signals.setter
    def signals(self, value: Sequence[Signals]) -> None:
        """A new list of new Signals holding copies, with copies of their instructions."""

    def to_dict(self) -> _BacktestDataDict:
        """A new dict of the five fields: the header as its `__dict__()`, each list as a new
        list of its items' `to_dict()`."""

@final
class AccountSummary:
    """An account's figures at the start and at the end of a live run: its currency and ten
    signed 64-bit figures for each end, stored as given: the module computes none of them and
    gives them no unit or scale of its own."""

    @property
    def currency(self) -> str:
        """The account's currency, free text."""

    @currency.setter
    def currency(self, value: str) -> None:
        """The account's currency, free text."""

    def __new__(
        cls,
        currency: str,
        start_timestamp: SupportsIndex,
        start_buying_power: SupportsIndex,
        start_excess_liquidity: SupportsIndex,
        start_full_available_funds: SupportsIndex,
        start_full_init_margin_req: SupportsIndex,
        start_full_maint_margin_req: SupportsIndex,
        start_futures_pnl: SupportsIndex,
        start_net_liquidation: SupportsIndex,
        start_total_cash_balance: SupportsIndex,
        start_unrealized_pnl: SupportsIndex,
        end_timestamp: SupportsIndex,
        end_buying_power: SupportsIndex,
        end_excess_liquidity: SupportsIndex,
        end_full_available_funds: SupportsIndex,
        end_full_init_margin_req: SupportsIndex,
        end_full_maint_margin_req: SupportsIndex,
        end_futures_pnl: SupportsIndex,
        end_net_liquidation: SupportsIndex,
        end_total_cash_balance: SupportsIndex,
        end_unrealized_pnl: SupportsIndex,
    ) -> Self:
        """Stores the values unchecked. Raises TypeError naming a wrong-typed argument,
        OverflowError for an integer outside the signed 64-bit range."""

    @property
    def start_timestamp(self) -> int:
        """The time at the start, signed 64-bit, stored unchanged: the module gives it no time base
        of its own."""

    @start_timestamp.setter
    def start_timestamp(self, value: SupportsIndex) -> None:
        """The time at the start, signed 64-bit, stored unchanged: the module gives it no time base
        of its own."""

    @property
    def start_buying_power(self) -> int:
        """The buying power at the start, signed 64-bit, stored unchanged: the module gives it no
        unit or scale of its own."""

    @start_buying_power.setter
    def start_buying_power(self, value: SupportsIndex) -> None:
        """The buying power at the start, signed 64-bit, stored unchanged: the module gives it no
        unit or scale of its own."""

    @property
    def start_excess_liquidity(self) -> int:
        """The excess liquidity at the start, signed 64-bit, stored unchanged: the module gives it
        no unit or scale of its own."""

    @start_excess_liquidity.setter
    def start_excess_liquidity(self, value: SupportsIndex) -> None:
        """The excess liquidity at the start, signed 64-bit, stored unchanged: the module gives it
        no unit or scale of its own."""

    @property
    def start_full_available_funds(self) -> int:
        """The full available funds at the start, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @start_full_available_funds.setter
    def start_full_available_funds(self, value: SupportsIndex) -> None:
        """The full available funds at the start, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @property
    def start_full_init_margin_req(self) -> int:
        """The full initial margin requirement at the start, signed 64-bit, stored unchanged: the
        module gives it no unit or scale of its own."""

    @start_full_init_margin_req.setter
    def start_full_init_margin_req(self, value: SupportsIndex) -> None:
        """The full initial margin requirement at the start, signed 64-bit, stored unchanged: the
        module gives it no unit or scale of its own."""

    @property
    def start_full_maint_margin_req(self) -> int:
        """The full maintenance margin requirement at the start, signed 64-bit, stored unchanged:
        the module gives it no unit or scale of its own."""

    @start_full_maint_margin_req.setter
    def start_full_maint_margin_req(self, value: SupportsIndex) -> None:
        """The full maintenance margin requirement at the start, signed 64-bit, stored unchanged:
        the module gives it no unit or scale of its own."""

    @property
    def start_futures_pnl(self) -> int:
        """The futures profit and loss at the start, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    @start_futures_pnl.setter
    def start_futures_pnl(self, value: SupportsIndex) -> None:
        """The futures profit and loss at the start, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    @property
    def start_net_liquidation(self) -> int:
        """The net liquidation value at the start, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @start_net_liquidation.setter
    def start_net_liquidation(self, value: SupportsIndex) -> None:
        """The net liquidation value at the start, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @property
    def start_total_cash_balance(self) -> int:
        """The total cash balance at the start, signed 64-bit, stored unchanged: the module gives it
        no unit or scale of its own."""

    @start_total_cash_balance.setter
    def start_total_cash_balance(self, value: SupportsIndex) -> None:
        """The total cash balance at the start, signed 64-bit, stored unchanged: the module gives it
        no unit or scale of its own."""

    @property
    def start_unrealized_pnl(self) -> int:
        """The unrealized profit and loss at the start, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    @start_unrealized_pnl.setter
    def start_unrealized_pnl(self, value: SupportsIndex) -> None:
        """The unrealized profit and loss at the start, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    @property
    def end_timestamp(self) -> int:
        """The time at the end, signed 64-bit, stored unchanged: the module gives it no time base of
        its own."""

    @end_timestamp.setter
    def end_timestamp(self, value: SupportsIndex) -> None:
        """The time at the end, signed 64-bit, stored unchanged: the module gives it no time base of
        its own."""

    @property
    def end_buying_power(self) -> int:
        """The buying power at the end, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @end_buying_power.setter
    def end_buying_power(self, value: SupportsIndex) -> None:
        """The buying power at the end, signed 64-bit, stored unchanged: the module gives it no unit
        or scale of its own."""

    @property
    def end_excess_liquidity(self) -> int:
        """The excess liquidity at the end, signed 64-bit, stored unchanged: the module gives it no
        unit or scale of its own."""

    @end_excess_liquidity.setter
    def end_excess_liquidity(self, value: SupportsIndex) -> None:
        """The excess liquidity at the end, signed 64-bit, stored unchanged: the module gives it no
        unit or scale of its own."""

    @property
    def end_full_available_funds(self) -> int:
        """The full available funds at the end, signed 64-bit, stored unchanged: the module gives it
        no unit or scale of its own."""

    @end_full_available_funds.setter
    def end_full_available_funds(self, value: SupportsIndex) -> None:
        """The full available funds at the end, signed 64-bit, stored unchanged: the module gives it
        no unit or scale of its own."""

    @property
    def end_full_init_margin_req(self) -> int:
        """The full initial margin requirement at the end, signed 64-bit, stored unchanged: the
        module gives it no unit or scale of its own."""

    @end_full_init_margin_req.setter
    def end_full_init_margin_req(self, value: SupportsIndex) -> None:
        """The full initial margin requirement at the end, signed 64-bit, stored unchanged: the
        module gives it no unit or scale of its own."""

    @property
    def end_full_maint_margin_req(self) -> int:
        """The full maintenance margin requirement at the end, signed 64-bit, stored unchanged: the
        module gives it no unit or scale of its own."""

    @end_full_maint_margin_req.setter
    def end_full_maint_margin_req(self, value: SupportsIndex) -> None:
        """The full maintenance margin requirement at the end, signed 64-bit, stored unchanged: the
        module gives it no unit or scale of its own."""

    @property
    def end_futures_pnl(self) -> int:
        """The futures profit and loss at the end, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @end_futures_pnl.setter
    def end_futures_pnl(self, value: SupportsIndex) -> None:
        """The futures profit and loss at the end, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @property
    def end_net_liquidation(self) -> int:
        """The net liquidation value at the end, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @end_net_liquidation.setter
    def end_net_liquidation(self, value: SupportsIndex) -> None:
        """The net liquidation value at the end, signed 64-bit, stored unchanged: the module gives
        it no unit or scale of its own."""

    @property
    def end_total_cash_balance(self) -> int:
        """The total cash balance at the end, signed 64-bit, stored unchanged: the module gives it
        no unit or scale of its own."""

    @end_total_cash_balance.setter
    def end_total_cash_balance(self, value: SupportsIndex) -> None:
        """The total cash balance at the end, signed 64-bit, stored unchanged: the module gives it
        no unit or scale of its own."""

    @property
    def end_unrealized_pnl(self) -> int:
        """The unrealized profit and loss at the end, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    @end_unrealized_pnl.setter
    def end_unrealized_pnl(self, value: SupportsIndex) -> None:
        """The unrealized profit and loss at the end, signed 64-bit, stored unchanged: the module
        gives it no unit or scale of its own."""

    def to_dict(self) -> _AccountSummaryDict:
        """A new dict of the 21 fields in field order."""

@final
class LiveData:
    """The result of one live-trading run: an optional id, the Parameters, the trades, the
    signals and the AccountSummary."""

    @property
    def parameters(self) -> Parameters:
        """The parameters of the run. Reads as a new Parameters holding a copy."""

    @parameters.setter
    def parameters(self, value: Parameters) -> None:
        """The parameters of the run. Reads as a new Parameters holding a copy."""

    @property
    def account(self) -> AccountSummary:
        """The account's figures. Reads as a new AccountSummary holding a copy."""

    @account.setter
    def account(self, value: AccountSummary) -> None:
        """The account's figures. Reads as a new AccountSummary holding a copy."""

    # Every parameter defaults to None at run time, but only live_id may be left out: a missing
    # part raises TypeError. Left out, live_id can only be followed by keywords.
    @overload
    def __new__(
        cls,
        live_id: SupportsIndex | None,
        parameters: Parameters,
        trades: Sequence[Trades],
        signals: Sequence[Signals],
        account: AccountSummary,
    ) -> Self:
        """Copies every part; `live_id` None means no id. Raises TypeError "'parameters' are
        required" (or the same for trades, signals, "'account' is required") for a part left
        out or None, after TypeError naming a wrong-typed argument; OverflowError for a
        `live_id` outside 0 to 65535."""

    @overload
    def __new__(
        cls,
        live_id: SupportsIndex | None = None,
        *,
        parameters: Parameters,
        trades: Sequence[Trades],
        signals: Sequence[Signals],
        account: AccountSummary,
    ) -> Self:
        """As the positional form, with `live_id` left out for no id."""

    @property
    def live_id(self) -> int | None:
        """The run's id, unsigned 16-bit, or None for no id."""

    @live_id.setter
    def live_id(self, value: SupportsIndex | None) -> None:
        """The run's id, unsigned 16-bit, or None for no id."""

    @property
    def trades(self) -> list[Trades]:
        """A new list of new Trades holding copies."""

    @trades.setter
    def trades(self, value: Sequence[Trades]) -> None:
        """A new list of new Trades holding copies."""

    @property
    def signals(self) -> list[Signals]:
        """A new list of new Signals holding copies, with copies of their instructions."""

    @signals.setter
    def signals(self, value: Sequence[Signals]) -> None:
        """A new list of new Signals holding copies, with copies of their instructions."""

    def to_dict(self) -> _LiveDataDict:
        """A new dict of "live_id", "parameters", "account", "trades" and "signals", in this
        order, each part as its `to_dict()`."""
