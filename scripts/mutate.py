#!/usr/bin/env python3
"""Mutation testing of tiq's C++ sources: does the test suite notice a small fault?

How it works:
  1. Scan. Each source is masked (comments, string and character literals and preprocessor lines
     become blanks of the same length, so offsets and line numbers stay those of the file) and
     split into tokens. The scan lists the mutants the operators below can make in it.
  2. Sample. A seeded random sample of N mutants: a file drawn with a weight in proportion to its
     size, then one of its mutants not drawn yet. Same seed, options and tree: same sample.
  3. Run. Each worker (one per core the process may use) has its own copy of the tree, build
     tree and install folder under build/mutate/wN/, refreshed from the real tree at the start
     of every run, where the suite runs twice on the unmutated build: a failure stops the run,
     and the slower time sets the time limit per mutant. A mutant is written into the copy
     alone, the build (the environment's cmake --build) recompiles the objects of that file
     and links, and the suite runs against that build. Then the file, its objects and what is
     linked from them are put back as they were, times included, so the next mutant's build
     redoes nothing for this one. Failing tests, a crash or a timeout confirmed by a second
     run catch the mutant; a passing suite lets it survive. A mutant that does not compile is
     set aside, and one that leaves the module's bytes unchanged is reported as equivalent
     untested.
  4. Report. Results are appended, one JSON line per mutant, to build/mutate/runs/<run>/ as they
     come, so an interrupted run picks up where it stopped; the report (totals, the score, a
     table per file, each survivor with its diff, the judgements of triage.tsv) is printed and
     written beside them.

Operators (one change each): relations, arithmetic, && and ||, integer constants, true/false,
negated if/while conditions, deleted call statements and failure returns, and return values
replaced by {}. The scan tells a binary operator from a unary one, a declarator's * and &, and
a template's angle brackets by the tokens around it, not by the spacing.

Layout (scripts/mutation/): scan.py masks a source, splits it into tokens and lists its
mutants; sample.py finds the sources and draws the seeded sample; worker.py builds and tests
one mutant in a worker's tree; run.py hands the mutants to the workers and keeps the results;
report.py writes the report and reads triage.tsv. This file reads the command line.
"""

from __future__ import annotations

import argparse
import signal
import sys

from mutation import ROOT
from mutation.report import load_triage, report
from mutation.run import Run, default_workers, one_line, run_mutants, runs
from mutation.sample import result_types, run_id, sample, source_files
from mutation.scan import FileScan
from mutation.worker import Worker, find_cmake

# ---------------------------------------------------------------------------------------------
# Command line
# ---------------------------------------------------------------------------------------------


def parse_args(argv: list[str]) -> argparse.Namespace:
    p = argparse.ArgumentParser(
        prog="scripts/mutate.py", description=__doc__.split("\n\n")[0],
        epilog="Results and the report are kept in build/mutate/runs/<run>/; the same command "
               "again resumes the run.")
    p.add_argument("files", nargs="*", help="C++ sources (paths or globs, relative to the "
                   "repository); default: every one under src/ and module/. Generated files "
                   "are left out either way")
    p.add_argument("-n", type=int, default=100, help="mutants to sample (default 100)")
    p.add_argument("--seed", type=int, default=1, help="seed of the sample (default 1)")
    p.add_argument("-j", "--jobs", type=int, default=None,
                   help="workers, each with a build tree of its own (default: one per core "
                        "the process may use, as CPU affinity and a cgroup quota allow)")
    p.add_argument("--build-jobs", type=int, default=1,
                   help="compiler jobs within one worker's build (default 1)")
    p.add_argument("--timeout", type=float, default=None,
                   help="seconds the suite may take on one mutant (default: 3 times the "
                        "slowest baseline run of the suite, at least 30)")
    action = p.add_mutually_exclusive_group()
    action.add_argument("--list", action="store_true", help="print the sample and stop")
    action.add_argument("--report", nargs="?", const="", metavar="RUN",
                        help="print the report of a run so far without running anything: the "
                             "run the other options name, or the run named RUN (see --runs)")
    action.add_argument("--runs", action="store_true", help="list the runs kept")
    action.add_argument("--rerun", metavar="KEY",
                        help="build and test the mutant with this key once more (in the first "
                             "worker's tree) and print its diff and verdict")
    p.add_argument("--fresh", action="store_true",
                   help="forget the run's earlier results and run every mutant again")
    return p.parse_args(argv)


