"""The run: a queue of mutants shared by the workers, the results file and resuming."""

from __future__ import annotations

import json
import signal
import sys
import threading
import time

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
    """The results of one sample, kept in results.jsonl in the run's folder."""

    def __init__(self, run: str, mutants: list[Mutant], seed: int):
        self.folder = WORK / "runs" / run
        self.folder.mkdir(parents=True, exist_ok=True)
        self.results_path = self.folder / "results.jsonl"
        self.mutants, self.seed, self.name = mutants, seed, run
        self.lock = threading.Lock()
        self.results: dict[str, Entry] = {}
        if self.results_path.exists():
            for line in self.results_path.read_text().splitlines():
                if line.strip():
                    entry = json.loads(line)
                    self.results[entry["key"]] = entry

    def pending(self) -> list[Mutant]:
        return [m for m in self.mutants if m.key not in self.results]

    def record(self, mutant: Mutant, outcome: Entry) -> Entry:
        text = (ROOT / mutant.file).read_text()
        entry = {"key": mutant.key, "file": mutant.file, "line": mutant.line,
                 "operator": mutant.operator, "original": text[mutant.start:mutant.end],
                 "replacement": mutant.replacement, **outcome, "diff": mutant.diff(text)}
        with self.lock:
            self.results[mutant.key] = entry
            with open(self.results_path, "a") as f:
                f.write(json.dumps(entry) + "\n")
        return entry


def run_mutants(run: Run, jobs: int, timeout: float, build_jobs: int) -> None:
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
    workers = [Worker(n, timeout, build_jobs, stop) for n in range(jobs)]
    queue = Queue(todo)
    counter = {"done": 0}
    failures: list[BaseException] = []
    print_lock = threading.Lock()
    started = time.monotonic()

    def work(worker: Worker) -> None:
        try:
            worker.home.mkdir(parents=True, exist_ok=True)
            worker.log.write_text("")
            worker.refresh()
            worker.install()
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
    signal.signal(signal.SIGTERM, signal.default_int_handler)  # kill stops it as Ctrl-C does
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
