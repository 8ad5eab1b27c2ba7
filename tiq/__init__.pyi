"""tiq: compact binary encoding for market data, retrieval parameters and strategy results."""

# The classes are defined in the extension module tiq._lib but report `tiq` as their module, so
# they are typed here and _lib.pyi re-exports them. None can be subclassed (@final); the bases
# marked @type_check_only exist only in this file and hold what several classes share.

from collections.abc import Sequence
from typing import ClassVar, Final, Never, Self, TypedDict, TypeIs, final, overload, type_check_only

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
# The record classes a stream holds.
_Record = Mbp1Msg | TradeMsg | BboMsg | OhlcvMsg

# ---- enumerations ----

@type_check_only
class _Member:
    # What every enumeration class has. Its members are made once with the class and compare
    # equal (== and != only) to members of the same class with the same code and to the integers
    # 0 to 255 equal to their code; they are unhashable and have no ordering. No class has a
    # constructor: calling one raises TypeError, and no call type-checks.
    def __new__(cls, no_constructor: Never, /) -> Self: ...
    @classmethod
    def from_str(cls, value: str) -> Self: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> str: ...
    def __int__(self) -> int: ...
    def __eq__(self, value: object, /) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]

@final
class Side(_Member):
    ASK: Final[Side]
    BID: Final[Side]
    NONE: Final[Side]
    @classmethod
    def from_int(cls, value: int) -> Side: ...

@final
class Vendors(_Member):
    DATABENTO: Final[Vendors]
    YFINANCE: Final[Vendors]
    def to_json(self) -> str: ...

@final
class Stype(_Member):
    RAW: Final[Stype]
    CONTINUOUS: Final[Stype]
    def to_json(self) -> str: ...

@final
class Dataset(_Member):
    FUTURES: Final[Dataset]
    EQUITIES: Final[Dataset]
    OPTION: Final[Dataset]
    def to_json(self) -> str: ...

@final
class Action(_Member):
    MODIFY: Final[Action]
    TRADE: Final[Action]
    FILL: Final[Action]
    CANCEL: Final[Action]
    ADD: Final[Action]
    CLEAR: Final[Action]
    @classmethod
    def from_int(cls, value: int) -> Action: ...

@final
class Schema(_Member):
    MBP1: Final[Schema]
    OHLCV1_S: Final[Schema]
    OHLCV1_M: Final[Schema]
    OHLCV1_H: Final[Schema]
    OHLCV1_D: Final[Schema]
    TRADES: Final[Schema]
    TBBO: Final[Schema]
    BBO1_S: Final[Schema]
    BBO1_M: Final[Schema]
    def to_json(self) -> str: ...

@final
class RType(_Member):
    MBP1: Final[RType]
    OHLCV: Final[RType]
    TRADES: Final[RType]
    TBBO: Final[RType]
    BBO: Final[RType]
    @classmethod
    def from_int(cls, value: int) -> RType: ...
    @classmethod
    def from_schema(cls, value: Schema) -> RType: ...

# ---- stream metadata ----

@final
class SymbolMap:
    map: dict[int, str]
    def __new__(cls, map: dict[int, str]) -> Self: ...
    def get_ticker(self, id: int) -> str: ...
    # Equal to another SymbolMap holding the same entries, unequal to anything else.
    def __eq__(self, value: object, /) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]

@final
class Metadata:
    schema: Schema
    dataset: Dataset
    start: int
    end: int
    mappings: SymbolMap
    def __new__(
        cls, schema: Schema, dataset: Dataset, start: int, end: int, mappings: SymbolMap
    ) -> Self: ...
    def encode(self) -> bytes: ...
    def __bytes__(self) -> bytes: ...
    @classmethod
    def decode(cls, data: bytes) -> Metadata: ...

# ---- records ----
# Every getter returns a new object: changing what `hd` or `levels` gave changes the record only
# once it is assigned back.

@final
class RecordHeader:
    length: int
    rtype: int
    instrument_id: int
    ts_event: int
    rollover_flag: int
    def __new__(cls, no_constructor: Never, /) -> Self: ...

@final
class BidAskPair:
    bid_px: int
    ask_px: int
    bid_sz: int
    ask_sz: int
    bid_ct: int
    ask_ct: int
    def __new__(
        cls, bid_px: int, ask_px: int, bid_sz: int, ask_sz: int, bid_ct: int, ask_ct: int
    ) -> Self: ...
    @property
    def pretty_bid_px(self) -> float: ...
    @property
    def pretty_ask_px(self) -> float: ...