def main(argv: list[str]) -> None:
    args = parse_args(argv)
    if args.runs:
        return list_runs()
    if args.report:  # a run by its name: read only
        return print_report(existing(args.report))
    if args.rerun:
        return rerun(args.rerun, args)
    cmake = None if args.list or args.report is not None else need_cmake()
    files = source_files(args.files)
    mutants = sample(files, args.n, args.seed)
    if args.list:
        for m in mutants:
            text = (ROOT / m.file).read_text()
            print(f"{m.key}  {m.file}:{m.line}  {m.operator}: {one_line(text[m.start:m.end])}"
                  f" -> {one_line(m.replacement)}")
        print(f"{len(mutants)} mutants over {len({m.file for m in mutants})} of "
              f"{len(files)} files")
        return
    name = run_id(files, args.n, args.seed)
    if args.report is not None:
        return print_report(existing(name))
    assert cmake is not None
    run = Run(name)
    run.load(repair=True)
    if args.fresh:
        run.forget()
    run.start(mutants, {"seed": args.seed, "n": args.n, "files": args.files or "default"})
    run_mutants(run, args.jobs or default_workers(), args.timeout, args.build_jobs, cmake)
    print_report(run)


def existing(name: str) -> Run:
    """The run of that name, which must exist: nothing is created for a name that has none."""
    run = Run(name)
    if not run.exists():
        known = [r.name for r in runs()]
        sys.exit(f"mutate: there is no run {name}"
                 + (f"; the runs are: {', '.join(known)}" if known else "; no run is kept yet")
                 + " (a run is made by running it, without --report)")
    run.load()
    return run


def print_report(run: Run) -> None:
    try:
        triage = load_triage()
    except ValueError as error:
        sys.exit(f"mutate: {error}")
    text = report(run.name, run.meta, run.entries(), triage)
    (run.folder / "report.txt").write_text(text)
    print(text, end="")
    print(f"(report written to {run.folder / 'report.txt'})")


def list_runs() -> None:
    kept = runs()
    if not kept:
        print("mutate: no run is kept yet")
    for run in kept:
        run.load()
        entries = run.entries()
        caught = sum(e["status"] in ("killed", "timeout", "crash") for e in entries)
        survived = sum(e["status"] == "survived" for e in entries)
        sampled = len(run.meta.get("keys", [])) or "?"
        print(f"{run.name:<28} {len(entries):>4} of {sampled} with results: {caught} caught, "
              f"{survived} survived  (files: {run.meta.get('files', '?')})")


def need_cmake() -> str:
    cmake = find_cmake()
    if cmake is None:
        sys.exit(f"mutate: no cmake beside {sys.executable} nor on PATH; run make mutate "
                 "(whose venv has one), or install cmake")
    return cmake


def rerun(key: str, args: argparse.Namespace) -> None:
    """Builds and tests one mutant by its key, as a run would, and prints the verdict."""
    cmake = need_cmake()
    file = key.split("@")[0]
    text = (ROOT / file).read_text() if (ROOT / file).is_file() else ""
    scan = FileScan(file, text, result_types(source_files([]) + [file]))
    found = [m for m in scan.scan() if m.key == key] if text else []
    if not found:
        sys.exit(f"mutate: no mutant {key} in the sources as they are now (a key names the "
                 "line's text and the change: an edit to that line gives a new key)")
    mutant = found[0]
    # The first worker's tree, as the last run left it: only this mutant's file is rebuilt.
    worker = Worker("w0", args.timeout, args.build_jobs, cmake, baseline_runs=1)
    print(f"mutate: {key}  {mutant.file}:{mutant.line}  {mutant.operator}")
    print(mutant.diff(text), end="")
    print(f"mutate: building and testing in {worker.home} (the first time builds it all)",
          flush=True)
    try:
        worker.claim()
        worker.refresh()
        worker.install()
        outcome = worker.run(mutant)
    except KeyboardInterrupt:
        worker.kill()
        sys.exit("mutate: interrupted")
    except RuntimeError as error:
        sys.exit(f"mutate: {error}")
    for n, t in enumerate(outcome.get("tries", []), 1):
        print(f"try {n}: {t['status']} ({t['seconds']:.1f} s) {t['detail']}")
    print(f"verdict: {outcome['status']}  {outcome['detail']}  ({outcome['seconds']:.1f} s; "
          f"time limit {outcome['time_limit']:g} s)")


if __name__ == "__main__":
    # kill stops it as Ctrl-C does; and so does SIGINT when a shell started the tool in the
    # background, which ignores SIGINT (Python then installs no handler of its own).
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    signal.signal(signal.SIGINT, signal.default_int_handler)
    main(sys.argv[1:])
