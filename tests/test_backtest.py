"""The backtest result classes: construction, field conversions, copies in and out, dictionary
forms and their key orders."""

import pytest
from class_table import TRADES, signature
from result_helpers import (
    CANT_DELETE,
    OUT_OF_RANGE,
    STATIC_FIELDS,
    STR_NOT_LIST,
    check_deletion_refused,
    check_integer_field,
    check_text_field,
    dict_form,
    instruction,
    metadata,
    parameters,
    signal,
    static_stats,
    timeseries,
    trade,
    backtest,
)

from tiq._lib import (
    BacktestData,
    BacktestMetaData,
    Parameters,
    SignalInstructions,
    Signals,
    StaticStats,
    TimeseriesStats,
    Trades,
)

SIGNATURES = [
    (Parameters, parameters,
     "(strategy_name, capital, schema, data_type, start, end, tickers)"),
    (StaticStats, static_stats, "(" + ", ".join(STATIC_FIELDS) + ")"),
    (TimeseriesStats, timeseries,
     "(timestamp, equity_value, percent_drawdown, cumulative_return, period_return)"),
    (Trades, trade, signature(f.name for f in TRADES)),
    (Signals, signal, "(timestamp, trade_instructions)"),
    (SignalInstructions, instruction, "(ticker, order_type, action, trade_id, leg_id, weight, "
                                      "quantity, limit_price, aux_price)"),
    (BacktestMetaData, metadata, "(backtest_id, backtest_name, parameters, static_stats)"),
    (BacktestData, backtest,
     "(metadata, period_timeseries_stats, daily_timeseries_stats, trades, signals)"),
]


def field_names(cls):
    return cls.__text_signature__.strip("()").split(", ")


def every_field():
    return [pytest.param(make, name, id=f"{cls.__name__}.{name}")
            for cls, make, _ in SIGNATURES for name in field_names(cls)]


SIGNATURE_IDS = [cls.__name__ for cls, _, _ in SIGNATURES]


@pytest.mark.parametrize("cls, make, signature", SIGNATURES, ids=SIGNATURE_IDS)
def test_class_shape(cls, make, signature):
    assert cls.__text_signature__ == signature
    assert cls.__doc__ == "" and cls.__module__ == "tiq"
    obj = make()
    obj.note = "attached"
    assert obj.note == "attached" and "note" not in dict_form(obj)
    assert make() != make()  # identity equality


@pytest.mark.parametrize("cls, make, signature", SIGNATURES, ids=SIGNATURE_IDS)
def test_keywords_in_any_order_equal_positional(cls, make, signature):
    values = dict_form(make())
    args = {name: getattr(make(), name) for name in field_names(cls)}
    by_keyword = cls(**dict(reversed(list(args.items()))))
    by_position = cls(*args.values())
    assert dict_form(by_keyword) == dict_form(by_position) == values


INTEGER_FIELDS = [
    *[(parameters, name, "i64") for name in ("capital", "start", "end")],
    *[(static_stats, name, "i32" if i < 3 else "i64") for i, name in enumerate(STATIC_FIELDS)],
    *[(timeseries, name, "i64") for name in field_names(TimeseriesStats)],
    *[(trade, f.name, {"i": "i32", "q": "i64"}[f.code]) for f in TRADES if f.code != "text"],
    *[(instruction, name, "i32") for name in ("trade_id", "leg_id", "quantity")],
    (instruction, "weight", "i64"),
    (signal, "timestamp", "i64"),
    (metadata, "backtest_id", "u16"),
]


@pytest.mark.parametrize("make, name, kind", INTEGER_FIELDS,
                         ids=[f"{m.__name__}.{n}" for m, n, _ in INTEGER_FIELDS])
def test_integer_field_width(make, name, kind):
    check_integer_field(make(), name, kind)


TEXT_FIELDS = [
    *[(parameters, name) for name in ("strategy_name", "schema", "data_type")],
    *[(trade, f.name) for f in TRADES if f.code == "text"],
    *[(instruction, name) for name in ("ticker", "order_type", "action", "limit_price",
                                       "aux_price")],
    (metadata, "backtest_name"),
]