@type_check_only
class _RecordFields:
    # What every record class has: the header, its shortcuts and the dictionary form.
    hd: RecordHeader
    instrument_id: int
    @property
    def ts_event(self) -> int: ...
    @property
    def rollover_flag(self) -> int: ...
    @property
    def rtype(self) -> RType: ...
    @property
    def pretty_price(self) -> float: ...
    # The dictionary form, a method in place of the instance-dictionary attribute.
    def __dict__(self) -> dict[str, int]: ...  # type: ignore[override]

@type_check_only
class _TradeFields(_RecordFields):
    # The fields that Mbp1Msg shares with TradeMsg; action and side are the raw signed codes.
    price: int
    size: int
    action: int
    side: int
    depth: int
    flags: int
    ts_recv: int
    ts_in_delta: int
    sequence: int
    @property
    def pretty_action(self) -> Action: ...
    @property
    def pretty_side(self) -> Side: ...

@final
class Mbp1Msg(_TradeFields):
    discriminator: int
    def __new__(
        cls,
        instrument_id: int,
        ts_event: int,
        rollover_flag: int,
        price: int,
        size: int,
        action: Action,
        side: Side,
        flags: int,
        depth: int,
        ts_recv: int,
        ts_in_delta: int,
        sequence: int,
        discriminator: int,
        levels: Sequence[BidAskPair],
    ) -> Self: ...
    @property
    def levels(self) -> list[BidAskPair]: ...
    @levels.setter
    def levels(self, value: Sequence[BidAskPair]) -> None: ...

@final
class TradeMsg(_TradeFields):
    def __new__(
        cls,
        instrument_id: int,
        ts_event: int,
        rollover_flag: int,
        price: int,
        size: int,
        action: Action,
        side: Side,
        flags: int,
        depth: int,
        ts_recv: int,
        ts_in_delta: int,
        sequence: int,
    ) -> Self: ...

@final
class BboMsg(_RecordFields):
    ts_event: int
    price: int
    size: int
    side: int
    flags: int
    ts_recv: int
    sequence: int
    def __new__(
        cls,
        instrument_id: int,
        ts_event: int,
        rollover_flag: int,
        price: int,
        size: int,
        side: Side,
        flags: int,
        ts_recv: int,
        sequence: int,
        levels: Sequence[BidAskPair],
    ) -> Self: ...
    @property
    def levels(self) -> list[BidAskPair]: ...
    @levels.setter
    def levels(self, value: Sequence[BidAskPair]) -> None: ...
    @property
    def pretty_side(self) -> Side: ...
    # Write-only shortcuts into the level: reading one raises AttributeError.
    @property
    def bid_px(self) -> Never: ...
    @bid_px.setter
    def bid_px(self, value: int) -> None: ...
    @property
    def ask_px(self) -> Never: ...
    @ask_px.setter
    def ask_px(self, value: int) -> None: ...
    @property
    def bid_sz(self) -> Never: ...
    @bid_sz.setter
    def bid_sz(self, value: int) -> None: ...
    @property
    def ask_sz(self) -> Never: ...
    @ask_sz.setter
    def ask_sz(self, value: int) -> None: ...
    @property
    def bid_ct(self) -> Never: ...
    @bid_ct.setter
    def bid_ct(self, value: int) -> None: ...
    @property
    def ask_ct(self) -> Never: ...
    @ask_ct.setter
    def ask_ct(self, value: int) -> None: ...

@final
class OhlcvMsg(_RecordFields):
    open: int
    high: int
    low: int
    close: int
    volume: int
    def __new__(
        cls,
        instrument_id: int,
        ts_event: int,
        rollover_flag: int,
        open: int,
        high: int,
        low: int,
        close: int,
        volume: int,
    ) -> Self: ...
    # pretty_price is the close price.
    @property
    def pretty_open(self) -> float: ...
    @property
    def pretty_high(self) -> float: ...
    @property
    def pretty_low(self) -> float: ...
    @property
    def pretty_close(self) -> float: ...

@final
class RecordMsg:
    def __new__(cls, no_constructor: Never, /) -> Self: ...
    # True when the type of `obj` is exactly one of the four record classes.
    @staticmethod
    def is_record(obj: object) -> TypeIs[_Record]: ...

# ---- retrieval parameters and the buffer store ----

@final
class RetrieveParams:
    start_ts: int
    end_ts: int
    schema: Schema
    dataset: Dataset
    stype: Stype
    def __new__(
        cls,
        symbols: _Texts,
        start: str,
        end: str,
        schema: Schema,
        dataset: Dataset,
        stype: Stype,
    ) -> Self: ...
    @property
    def symbols(self) -> list[str]: ...
    @symbols.setter
    def symbols(self, value: _Texts) -> None: ...
    def to_json(self) -> str: ...
    @staticmethod
    def from_json(json_str: str) -> RetrieveParams: ...

