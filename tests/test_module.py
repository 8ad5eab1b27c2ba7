"""The module entry: registration, identity across imports, one interpreter only."""

import importlib
import sys

import pytest

import tiq
import tiq._lib as lib
from class_table import CLASSES, REGISTRATION_ORDER
from isolated import run_isolated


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
    out = run_isolated("""
        import tiq._lib
        import _interpreters
        interp = _interpreters.create("legacy")
        failure = _interpreters.run_string(interp, "import tiq._lib")
        print(failure.type.__name__, failure.msg, sep="|")
    """)
    assert out.strip() == "ImportError|tiq._lib does not support sub-interpreters"