@pytest.mark.parametrize("make, name", TEXT_FIELDS,
                         ids=[f"{m.__name__}.{n}" for m, n in TEXT_FIELDS])
def test_text_field(make, name):
    check_text_field(make(), name)


@pytest.mark.parametrize("make, name", every_field())
def test_deleting_a_field_is_refused(make, name):
    check_deletion_refused(make(), name)


def test_constructor_converts_in_order_and_reports_the_first_failure():
    with pytest.raises(OverflowError) as caught:
        StaticStats(2**31, *range(23))
    assert str(caught.value) == OUT_OF_RANGE
    assert StaticStats(-(2**31), *range(23)).total_trades == -(2**31)
    with pytest.raises(TypeError) as caught:
        Trades("x", *[f.sample for f in TRADES[1:-1]], "last")  # the first and the last wrong
    assert str(caught.value) == "argument 'trade_id': 'str' object cannot be interpreted as an integer"
    with pytest.raises(TypeError) as caught:
        BacktestData(None, [], [], 5, [])
    assert str(caught.value) == (
        "argument 'metadata': 'NoneType' object cannot be converted to 'BacktestMetaData'")
    # 2**31 fits a trade's 64-bit quantity but not an instruction's 32-bit one
    assert trade(quantity=2**31).quantity == 2**31
    with pytest.raises(OverflowError):
        instruction(quantity=2**31)


@pytest.mark.parametrize("call, message", [
    (lambda: TimeseriesStats(1, 2, 3, 4),
     "TimeseriesStats.__new__() missing 1 required positional argument: 'period_return'"),
    (lambda: TimeseriesStats(1, 2, 3, 4, 5, 6),
     "TimeseriesStats.__new__() takes 5 positional arguments but 6 were given"),
    (lambda: Signals(1, [], timestamp=2),
     "Signals.__new__() got multiple values for argument 'timestamp'"),
    (lambda: Signals(1, [], extra=2), "Signals.__new__() got an unexpected keyword argument 'extra'"),
    (lambda: Parameters("s", 1),
     "Parameters.__new__() missing 5 required positional arguments: 'schema', 'data_type', "
     "'start', 'end', and 'tickers'"),
    (lambda: trade().to_dict(1), "Trades.to_dict() takes no arguments (1 given)"),
    (lambda: metadata().__dict__(1), "BacktestMetaData.__dict__() takes no arguments (1 given)"),
])
def test_argument_binding_errors(call, message):
    with pytest.raises(TypeError) as caught:
        call()
    assert str(caught.value) == message


class Sequence:
    """A sequence that is not a list: its length is a hint, its items come by iteration."""

    def __init__(self, items, length=None):
        self.items, self.length = items, length

    def __len__(self):
        if self.length is None:
            raise RuntimeError("no length")
        return self.length

    def __getitem__(self, i):
        raise AssertionError("items are taken by iteration")

    def __iter__(self):
        return iter(self.items)


class LyingList(list):
    """A list whose length claims far more elements than it holds."""

    def __len__(self):
        return 2**60


def failing_iteration(error):
    class Broken(Sequence):
        def __iter__(self):
            yield instruction()
            raise error
    return Broken([])


# (factory, list field, a good element, the element class's name)
LIST_FIELDS = [
    (parameters, "tickers", "ES", "PyString"),
    (signal, "trade_instructions", instruction(), "SignalInstructions"),
    (backtest, "period_timeseries_stats", timeseries(), "TimeseriesStats"),
    (backtest, "daily_timeseries_stats", timeseries(), "TimeseriesStats"),
    (backtest, "trades", trade(), "Trades"),
    (backtest, "signals", signal(), "Signals"),
]
LIST_IDS = [f"{m.__name__}.{n}" for m, n, _, _ in LIST_FIELDS]


@pytest.mark.parametrize("make, name, good, element", LIST_FIELDS, ids=LIST_IDS)
def test_list_field_accepts_sequences_and_copies(make, name, good, element):
    obj = make()
    for given in ([good, good], (good, good), Sequence([good, good]), Sequence([good, good], 10**9),
                  LyingList([good, good])):
        setattr(obj, name, given)
        assert len(getattr(obj, name)) == 2
    setattr(obj, name, ())
    assert getattr(obj, name) == [] and dict_form(obj)[name] == []
    given = [good]
    setattr(obj, name, given)
    given.append(good)  # the caller's list is not kept
    read = getattr(obj, name)
    read.append(good)  # nor is the list handed out
    assert len(getattr(obj, name)) == 1 and getattr(obj, name) is not getattr(obj, name)


