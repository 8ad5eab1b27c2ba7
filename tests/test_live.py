"""Live-trading results: LiveData's optional arguments and presence tests, AccountSummary."""

import pytest
from result_helpers import (
    ACCOUNT_FIGURES,
    OUT_OF_RANGE,
    STR_NOT_LIST,
    account,
    check_deletion_refused,
    check_integer_field,
    check_text_field,
    instruction,
    parameters,
    signal,
    trade,
)

from tiq._lib import AccountSummary, LiveData

LIVE_KEYS = ["live_id", "parameters", "account", "trades", "signals"]
ACCOUNT_FIELDS = ["currency", *ACCOUNT_FIGURES]


def live(**changes):
    fields = dict(live_id=3, parameters=parameters(), trades=[trade()],
                  signals=[signal(instruction())], account=account())
    return LiveData(**{**fields, **changes})


def test_class_shape():
    assert LiveData.__text_signature__ == (
        "(live_id=None, parameters=None, trades=None, signals=None, account=None)")
    assert AccountSummary.__text_signature__ == "(" + ", ".join(ACCOUNT_FIELDS) + ")"
    assert LiveData.__doc__ == AccountSummary.__doc__ == ""
    obj = live()
    obj.note = 1
    assert obj.note == 1 and "note" not in obj.to_dict() and live() != live()


@pytest.mark.parametrize("kwargs, message", [
    ({}, "'parameters' are required"),
    (dict(live_id=1, trades=[], signals=[], account=account()), "'parameters' are required"),
    (dict(parameters=None, trades=[], signals=[], account=account()),
     "'parameters' are required"),
    (dict(parameters=parameters()), "'trades' are required"),
    (dict(parameters=parameters(), trades=[]), "'signals' are required"),
    (dict(parameters=parameters(), trades=[], signals=[]), "'account' is required"),
    (dict(parameters=parameters(), trades=[], signals=[], account=None), "'account' is required"),
])
def test_required_parts_are_tested_in_order(kwargs, message):
    with pytest.raises(TypeError) as caught:
        LiveData(**kwargs)
    assert str(caught.value) == message


@pytest.mark.parametrize("kwargs, error, message", [
    (dict(live_id=70000), OverflowError, OUT_OF_RANGE),
    (dict(live_id=-1), OverflowError, OUT_OF_RANGE),
    (dict(live_id=1.0), TypeError,
     "argument 'live_id': 'float' object cannot be interpreted as an integer"),
    (dict(account=5), TypeError,
     "argument 'account': 'int' object cannot be converted to 'AccountSummary'"),
    (dict(trades="ab"), TypeError, f"argument 'trades': {STR_NOT_LIST}"),
    (dict(signals=[trade()]), TypeError,
     "argument 'signals': 'Trades' object cannot be converted to 'Signals'"),
    (dict(parameters=account(), account=5), TypeError,  # the first failing argument wins
     "argument 'parameters': 'AccountSummary' object cannot be converted to 'Parameters'"),
])
def test_given_arguments_are_converted_before_the_presence_tests(kwargs, error, message):
    with pytest.raises(error) as caught:
        LiveData(**kwargs)
    assert str(caught.value) == message


def test_none_counts_as_not_given():
    p, acc = parameters(), account()
    by_position = LiveData(None, p, [], [], acc)
    by_keyword = LiveData(account=acc, signals=[], trades=[], parameters=p)
    assert by_position.to_dict() == by_keyword.to_dict()
    form = by_position.to_dict()
    assert list(form) == LIVE_KEYS and form["live_id"] is None
    assert form["trades"] == form["signals"] == [] and by_position.live_id is None


