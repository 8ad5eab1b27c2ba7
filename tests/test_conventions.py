"""Conventions every class shares: names, docstrings, no subclassing or weak references,
instance dictionaries, refusal of classes without constructors."""

import gc
import weakref

import pytest

import tiq._lib as lib
import stream_bytes as sb
from class_table import CLASSES, TRADE_MSG, record_args
from probes import Finalised
from result_helpers import (account, backtest, instruction, metadata, parameters, signal,
                            static_stats, timeseries, trade)
from stream_bytes import METADATA_HALF


def mbp1():
    return lib.Mbp1Msg(1, 2, 0, 3, 4, lib.Action.ADD, lib.Side.BID, 0, 0, 5, 0, 6, 7,
                       [lib.BidAskPair(1, 2, 3, 4, 5, 6)])


def shapes(keep=lambda shape: True):
    return [pytest.param(c, id=c.name) for c in CLASSES if keep(c)]


SHAPES = shapes()


def cls_of(shape):
    return getattr(lib, shape.name)


@pytest.mark.parametrize("shape", SHAPES)
def test_class_names_and_docstring(shape):
    cls = cls_of(shape)
    assert cls.__name__ == cls.__qualname__ == shape.name
    assert cls.__module__ == "tiq"
    assert repr(cls) == f"<class 'tiq.{shape.name}'>"
    assert cls.__text_signature__ == shape.signature
    if shape.signature is None and shape.doc == "":
        assert cls.__doc__ is None
    else:
        assert cls.__doc__ == shape.doc


@pytest.mark.parametrize("shape", SHAPES)
def test_class_cannot_be_subclassed(shape):
    with pytest.raises(TypeError, match="is not an acceptable base type"):
        type("Derived", (cls_of(shape),), {})


@pytest.mark.parametrize("shape", shapes(lambda c: not c.has_ctor))
@pytest.mark.parametrize("args, kwargs", [((), {}), ((1, 2), {"x": 3})])
def test_class_without_constructor_refuses_every_call(shape, args, kwargs):
    with pytest.raises(TypeError) as info:
        cls_of(shape)(*args, **kwargs)
    assert str(info.value) == f"No constructor defined for {shape.name}"


# The classes whose __dict__ is a method returning the dictionary form, in place of the
# instance-dictionary attribute (the instance dictionary is still there).
DICT_METHOD_CLASSES = {"Mbp1Msg", "TradeMsg", "BboMsg", "OhlcvMsg", "BacktestMetaData"}


@pytest.mark.parametrize("shape", shapes(lambda c: c.has_dict))
def test_data_classes_have_standard_dict_slot(shape):
    cls = cls_of(shape)
    descriptor = cls.__dict__["__dict__"]
    expected = "method_descriptor" if shape.name in DICT_METHOD_CLASSES else "getset_descriptor"
    assert type(descriptor).__name__ == expected
    assert cls.__dictoffset__ > 0
    assert "__weakref__" not in cls.__dict__


@pytest.mark.parametrize("shape", shapes(lambda c: not c.has_dict))
def test_other_classes_have_no_instance_dict(shape):
    cls = cls_of(shape)
    assert "__dict__" not in cls.__dict__ and "__weakref__" not in cls.__dict__
    assert cls.__dictoffset__ == 0


def top_level_fields(text):
    """The field names of a structural text form, without those of the values nested in it."""
    names, depth, start = [], 0, text.index("{") + 1
    for i, char in enumerate(text):
        depth += (char in "{[") - (char in "}]")
        if depth == 1 and char in "{,":
            start = i + 1
        elif depth == 1 and char == ":":
            names.append(text[start:i].strip())
    return names


@pytest.mark.parametrize("make", [
    mbp1,
    lambda: lib.TradeMsg(**record_args(TRADE_MSG)),
], ids=["Mbp1Msg", "TradeMsg"])
def test_class_dictionary_lists_the_fields_in_declaration_order(make):
    # The order of the structural text form, which is not the dictionary form's (depth, flags).
    obj = make()
    fields = top_level_fields(str(obj))
    assert len(fields) > 5
    assert [name for name in vars(type(obj)) if name in fields] == fields


@pytest.fixture
def level():
    return lib.BidAskPair(1_500_000_000, -250_000_000, 3, 4, 5, 6)


def test_attributes_attach_to_data_objects(level):
    level.note = "kept"
    assert level.note == "kept"
    assert level.__dict__ == {"note": "kept"}
    level.__dict__ = {"other": 1}
    assert level.other == 1 and not hasattr(level, "note")
    with pytest.raises(TypeError):
        level.__dict__ = ["not", "a", "dict"]


def test_weak_reference_is_refused(level):
    with pytest.raises(TypeError, match="cannot create weak reference to 'tiq.BidAskPair' object"):
        weakref.ref(level)


def test_object_reachable_only_through_its_own_dict_is_collected():
    class Witness:
        pass

    level = lib.BidAskPair(1, 2, 3, 4, 5, 6)
    witness = Witness()
    level.me, level.witness = level, witness
    alive = weakref.ref(witness)
    del level, witness
    gc.collect()
    assert alive() is None


