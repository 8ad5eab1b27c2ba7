#!/usr/bin/env python3
"""Mutation testing of tiq's C++ sources: does the test suite notice a small fault?

How it works:
  1. Scan. Each source is masked (comments, string and character literals and preprocessor lines
     become blanks of the same length, so offsets and line numbers stay those of the file) and
     split into tokens. The scan lists the mutants the operators below can make in it.
  2. Sample. A seeded random sample of N mutants: a file drawn with a weight in proportion to its
     size, then one of its mutants not drawn yet. Same seed, options and tree: same sample.
  3. Run. Each worker has its own copy of the tree, build tree and install folder under
     build/mutate/wN/, refreshed from the real tree at the start of every run. A mutant is
     written into the copy alone, the build (cmake --build) recompiles the objects of that file
     and links, and the suite runs against that build with a time limit. Then the file, its
     objects and what is linked from them are put back as they were, times included, so the
     next mutant's build redoes nothing for this one. Failing tests, a timeout or a crash catch
     the mutant; a passing suite lets it survive. A mutant that does not compile is set aside,
     and one that leaves the module's bytes unchanged is reported as equivalent untested.
  4. Report. Results are appended, one JSON line per mutant, to build/mutate/runs/<run>/ as they
     come, so an interrupted run picks up where it stopped; the report (totals, score, a table per
     file, each survivor with its diff) is printed and written beside them.

Operators (one change each): relations, arithmetic, && and ||, integer constants, true/false,
negated if/while conditions, deleted call statements and failure returns, and return values
replaced by {}. The operator scan relies on the committed clang-format style: a binary operator
has blanks on both sides, a template's angle brackets do not.

Layout (scripts/mutation/): scan.py masks a source, splits it into tokens and lists its
mutants; sample.py finds the sources and draws the seeded sample; worker.py builds and tests
one mutant in a worker's tree; run.py hands the mutants to the workers and keeps the results;
report.py writes the report. This file reads the command line.
"""

from __future__ import annotations

import argparse
import os
import sys

from mutation import ROOT
from mutation.report import report
from mutation.run import Run, one_line, run_mutants
from mutation.sample import run_id, sample, source_files

# ---------------------------------------------------------------------------------------------
# Command line
# ---------------------------------------------------------------------------------------------


def parse_args(argv: list[str]) -> argparse.Namespace:
    p = argparse.ArgumentParser(
        prog="scripts/mutate.py", description=__doc__.split("\n\n")[0],
        epilog="Results and the report are kept in build/mutate/runs/<run>/; the same command "
               "again resumes the run.")
    p.add_argument("files", nargs="*", help="C++ sources (paths or globs, relative to the "
                   "repository); default: every one under src/ and module/ but the generated")
    p.add_argument("-n", type=int, default=100, help="mutants to sample (default 100)")
    p.add_argument("--seed", type=int, default=1, help="seed of the sample (default 1)")
    p.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1,
                   help="workers, each with a build tree of its own (default: every core)")
    p.add_argument("--build-jobs", type=int, default=1,
                   help="compiler jobs within one worker's build (default 1)")
    p.add_argument("--timeout", type=float, default=120,
                   help="seconds the suite may take on one mutant (default 120)")
    p.add_argument("--list", action="store_true", help="print the sample and stop")
    p.add_argument("--report", action="store_true",
                   help="print the report of the run so far without running anything")
    p.add_argument("--fresh", action="store_true",
                   help="forget the run's earlier results and run every mutant again")
    return p.parse_args(argv)


def main(argv: list[str]) -> None:
    args = parse_args(argv)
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
    run = Run(run_id(files, args.n, args.seed), mutants, args.seed)
    if args.fresh and run.results_path.exists():
        run.results_path.unlink()
        run.results.clear()
    if not args.report:
        run_mutants(run, args.jobs, args.timeout, args.build_jobs)
    text = report(run)
    (run.folder / "report.txt").write_text(text)
    print(text, end="")
    print(f"(report written to {run.folder / 'report.txt'})")


if __name__ == "__main__":
    main(sys.argv[1:])
