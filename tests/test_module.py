"""The module entry: registration, identity across imports, one interpreter only."""

import importlib
import sys

import pytest

import tiq
import tiq._lib as lib
from class_table import CLASSES, REGISTRATION_ORDER
import children
from isolated import run_in_child


def test_all_lists_every_registration_in_order():
    assert lib.__all__ == REGISTRATION_ORDER
    assert len(lib.__all__) == 32 and len(set(lib.__all__)) == 31
    assert lib.__all__[11] == lib.__all__[13] == "Mbp1Msg"
    for name in lib.__all__:
        cls = getattr(lib, name)
        assert isinstance(cls, type) and cls.__name__ == name


def test_module_doc_is_empty_and_package_reexports_each_class_once():
    assert lib.__doc__ == ""
    assert lib.__name__ == "tiq._lib"
    assert tiq.__all__ == [c.name for c in CLASSES]
    for c in CLASSES:
        assert getattr(tiq, c.name) is getattr(lib, c.name)


def test_reimport_returns_the_same_module_and_classes():
    classes = {name: getattr(lib, name) for name in lib.__all__}
    del sys.modules["tiq._lib"]
    try:
        again = importlib.import_module("tiq._lib")
    finally:
        sys.modules["tiq._lib"] = lib
    assert again is lib
    assert {name: getattr(again, name) for name in again.__all__} == classes


def test_second_interpreter_is_refused():
    assert run_in_child(children.second_interpreter_import) == (
        "ImportError", "tiq._lib does not support sub-interpreters")


def whole_module_classes():
    return {name: sorted(vars(getattr(lib, name))) for name in lib.__all__}


def test_entry_after_memory_ran_out_makes_every_class_whole():
    # Each call fails every allocation from the start-th on, a later one each time, until one
    # succeeds. The classes a call made are kept; the one whose making failed is made anew by the
    # next call, and none is left without one of its attributes. (Single failures are not used
    # here: under one in the making of a class, CPython 3.13.0 can go on filling the class's
    # dictionary that it broke.)
    pytest.importorskip("_testcapi")
    failures, late, again, classes, counted = run_in_child(
        children.entry_failing_from_each_allocation_on)
    assert (failures, late, again) == (["MemoryError()"], True, True)
    assert classes == whole_module_classes()
    assert counted  # no class the module holds counts an entry it lacks


def test_entry_after_memory_ran_out_in_registration_registers_every_class():
    # A call failing only its last allocation makes every class; the calls after it fail at their
    # n-th allocation alone, n = 0, 1, ..., in the registration only, until one succeeds. (A new
    # interpreter running the same code makes the same allocations up to the call, so that the
    # number found in some tells the last allocation in another.)
    pytest.importorskip("_testcapi")

    def made(start):
        return run_in_child(children.entry_failing_one_registration_allocation, start,
                            False) == "module"

    # The number of allocations of a whole call: the least start at which it succeeds.
    failing, succeeding = 0, 1
    while not made(succeeding):
        failing, succeeding = succeeding, succeeding * 2
    while failing + 1 < succeeding:
        middle = (failing + succeeding) // 2
        failing, succeeding = (failing, middle) if made(middle) else (middle, succeeding)
    first, failures, late, names, classes = run_in_child(
        children.entry_failing_one_registration_allocation, failing, True)
    assert names == REGISTRATION_ORDER
    assert classes == whole_module_classes()
    assert (first, failures, late) == ("MemoryError()", ["MemoryError()"], True)


def test_class_whose_making_failed_is_named_in_the_error():
    # Calls failing one allocation each, the n-th for n = 0, 1, ..., reach the making of the
    # first class: its failure is wrapped in an error naming the class.
    pytest.importorskip("_testcapi")
    kind, cause, message, uncaused = run_in_child(children.entry_failing_the_first_class)
    assert (kind, cause) == ("RuntimeError", "MemoryError")
    prefix = "An error occurred while initializing class "
    for text in [message, *uncaused]:
        assert text.startswith(prefix) and text[len(prefix):] in lib.__all__


# CPython 3.13.0's PyDict_SetDefaultRef, when the table must grow for a new key and cannot, drops
# the key but counts it, and reports success with MemoryError set. The interpreter fills class
# dictionaries through it (methods, members, getters), so a class whose making failed there is
# left in the collector's lists with a dictionary one entry longer than what it holds: listing its
# items gives a list whose last element was never written, which sorting crashes on. Under a
# single failure the making goes on and the dictionary's next growth reads past its table. These
# two tests run no tiq code and fail while the interpreter has that fault.
SETDEFAULT_FAULT = ("CPython 3.13.0: PyDict_SetDefaultRef counts a key it could not store when "
                    "memory runs out, and class dictionaries are filled through it")


@pytest.mark.xfail(strict=True, raises=AssertionError, reason=SETDEFAULT_FAULT)
def test_interpreter_dict_that_cannot_grow_keeps_its_length():
    pytest.importorskip("_testcapi")
    assert run_in_child(children.dict_growing_without_memory) == ("MemoryError", 5, 5)


@pytest.mark.xfail(strict=True, raises=AssertionError, reason=SETDEFAULT_FAULT)
def test_interpreter_half_made_class_from_a_spec_holds_what_it_counts():
    # A heap type with twelve read-only members, made by PyType_FromSpec through ctypes with the
    # allocations failing from the n-th on, n = 0, 1, ..., until it is made; the collector is off,
    # so the classes whose making failed stay in its lists. The child sorts each one's items,
    # which crashes it when a dictionary counts an entry it lacks.
    pytest.importorskip("_testcapi")
    whole, counts = run_in_child(children.half_made_classes_from_a_spec)
    assert whole
    assert max(length for length, _ in counts) > 5  # past the first growth of the table
    assert [length for length, _ in counts] == [held for _, held in counts]