# An object of every data class, made by its constructor, or by a getter or a store where named so.
DATA_OBJECTS = {
    "BidAskPair": lambda: lib.BidAskPair(1, 2, 3, 4, 5, 6),
    "RecordHeader-from-a-getter": lambda: mbp1().hd,
    "BidAskPair-from-a-getter": lambda: mbp1().levels[0],
    "Mbp1Msg": mbp1,
    "Mbp1Msg-from-a-store": lambda: lib.BufferStore(METADATA_HALF + sb.mbp1()).replay(),
    "TradeMsg": lambda: lib.TradeMsg(**record_args(TRADE_MSG)),
    "BboMsg": lambda: lib.BboMsg(1, 2, 0, 3, 4, lib.Side.BID, 0, 5, 6,
                                 [lib.BidAskPair(1, 2, 3, 4, 5, 6)]),
    "OhlcvMsg": lambda: lib.OhlcvMsg(1, 2, 0, 3, 4, 5, 6, 7),
    "SymbolMap": lambda: lib.SymbolMap({1: "A"}),
    "Metadata": lambda: lib.Metadata(lib.Schema.MBP1, lib.Dataset.FUTURES, 1, 2,
                                     lib.SymbolMap({1: "A"})),
    "Metadata-from-a-store": lambda: lib.BufferStore(METADATA_HALF).metadata,
    "RetrieveParams": lambda: lib.RetrieveParams(["A"], "2024-01-01", "2024-01-02", lib.Schema.MBP1,
                                                 lib.Dataset.FUTURES, lib.Stype.RAW),
    "Parameters": parameters,
    "StaticStats": static_stats,
    "TimeseriesStats": timeseries,
    "Trades": trade,
    "Trades-from-a-getter": lambda: backtest().trades[0],
    "SignalInstructions": instruction,
    "Signals": lambda: signal(instruction()),
    "BacktestMetaData": metadata,
    "BacktestMetaData-from-a-getter": lambda: backtest().metadata,
    "BacktestData": backtest,
    "LiveData": lambda: lib.LiveData(3, parameters(), [trade()], [signal()], account()),
    "AccountSummary": account,
}


# A class of each way a data class is declared; the records, whose __dict__ is a method, are
# tested with the buffer store that decodes them.
@pytest.mark.parametrize("make", [
    lambda: lib.BidAskPair(1, 2, 3, 4, 5, 6),
    lambda: lib.Mbp1Msg(1, 2, 0, 3, 4, lib.Action.ADD, lib.Side.BID, 0, 0, 5, 0, 6, 7,
                        [lib.BidAskPair(1, 2, 3, 4, 5, 6)]).hd,
    lambda: lib.SymbolMap({1: "A"}),
    lambda: lib.Metadata(lib.Schema.MBP1, lib.Dataset.FUTURES, 1, 2, lib.SymbolMap({1: "A"})),
    lambda: lib.RetrieveParams(["A"], "2024-01-01", "2024-01-02", lib.Schema.MBP1,
                               lib.Dataset.FUTURES, lib.Stype.RAW),
    trade,
], ids=["constructed", "from-a-getter", "symbol-map", "metadata", "params", "result"])
@pytest.mark.parametrize("cycle", [False, True], ids=["alone", "cycle"])
@pytest.mark.parametrize("attach", [
    lambda obj, value: setattr(obj, "value", value),
    lambda obj, value: obj.__dict__.update(value=value),  # reading __dict__ makes it
    lambda obj, value: setattr(obj, "__dict__", {"value": value}),
    lambda obj, value: type(obj).__dict__["__dict__"].__set__(obj, {"value": value}),
], ids=["attribute", "read-dict", "replace-dict", "dict-descriptor"])
def test_value_in_an_instance_dictionary_is_released_with_the_object(make, attach, cycle):
    # Instances start out of the cyclic collector; each way to give one a dictionary puts it in.
    # Alone, the value goes when the object does; in a cycle, when the collector breaks it.
    ran = []
    obj = make()
    assert not gc.is_tracked(obj)
    partner = Finalised(ran)
    attach(obj, partner)
    if cycle:
        partner.back = obj
    assert gc.is_tracked(obj)
    del obj, partner
    gc.collect()
    assert ran == [True]


@pytest.mark.parametrize("make", DATA_OBJECTS.values(), ids=DATA_OBJECTS)
def test_collector_sees_an_attached_value_through_the_instance_dictionary(make):
    obj = make()
    cls = type(obj)
    # Without a dictionary the object holds its class alone, out of the collector.
    assert gc.get_referents(obj) == [cls]
    assert not gc.is_tracked(obj)
    ran = []
    value = Finalised(ran)
    obj.value = value
    assert gc.is_tracked(obj)
    # The object holds its dictionary, which holds the value.
    [instance_dict] = [r for r in gc.get_referents(obj) if type(r) is dict]
    assert gc.get_referents(obj) == [instance_dict, cls]
    assert instance_dict == {"value": value}
    holders = gc.get_referrers(value)
    assert any(r is instance_dict for r in holders) and not any(r is obj for r in holders)
    # A cycle through the attribute is collected.
    value.back = obj
    del obj, value, instance_dict, holders
    gc.collect()
    assert ran == [True]


def test_equality_is_identity(level):
    twin = lib.BidAskPair(1_500_000_000, -250_000_000, 3, 4, 5, 6)
    assert level != twin and level == level
    assert hash(level) != hash(twin)
