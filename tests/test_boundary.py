"""Argument binding and conversion, generated attributes and internal faults, seen through the
book level and the record header; and failures of the Python code that the module calls, in each
place where it calls some."""

import gc
import sys
import weakref

import pandas as pd
import pytest

import stream_bytes as sb
from class_table import TRADE_MSG, record_args
import children
from isolated import run_in_child
from probes import DictMethod, Index, ListLike, failing_numpy_bool, fault_exception, raising
from tiq import BidAskPair
import tiq._lib as lib

PAIR_ARGS = dict(bid_px=1, ask_px=2, bid_sz=3, ask_sz=4, bid_ct=5, ask_ct=6)


@pytest.mark.parametrize("args, kwargs, message", [
    pytest.param((), {}, "BidAskPair.__new__() missing 6 required positional arguments: "
                         "'bid_px', 'ask_px', 'bid_sz', 'ask_sz', 'bid_ct', and 'ask_ct'",
                 id="missing-all"),
    pytest.param((1, 2, 3), {}, "BidAskPair.__new__() missing 3 required positional arguments: "
                                "'ask_sz', 'bid_ct', and 'ask_ct'", id="missing-3"),
    pytest.param((1, 2, 3, 4), {}, "BidAskPair.__new__() missing 2 required positional arguments: "
                                   "'bid_ct' and 'ask_ct'", id="missing-2"),
    pytest.param((1, 2, 3, 4, 5), {},
                 "BidAskPair.__new__() missing 1 required positional argument: 'ask_ct'",
                 id="missing-1"),
    pytest.param((1, 2, 3, 4), {"ask_ct": 6},
                 "BidAskPair.__new__() missing 1 required positional argument: 'bid_ct'",
                 id="missing-1-with-keyword"),
    pytest.param((1,) * 7, {}, "BidAskPair.__new__() takes 6 positional arguments but 7 were given",
                 id="too-many"),
    pytest.param((1,) * 6, {"bid_px": 1},
                 "BidAskPair.__new__() got multiple values for argument 'bid_px'",
                 id="position-and-keyword"),
    pytest.param((1,) * 6, {"price": 1},
                 "BidAskPair.__new__() got an unexpected keyword argument 'price'",
                 id="unknown-keyword"),
    # binding fails before any conversion
    pytest.param(("not an int",) * 7, {},
                 "BidAskPair.__new__() takes 6 positional arguments but 7 were given",
                 id="too-many-before-conversion"),
    # as for a function defined in Python: a bad keyword is reported before a count
    pytest.param((1,) * 7, {"price": 1},
                 "BidAskPair.__new__() got an unexpected keyword argument 'price'",
                 id="unknown-keyword-before-count"),
    pytest.param((1,) * 7, {"ask_ct": 1},
                 "BidAskPair.__new__() got multiple values for argument 'ask_ct'",
                 id="position-and-keyword-before-count"),
    # a keyword that is not a str, reported before a count too
    pytest.param((), {1: 2}, "BidAskPair.__new__() keywords must be strings", id="int-keyword"),
    pytest.param((1,) * 6, {b"bid_px": 1}, "BidAskPair.__new__() keywords must be strings",
                 id="bytes-keyword"),
    pytest.param((1,) * 7, {1: 2}, "BidAskPair.__new__() keywords must be strings",
                 id="int-keyword-before-count"),
    pytest.param((), {"bid_px": 1, "price": 1},
                 "BidAskPair.__new__() got an unexpected keyword argument 'price'",
                 id="unknown-keyword-before-missing"),
    # the keyword is shown whole, as given
    pytest.param((1,) * 6, {"bid\0px": 1},
                 "BidAskPair.__new__() got an unexpected keyword argument 'bid\0px'",
                 id="nul-in-keyword"),
    pytest.param((1,) * 6, {"\ud800": 1},
                 "BidAskPair.__new__() got an unexpected keyword argument '\ud800'",
                 id="lone-surrogate-keyword"),
])
def test_binding_messages(args, kwargs, message):
    with pytest.raises(TypeError) as info:
        BidAskPair(*args, **kwargs)
    assert str(info.value) == message


