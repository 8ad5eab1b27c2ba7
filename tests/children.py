"""What the tests run in a fresh interpreter (isolated.run_in_child), grouped by the test module
that runs it: each function returns what its test checks. Nothing here imports tiq before a
function asks for it, so that the module entry's own tests find it not yet initialised."""

import sys

from isolated import without_memory

# ---- test_module: the module entry ----


def second_interpreter_import():
    import _interpreters

    import tiq._lib  # noqa: F401

    interp = _interpreters.create("legacy")
    failure = _interpreters.run_string(interp, "import tiq._lib")
    return failure.type.__name__, failure.msg


def module_entry():
    """The module's entry, found and called directly, so that the interpreter's own import steps
    after it (which CPython 3.13.0 can crash in when an allocation fails) are left out. It returns
    the module or raises; the classes it made stay made when it fails."""
    import ctypes
    import importlib.machinery
    import importlib.util

    package = importlib.util.find_spec("tiq")
    origin = importlib.machinery.PathFinder.find_spec(
        "tiq._lib", package.submodule_search_locations).origin
    init = ctypes.PyDLL(origin).PyInit__lib
    init.restype = ctypes.py_object
    return init


def classes(module):
    return {name: sorted(vars(getattr(module, name))) for name in module.__all__}


def entry_failing_from_each_allocation_on():
    init = module_entry()
    failures = set()
    for start in range(5000):
        got = without_memory(init, start)
        if not isinstance(got, BaseException):
            break
        failures.add(ascii(got))
    counted = all(len(vars(cls)) == sum(1 for _ in vars(cls))
                  for cls in map(got.__dict__.get, got.__all__))
    return sorted(failures), start > 100, init() is got, classes(got), counted


def entry_failing_one_registration_allocation(start, sweep):
    """The entry failing every allocation from the start-th on; then, when `sweep`, failing the
    n-th alone, n = 0, 1, ..., until a call succeeds."""
    init = module_entry()
    first = without_memory(init, start)
    if not sweep:
        return type(first).__name__
    failures = set()
    for start in range(1000):
        got = without_memory(init, start, start + 1)
        if not isinstance(got, BaseException):
            break
        failures.add(ascii(got))
    return ascii(first), sorted(failures), start > 10, got.__all__, classes(got)


def entry_failing_the_first_class():
    """The entry failing the n-th allocation alone, n = 0, 1, ..., until the failure is no bare
    MemoryError. When the one that fails is the interpreter's copy of the class's name, CPython
    3.13.0 fails the making without setting an exception, so the error has no cause: the search
    goes on past those to the first failure the interpreter reports, and gives the messages of
    the ones without a cause beside it."""
    init = module_entry()
    uncaused = []
    for start in range(1000):
        got = without_memory(init, start, start + 1)
        if isinstance(got, RuntimeError) and got.__cause__ is None:
            uncaused.append(str(got))
        elif not isinstance(got, MemoryError):
            break
    return type(got).__name__, type(got.__cause__).__name__, str(got), uncaused


def dict_growing_without_memory():
    """A dictionary that must grow for a sixth key, asked to take one with no memory to grow."""
    full = {f"k{i}": i for i in range(5)}
    failure = without_memory(lambda: full.setdefault("k5", 5), 0)
    return type(failure).__name__, len(full), sum(1 for _ in full)


def half_made_classes_from_a_spec():
    """A heap type of twelve read-only members made by PyType_FromSpec with the allocations
    failing from the n-th on, n = 0, 1, ..., until it is made, the collector off: whether the made
    class holds what it should, and (length, entries held) of each class whose making failed
    (they lack `__module__`, which is set last), after sorting their items. The result is taken
    as an address: when the copy of the name cannot be allocated, PyType_FromSpec returns NULL
    with no exception set, which a py_object result crashes on."""
    import ctypes
    import gc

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

    py_tp_members, py_t_pyssizet, py_readonly, py_tpflags_default = 72, 19, 1, 1 << 18
    head, count = ctypes.sizeof(ctypes.c_ssize_t) * 2, 12
    members = (Member * (count + 1))(*[
        Member(f"m{i}".encode(), py_t_pyssizet, head + 8 * i, py_readonly, None)
        for i in range(count)])
    slots = (Slot * 2)(Slot(py_tp_members, ctypes.cast(members, ctypes.c_void_p)))
    spec = Spec(b"probe.Half", head + 8 * count, 0, py_tpflags_default, slots)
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
    whole = sorted(vars(made)) == sorted([f"m{i}" for i in range(count)]
                                         + ["__doc__", "__module__"])
    counts = [(len(vars(cls)), sum(1 for _ in vars(cls))) for cls in half]
    for cls in half:
        sorted(vars(cls).items())
    return whole, counts

