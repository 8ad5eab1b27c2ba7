"""What editors built on jedi (IPython's and Jupyter's completion, jedi's language servers) show of
the typed stubs: every public class and member, completed or hovered, shows its own documentation,
so that the units and the failures it states reach the user."""

import ast
import difflib
import functools
import importlib.util
import inspect
from pathlib import Path

import jedi
import pytest

from class_table import CLASSES
from stub_tree import STUB, STUB_CLASSES, STUB_PATH, body, decorators
import tiq


def defined_names(node):
    """The names that a statement at the stub's module level binds."""
    if isinstance(node, ast.Assign):
        return [target.id for target in node.targets]
    if isinstance(node, ast.AnnAssign):
        return [node.target.id]
    if isinstance(node, ast.TypeAlias):
        return [node.name.id]
    if isinstance(node, ast.ClassDef):
        return [node.name]
    if isinstance(node, (ast.Import, ast.ImportFrom)):
        return [alias.asname or alias.name for alias in node.names]
    return []


# The private names of the stub's module level: its stub-only bases and anything else a user
# cannot look up.
PRIVATE_NAMES = {name for node in STUB.body for name in defined_names(node)
                 if name.startswith("_") and not name.endswith("__")}
# The folder the package is installed in, as jedi's project: jedi would otherwise take the source
# tree around the virtual environment for one, and read the source folder's copy of the stub.
INSTALLED = STUB_PATH.parent.parent


def is_setter(item):
    return f"{item.name}.setter" in decorators(item)


def members(node):
    """{name: (kind, docstring)} for the members a user completes on the class: the public ones
    and the documented special methods, an override in place of what it overrides. A property
    is documented by its getter, an attribute or an enumeration's constant by the text that
    follows it."""
    found = {}
    items = body(node)
    for item, following in zip(items, items[1:] + [None]):
        if isinstance(item, ast.AnnAssign):
            if ast.unparse(item.annotation).startswith("ClassVar"):  # __hash__ = None
                continue
            text = following.value.value if isinstance(following, ast.Expr) else ""
            kind = "constant" if ast.unparse(item.annotation).startswith("Final") else "attribute"
            found[item.target.id] = (kind, inspect.cleandoc(text))
        elif isinstance(item, ast.FunctionDef) and not is_setter(item):
            kinds = {"classmethod", "staticmethod", "property"} & set(decorators(item))
            kind = kinds.pop() if kinds else "method"
            if kind == "property" and ast.unparse(item.returns) == "Never":
                kind = "write-only"
            found[item.name] = (kind, ast.get_docstring(item))
    return {name: found[name] for name in found
            if not name.startswith("_") or name.endswith("__")}


PUBLIC_CLASSES = [name for name in tiq.__all__ if name in STUB_CLASSES]
MEMBERS = [(cls, name, kind, doc) for cls in PUBLIC_CLASSES
           for name, (kind, doc) in members(STUB_CLASSES[cls]).items()]
ON_CLASS = {"constant", "classmethod", "staticmethod"}


def script(lines):
    return jedi.Script("\n".join(lines) + "\n", path=INSTALLED / "probe.py",
                       project=jedi.Project(INSTALLED))


@functools.cache
def shown(cls):
    """{member, or None for the class: the docstrings of its completion, of jedi's help and of
    what jedi infers} for a class and its members, each named at the end of a line. One script
    per class: jedi stops executing functions once one script has executed a few hundred."""
    lines, probes = ["import tiq", f"x: tiq.{cls}", f"tiq.{cls}"], {None: cls}
    for name, (kind, _) in members(STUB_CLASSES[cls]).items():
        probes[name] = name
        lines.append(f"tiq.{cls}.{name}" if kind in ON_CLASS else f"x.{name}")
    jedi_script = script(lines)
    out = {}
    for line, (member, word) in enumerate(probes.items(), start=3):
        column = len(lines[line - 1])
        out[member] = ([c.docstring() for c in jedi_script.complete(line, column)
                        if c.name == word],
                       [h.docstring() for h in jedi_script.help(line, column)],
                       [d.docstring() for d in jedi_script.infer(line, column)])
    return out


