"""What the installed package ships: its typed stubs, which agree with the module on what every
attribute reads as and whether it can be assigned, an extension that names no path of the machine
that built it, and the README as its description."""

import ast
import builtins
import importlib.machinery
import importlib.metadata
import json
import os
import re
import runpy
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from probes import Index
import result_helpers as results
import stream_bytes
from stub_tree import STUB, STUB_CLASSES, body, decorators
import tiq
import tiq._lib as lib

ROOT = Path(__file__).resolve().parents[1]
STUB_FILES = ["py.typed", "__init__.pyi", "_lib.pyi"]


def test_the_package_ships_the_stubs_of_the_source_tree():
    installed = Path(tiq.__file__).parent
    for name in STUB_FILES:
        assert (installed / name).read_bytes() == (ROOT / "tiq" / name).read_bytes(), name
    recorded = {str(f) for f in importlib.metadata.files("tiq")}
    assert {f"tiq/{name}" for name in STUB_FILES} <= recorded


def test_the_extension_holds_no_path_of_the_build_machine():
    image = Path(lib.__file__).read_bytes()
    # The fault checks name their source files relative to the source tree, with nothing before.
    assert b"src/python/support/fault.cpp\0" in image
    assert re.findall(rb"[\w./-]*/src/[\w./-]+", image) == []
    assert str(ROOT).encode() not in image


def test_the_package_description_is_the_readme():
    meta = importlib.metadata.metadata("tiq")
    assert meta.get("Description-Content-Type") == "text/markdown"
    assert meta.get_payload().strip() == (ROOT / "README.md").read_text().strip()


# ---- importing from a folder whose tiq/ is the sources ----

def import_failure(folder):
    """The ImportError of `import tiq` in an interpreter started in `folder`, whose tiq/ Python
    then finds first: [its text, its path, its cause's class and text]."""
    code = """if True:
        import json
        try:
            import tiq
        except ImportError as err:
            cause = err.__cause__
            print(json.dumps([str(err), err.path,
                              cause and type(cause).__name__, cause and str(cause)]))
        """
    env = {k: v for k, v in os.environ.items() if k != "PYTHONSAFEPATH"}
    done = subprocess.run([sys.executable, "-c", code], cwd=folder, env=env,
                          capture_output=True, text=True, timeout=60, check=True)
    return json.loads(done.stdout)


def test_importing_in_the_source_folder_says_the_extension_is_not_built_there():
    message, _, cause, cause_text = import_failure(ROOT)
    assert message == (
        f"tiq's compiled extension, tiq._lib, is not in {ROOT / 'tiq'}: that is the source "
        "folder's tiq/, which holds no build. Install the package (pip install <the source "
        "folder>) and run Python from another folder, or run `make` in the source folder, which "
        "builds it into .venv and runs the demo.")
    assert cause == "ImportError"
    assert cause_text.startswith("cannot import name '_lib' from partially initialized module 'tiq'")


def test_an_extension_that_is_there_but_fails_to_load_raises_its_own_error(tmp_path):
    (tmp_path / "tiq").mkdir()
    shutil.copy(ROOT / "tiq" / "__init__.py", tmp_path / "tiq")
    broken = tmp_path / "tiq" / f"_lib{importlib.machinery.EXTENSION_SUFFIXES[0]}"
    broken.write_bytes(b"not a shared library")
    message, path, cause, _ = import_failure(tmp_path)
    assert path == str(broken)
    assert not message.startswith("tiq's compiled extension")
    assert cause is None


# ---- the stub against the module ----

# The dictionary forms are classes of the stub only.
RUNTIME_CLASSES = {name: node for name, node in STUB_CLASSES.items() if hasattr(tiq, name)}
ALIASES = {target.id: node.value
           for node in STUB.body if isinstance(node, ast.Assign) for target in node.targets}


def stream():
    """A buffer store holding one record of each class."""
    b = stream_bytes
    return tiq.BufferStore(b.METADATA_HALF + b.mbp1() + b.trade() + b.bbo() + b.ohlcv())


def record(cls):
    (found,) = [r for r in stream().decode_to_array() if type(r) is cls]
    return found


# A fresh object of each class whose stub declares attributes or methods without arguments.
SAMPLES = {
    "Side": lambda: tiq.Side.BID,
    "Vendors": lambda: tiq.Vendors.YFINANCE,
    "Stype": lambda: tiq.Stype.CONTINUOUS,
    "Dataset": lambda: tiq.Dataset.OPTION,
    "Action": lambda: tiq.Action.FILL,
    "Schema": lambda: tiq.Schema.OHLCV1_S,
    "RType": lambda: tiq.RType.BBO,
    "SymbolMap": lambda: tiq.SymbolMap({7: "AAPL"}),
    "Metadata": lambda: stream().metadata,
    "RecordHeader": lambda: record(tiq.TradeMsg).hd,
    "OhlcvMsg": lambda: record(tiq.OhlcvMsg),
    "Mbp1Msg": lambda: record(tiq.Mbp1Msg),
    "TradeMsg": lambda: record(tiq.TradeMsg),
    "BboMsg": lambda: record(tiq.BboMsg),
    "BidAskPair": lambda: tiq.BidAskPair(1, 2, 3, 4, 5, 6),
    "RetrieveParams": lambda: tiq.RetrieveParams(["AAPL"], "2024-01-02", "2024-01-03",
                                                 tiq.Schema.MBP1, tiq.Dataset.EQUITIES,
                                                 tiq.Stype.RAW),
    "BufferStore": stream,
    "BacktestData": results.backtest,
    "BacktestMetaData": results.metadata,
    "StaticStats": results.static_stats,
    "Parameters": results.parameters,
    "TimeseriesStats": results.timeseries,
    "Trades": results.trade,
    "Signals": lambda: results.signal(results.instruction()),
    "SignalInstructions": results.instruction,
    "LiveData": lambda: tiq.LiveData(3, results.parameters(), [results.trade()],
                                     [results.signal(results.instruction())], results.account()),
    "AccountSummary": results.account,
    "PyRecordEncoder": tiq.PyRecordEncoder,
    "PyMetadataEncoder": tiq.PyMetadataEncoder,
}


