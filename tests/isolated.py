"""Code run in a fresh interpreter, for the tests whose failure could crash or hang the one that
runs the suite: allocation failures (under which CPython 3.13.0 itself can loop) and loops that a
fault could keep from ending. The code is a function of a module on the tests' path (children.py
holds them), called by its name."""

import ast
import importlib
import os
import subprocess
import sys
import textwrap

TESTS = os.path.dirname(os.path.abspath(__file__))


def run_in_child(func, *args, timeout=30):
    """Calls `func(*args)` in a new interpreter and returns what it returned. `func` is a function
    of a module on the tests' path; the arguments and the result are literals (ast.literal_eval
    reads them), and the function prints nothing. Fails the calling test as run_isolated does."""
    out = run_isolated(f"import isolated; isolated.call({func.__module__!r}, "
                       f"{func.__qualname__!r}, {args!r})", timeout)
    return ast.literal_eval(out)


def call(module, name, args):
    """The child's side of run_in_child: prints the repr of the named function's result."""
    result = getattr(importlib.import_module(module), name)(*args)
    print(repr(result))


def run_isolated(code, timeout=30):
    """Runs `code` (dedented) in a new interpreter with this one's environment, the tests' folder
    on its path, and returns what it printed. An exit status other than 0, a crash, or running
    past `timeout` seconds fails the calling test with the interpreter's output."""
    path = os.pathsep.join(p for p in (os.environ.get("PYTHONPATH"), TESTS) if p)
    try:
        done = subprocess.run([sys.executable, "-P", "-c", textwrap.dedent(code)],
                              capture_output=True, text=True, timeout=timeout,
                              env={**os.environ, "PYTHONPATH": path})
    except subprocess.TimeoutExpired as expired:
        raise AssertionError(f"still running after {timeout} s\n"
                             f"{shown(expired.stdout, expired.stderr)}") from None
    if done.returncode != 0:
        raise AssertionError(f"exit status {done.returncode}\n{shown(done.stdout, done.stderr)}")
    return done.stdout


def shown(out, err):
    def text(stream):
        return stream.decode(errors="replace") if isinstance(stream, bytes) else stream or ""

    return f"--- stdout\n{text(out)}--- stderr\n{text(err)}"


def without_memory(call, start, stop=0):
    """Calls `call()` with the allocations from the `start`-th one failing (up to before the
    `stop`-th, when given; counted from 0), and returns what it returned or the exception it
    raised.

    To be called in an isolated interpreter. CPython 3.13.0 loops when, with every allocation
    failing, an exception unwinds to a cleanup handler whose offset in its code is above 256 (the
    largest cached small int, which it would have to allocate): here the handler is near the start
    of a small function, and the first thing it does is to end the failures.
    """
    import _testcapi

    _testcapi.set_nomemory(start, stop)
    try:
        result = call()
    except BaseException as failure:
        _testcapi.remove_mem_hooks()
        return failure
    _testcapi.remove_mem_hooks()
    return result
