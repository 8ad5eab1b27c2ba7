"""The check that a value's field table accounts for each byte of its image refuses to compile
each broken table under tests/compile_fail for the reason that the case names, in the check of
the type it names; the control case, with the same includes, compiles."""

import os
import re
import shlex
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[1]
CASES = ROOT / "tests" / "compile_fail"
CONTROL = CASES / "control.cpp"
REFUSED = sorted(p for p in CASES.glob("*.cpp") if p != CONTROL)


def compiler():
    """The C++ compiler that CMake would pick: $CXX, else c++."""
    return shlex.split(os.environ.get("CXX") or "c++")


def compile_case(path):
    return subprocess.run([*compiler(), "-std=c++20", "-fsyntax-only", f"-I{ROOT}", str(path)],
                          capture_output=True, text=True, cwd=ROOT)


def marker(path, name):
    found = re.search(rf"^// {name}: (.+)$", path.read_text(), re.MULTILINE)
    assert found, f"{path.name} has no '// {name}:' line"
    return found.group(1)


# Every reason the check gives, so that each case can be seen to give its own alone.
REASONS = {marker(path, "Must be refused") for path in REFUSED}


def test_the_control_case_compiles():
    result = compile_case(CONTROL)
    assert result.returncode == 0, result.stderr


@pytest.mark.parametrize("path", REFUSED, ids=[p.stem for p in REFUSED])
def test_a_broken_table_is_refused_for_its_reason(path):
    reason, type_name = marker(path, "Must be refused"), marker(path, "In the check of")
    result = compile_case(path)
    assert result.returncode != 0
    assert reason in result.stderr
    assert f"ImageCheck<{type_name}>" in result.stderr
    assert not [other for other in REASONS - {reason} if other in result.stderr]