# ---- test_boundary: faults and memory at the boundary ----


def fault_from_python_code_under_memory_failures():
    """For a constructor, a setter and a method given a probe that raises the module's fault,
    what each call gave under each allocation failing alone and from it on."""
    from probes import Index, fault_exception
    from tiq import BidAskPair, SymbolMap

    Fault = fault_exception()
    level, symbols = BidAskPair(1, 2, 3, 4, 5, 6), SymbolMap({7: "A"})
    calls = {
        "constructor": lambda probe: BidAskPair(1, 2, probe, 4, 5, 6),
        "setter": lambda probe: setattr(level, "bid_sz", probe),
        "method": lambda probe: symbols.get_ticker(probe),
    }
    outcomes = []
    for name, call in calls.items():
        seen = set()
        for start in range(200):
            for stop in (start + 1, 0):
                probe = Index(Fault("broken"))
                sys.stderr = None
                got = without_memory(lambda: call(probe), start, stop)
                sys.stderr = sys.__stderr__
                assert (level.bid_sz, symbols.get_ticker(7)) == (3, "A")
                if isinstance(got, SystemError) and "tiq." not in str(got):
                    seen.add("the interpreter's SystemError")
                else:
                    seen.add(ascii(got))
        outcomes.append((name, sorted(seen)))
    return outcomes


