"""The installed package's stub, parsed: its classes and their statements."""

import ast
from pathlib import Path

import tiq

STUB_PATH = Path(tiq.__file__).with_name("__init__.pyi")
STUB = ast.parse(STUB_PATH.read_text())
STUB_CLASSES = {node.name: node for node in STUB.body if isinstance(node, ast.ClassDef)}


def body(node):
    """The statements of a stub class, those of its stub-only bases first."""
    inherited = [item for base in node.bases if base.id in STUB_CLASSES
                 for item in body(STUB_CLASSES[base.id])]
    return inherited + node.body


def decorators(item):
    return [ast.unparse(d) for d in item.decorator_list]