@final
class BufferStore:
    def __new__(cls, data: bytes) -> Self: ...
    @staticmethod
    def from_file(file_path: str) -> BufferStore: ...
    @property
    def metadata(self) -> Metadata: ...
    # The next record, None at the end of the stream.
    def replay(self) -> _Record | None: ...
    def decode_to_array(self) -> list[_Record]: ...
    def decode_to_df(self, pretty_ts: _Bool, pretty_px: _Bool) -> pandas.DataFrame: ...
    def write_to_file(self, file_path: str) -> None: ...

# ---- encoders ----

@final
class PyRecordEncoder:
    def __new__(cls) -> Self: ...
    def encode_records(self, records: Sequence[Mbp1Msg]) -> None: ...
    def get_encoded_data(self) -> bytes: ...

@final
class PyMetadataEncoder:
    def __new__(cls) -> Self: ...
    def encode_metadata(self, metadata: Metadata) -> None: ...
    def get_encoded_data(self) -> bytes: ...

@final
class PyBacktestEncoder:
    def __new__(cls) -> Self: ...
    def encode_backtest(self, backtest: BacktestData) -> bytes: ...

# ---- strategy results ----
# Every field reads as a new object; a nested value or a list changes its owner only when it is
# assigned back. The dictionary forms below are plain dicts at run time.

@type_check_only
class _ParametersDict(TypedDict):
    strategy_name: str
    capital: int
    schema: str
    data_type: str
    start: int
    end: int
    tickers: list[str]

@type_check_only
class _TradesDict(TypedDict):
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
    timestamp: int
    trade_instructions: list[_SignalInstructionsDict]

@type_check_only
class _BacktestMetaDataDict(TypedDict):
    backtest_id: int
    backtest_name: str
    parameters: _ParametersDict
    static_stats: dict[str, int]

@type_check_only
class _BacktestDataDict(TypedDict):
    metadata: _BacktestMetaDataDict
    period_timeseries_stats: list[dict[str, int]]
    daily_timeseries_stats: list[dict[str, int]]
    trades: list[_TradesDict]
    signals: list[_SignalsDict]

@type_check_only
class _AccountSummaryDict(TypedDict):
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
    live_id: int | None
    parameters: _ParametersDict
    account: _AccountSummaryDict
    trades: list[_TradesDict]
    signals: list[_SignalsDict]

@final
class Parameters:
    strategy_name: str
    capital: int
    schema: str
    data_type: str
    start: int
    end: int
    def __new__(
        cls,
        strategy_name: str,
        capital: int,
        schema: str,
        data_type: str,
        start: int,
        end: int,
        tickers: _Texts,
    ) -> Self: ...
    @property
    def tickers(self) -> list[str]: ...
    @tickers.setter
    def tickers(self, value: _Texts) -> None: ...
    def to_dict(self) -> _ParametersDict: ...

@final
class StaticStats:
    total_trades: int
    total_winning_trades: int
    total_losing_trades: int
    avg_profit: int
    avg_profit_percent: int
    avg_gain: int
    avg_gain_percent: int
    avg_loss: int
    avg_loss_percent: int
    profitability_ratio: int
    profit_factor: int
    profit_and_loss_ratio: int
    total_fees: int
    net_profit: int
    beginning_equity: int
    ending_equity: int
    total_return: int
    annualized_return: int
    daily_standard_deviation_percentage: int
    annual_standard_deviation_percentage: int
    max_drawdown_percentage_period: int
    max_drawdown_percentage_daily: int
    sharpe_ratio: int
    sortino_ratio: int
    def __new__(
        cls,
        total_trades: int,
        total_winning_trades: int,
        total_losing_trades: int,
        avg_profit: int,
        avg_profit_percent: int,
        avg_gain: int,
        avg_gain_percent: int,
        avg_loss: int,
        avg_loss_percent: int,
        profitability_ratio: int,
        profit_factor: int,
        profit_and_loss_ratio: int,
        total_fees: int,
        net_profit: int,
        beginning_equity: int,
        ending_equity: int,
        total_return: int,
        annualized_return: int,
        daily_standard_deviation_percentage: int,
        annual_standard_deviation_percentage: int,
        max_drawdown_percentage_period: int,
        max_drawdown_percentage_daily: int,
        sharpe_ratio: int,
        sortino_ratio: int,
    ) -> Self: ...
    def to_dict(self) -> dict[str, int]: ...

@final
class TimeseriesStats:
    timestamp: int
    equity_value: int
    percent_drawdown: int
    cumulative_return: int
    period_return: int
    def __new__(
        cls,
        timestamp: int,
        equity_value: int,
        percent_drawdown: int,
        cumulative_return: int,
        period_return: int,
    ) -> Self: ...
    def to_dict(self) -> dict[str, int]: ...