def test_argument_binding_errors():
    with pytest.raises(TypeError) as caught:
        LiveData(1, 2, 3, 4, 5, 6)
    assert str(caught.value) == (
        "LiveData.__new__() takes from 0 to 5 positional arguments but 6 were given")
    with pytest.raises(TypeError) as caught:
        LiveData(None, live_id=1)
    assert str(caught.value) == "LiveData.__new__() got multiple values for argument 'live_id'"
    with pytest.raises(TypeError) as caught:
        AccountSummary("USD")
    assert str(caught.value) == (
        "AccountSummary.__new__() missing 20 required positional arguments: "
        + ", ".join(f"'{name}'" for name in ACCOUNT_FIGURES[:-1])
        + f", and '{ACCOUNT_FIGURES[-1]}'")


def test_live_id_is_optional_and_unsigned_16_bit():
    obj = live()
    check_integer_field(obj, "live_id", "u16", optional=True)
    obj.live_id = None
    assert obj.live_id is None and obj.to_dict()["live_id"] is None
    assert live(live_id=True).live_id == 1


@pytest.mark.parametrize("name, value, message", [
    ("parameters", None, "'NoneType' object cannot be converted to 'Parameters'"),
    ("account", None, "'NoneType' object cannot be converted to 'AccountSummary'"),
    ("account", parameters(), "'Parameters' object cannot be converted to 'AccountSummary'"),
    ("trades", None, "'NoneType' object cannot be converted to 'Sequence'"),
    ("signals", {signal()}, "'set' object cannot be converted to 'Sequence'"),
    ("trades", [trade(), signal()], "'Signals' object cannot be converted to 'Trades'"),
    ("signals", "s", STR_NOT_LIST),
])
def test_setter_refusals_keep_the_old_part(name, value, message):
    obj = live()
    before = obj.to_dict()
    with pytest.raises(TypeError) as caught:
        setattr(obj, name, value)
    assert str(caught.value) == f"argument '{name}': {message}"
    assert obj.to_dict() == before


def test_parts_are_copied_in_and_out():
    trades = (trade(ticker="a"), trade(ticker="b"))
    acc = account()
    obj = live(trades=trades, account=acc)
    trades[0].ticker = "changed"
    acc.currency = "EUR"
    read = obj.trades
    assert type(read) is list and [t.ticker for t in read] == ["a", "b"]
    assert read[0] is not trades[0]
    obj.account.currency = "JPY"
    obj.signals[0].trade_instructions[0].weight = 99
    obj.parameters.capital = 1
    form = obj.to_dict()
    assert form["account"]["currency"] == "USD"
    assert form["signals"][0]["trade_instructions"][0]["weight"] == 3
    assert form["parameters"]["capital"] == 100_000
    changed = obj.account
    changed.currency = "CHF"
    obj.account = changed
    assert obj.account.currency == "CHF"


def test_dictionary_forms():
    obj = live()
    form = obj.to_dict()
    assert list(form) == LIVE_KEYS
    assert form["live_id"] == 3
    assert form["parameters"] == parameters().to_dict()
    assert form["account"] == account().to_dict()
    assert form["trades"] == [trade().to_dict()]
    assert form["signals"] == [signal(instruction()).to_dict()]
    acc = account().to_dict()
    assert list(acc) == ACCOUNT_FIELDS
    assert acc == dict(zip(ACCOUNT_FIELDS, ["USD", *range(20)]))
    assert obj.to_dict() is not obj.to_dict()
    with pytest.raises(TypeError) as caught:
        obj.to_dict(1)
    assert str(caught.value) == "LiveData.to_dict() takes no arguments (1 given)"


@pytest.mark.parametrize("name", ACCOUNT_FIGURES)
def test_account_figure_is_signed_64_bit(name):
    check_integer_field(account(), name, "i64")


def test_account_currency_is_text():
    check_text_field(account(), "currency")


@pytest.mark.parametrize("make, name", [
    *[(live, name) for name in LIVE_KEYS],
    *[(account, name) for name in ACCOUNT_FIELDS],
], ids=lambda v: v if isinstance(v, str) else v.__name__)
def test_deleting_a_field_is_refused(make, name):
    check_deletion_refused(make(), name)
