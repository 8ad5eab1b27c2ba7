"""The module entry: registration, identity across imports, one interpreter only."""

import ast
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


# The module's entry called directly, in a new interpreter, so that the interpreter's own import
# steps after it (which CPython 3.13.0 can crash in when an allocation fails) are left out.
# `init()` returns the module or raises; the classes it made stay made when it fails.
CALL_ENTRY = """
    import ctypes, importlib.machinery, importlib.util
    from isolated import without_memory

    package = importlib.util.find_spec("tiq")
    origin = importlib.machinery.PathFinder.find_spec(
        "tiq._lib", package.submodule_search_locations).origin
    init = ctypes.PyDLL(origin).PyInit__lib
    init.restype = ctypes.py_object

    def classes(module):
        return {name: sorted(vars(getattr(module, name))) for name in module.__all__}
"""


def whole_module_classes():
    return {name: sorted(vars(getattr(lib, name))) for name in lib.__all__}


def test_entry_after_memory_ran_out_makes_every_class_whole():
    # Each call fails every allocation from the start-th on, a later one each time, until one
    # succeeds. The classes a call made are kept; the one whose making failed is made anew by the
    # next call, and none is left without one of its attributes. (Single failures are not used
    # here: under one in the making of a class, CPython 3.13.0 can go on filling the class's
    # dictionary that it broke.)
    pytest.importorskip("_testcapi")
    out = run_isolated(CALL_ENTRY + """
    failures = set()
    for start in range(5000):
        got = without_memory(init, start)
        if not isinstance(got, BaseException):
            break
        failures.add(ascii(got))
    print(sorted(failures), start > 100, init() is got)
    print(classes(got))
    print(all(len(vars(cls)) == sum(1 for _ in vars(cls))
              for cls in map(got.__dict__.get, got.__all__)))
    """)
    first, classes, counted = out.splitlines()
    assert first == "['MemoryError()'] True True"
    assert ast.literal_eval(classes) == whole_module_classes()
    assert counted == "True"  # no class the module holds counts an entry it lacks


def test_entry_after_memory_ran_out_in_registration_registers_every_class():
    # A call failing only its last allocation makes every class; the calls after it fail at their
    # n-th allocation alone, n = 0, 1, ..., in the registration only, until one succeeds. (A new
    # interpreter running the same code makes the same allocations up to the call, so that the
    # number found in some tells the last allocation in another.)
    pytest.importorskip("_testcapi")
    code = CALL_ENTRY + """
    first = without_memory(init, START)
    if SWEEP:
        failures = set()
        for start in range(1000):
            got = without_memory(init, start, start + 1)
            if not isinstance(got, BaseException):
                break
            failures.add(ascii(got))
        print(ascii(first), sorted(failures), start > 10)
        print(got.__all__)
        print(classes(got))
    else:
        print(type(first).__name__)
    """

    def run(start, sweep):
        return run_isolated(code.replace("START", str(start)).replace("SWEEP", str(sweep)))

    def made(start):
        return run(start, False).strip() == "module"

    # The number of allocations of a whole call: the least start at which it succeeds.
    failing, succeeding = 0, 1
    while not made(succeeding):
        failing, succeeding = succeeding, succeeding * 2
    while failing + 1 < succeeding:
        middle = (failing + succeeding) // 2
        failing, succeeding = (failing, middle) if made(middle) else (middle, succeeding)
    first, names, classes = run(failing, True).splitlines()
    assert ast.literal_eval(names) == REGISTRATION_ORDER
    assert ast.literal_eval(classes) == whole_module_classes()
    assert first == "MemoryError() ['MemoryError()'] True"