def test_keywords_in_any_order_bind_like_positions():
    by_keyword = BidAskPair(**dict(reversed(list(PAIR_ARGS.items()))))
    by_position = BidAskPair(*PAIR_ARGS.values())
    for name in PAIR_ARGS:
        assert getattr(by_keyword, name) == getattr(by_position, name) == PAIR_ARGS[name]


def test_one_positional_argument_says_was():
    with pytest.raises(TypeError) as info:
        lib.PyRecordEncoder(1)
    assert str(info.value) == "PyRecordEncoder.__new__() takes 0 positional arguments but 1 was given"


@pytest.mark.parametrize("field, value, error, message", [
    # integers: the interpreter's TypeError behind the argument prefix
    ("bid_px", 1.0, TypeError, "argument 'bid_px': 'float' object cannot be interpreted as an integer"),
    ("bid_sz", "3", TypeError, "argument 'bid_sz': 'str' object cannot be interpreted as an integer"),
    # narrow targets: our own OverflowError, without the name
    ("bid_sz", -1, OverflowError, "out of range integral type conversion attempted"),
    ("bid_ct", 4294967296, OverflowError, "out of range integral type conversion attempted"),
    ("bid_ct", 2**63 - 1, OverflowError, "out of range integral type conversion attempted"),
    # beyond the signed 64-bit range, and outside a 64-bit target: the interpreter's own
    ("bid_ct", 2**63, OverflowError, "int too big to convert"),
    ("bid_px", 2**63, OverflowError, "int too big to convert"),
    ("bid_px", -2**63 - 1, OverflowError, "int too big to convert"),
])
def test_integer_conversion_errors(field, value, error, message):
    with pytest.raises(error) as info:
        BidAskPair(**{**PAIR_ARGS, field: value})
    assert type(info.value) is error and str(info.value) == message
    level = BidAskPair(**PAIR_ARGS)
    with pytest.raises(error) as info:
        setattr(level, field, value)
    assert str(info.value) == message
    assert getattr(level, field) == PAIR_ARGS[field]  # a failed setter changes nothing


@pytest.mark.parametrize("field, value, expected", [
    ("bid_ct", 4294967295, 4294967295),
    ("bid_ct", 0, 0),
    ("bid_px", -2**63, -2**63),
    ("bid_px", 2**63 - 1, 2**63 - 1),
    ("bid_sz", True, 1),
    ("bid_sz", Index(7), 7),
])
def test_integer_conversion_accepts_int_bool_and_index(field, value, expected):
    level = BidAskPair(**{**PAIR_ARGS, field: value})
    assert getattr(level, field) == expected and type(getattr(level, field)) is int
    setattr(level, field, value)
    assert getattr(level, field) == expected


def test_unsigned_64_bit_field_range(header):
    header.ts_event = 2**64 - 1
    assert header.ts_event == 2**64 - 1
    with pytest.raises(OverflowError) as info:
        header.ts_event = 2**64
    assert str(info.value) == "int too big to convert"  # the interpreter's, not ours
    with pytest.raises(OverflowError) as info:
        header.ts_event = -1
    assert str(info.value) == "can't convert negative int to unsigned"


@pytest.fixture
def header():
    msg = lib.TradeMsg(**record_args(TRADE_MSG))
    return msg.hd


def test_header_is_a_copy_with_its_own_fields(header):
    assert (header.length, header.rtype) == (TRADE_MSG.length, TRADE_MSG.rtype)
    with pytest.raises(OverflowError) as info:
        header.length = 256
    assert str(info.value) == "out of range integral type conversion attempted"
    header.length = 255
    assert header.length == 255


def test_type_error_prefix_keeps_only_the_cause():
    cause = KeyError("root")
    failure = TypeError("inner")
    failure.__cause__ = cause
    with pytest.raises(TypeError) as info:
        BidAskPair(**{**PAIR_ARGS, "ask_sz": Index(failure)})
    assert str(info.value) == "argument 'ask_sz': inner"
    assert info.value is not failure
    assert info.value.__cause__ is cause


