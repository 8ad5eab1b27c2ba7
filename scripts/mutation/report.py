"""The report: totals, the score, tables per operator and per file, and the survivors."""

from __future__ import annotations

from . import Entry
from .run import Run


STATUSES = ["killed", "timeout", "crash", "survived", "not compiled", "equivalent", "not built"]
CAUGHT = ("killed", "timeout", "crash")


def score(counts: dict[str, int]) -> str:
    caught = sum(counts.get(s, 0) for s in CAUGHT)
    judged = caught + counts.get("survived", 0)
    return f"{100 * caught / judged:.1f}%" if judged else "-"


def report(run: Run) -> str:
    """Totals, the score, a table per file and every survivor with its diff."""
    entries = [run.results[m.key] for m in run.mutants if m.key in run.results]
    totals = {s: sum(e["status"] == s for e in entries) for s in STATUSES}
    caught = sum(totals[s] for s in CAUGHT)
    seconds = [e["seconds"] for e in entries if e["status"] not in ("not built",)]
    lines = [f"Mutation run {run.name}: seed {run.seed}, {len(run.mutants)} mutants sampled, "
             f"{len(entries)} with results",
             "  ".join(f"{s}: {totals[s]}" for s in STATUSES),
             f"score: {caught} caught of {caught + totals['survived']} judged = {score(totals)}"
             "  (caught = killed + timeout + crash; not compiled, equivalent and not built "
             "are left out)"]
    if seconds:
        lines.append(f"time per mutant (build and tests, one worker): "
                     f"mean {sum(seconds) / len(seconds):.1f} s, "
                     f"longest {max(seconds):.1f} s")
    by_operator: dict[str, dict[str, int]] = {}
    for e in entries:
        counts = by_operator.setdefault(e["operator"], {})
        counts[e["status"]] = counts.get(e["status"], 0) + 1
    lines += ["", "per operator:"] + [
        f"  {op:<24} {sum(c.values()):>4} mutants  score {score(c)}"
        for op, c in sorted(by_operator.items())]
    lines += ["", per_file_table(entries), ""]
    survivors = sorted((e for e in entries if e["status"] == "survived"),
                       key=lambda e: (e["file"], e["line"]))
    lines.append(f"survivors ({len(survivors)}):")
    for e in survivors:
        lines += ["", f"{e['file']}:{e['line']}  {e['operator']}", e["diff"].rstrip("\n")]
    return "\n".join(lines) + "\n"


def per_file_table(entries: list[Entry]) -> str:
    columns = ["killed", "timeout", "crash", "survived", "not compiled", "equivalent"]
    heads = ["file", "mutants", "killed", "timeout", "crash", "survived", "n.c.", "equiv", "score"]
    rows = []
    for f in sorted({e["file"] for e in entries}):
        mine = [e for e in entries if e["file"] == f]
        counts = {s: sum(e["status"] == s for e in mine) for s in STATUSES}
        rows.append([f, str(len(mine))] + [str(counts[c]) for c in columns] + [score(counts)])
    width = max([len(heads[0])] + [len(r[0]) for r in rows])

    def fmt(row: list[str]) -> str:
        return f"{row[0]:<{width}}" + "".join(f" {c:>8}" for c in row[1:])

    return "\n".join(["per file:", fmt(heads)] + [fmt(r) for r in rows])