@final
class Trades:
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
    def __new__(
        cls,
        trade_id: int,
        leg_id: int,
        timestamp: int,
        ticker: str,
        quantity: int,
        avg_price: int,
        trade_value: int,
        trade_cost: int,
        action: str,
        fees: int,
    ) -> Self: ...
    def to_dict(self) -> _TradesDict: ...

@final
class SignalInstructions:
    ticker: str
    order_type: str
    action: str
    trade_id: int
    leg_id: int
    weight: int
    quantity: int
    limit_price: str
    aux_price: str
    def __new__(
        cls,
        ticker: str,
        order_type: str,
        action: str,
        trade_id: int,
        leg_id: int,
        weight: int,
        quantity: int,
        limit_price: str,
        aux_price: str,
    ) -> Self: ...
    def to_dict(self) -> _SignalInstructionsDict: ...

@final
class Signals:
    timestamp: int
    def __new__(cls, timestamp: int, trade_instructions: Sequence[SignalInstructions]) -> Self: ...
    @property
    def trade_instructions(self) -> list[SignalInstructions]: ...
    @trade_instructions.setter
    def trade_instructions(self, value: Sequence[SignalInstructions]) -> None: ...
    def to_dict(self) -> _SignalsDict: ...

@final
class BacktestMetaData:
    backtest_id: int
    backtest_name: str
    parameters: Parameters
    static_stats: StaticStats
    def __new__(
        cls, backtest_id: int, backtest_name: str, parameters: Parameters, static_stats: StaticStats
    ) -> Self: ...
    # The dictionary form, a method in place of the instance-dictionary attribute.
    def __dict__(self) -> _BacktestMetaDataDict: ...  # type: ignore[override]

@final
class BacktestData:
    metadata: BacktestMetaData
    def __new__(
        cls,
        metadata: BacktestMetaData,
        period_timeseries_stats: Sequence[TimeseriesStats],
        daily_timeseries_stats: Sequence[TimeseriesStats],
        trades: Sequence[Trades],
        signals: Sequence[Signals],
    ) -> Self: ...
    @property
    def period_timeseries_stats(self) -> list[TimeseriesStats]: ...
    @period_timeseries_stats.setter
    def period_timeseries_stats(self, value: Sequence[TimeseriesStats]) -> None: ...
    @property
    def daily_timeseries_stats(self) -> list[TimeseriesStats]: ...
    @daily_timeseries_stats.setter
    def daily_timeseries_stats(self, value: Sequence[TimeseriesStats]) -> None: ...
    @property
    def trades(self) -> list[Trades]: ...
    @trades.setter
    def trades(self, value: Sequence[Trades]) -> None: ...
    @property
    def signals(self) -> list[Signals]: ...
    @signals.setter
    def signals(self, value: Sequence[Signals]) -> None: ...
    def to_dict(self) -> _BacktestDataDict: ...

@final
class AccountSummary:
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
    def __new__(
        cls,
        currency: str,
        start_timestamp: int,
        start_buying_power: int,
        start_excess_liquidity: int,
        start_full_available_funds: int,
        start_full_init_margin_req: int,
        start_full_maint_margin_req: int,
        start_futures_pnl: int,
        start_net_liquidation: int,
        start_total_cash_balance: int,
        start_unrealized_pnl: int,
        end_timestamp: int,
        end_buying_power: int,
        end_excess_liquidity: int,
        end_full_available_funds: int,
        end_full_init_margin_req: int,
        end_full_maint_margin_req: int,
        end_futures_pnl: int,
        end_net_liquidation: int,
        end_total_cash_balance: int,
        end_unrealized_pnl: int,
    ) -> Self: ...
    def to_dict(self) -> _AccountSummaryDict: ...

@final
class LiveData:
    # None for no id.
    live_id: int | None
    parameters: Parameters
    account: AccountSummary
    # Every parameter defaults to None at run time, but only live_id may be left out: a missing
    # part raises TypeError. Left out, live_id can only be followed by keywords.
    @overload
    def __new__(
        cls,
        live_id: int | None,
        parameters: Parameters,
        trades: Sequence[Trades],
        signals: Sequence[Signals],
        account: AccountSummary,
    ) -> Self: ...
    @overload
    def __new__(
        cls,
        live_id: int | None = None,
        *,
        parameters: Parameters,
        trades: Sequence[Trades],
        signals: Sequence[Signals],
        account: AccountSummary,
    ) -> Self: ...
    @property
    def trades(self) -> list[Trades]: ...
    @trades.setter
    def trades(self, value: Sequence[Trades]) -> None: ...
    @property
    def signals(self) -> list[Signals]: ...
    @signals.setter
    def signals(self, value: Sequence[Signals]) -> None: ...
    def to_dict(self) -> _LiveDataDict: ...
