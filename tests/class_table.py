"""The shape of every class of tiq._lib: constructor, instance dictionary, docstring, signature;
and the fields of TradeMsg and Trades, from which their tests take field lists, sizes, argument
lists, byte layouts and sample values."""

import struct
from typing import NamedTuple, Optional


class Field(NamedTuple):
    name: str  # "" for reserved bytes
    code: str  # its struct code in the byte image ("text": a 16-bit length, then UTF-8)
    sample: object  # its value in the tests' sample (an Action or Side by its code)


def image_size(fields):
    """The bytes of the fields' image (each text counted empty)."""
    return sum(2 if f.code == "text" else struct.calcsize("<" + f.code) for f in fields)


# The record header's fields; the image's defaults are zero, the constructed sample's these.
HEADER = [Field("length", "B", None), Field("rtype", "B", None), Field("", "2x", 0),
          Field("instrument_id", "I", 7), Field("ts_event", "Q", 1), Field("rollover_flag", "B", 0),
          Field("", "7x", 0)]


class RecordLayout(NamedTuple):
    length: int  # in 4-byte words: the image is length × 4 bytes
    rtype: int
    body: list  # the fields after the header, in layout order
    moved: tuple = ()  # (a, b): the constructor and the dictionary take `a` just before `b`

    def keys(self):
        """The body's field names in the constructor's and the dictionary's order."""
        names = [f.name for f in self.body if f.name]
        if self.moved:
            a, b = self.moved
            names.remove(a)
            names.insert(names.index(b), a)
        return names

    def parameters(self):
        return ["instrument_id", "ts_event", "rollover_flag", *self.keys()]


TRADE_MSG = RecordLayout(14, 3, [
    Field("price", "q", 5), Field("size", "I", 6), Field("action", "b", ord("T")),
    Field("side", "b", ord("A")), Field("depth", "B", 0), Field("flags", "B", 0),
    Field("ts_recv", "Q", 9), Field("ts_in_delta", "i", -3), Field("sequence", "I", 11),
], moved=("flags", "depth"))


def record_args(layout, **values):
    """The constructor's keyword arguments for the layout's sample, but for `values`, in the
    constructor's order; action and side as their members."""
    from tiq import Action, Side

    samples = {f.name: f.sample for f in HEADER + layout.body if f.name}
    args = {name: samples[name] for name in layout.parameters()}
    for name, kind in (("action", Action), ("side", Side)):
        if name in args:
            args[name] = kind.from_int(args[name])
    return {**args, **values}


def record_dict(layout, **values):
    """The dictionary form of the layout's sample (the constructor's), but for `values`."""
    samples = {f.name: f.sample for f in HEADER + layout.body if f.name}
    keys = ["length", "rtype", *layout.parameters()]
    return {**{k: samples[k] for k in keys}, "length": layout.length, "rtype": layout.rtype,
            **values}


def record_text(layout, name, **values):
    """The text form of the layout's sample, but for `values`: its fields in layout order."""
    d = record_dict(layout, **values)

    def fields(table):
        return ", ".join(f"{f.name}: {d[f.name]}" for f in table if f.name)

    return f"{name} {{ hd: RecordHeader {{ {fields(HEADER)} }}, {fields(layout.body)} }}"


# A trade of a backtest, its fields in the stream's order, which is the constructor's.
TRADES = [
    Field("trade_id", "i", 1), Field("leg_id", "i", 2), Field("timestamp", "q", 3),
    Field("ticker", "text", "AAPL"), Field("quantity", "q", 4), Field("avg_price", "q", 5),
    Field("trade_value", "q", 6), Field("trade_cost", "q", 7), Field("action", "text", "BUY"),
    Field("fees", "q", 8),
]
TRADES_BYTES = 60  # one trade in the stream, its texts empty


def signature(names):
    return "(" + ", ".join(names) + ")"


class ClassShape(NamedTuple):
    name: str
    has_ctor: bool
    has_dict: bool
    doc: str  # the class's own docstring ("" when empty)
    signature: Optional[str]  # the text signature, None when the class has none


