"""The run: a queue of mutants shared by the workers, the results file and resuming."""

from __future__ import annotations

import json
import os
import sys
import threading
import time
from pathlib import Path

from . import ROOT, WORK, Entry
from .scan import Mutant
from .worker import Worker


class Queue:
    """Hands out mutants, keeping a worker on one file while it has mutants left: then only
    that file's objects and the link are rebuilt between two mutants."""

    def __init__(self, mutants: list[Mutant]):
        self.by_file: dict[str, list[Mutant]] = {}
        for m in sorted(mutants, key=lambda m: (m.file, m.start)):
            self.by_file.setdefault(m.file, []).append(m)
        self.lock = threading.Lock()
        self.current: dict[str, str] = {}  # worker -> file

    def take(self, worker: str) -> Mutant | None:
        """The worker's next mutant: from its file, else from the largest file no other
        worker is on; None when all are handed out."""
        with self.lock:
            mine = self.current.get(worker, "")
            if not self.by_file.get(mine):
                files = [f for f in self.by_file if self.by_file[f]]
                if not files:
                    return None
                others = set(self.current.values()) - {mine}
                free = [f for f in files if f not in others] or files
                mine = max(free, key=lambda f: len(self.by_file[f]))
                self.current[worker] = mine
            return self.by_file[mine].pop(0)


class Run:
    """The results of one sample, kept in results.jsonl in the run's folder, and what the
    sample was (run.json), so that an old run can be reported by its name."""

    def __init__(self, name: str):
        self.name = name
        self.folder = WORK / "runs" / name
        self.results_path = self.folder / "results.jsonl"
        self.meta_path = self.folder / "run.json"
        self.lock = threading.Lock()
        self.mutants: list[Mutant] = []
        self.meta: Entry = {}
        self.results: dict[str, Entry] = {}

    def exists(self) -> bool:
        return self.results_path.is_file() or self.meta_path.is_file()

    def load(self, repair: bool = False) -> None:
        """Reads the results so far. A last line cut short (the run was killed while writing
        it) is left out, and with `repair` cut off the file, so that its mutant runs again."""
        if self.meta_path.is_file():
            self.meta = json.loads(self.meta_path.read_text())
        if not self.results_path.is_file():
            return
        results, good, torn = read_results(self.results_path.read_bytes())
        self.results = results
        if torn:
            print(f"mutate: the last line of {self.results_path} was cut short; "
                  + ("it is cut off, and its mutant runs again" if repair else "it is left out"),
                  file=sys.stderr)
            if repair:
                with open(self.results_path, "r+b") as f:
                    f.truncate(good)

    def start(self, mutants: list[Mutant], meta: Entry) -> None:
        """Makes the folder of a run about to go, with what its sample is."""
        self.folder.mkdir(parents=True, exist_ok=True)
        self.mutants = mutants
        self.meta = {**meta, "keys": [m.key for m in mutants]}
        self.meta_path.write_text(json.dumps(self.meta, indent=1) + "\n")

    def forget(self) -> None:
        self.results_path.unlink(missing_ok=True)
        self.results.clear()

    def valid(self, mutant: Mutant) -> bool:
        """Whether the mutant has a result made from its file as it is now."""
        entry = self.results.get(mutant.key)
        return entry is not None and entry.get("file_hash") == mutant.file_hash

    def pending(self) -> list[Mutant]:
        return [m for m in self.mutants if not self.valid(m)]

    def entries(self) -> list[Entry]:
        """The results of the run's sample, in the sample's order."""
        keys = self.meta.get("keys") or list(self.results)
        return [self.results[k] for k in keys if k in self.results]

    def record(self, mutant: Mutant, outcome: Entry) -> Entry:
        text = (ROOT / mutant.file).read_text()
        entry = {"key": mutant.key, "file": mutant.file, "line": mutant.line,
                 "operator": mutant.operator, "original": text[mutant.start:mutant.end],
                 "replacement": mutant.replacement, **outcome, "diff": mutant.diff(text),
                 "file_hash": mutant.file_hash}
        with self.lock:
            self.results[mutant.key] = entry
            with open(self.results_path, "a") as f:
                f.write(json.dumps(entry) + "\n")
        return entry


def read_results(data: bytes) -> tuple[dict[str, Entry], int, bool]:
    """The entries of a results file by key (a later line wins), the length of its whole
    lines, and whether a last line was cut short. Only the last line can be: a bad line
    before it is a damaged file, not an interrupted write."""
    results: dict[str, Entry] = {}
    good = 0
    lines = data.split(b"\n")
    for n, raw in enumerate(lines):
        last = n == len(lines) - 1
        if raw.strip():
            try:
                entry = json.loads(raw)
                if last:
                    raise ValueError("no newline")  # cut short, even if it parses
            except ValueError:
                if last or (n == len(lines) - 2 and not lines[-1]):
                    return results, good, True
                sys.exit(f"mutate: line {n + 1} of a results file is damaged; fix or remove it")
            results[entry["key"]] = entry
        good += len(raw) + (0 if last else 1)
    return results, good, False