def typed_dict_fields(node):
    return {item.target.id: item.annotation for item in node.body if isinstance(item, ast.AnnAssign)}


def matches(value, annotation):
    """Whether `value` is of the stub's type `annotation` (the forms the stub uses for results)."""
    if isinstance(annotation, ast.BinOp):
        return matches(value, annotation.left) or matches(value, annotation.right)
    if isinstance(annotation, ast.Constant):
        return annotation.value is None and value is None
    if isinstance(annotation, ast.Subscript):
        inner = annotation.slice
        args = inner.elts if isinstance(inner, ast.Tuple) else [inner]
        outer = getattr(builtins, annotation.value.id)
        if type(value) is not outer:
            return False
        if outer is list:
            return all(matches(v, args[0]) for v in value)
        return all(matches(k, args[0]) and matches(v, args[1]) for k, v in value.items())
    name = annotation.id
    if name in ALIASES:
        return matches(value, ALIASES[name])
    if name in STUB_CLASSES and name not in RUNTIME_CLASSES:  # a dictionary form
        fields = typed_dict_fields(STUB_CLASSES[name])
        return (type(value) is dict and value.keys() == fields.keys()
                and all(matches(value[k], t) for k, t in fields.items()))
    return type(value) is (getattr(builtins, name, None) or getattr(tiq, name))


def stub_attributes():
    """(class, attribute, what reading gives, what assigning takes or None) for every field
    and property the stub declares."""
    out = []
    for cls, node in RUNTIME_CLASSES.items():
        declared = {}
        for item in body(node):
            if isinstance(item, ast.AnnAssign):
                if not ast.unparse(item.annotation).startswith(("Final", "ClassVar")):  # constants
                    declared[item.target.id] = (item.annotation, item.annotation)
            elif isinstance(item, ast.FunctionDef) and "property" in decorators(item):
                declared[item.name] = (item.returns, None)
            elif isinstance(item, ast.FunctionDef) and f"{item.name}.setter" in decorators(item):
                declared[item.name] = (declared[item.name][0], item.args.args[1].annotation)
        out += [(cls, name, annotation, takes) for name, (annotation, takes) in declared.items()]
    return out


def stub_plain_methods():
    """(class, method, result) for every instance method the stub declares without arguments."""
    return [(cls, item.name, item.returns)
            for cls, node in RUNTIME_CLASSES.items()
            for item in body(node)
            if isinstance(item, ast.FunctionDef) and not item.decorator_list
            and [a.arg for a in item.args.args] == ["self"]]


ATTRIBUTES = stub_attributes()
PLAIN_METHODS = stub_plain_methods()


@pytest.mark.parametrize("cls, name, annotation, takes", ATTRIBUTES,
                         ids=[f"{c}.{n}" for c, n, _, _ in ATTRIBUTES])
def test_each_stub_attribute_reads_and_assigns_as_declared(cls, name, annotation, takes):
    obj = SAMPLES[cls]()
    reads = ast.unparse(annotation)
    if reads == "Never":  # write-only
        with pytest.raises(AttributeError):
            getattr(obj, name)
        value = 0
    else:
        value = getattr(obj, name)
        assert matches(value, annotation), (value, reads)
    if takes is None:
        with pytest.raises(AttributeError):
            setattr(obj, name, value)
        return
    # Every integer the module takes may be any object with __index__, as numpy's integers are.
    if reads in ("int", "int | None", "Never"):
        assert ast.unparse(takes).startswith("SupportsIndex"), ast.unparse(takes)
        setattr(obj, name, Index(value))
        if reads != "Never":
            assert getattr(obj, name) == value
    else:
        setattr(obj, name, value)


@pytest.mark.parametrize("cls, name, result", PLAIN_METHODS,
                         ids=[f"{c}.{n}" for c, n, _ in PLAIN_METHODS])
def test_each_stub_method_without_arguments_returns_its_declared_type(cls, name, result):
    value = getattr(SAMPLES[cls](), name)()
    assert matches(value, result), (value, ast.unparse(result))


def test_the_typed_sample_runs():
    # make test type-checks the sample with numpy's integers; the module takes them as well.
    runpy.run_path(str(ROOT / "tests" / "typecheck" / "sample.py"), run_name="__main__")