def test_other_conversion_errors_pass_unchanged():
    class OwnTypeError(TypeError):
        pass

    for failure in (OwnTypeError("sub"), ValueError("value"), OverflowError("big")):
        with pytest.raises(type(failure)) as info:
            BidAskPair(**{**PAIR_ARGS, "bid_ct": Index(failure)})
        assert info.value is failure


def test_conversion_stops_at_the_first_failing_argument():
    seen = []

    class Recorder:
        def __init__(self, name, fail=False):
            self.name, self.fail = name, fail

        def __index__(self):
            seen.append(self.name)
            if self.fail:
                raise ValueError(self.name)
            return 1

    with pytest.raises(ValueError, match="ask_px"):
        BidAskPair(*(Recorder(n, fail=n == "ask_px") for n in PAIR_ARGS))
    assert seen == ["bid_px", "ask_px"]


def test_deleting_a_field_is_refused():
    level = BidAskPair(**PAIR_ARGS)
    with pytest.raises(AttributeError) as info:
        del level.bid_ct
    assert str(info.value) == "can't delete attribute"
    assert level.bid_ct == 5


def test_computed_prices_are_read_only():
    level = BidAskPair(**{**PAIR_ARGS, "bid_px": 1_500_000_000, "ask_px": -250_000_000})
    assert (level.pretty_bid_px, level.pretty_ask_px) == (1.5, -0.25)
    level.bid_px = 2**63 - 1
    assert level.pretty_bid_px == 9223372036.854776
    with pytest.raises(AttributeError):
        level.pretty_bid_px = 1.0


@pytest.mark.parametrize("cls, attribute, doc", [
    (BidAskPair, "bid_px", "The bid price."),
    (BidAskPair, "ask_px", "The ask price."),
    (BidAskPair, "bid_sz", "The bid size."),
    (BidAskPair, "ask_sz", "The ask size."),
    (BidAskPair, "bid_ct", "The bid order count."),
    (BidAskPair, "ask_ct", "The ask order count."),
    (BidAskPair, "pretty_bid_px", ""),
    (lib.RecordHeader, "ts_event", ""),
    (lib.RecordHeader, "rtype", ""),
])
def test_attribute_docstrings(cls, attribute, doc):
    assert getattr(cls, attribute).__doc__ == doc


def test_fault_from_called_python_code_is_reported_and_raised_anew(capfd):
    Fault = fault_exception()
    assert Fault.__module__ == "tiq" and Fault.__name__ == "FaultException"
    assert not issubclass(Fault, Exception) and not hasattr(lib, "FaultException")
    original = Fault("broken invariant")
    with pytest.raises(Fault) as info:
        BidAskPair(**{**PAIR_ARGS, "bid_sz": Index(original)})
    assert info.value is not original
    assert info.value.args == ("broken invariant",)
    err = capfd.readouterr().err
    assert "FaultException" in err and "broken invariant" in err and "__index__" in err


def test_fault_without_a_text_from_called_python_code_is_raised_anew_with_a_fixed_one(capfd):
    Fault = fault_exception()
    with pytest.raises(Fault) as info:
        BidAskPair(**{**PAIR_ARGS, "bid_sz": Index(Fault())})
    assert info.value.args == ("internal fault",)
    assert "tiq: FaultException raised by Python code that tiq called:" in capfd.readouterr().err


class LyingLength(list):
    """A list whose length fails: the elements are still taken by iteration."""

    def __init__(self, items, failure):
        super().__init__(items)
        self.failure = failure

    def __len__(self):
        raise self.failure


