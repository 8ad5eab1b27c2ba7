"""The shape of every class of tiq._lib: constructor, instance dictionary, docstring, signature."""

from typing import NamedTuple, Optional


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
    ClassShape("TradeMsg", True, True, "",
               "(instrument_id, ts_event, rollover_flag, price, size, action, side, flags, depth, "
               "ts_recv, ts_in_delta, sequence)"),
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
    ClassShape("Trades", True, True, "",
               "(trade_id, leg_id, timestamp, ticker, quantity, avg_price, trade_value, trade_cost, action, fees)"),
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
