"""Sample result values and the per-field-type checks shared by the result-class tests."""

import pytest

from class_table import TRADES
from probes import Index
from tiq._lib import (
    AccountSummary,
    BacktestData,
    BacktestMetaData,
    Parameters,
    SignalInstructions,
    Signals,
    StaticStats,
    TimeseriesStats,
    Trades,
)

OUT_OF_RANGE = "out of range integral type conversion attempted"
INTERPRETER_OVERFLOW = "int too big to convert"
CANT_DELETE = "can't delete attribute"
STR_NOT_LIST = "a str is not accepted where a list is expected"

RANGES = {"i32": (-(2**31), 2**31 - 1), "i64": (-(2**63), 2**63 - 1), "u16": (0, 65535)}

STATIC_FIELDS = [
    "total_trades", "total_winning_trades", "total_losing_trades", "avg_profit",
    "avg_profit_percent", "avg_gain", "avg_gain_percent", "avg_loss", "avg_loss_percent",
    "profitability_ratio", "profit_factor", "profit_and_loss_ratio", "total_fees", "net_profit",
    "beginning_equity", "ending_equity", "total_return", "annualized_return",
    "daily_standard_deviation_percentage", "annual_standard_deviation_percentage",
    "max_drawdown_percentage_period", "max_drawdown_percentage_daily", "sharpe_ratio",
    "sortino_ratio",
]
TIMESERIES_FIELDS = ["timestamp", "equity_value", "percent_drawdown", "cumulative_return",
                     "period_return"]
ACCOUNT_FIGURES = [
    f"{when}_{what}"
    for when in ("start", "end")
    for what in ("timestamp", "buying_power", "excess_liquidity", "full_available_funds",
                 "full_init_margin_req", "full_maint_margin_req", "futures_pnl",
                 "net_liquidation", "total_cash_balance", "unrealized_pnl")
]


def parameters(**changes):
    fields = dict(strategy_name="momentum", capital=100_000, schema="ohlcv-1d", data_type="bars",
                  start=1_700_000_000, end=1_710_000_000, tickers=["AAPL", "HEJ4"])
    return Parameters(**{**fields, **changes})


def static_stats(first=0):
    return StaticStats(*range(first, first + 24))


def timeseries(first=0):
    return TimeseriesStats(*range(first, first + 5))


def trade(**changes):
    return Trades(**{**{f.name: f.sample for f in TRADES}, **changes})


def instruction(**changes):
    fields = dict(ticker="AAPL", order_type="LMT", action="BUY", trade_id=1, leg_id=2, weight=3,
                  quantity=4, limit_price="101.5", aux_price="")
    return SignalInstructions(**{**fields, **changes})


def signal(*instructions, timestamp=9):
    return Signals(timestamp, list(instructions))


def metadata(**changes):
    fields = dict(backtest_id=7, backtest_name="bt", parameters=parameters(),
                  static_stats=static_stats())
    return BacktestMetaData(**{**fields, **changes})


def backtest(**changes):
    fields = dict(metadata=metadata(), period_timeseries_stats=[timeseries()],
                  daily_timeseries_stats=[timeseries(10)], trades=[trade()],
                  signals=[signal(instruction())])
    return BacktestData(**{**fields, **changes})


def account(currency="USD"):
    return AccountSummary(currency, *range(20))


def dict_form(obj):
    return obj.__dict__() if isinstance(obj, BacktestMetaData) else obj.to_dict()


def check_integer_field(obj, name, kind, optional=False):
    """Both ends of the width are stored, every way past them overflows, non-integers refuse
    (None too, unless the field is optional)."""
    low, high = RANGES[kind]
    for value in (low, high, True, Index(7)):
        setattr(obj, name, value)
        assert getattr(obj, name) == int(value) and dict_form(obj)[name] == int(value)
    for value, message in [(low - 1, OUT_OF_RANGE), (high + 1, OUT_OF_RANGE),
                           (2**63, INTERPRETER_OVERFLOW), (-(2**63) - 1, INTERPRETER_OVERFLOW)]:
        if kind == "i64":
            message = INTERPRETER_OVERFLOW
        with pytest.raises(OverflowError) as caught:
            setattr(obj, name, value)
        assert str(caught.value) == message
    refused = [(1.0, "float"), ("1", "str")] + ([] if optional else [(None, "NoneType")])
    for value, type_name in refused:
        with pytest.raises(TypeError) as caught:
            setattr(obj, name, value)
        assert str(caught.value) == (
            f"argument '{name}': '{type_name}' object cannot be interpreted as an integer")
    assert getattr(obj, name) == 7


def check_text_field(obj, name):
    """Any str (UTF-8 kept), subclasses included; everything else refused, the old text kept."""

    class Text(str):
        pass

    for value in ["", "é€ 𝄞", Text("sub")]:
        setattr(obj, name, value)
        assert getattr(obj, name) == value and type(getattr(obj, name)) is str
        assert dict_form(obj)[name] == value
    for value, type_name in [(None, "NoneType"), (b"x", "bytes"), (1, "int")]:
        with pytest.raises(TypeError) as caught:
            setattr(obj, name, value)
        assert str(caught.value) == (
            f"argument '{name}': '{type_name}' object cannot be converted to 'PyString'")
    with pytest.raises(UnicodeEncodeError):
        setattr(obj, name, "\ud800")
    assert getattr(obj, name) == "sub"


def check_deletion_refused(obj, name):
    before = dict_form(obj)
    with pytest.raises(AttributeError) as caught:
        delattr(obj, name)
    assert str(caught.value) == CANT_DELETE
    assert dict_form(obj) == before