def test_failing_length_of_a_list_argument(capfd):
    encoder = lib.PyRecordEncoder()
    # An ordinary error of the length is ignored: it is only asked for to make room.
    encoder.encode_records(LyingLength([], ValueError("no length")))
    assert encoder.get_encoded_data() == b""
    # An interrupt goes on unchanged, and a fault is reported and raised anew.
    interrupt = KeyboardInterrupt()
    with pytest.raises(KeyboardInterrupt) as info:
        encoder.encode_records(LyingLength([], interrupt))
    assert info.value is interrupt
    Fault = fault_exception()
    with pytest.raises(Fault) as info:
        encoder.encode_records(LyingLength([], Fault("length broke")))
    assert info.value.args == ("length broke",)
    assert "length broke" in capfd.readouterr().err


# ---- failures of the Python code that the module calls ----

def mbp1():
    return lib.Mbp1Msg(7, 1, 0, 100, 2, lib.Action.ADD, lib.Side.BID, 0, 0, 1, 0, 0, 0,
                       [BidAskPair(**PAIR_ARGS)])


def bbo():
    return lib.BboMsg(7, 1, 0, 100, 2, lib.Side.BID, 0, 1, 0, [BidAskPair(**PAIR_ARGS)])


def params():
    return lib.RetrieveParams(["A"], "2024-01-01", "2024-01-02", lib.Schema.MBP1,
                              lib.Dataset.FUTURES, lib.Stype.RAW)


def encoder():
    encoder = lib.PyRecordEncoder()
    encoder.encode_records([mbp1()])
    return encoder


def store():
    return lib.BufferStore(sb.METADATA_HALF + sb.mbp1(sequence=1) + sb.mbp1(sequence=2))


def records_left(s):
    return [r.__dict__() for r in s.decode_to_array()]


def table_with_dict_method_raising(s, failure):
    with DictMethod(lib.Mbp1Msg) as replaced:
        replaced.set(raising(failure))
        s.decode_to_df(False, False)


def table_with_data_frame_raising(s, failure):
    original = pd.DataFrame
    pd.DataFrame = raising(failure)
    try:
        s.decode_to_df(False, False)
    finally:
        pd.DataFrame = original


# Each place where the module runs Python code of what it is given: an object, what shows its
# state, and a call that reaches the Python code with a probe raising the failure (given it).
CALLS_INTO_PYTHON = {
    "setter-__index__": (lambda: BidAskPair(**PAIR_ARGS),
                         lambda o: [getattr(o, name) for name in PAIR_ARGS],
                         lambda o, f: setattr(o, "bid_sz", Index(f))),
    "record-setter-__index__": (mbp1, str, lambda o, f: setattr(o, "price", Index(f))),
    "header-shortcut-__index__": (mbp1, str, lambda o, f: setattr(o, "instrument_id", Index(f))),
    "level-shortcut-__index__": (bbo, str, lambda o, f: setattr(o, "bid_px", Index(f))),
    "method-argument-__index__": (lambda: lib.SymbolMap({7: "A"}), str,
                                  lambda o, f: o.get_ticker(Index(f))),
    "map-key-__index__": (lambda: lib.SymbolMap({7: "A"}), str,
                          lambda o, f: setattr(o, "map", {Index(f): "B"})),
    "fixed-list-__len__": (mbp1, str, lambda o, f: setattr(
        o, "levels", ListLike([BidAskPair(**PAIR_ARGS)], "__len__", f))),
    "fixed-list-__getitem__": (mbp1, str, lambda o, f: setattr(
        o, "levels", ListLike([BidAskPair(**PAIR_ARGS)], "__getitem__", f))),
    "list-__iter__": (params, str, lambda o, f: setattr(o, "symbols", ListLike(["B"], "__iter__", f))),
    "list-__next__": (params, str, lambda o, f: setattr(o, "symbols", ListLike(["B"], "__next__", f))),
    "record-list-__iter__": (encoder, lambda o: o.get_encoded_data(),
                             lambda o, f: o.encode_records(ListLike([mbp1()], "__iter__", f))),
    "record-list-__next__": (encoder, lambda o: o.get_encoded_data(),
                             lambda o, f: o.encode_records(ListLike([mbp1()], "__next__", f))),
    "bool-argument-__bool__": (store, records_left,
                               lambda o, f: o.decode_to_df(failing_numpy_bool(f), False)),
    "record-__dict__": (store, records_left, table_with_dict_method_raising),
    "pandas-DataFrame": (store, records_left, table_with_data_frame_raising),
}