CLASSES = [
    ClassShape("Side", False, False, "", None),
    ClassShape("Vendors", False, False, "", None),
    ClassShape("Stype", False, False, "", None),
    ClassShape("Dataset", False, False, "", None),
    ClassShape("Action", False, False, "", None),
    ClassShape("Schema", False, False, "", None),
    ClassShape("RType", False, False, "Enums representing record types (RType) and schemas", None),
    ClassShape("SymbolMap", True, True, "Struct created by Zarnu server to map instrument ids to tickers.", "(map)"),
    ClassShape("Metadata", True, True, "", "(schema, dataset, start, end, mappings)"),
    ClassShape("RecordHeader", False, True, "Constant data across all records.", None),
    ClassShape("OhlcvMsg", True, True, "OhlcvMsg struct",
               "(instrument_id, ts_event, rollover_flag, open, high, low, close, volume)"),
    ClassShape("Mbp1Msg", True, True, "Mbp1Msg struct",
               "(instrument_id, ts_event, rollover_flag, price, size, action, side, flags, depth, "
               "ts_recv, ts_in_delta, sequence, discriminator, levels)"),
    ClassShape("TradeMsg", True, True, "", signature(TRADE_MSG.parameters())),
    ClassShape("BboMsg", True, True, "",
               "(instrument_id, ts_event, rollover_flag, price, size, side, flags, ts_recv, sequence, levels)"),
    ClassShape("BidAskPair", True, True, "Order book level e.g. MBP1 would contain the top level.",
               "(bid_px, ask_px, bid_sz, ask_sz, bid_ct, ask_ct)"),
    ClassShape("RetrieveParams", True, True, "", "(symbols, start, end, schema, dataset, stype)"),
    ClassShape("BufferStore", True, False, "", "(data)"),
    ClassShape("RecordMsg", False, True, "", None),
    ClassShape("BacktestData", True, True, "",
               "(metadata, period_timeseries_stats, daily_timeseries_stats, trades, signals)"),
    ClassShape("BacktestMetaData", True, True, "", "(backtest_id, backtest_name, parameters, static_stats)"),
    ClassShape("StaticStats", True, True, "",
               "(total_trades, total_winning_trades, total_losing_trades, avg_profit, avg_profit_percent, "
               "avg_gain, avg_gain_percent, avg_loss, avg_loss_percent, profitability_ratio, profit_factor, "
               "profit_and_loss_ratio, total_fees, net_profit, beginning_equity, ending_equity, total_return, "
               "annualized_return, daily_standard_deviation_percentage, annual_standard_deviation_percentage, "
               "max_drawdown_percentage_period, max_drawdown_percentage_daily, sharpe_ratio, sortino_ratio)"),
    ClassShape("Parameters", True, True, "", "(strategy_name, capital, schema, data_type, start, end, tickers)"),
    ClassShape("TimeseriesStats", True, True, "",
               "(timestamp, equity_value, percent_drawdown, cumulative_return, period_return)"),
    ClassShape("Trades", True, True, "", signature(f.name for f in TRADES)),
    ClassShape("Signals", True, True, "", "(timestamp, trade_instructions)"),
    ClassShape("SignalInstructions", True, True, "",
               "(ticker, order_type, action, trade_id, leg_id, weight, quantity, limit_price, aux_price)"),
    ClassShape("LiveData", True, True, "", "(live_id=None, parameters=None, trades=None, signals=None, account=None)"),
    ClassShape("AccountSummary", True, True, "",
               "(currency, start_timestamp, start_buying_power, start_excess_liquidity, start_full_available_funds, "
               "start_full_init_margin_req, start_full_maint_margin_req, start_futures_pnl, start_net_liquidation, "
               "start_total_cash_balance, start_unrealized_pnl, end_timestamp, end_buying_power, "
               "end_excess_liquidity, end_full_available_funds, end_full_init_margin_req, "
               "end_full_maint_margin_req, end_futures_pnl, end_net_liquidation, end_total_cash_balance, "
               "end_unrealized_pnl)"),
    ClassShape("PyRecordEncoder", True, False, "Python-facing wrapper for RecordEncoder", "()"),
    ClassShape("PyMetadataEncoder", True, False, "Python-facing wrapper for RecordEncoder", "()"),
    ClassShape("PyBacktestEncoder", True, False, "Python-facing wrapper for BacktestRecordEncoder", "()"),
]

# The registration order: the class names of CLASSES, with Mbp1Msg registered a second time
# after TradeMsg.
REGISTRATION_ORDER = [c.name for c in CLASSES]
REGISTRATION_ORDER.insert(REGISTRATION_ORDER.index("TradeMsg") + 1, "Mbp1Msg")