def load_generator():
    path = Path(__file__).resolve().parents[1] / "scripts" / "gen_stub.py"
    spec = importlib.util.spec_from_file_location("gen_stub", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_the_committed_stub_is_generated_from_its_source():
    gen = load_generator()
    committed = gen.OUTPUT.read_text()
    generated = gen.generate(gen.SOURCE.read_text())
    diff = list(difflib.unified_diff(committed.splitlines(), generated.splitlines(),
                                     "tiq/__init__.pyi", "generated", lineterm="", n=1))
    assert not diff, ("tiq/__init__.pyi is not what its source gives: edit scripts/tiq_stub.pyi.in,"
                      " then run .venv/bin/python scripts/gen_stub.py\n" + "\n".join(diff[:40]))


def test_jedi_reads_the_stub_parsed_here():
    lines = ["import tiq", "tiq.Side"]
    assert [d.module_path for d in script(lines).goto(2, 8)] == [STUB_PATH]


@pytest.mark.parametrize("cls", PUBLIC_CLASSES)
def test_each_class_shows_its_docstring(cls):
    doc = ast.get_docstring(STUB_CLASSES[cls])
    assert doc
    completed, helped, inferred = shown(cls)[None]
    assert len(completed) == 1 and doc in completed[0]
    assert helped and all(doc in text for text in helped)
    assert inferred and all(doc in text for text in inferred)


@pytest.mark.parametrize("cls, name, kind, doc", MEMBERS,
                         ids=[f"{cls}.{name}" for cls, name, _, _ in MEMBERS])
def test_each_member_shows_its_docstring(cls, name, kind, doc):
    """A property's entry in jedi is its setter where it has one, and jedi reads that one's
    docstring: without it, completion shows nothing and hover int's or str's documentation."""
    assert doc, "the stub documents every public member"
    completed, helped, inferred = shown(cls)[name]
    assert len(completed) == 1 and doc in completed[0]
    assert helped and all(doc in text for text in helped)
    if kind == "write-only":
        assert inferred == []  # reading raises: nothing to infer
        return
    if kind == "constant":
        # An enumeration's constant infers to a value of its class, which the class documents.
        doc = ast.get_docstring(STUB_CLASSES[cls])
    assert inferred and all(doc in text for text in inferred)


def flat(text):
    return " ".join(text.split())


CONSTRUCTED = [shape.name for shape in CLASSES if shape.has_ctor]


@pytest.mark.parametrize("cls", CONSTRUCTED)
def test_a_call_of_each_class_shows_its_constructors_parameters_and_failures(cls):
    """jedi shows a class's docstring, never its __new__'s, on a call of the class: the class's
    docstring ends with the constructor's, which tells what it raises."""
    new = next(item for item in STUB_CLASSES[cls].body
               if isinstance(item, ast.FunctionDef) and item.name == "__new__")
    doc = flat(ast.get_docstring(new))
    parameters = [a.arg for a in new.args.args[1:] + new.args.kwonlyargs]
    call = f"tiq.{cls}()"
    jedi_script = script(["import tiq", call])
    signatures = jedi_script.get_signatures(2, len(call) - 1)  # between the parentheses
    assert signatures
    for signature in signatures:
        assert [p.name for p in signature.params] == parameters
        shown_text = signature.docstring()
        assert signature.to_string() in shown_text and doc in flat(shown_text)
    hovered = jedi_script.help(2, len("tiq.") + 1)
    assert hovered and all(doc in flat(h.docstring()) for h in hovered)


def properties_with_setters():
    return [(cls, getter, setter) for cls, node in STUB_CLASSES.items()
            for getter in node.body
            if isinstance(getter, ast.FunctionDef) and "property" in decorators(getter)
            for setter in node.body
            if isinstance(setter, ast.FunctionDef) and setter.name == getter.name
            and is_setter(setter)]


SETTERS = properties_with_setters()


@pytest.mark.parametrize("cls, getter, setter", SETTERS,
                         ids=[f"{cls}.{getter.name}" for cls, getter, _ in SETTERS])
def test_each_setter_repeats_its_getters_docstring(cls, getter, setter):
    # Type checkers show the getter's documentation, jedi the setter's: the two must agree.
    assert ast.get_docstring(setter) == ast.get_docstring(getter)


def annotations(item):
    """The type annotations of a class's statement: a function's parameters and result, an
    attribute's type."""
    if isinstance(item, ast.AnnAssign):
        return [item.annotation]
    if isinstance(item, ast.FunctionDef):
        a = item.args
        parameters = a.posonlyargs + a.args + a.kwonlyargs + [p for p in (a.vararg, a.kwarg) if p]
        found = [p.annotation for p in parameters if p.annotation] + [item.returns]
        return [annotation for annotation in found if annotation is not None]
    return []


def test_signatures_name_no_private_name_of_the_stub():
    """What a call takes and returns is shown by its types' own names, which a user can look up,
    never by an alias or a private class of the stub."""
    assert PRIVATE_NAMES >= {"_Member", "_RecordFields"}  # what this test looks for
    named = [(cls, item.lineno, {n.id for a in annotations(item) for n in ast.walk(a)
                                 if isinstance(n, ast.Name)} & PRIVATE_NAMES)
             for cls, node in STUB_CLASSES.items() if not cls.startswith("_")
             for item in body(node)]
    assert [(cls, f"line {line}", names) for cls, line, names in named if names] == []