# Where only a failure that is no ordinary error goes on: an ordinary one makes the comparison
# not implemented, and leaves a list's length, which is only asked for as a hint, unknown.
CALLS_DROPPING_ORDINARY_ERRORS = {
    "comparison-__index__": (lambda: lib.Schema.MBP1, int, lambda o, f: o == Index(f)),
    "length-hint-__len__": (encoder, lambda o: o.get_encoded_data(),
                            lambda o, f: o.encode_records(ListLike([mbp1()], "__len__", f))),
}


def calls(*tables):
    return [pytest.param(*row, id=name) for table in tables for name, row in table.items()]


@pytest.mark.parametrize("failure", [ValueError("ordinary"), KeyboardInterrupt()],
                         ids=["exception", "interrupt"])
@pytest.mark.parametrize("make, state, call", calls(CALLS_INTO_PYTHON))
def test_failure_in_called_python_code_goes_on_unchanged(make, state, call, failure):
    obj = make()
    with pytest.raises(type(failure)) as info:
        call(obj, failure)
    assert info.value is failure
    assert state(obj) == state(make())


@pytest.mark.parametrize("make, state, call",
                         calls(CALLS_INTO_PYTHON, CALLS_DROPPING_ORDINARY_ERRORS))
def test_fault_in_called_python_code_is_reported_and_raised_anew(make, state, call, capfd):
    Fault = fault_exception()
    original = Fault("broken in Python")
    obj = make()
    with pytest.raises(Fault) as info:
        call(obj, original)
    assert info.value is not original and info.value.args == ("broken in Python",)
    assert state(obj) == state(make())
    err = capfd.readouterr().err
    assert err.count("tiq: FaultException raised by Python code that tiq called:") == 1
    assert "broken in Python" in err


@pytest.mark.parametrize("make, state, call",
                         calls(CALLS_INTO_PYTHON, CALLS_DROPPING_ORDINARY_ERRORS))
def test_fault_from_python_code_is_let_go_once_raised_anew(make, state, call, capfd):
    Fault = fault_exception()
    original = Fault("broken in Python")
    replaced = weakref.ref(original)
    obj = make()
    try:
        call(obj, original)
    except Fault as raised:
        assert raised is not original
        raised.__traceback__ = None  # the module keeps its last fault; the frames hold `original`
    else:
        pytest.fail("no fault raised")
    del original
    gc.collect()
    assert replaced() is None


def test_fault_crossing_nested_calls_is_reported_once(capfd):
    # __index__ calls the module, which raises the fault anew; the outer call passes that one on.
    Fault = fault_exception()
    raised_inside = []

    class Nested:
        def __index__(self):
            try:
                BidAskPair(**{**PAIR_ARGS, "bid_sz": Index(Fault("inner"))})
            except Fault as fault:
                raised_inside.append(fault)
                raise

    with pytest.raises(Fault) as info:
        BidAskPair(**{**PAIR_ARGS, "ask_sz": Nested()})
    assert info.value is raised_inside[0] and info.value.args == ("inner",)
    err = capfd.readouterr().err
    assert err.count("tiq: FaultException raised by Python code that tiq called:") == 1


def test_fault_from_python_code_while_memory_runs_out():
    # The allocations fail from each one on, and each one alone. The call raises MemoryError, or
    # the fault anew (with a fixed text where its own could not be read), or a SystemError of the
    # interpreter's, which fails to call the probe under some of the single failures: that one
    # names no class of the module, as a call of the module returning no result without an error
    # would be named. Meanwhile sys.stderr is None, so that the report leaves out the traceback,
    # whose printing by CPython 3.13.0 can loop or crash when allocations fail.
    pytest.importorskip("_testcapi")
    outcomes = run_in_child(children.fault_from_python_code_under_memory_failures)
    allowed = {"FaultException('broken')", "FaultException('internal fault')", "MemoryError()",
               "the interpreter's SystemError"}
    for name, seen in outcomes:
        assert set(seen) <= allowed, name
        assert {"FaultException('broken')", "MemoryError()"} <= set(seen), name
    assert [name for name, _ in outcomes] == ["constructor", "setter", "method"]


