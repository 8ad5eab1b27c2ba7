"""What the installed package ships: an extension that names no path of the machine that built
it, and the README as its description."""

import importlib.metadata
import re
from pathlib import Path

import tiq._lib as lib

ROOT = Path(__file__).resolve().parents[1]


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