def text_too_large_for_the_memory_left():
    """A long ticker given to a trade's constructor and setter with the address space limited to
    a little more than is in use: what each raised and the ticker kept; then whether the text is
    taken once the limit is lifted."""
    import resource

    from result_helpers import trade

    kept, text = trade(ticker="A"), "x" * 2**26
    calls = {"constructor": lambda: trade(ticker=text),
             "setter": lambda: setattr(kept, "ticker", text)}
    in_use = next(int(line.split()[1]) * 1024 for line in open("/proc/self/status")
                  if line.startswith("VmSize:"))
    outcomes = []
    resource.setrlimit(resource.RLIMIT_AS, (in_use + 2**24, resource.RLIM_INFINITY))
    for name, call in calls.items():
        try:
            call()
        except BaseException as failure:
            outcomes.append((name, ascii(failure), kept.ticker))
    resource.setrlimit(resource.RLIMIT_AS, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    return outcomes, trade(ticker=text).ticker == text


def each_allocation_failing_alone(reads, tries):
    """Calls each `read` of the (read, shown) pairs with each of its first `tries` allocations
    failing alone: the number of calls that raised MemoryError, and whether every other call
    gave what `shown` shows of a call without failures. A read that went on past a part it could
    not make would give a value with a hole and an error pending, which the interpreter reports
    as SystemError at its next call (or the comparison crashes on)."""
    failures, whole = 0, True
    for read, shown in reads:
        expected = shown(read())
        for start in range(tries):
            got = without_memory(read, start, start + 1)
            if isinstance(got, MemoryError):
                failures += 1
            else:
                whole = whole and shown(got) == expected
    return failures, whole


def list_attributes_out_of_memory():
    """Each list attribute of a few result values, read with each allocation failing alone
    (each_allocation_failing_alone)."""
    from tiq import Parameters, SignalInstructions, Signals

    params = Parameters("s", 1, "mbp-1", "bar", 1, 2, ["AAPL", "MSFT", "NVDA"])
    order = SignalInstructions("AAPL", "MKT", "BUY", 1, 2, 3, 4, "5", "6")
    signal = Signals(1, [order, order, order])
    return each_allocation_failing_alone(
        [(lambda: params.tickers, lambda got: got),
         (lambda: signal.trade_instructions, lambda got: [o.to_dict() for o in got])], 100)


def dictionary_forms_out_of_memory():
    """The dictionary forms of a record, a backtest's metadata and a trade, each made with each
    allocation failing alone (each_allocation_failing_alone)."""
    from result_helpers import trade
    from tiq import (Action, BacktestMetaData, BidAskPair, Mbp1Msg, Parameters, Side,
                     StaticStats)

    record = Mbp1Msg(1, 2, 0, 3, 4, Action.TRADE, Side.ASK, 5, 6, 7, 8, 9, 10,
                     [BidAskPair(1, 2, 3, 4, 5, 6)])
    meta = BacktestMetaData(1, "bt", Parameters("s", 1, "mbp-1", "bar", 1, 2, ["AAPL"]),
                            StaticStats(*range(24)))
    forms = [record.__dict__, meta.__dict__, trade().to_dict]
    return each_allocation_failing_alone([(form, lambda got: got) for form in forms], 150)


# ---- test_metadata: tickers read from streams ----


def symbol_maps_read(streams):
    """For each stream, what Metadata.decode and a BufferStore read as its symbol map, or the
    OSError's arguments, in ascii form."""
    from tiq import BufferStore, Metadata

    def read(make):
        try:
            return make().mappings.map
        except OSError as error:
            return error.args

    return [(ascii(read(lambda: Metadata.decode(data))),
             ascii(read(lambda: BufferStore(data).metadata))) for data in streams]


# ---- test_buffer_store: writes cut short, reads out of memory ----


def write_through_interrupted_writes(fifo, out):
    """Writes a long stream into the named pipe `fifo`, which a reader copies to `out`, while a
    timer's signals cut the writes short; returns whether `out` holds the whole stream."""
    import signal
    import subprocess

    from stream_bytes import METADATA_HALF, mbp1
    from tiq._lib import BufferStore

    data = METADATA_HALF + b"".join(mbp1(sequence=i) for i in range(50_000))
    copy = "import shutil, sys; shutil.copyfileobj(open(sys.argv[1], 'rb'), open(sys.argv[2], 'wb'))"
    reader = subprocess.Popen([sys.executable, "-c", copy, fifo, out])
    signal.signal(signal.SIGALRM, lambda *_: None)
    signal.setitimer(signal.ITIMER_REAL, 0.0001, 0.0001)
    try:
        BufferStore(data).write_to_file(fifo)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
    assert reader.wait() == 0
    with open(out, "rb") as written:
        return written.read() == data


def files_keep_standard_input(path):
    """Writes a stream to `path` and reads it back, standard input being /dev/null: whether
    descriptor 0 is still that file afterwards (a handle closed twice would close it)."""
    import os

    from stream_bytes import METADATA_HALF, mbp1
    from tiq._lib import BufferStore

    null = os.open(os.devnull, os.O_RDONLY)
    os.dup2(null, 0)
    os.close(null)
    before = os.fstat(0)
    BufferStore(METADATA_HALF + mbp1()).write_to_file(path)
    BufferStore.from_file(path)
    after = os.fstat(0)
    return (before.st_dev, before.st_ino) == (after.st_dev, after.st_ino)


def replay_out_of_memory():
    """The sequences that replay() hands out of a store with records given back, each call failing
    from its first allocation on, then from its second, ... until the record is made; and the
    number of calls that failed."""
    from test_buffer_store import given_back_store

    store = given_back_store()
    handed, failures = [], 0
    while len(handed) < 5:
        for start in range(100):
            got = without_memory(store.replay, start)
            if not isinstance(got, MemoryError):
                break
            failures += 1
        handed.append(None if got is None else got.sequence)
    return handed, failures


def bulk_read_out_of_memory(method, args):
    """A list or table read (`method` with `args`) of a store with records given back, under each
    allocation failing alone and from it on, until one succeeds: every failed read gives every
    record back. Returns the number of reads that failed."""
    import pandas

    from test_buffer_store import given_back_store, replay_all

    pandas.DataFrame = list
    failures = 0
    for start in range(10_000):
        for stop in (start + 1, 0):
            store = given_back_store()
            got = without_memory(lambda: getattr(store, method)(*args), start, stop)
            if isinstance(got, MemoryError):
                failures += 1
                assert replay_all(store) == [1, 2, 3, 4], (start, stop)
            else:
                assert [r["sequence"] if type(r) is dict else r.sequence for r in got] == [
                    1, 2, 3, 4], (start, stop, got)
                assert store.replay() is None
        if not isinstance(got, MemoryError):
            break
    return failures


def table_out_of_memory_for_a_symbol():
    """A table read failing one allocation, each in turn, after a table of the same records has
    been made once; returns the number of reads that failed, each with MemoryError and every
    record given back."""
    import pandas

    from stream_bytes import mbp1
    from test_buffer_store import replay_all, store_of

    pandas.DataFrame = list
    failures = 0
    for start in range(10_000):
        store_of(mbp1(sequence=1), mbp1(sequence=2)).decode_to_df(False, False)
        store = store_of(mbp1(sequence=1), mbp1(sequence=2))
        got = without_memory(lambda: store.decode_to_df(False, False), start, start + 1)
        if not isinstance(got, list):
            assert type(got) is MemoryError, (start, repr(got))
            assert replay_all(store) == [1, 2], start
            failures += 1
            continue
        assert [(r["sequence"], r["symbol"]) for r in got] == [(1, "AAPL"), (2, "AAPL")], start
        break
    return failures