def test_text_too_large_for_the_memory_left_raises_memory_error():
    # The address space is limited to a little more than is in use, so that copying a long text
    # into the module's own storage fails in C++ (the interpreter's allocations, smaller, go on).
    outcomes, taken_after = run_in_child(children.text_too_large_for_the_memory_left)
    assert outcomes == [("constructor", "MemoryError()", "A"), ("setter", "MemoryError()", "A")]
    assert taken_after


def test_list_attributes_out_of_memory_raise_memory_error_or_give_the_whole_list():
    pytest.importorskip("_testcapi")
    failures, whole = run_in_child(children.list_attributes_out_of_memory)
    assert whole
    assert failures >= 8  # each list and each of its elements


def test_dictionary_forms_out_of_memory_raise_memory_error_or_give_the_whole_form():
    pytest.importorskip("_testcapi")
    failures, whole = run_in_child(children.dictionary_forms_out_of_memory)
    assert whole
    assert failures >= 3 * 5  # each form, and entries of each


@pytest.mark.parametrize("make", [lambda: BidAskPair(1, 2, 3, 4, 5, 6),
                                  lambda: lib.SymbolMap({7: "A"})],
                         ids=["value", "with-dict"])
def test_instances_give_their_memory_back(make):
    import tracemalloc

    def churn():
        for _ in range(20000):
            make()
        gc.collect()

    churn()
    cls = type(make())
    class_refs = sys.getrefcount(cls)
    tracemalloc.start()
    try:
        before = tracemalloc.get_traced_memory()[0]
        churn()
        grown = tracemalloc.get_traced_memory()[0] - before
    finally:
        tracemalloc.stop()
    # An instance not freed would keep at least its own size, 20000 times over.
    assert grown < 100_000
    # Each instance holds its class and lets it go with it.
    assert sys.getrefcount(cls) == class_refs


# ---- binding and conversion limits on both sides ----

def price_column(pretty_ts, pretty_px):
    """The price a store's table shows with the two flags given, as keywords."""
    store = lib.BufferStore(sb.METADATA_HALF + sb.mbp1(price=100))
    return store.decode_to_df(pretty_ts=pretty_ts, pretty_px=pretty_px)["price"][0]


def named_type_instance(name, truth):
    """An object of a class called `name` whose truth is `truth`."""
    return type(name, (), {"__bool__": lambda self: truth})()


@pytest.mark.parametrize("make, truth", [
    pytest.param(lambda: True, True, id="True"),
    pytest.param(lambda: False, False, id="False"),
    pytest.param(lambda: pytest.importorskip("numpy").True_, True, id="numpy-True_"),
    pytest.param(lambda: pytest.importorskip("numpy").False_, False, id="numpy-False_"),
    # numpy's boolean scalar is known by its type's name, of numpy 2 and of numpy 1
    pytest.param(lambda: named_type_instance("numpy.bool", True), True, id="named-numpy.bool"),
    pytest.param(lambda: named_type_instance("numpy.bool", False), False, id="named-numpy.bool-false"),
    pytest.param(lambda: named_type_instance("numpy.bool_", True), True, id="named-numpy.bool_"),
])
def test_boolean_arguments_of_each_accepted_type(make, truth):
    assert price_column(False, make()) == (1e-07 if truth else 100)