@pytest.mark.parametrize("make, name, good, element", LIST_FIELDS, ids=LIST_IDS)
def test_list_field_refusals(make, name, good, element):
    obj = make()
    before = dict_form(obj)[name]
    refusals = [
        ("ab", STR_NOT_LIST),
        ({good}, "'set' object cannot be converted to 'Sequence'"),
        ({0: good}, "'dict' object cannot be converted to 'Sequence'"),
        ((g for g in [good]), "'generator' object cannot be converted to 'Sequence'"),
        (None, "'NoneType' object cannot be converted to 'Sequence'"),
        ([good, 5], f"'int' object cannot be converted to '{element}'"),
        (range(2), f"'int' object cannot be converted to '{element}'"),
        (b"x", f"'int' object cannot be converted to '{element}'"),
    ]
    for given, message in refusals:
        with pytest.raises(TypeError) as caught:
            setattr(obj, name, given)
        assert str(caught.value) == f"argument '{name}': {message}"
    assert dict_form(obj)[name] == before


@pytest.mark.parametrize("error, raised, message", [
    (TypeError("broken"), TypeError, "argument 'trade_instructions': broken"),
    (KeyError("broken"), KeyError, "'broken'"),
])
def test_an_iteration_failure_ends_the_list(error, raised, message):
    with pytest.raises(raised) as caught:
        Signals(1, failing_iteration(error))
    assert str(caught.value) == message


# (factory, nested field, a replacement value, its class name, one of its integer fields)
NESTED_FIELDS = [
    (metadata, "parameters", lambda: parameters(capital=-5), "Parameters", "capital"),
    (metadata, "static_stats", lambda: static_stats(100), "StaticStats", "total_trades"),
    (backtest, "metadata", lambda: metadata(backtest_id=99), "BacktestMetaData", "backtest_id"),
]


@pytest.mark.parametrize("make, name, replacement, cls_name, number", NESTED_FIELDS,
                         ids=[f"{m.__name__}.{n}" for m, n, *_ in NESTED_FIELDS])
def test_nested_field_is_copied_in_and_out(make, name, replacement, cls_name, number):
    obj = make()
    for wrong, type_name in [(None, "NoneType"), (trade(), "Trades"), (5, "int")]:
        with pytest.raises(TypeError) as caught:
            setattr(obj, name, wrong)
        assert str(caught.value) == (
            f"argument '{name}': '{type_name}' object cannot be converted to '{cls_name}'")
    value = replacement()
    value.note = "attached"
    setattr(obj, name, value)
    expected = dict_form(value)
    setattr(value, number, getattr(value, number) + 1)  # the given object is not kept
    read = getattr(obj, name)
    assert type(read) is type(value) and read is not getattr(obj, name)
    assert not hasattr(read, "note")
    setattr(read, number, 0)  # the object handed out is a copy
    assert dict_form(getattr(obj, name)) == dict_form(obj)[name] == expected
    setattr(obj, name, read)  # assigning the changed copy back changes the owner
    assert getattr(getattr(obj, name), number) == 0


def test_changing_a_nested_copy_leaves_the_backtest_unchanged():
    bt = backtest()
    bt.metadata.parameters.capital = 1
    bt.metadata.backtest_id = 1
    bt.signals[0].trade_instructions[0].weight = 1000
    assert bt.metadata.parameters.capital == 100_000 and bt.metadata.backtest_id == 7
    assert bt.signals[0].trade_instructions[0].weight == 3


def test_values_are_copied_at_construction():
    si = instruction()
    sig = Signals(1, [si, si])
    series = [timeseries()]
    bt = backtest(period_timeseries_stats=series, daily_timeseries_stats=series)
    formed = si.to_dict()
    si.weight = 55
    series[0].equity_value = 55
    series.append(timeseries())
    assert sig.to_dict()["trade_instructions"] == [formed, formed]
    first, second = sig.trade_instructions
    first.weight = 1
    assert second.weight == 3
    assert bt.period_timeseries_stats[0].equity_value == 1
    assert len(bt.period_timeseries_stats) == len(bt.daily_timeseries_stats) == 1