def runs() -> list[Run]:
    """The runs kept under build/mutate/runs/, the latest first."""
    folder = WORK / "runs"
    found = [Run(p.name) for p in folder.iterdir() if p.is_dir()] if folder.is_dir() else []
    found = [r for r in found if r.exists()]
    return sorted(found, key=lambda r: max(p.stat().st_mtime for p in r.folder.iterdir()),
                  reverse=True)


def usable_cores(affinity: int, quotas: list[float]) -> int:
    """The cores a process may use: those it may run on, fewer if a CPU quota allows less
    (a quota of 1.5 cores gives 1, rounding down so that workers do not share a core)."""
    return max(1, min([affinity] + [int(q) for q in quotas]))


def cpu_quota(text: str) -> float | None:
    """The cores a cgroup's cpu.max allows ("200000 100000": 2.0), None for no limit."""
    fields = text.split()
    if len(fields) != 2 or fields[0] == "max":
        return None
    return int(fields[0]) / int(fields[1])


def default_workers() -> int:
    """One worker per core the process may use: its CPU affinity (taskset), and the quotas
    (cpu.max) of its cgroup and that cgroup's parents, as a container's limit is."""
    affinity = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (
        os.cpu_count() or 1)
    quotas = []
    try:
        lines = Path("/proc/self/cgroup").read_text().splitlines()
        path = next(line.split(":", 2)[2] for line in lines if line.startswith("0::"))
        group = Path("/sys/fs/cgroup") / path.lstrip("/")
        for folder in [group, *group.parents]:
            if folder == Path("/sys/fs/cgroup").parent:
                break
            limit = folder / "cpu.max"
            if limit.is_file() and (q := cpu_quota(limit.read_text())) is not None:
                quotas.append(q)
    except (OSError, StopIteration, ValueError):
        pass  # no cgroup v2 in view: the affinity alone
    return usable_cores(affinity, quotas)


def run_mutants(run: Run, jobs: int, timeout: float | None, build_jobs: int, cmake: str) -> None:
    """Runs the pending mutants of `run` on `jobs` workers, printing each result as it comes."""
    todo = run.pending()
    done_before = len(run.mutants) - len(todo)
    if not todo:
        print(f"mutate: all {len(run.mutants)} mutants of {run.name} have results")
        return
    if done_before:
        print(f"mutate: resuming {run.name}: {done_before} done, {len(todo)} to run")
    jobs = max(1, min(jobs, len(todo)))
    stop = threading.Event()
    workers = [Worker(f"w{n}", timeout, build_jobs, cmake, stop) for n in range(jobs)]
    queue = Queue(todo)
    counter = {"done": 0}
    failures: list[BaseException] = []
    print_lock = threading.Lock()
    started = time.monotonic()

    def work(worker: Worker) -> None:
        try:
            worker.claim()
            worker.refresh()
            worker.install()
            with print_lock:
                print(f"mutate: {worker.name}: baseline suite "
                      + ", ".join(f"{s:.1f} s" for s in worker.baseline_seconds)
                      + f"; time limit {worker.timeout:g} s per mutant", flush=True)
            while not stop.is_set() and (mutant := queue.take(worker.name)):
                outcome = worker.run(mutant)
                if stop.is_set():
                    break  # its processes were killed: no result
                entry = run.record(mutant, outcome)
                with print_lock:
                    counter["done"] += 1
                    print(f"[{counter['done']:>4}/{len(todo)}] {entry['status']:<12} "
                          f"{mutant.file}:{mutant.line}  {mutant.operator}: "
                          f"{one_line(entry['original'])} -> {one_line(mutant.replacement)}"
                          f"  ({entry['seconds']:.1f} s)", flush=True)
        except BaseException as error:  # reported by the main thread
            if not stop.is_set():
                failures.append(error)
            stop.set()

    print(f"mutate: {len(todo)} mutants on {jobs} workers (build trees under {WORK})", flush=True)
    threads = [threading.Thread(target=work, args=(w,), daemon=True) for w in workers]
    for t in threads:
        t.start()
    try:
        for t in threads:
            while t.is_alive():
                t.join(0.5)
    except KeyboardInterrupt:
        stop.set()
        for w in workers:
            w.kill()
        for t in threads:
            t.join(30)  # each puts its tree and build back
        sys.exit("mutate: interrupted; the same command again goes on from there")
    if failures:
        sys.exit(f"mutate: {failures[0]}")
    elapsed = time.monotonic() - started
    print(f"mutate: {counter['done']} mutants in {elapsed:.0f} s "
          f"({elapsed * jobs / max(counter['done'], 1):.1f} s of a worker each)")


def one_line(text: str) -> str:
    text = " ".join(text.split())
    return repr(text if len(text) <= 60 else text[:57] + "...")