@pytest.mark.parametrize("make, shown", [
    pytest.param(lambda: 1, "int", id="int-1"),
    pytest.param(lambda: 0, "int", id="int-0"),
    pytest.param(lambda: None, "NoneType", id="None"),
    pytest.param(lambda: 1.0, "float", id="float"),
    pytest.param(lambda: pytest.importorskip("numpy").int8(1), "int8", id="numpy-int8"),
    # names next to the two known ones
    pytest.param(lambda: named_type_instance("numpy.boo", True), "numpy.boo", id="named-numpy.boo"),
    pytest.param(lambda: named_type_instance("numpy.bool__", True), "numpy.bool__",
                 id="named-numpy.bool__"),
    pytest.param(lambda: named_type_instance("numpy.bool8", True), "numpy.bool8",
                 id="named-numpy.bool8"),
    pytest.param(lambda: named_type_instance("bool", True), "bool", id="named-bool"),
    pytest.param(lambda: named_type_instance("bool_", True), "bool_", id="named-bool_"),
])
def test_boolean_arguments_refuse_every_other_type(make, shown):
    with pytest.raises(TypeError) as info:
        price_column(make(), False)
    assert str(info.value) == f"argument 'pretty_ts': '{shown}' object cannot be converted to 'PyBool'"


@pytest.mark.parametrize("call, message", [
    # a keyword for the first parameter after the positional arguments, and for the last of them
    pytest.param(lambda: BidAskPair(1, 2, 3, 4, 5, ask_ct=6), None, id="constructor-next"),
    pytest.param(lambda: BidAskPair(1, 2, 3, 4, 5, bid_ct=6),
                 "BidAskPair.__new__() got multiple values for argument 'bid_ct'",
                 id="constructor-last-positional"),
    pytest.param(lambda: BidAskPair(bid_px=1, ask_px=2, bid_sz=3, ask_sz=4, bid_ct=5, ask_ct=6),
                 None, id="constructor-no-positional"),
    pytest.param(lambda: BidAskPair(1, 2, 3, 4, 5, 6), None, id="constructor-all-positional"),
    pytest.param(lambda: store().decode_to_df(True, pretty_px=False), None, id="method-next"),
    pytest.param(lambda: store().decode_to_df(True, False), None, id="method-all-positional"),
    pytest.param(lambda: store().decode_to_df(pretty_ts=True, pretty_px=False), None,
                 id="method-no-positional"),
    pytest.param(lambda: store().decode_to_df(True, False, pretty_ts=True),
                 "BufferStore.decode_to_df() got multiple values for argument 'pretty_ts'",
                 id="method-too-many-and-repeated"),
    pytest.param(lambda: store().decode_to_df(True, False, pretty_px=True),
                 "BufferStore.decode_to_df() got multiple values for argument 'pretty_px'",
                 id="method-last-positional"),
    pytest.param(lambda: store().decode_to_df(True, False, None),
                 "BufferStore.decode_to_df() takes 2 positional arguments but 3 were given",
                 id="method-one-over"),
    pytest.param(lambda: store().decode_to_df(), "BufferStore.decode_to_df() missing 2 required "
                 "positional arguments: 'pretty_ts' and 'pretty_px'", id="method-none"),
    pytest.param(lambda: store().decode_to_df(pretty_px=True), "BufferStore.decode_to_df() "
                 "missing 1 required positional argument: 'pretty_ts'", id="method-first-missing"),
])
def test_keywords_next_to_the_positional_arguments(call, message):
    if message is None:
        call()
        return
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message


@pytest.mark.parametrize("call, message", [
    # a method of one parameter: the count's text is the same for every number of parameters
    pytest.param(lambda: lib.SymbolMap({7: "A"}).get_ticker(7, 8),
                 "SymbolMap.get_ticker() takes 1 positional arguments but 2 were given",
                 id="method-1-given-2"),
    pytest.param(lambda: lib.SymbolMap({7: "A"}).get_ticker(),
                 "SymbolMap.get_ticker() missing 1 required positional argument: 'id'",
                 id="method-1-given-0"),
    pytest.param(lambda: lib.Schema.from_str("mbp-1", "x"),
                 "Schema.from_str() takes 1 positional arguments but 2 were given",
                 id="class-method-1-given-2"),
    pytest.param(lambda: BidAskPair(1, 2, 3, 4, 5, 6, 7, 8),
                 "BidAskPair.__new__() takes 6 positional arguments but 8 were given",
                 id="constructor-6-given-8"),
])
def test_argument_counts_one_past_the_limit(call, message):
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message