def test_class_whose_making_failed_is_named_in_the_error():
    # Calls failing one allocation each, the n-th for n = 0, 1, ..., reach the making of the
    # first class: its failure is wrapped in an error naming the class.
    pytest.importorskip("_testcapi")
    out = run_isolated(CALL_ENTRY + """
    for start in range(1000):
        got = without_memory(init, start, start + 1)
        if not isinstance(got, MemoryError):
            break
    print(type(got).__name__, type(got.__cause__).__name__)
    print(got)
    """)
    kinds, message = out.splitlines()
    assert kinds == "RuntimeError MemoryError"
    prefix = "An error occurred while initializing class "
    assert message.startswith(prefix) and message[len(prefix):] in lib.__all__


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
    out = run_isolated("""
        from isolated import without_memory

        full = {f"k{i}": i for i in range(5)}  # a sixth key needs a larger table
        failure = without_memory(lambda: full.setdefault("k5", 5), 0)
        print(type(failure).__name__, len(full), sum(1 for _ in full))
    """)
    assert out.split() == ["MemoryError", "5", "5"]


@pytest.mark.xfail(strict=True, raises=AssertionError, reason=SETDEFAULT_FAULT)
def test_interpreter_half_made_class_from_a_spec_holds_what_it_counts():
    # A heap type with twelve read-only members, made by PyType_FromSpec through ctypes with the
    # allocations failing from the n-th on, n = 0, 1, ..., until it is made; the collector is off,
    # so the classes whose making failed stay in its lists (without `__module__`, which is set
    # last). Its result is taken as an address: when the copy of the name cannot be allocated,
    # PyType_FromSpec returns NULL with no exception set, which a py_object result crashes on.
    pytest.importorskip("_testcapi")
    out = run_isolated("""
        import ctypes, gc
        from isolated import without_memory

        class Member(ctypes.Structure):
            _fields_ = [("name", ctypes.c_char_p), ("type", ctypes.c_int),
                        ("offset", ctypes.c_ssize_t), ("flags", ctypes.c_int),
                        ("doc", ctypes.c_char_p)]

        class Slot(ctypes.Structure):
            _fields_ = [("slot", ctypes.c_int), ("pfunc", ctypes.c_void_p)]

        class Spec(ctypes.Structure):
            _fields_ = [("name", ctypes.c_char_p), ("basicsize", ctypes.c_int),
                        ("itemsize", ctypes.c_int), ("flags", ctypes.c_uint),
                        ("slots", ctypes.POINTER(Slot))]

        Py_tp_members, Py_T_PYSSIZET, Py_READONLY, Py_TPFLAGS_DEFAULT = 72, 19, 1, 1 << 18
        HEAD, COUNT = ctypes.sizeof(ctypes.c_ssize_t) * 2, 12
        members = (Member * (COUNT + 1))(*[
            Member(f"m{i}".encode(), Py_T_PYSSIZET, HEAD + 8 * i, Py_READONLY, None)
            for i in range(COUNT)])
        slots = (Slot * 2)(Slot(Py_tp_members, ctypes.cast(members, ctypes.c_void_p)))
        spec = Spec(b"probe.Half", HEAD + 8 * COUNT, 0, Py_TPFLAGS_DEFAULT, slots)
        from_spec = ctypes.pythonapi.PyType_FromSpec
        from_spec.argtypes = [ctypes.POINTER(Spec)]
        from_spec.restype = ctypes.c_void_p

        gc.disable()
        for start in range(1000):
            got = without_memory(lambda: from_spec(ctypes.byref(spec)), start)
            if isinstance(got, int):
                break
        made = ctypes.cast(got, ctypes.py_object).value
        half = [o for o in gc.get_objects()
                if isinstance(o, type) and o.__name__ == "Half" and o is not made]
        print(sorted(vars(made)) == sorted([f"m{i}" for i in range(COUNT)]
                                           + ["__doc__", "__module__"]))
        print([(len(vars(cls)), sum(1 for _ in vars(cls))) for cls in half], flush=True)
        for cls in half:
            sorted(vars(cls).items())
        print("sorted")
    """)
    whole, counts, done = out.splitlines()
    assert whole == "True"
    counts = ast.literal_eval(counts)
    assert max(length for length, _ in counts) > 5  # past the first growth of the table
    assert [length for length, _ in counts] == [held for _, held in counts]
    assert done == "sorted"