KEY_ORDERS = [
    (parameters, ["strategy_name", "capital", "schema", "data_type", "start", "end", "tickers"]),
    (static_stats, STATIC_FIELDS[:20] + ["max_drawdown_percentage_daily",
                                         "max_drawdown_percentage_period"] + STATIC_FIELDS[22:]),
    (timeseries, ["timestamp", "equity_value", "percent_drawdown", "period_return",
                  "cumulative_return"]),
    (trade, field_names(Trades)),
    (instruction, field_names(SignalInstructions)),
    (signal, ["timestamp", "trade_instructions"]),
    (metadata, ["backtest_id", "backtest_name", "parameters", "static_stats"]),
    (backtest, ["metadata", "period_timeseries_stats", "daily_timeseries_stats", "trades",
                "signals"]),
]


@pytest.mark.parametrize("make, keys", KEY_ORDERS, ids=[m.__name__ for m, _ in KEY_ORDERS])
def test_dictionary_key_order(make, keys):
    obj = make()
    form = dict_form(obj)
    assert list(form) == keys
    for key, value in form.items():  # each key holds the field of its name
        assert value == form_of(getattr(obj, key))
    form.clear()
    assert dict_form(obj) is not dict_form(obj) and list(dict_form(obj)) == keys


def form_of(value):
    if isinstance(value, list):
        return [form_of(v) for v in value]
    return value if isinstance(value, (int, str)) else dict_form(value)


def test_statistics_keys_swap_only_the_drawdowns():
    form = static_stats().to_dict()
    assert list(form)[20:22] == ["max_drawdown_percentage_daily", "max_drawdown_percentage_period"]
    assert form["max_drawdown_percentage_period"] == 20
    assert form["max_drawdown_percentage_daily"] == 21
    assert TimeseriesStats(1, 2, 3, 4, 5).to_dict() == dict(
        timestamp=1, equity_value=2, percent_drawdown=3, period_return=5, cumulative_return=4)


def test_backtest_dictionary_nests_the_forms_of_its_parts():
    bt = backtest(signals=[signal(instruction(), instruction(ticker="b")), signal()])
    form = bt.to_dict()
    assert form["metadata"] == bt.metadata.__dict__()
    assert form["metadata"]["parameters"] == bt.metadata.parameters.to_dict()
    assert form["metadata"]["static_stats"] == bt.metadata.static_stats.to_dict()
    assert form["signals"] == [
        {"timestamp": 9, "trade_instructions": [instruction().to_dict(),
                                                instruction(ticker="b").to_dict()]},
        {"timestamp": 9, "trade_instructions": []},
    ]
    empty = backtest(period_timeseries_stats=[], daily_timeseries_stats=[], trades=[], signals=[])
    assert [v for k, v in empty.to_dict().items() if k != "metadata"] == [[], [], [], []]


def test_metadata_dictionary_method_replaces_the_instance_dictionary():
    md = metadata()
    assert callable(md.__dict__) and callable(vars(md))
    assert md.__dict__.__self__ is md and vars(md)() == md.__dict__()
    assert not hasattr(md, "to_dict") and not hasattr(BacktestMetaData, "to_dict")
    md.note = 1
    assert md.note == 1 and list(md.__dict__()) == ["backtest_id", "backtest_name", "parameters",
                                                    "static_stats"]
    assert md.__dict__.__text_signature__ == "($self)"
    assert Parameters.to_dict.__text_signature__ == "($self)"


def test_tickers_read_back_as_a_new_list_of_str():
    p = parameters(tickers=("a", "", "a"))
    assert p.tickers == ["a", "", "a"] and type(p.tickers) is list
    assert p.to_dict()["tickers"] == ["a", "", "a"]
    p.tickers.append("z")
    assert p.tickers == ["a", "", "a"]
    with pytest.raises(AttributeError) as caught:
        del p.tickers
    assert str(caught.value) == CANT_DELETE
