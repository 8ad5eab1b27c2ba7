"""The report: totals, the score, tables per operator and per file, and the survivors, read
with the triage of earlier survivors (triage.tsv)."""

from __future__ import annotations

import dataclasses
from pathlib import Path

from . import Entry

STATUSES = ["killed", "timeout", "crash", "survived", "not compiled", "equivalent", "not built"]
CAUGHT = ("killed", "timeout", "crash")
TRIAGE_PATH = Path(__file__).with_name("triage.tsv")
# What a survivor was judged to be. The first two leave the score: no test could catch them.
TRIAGE_CLASSES = {
    "equivalent": "behaves as the original in every way a caller could see",
    "unreachable": "the changed code cannot run from Python",
    "speed-memory": "changes only speed or memory use",
    "observable": "a caller could see the change: a test is missing",
}
LEFT_OUT = ("equivalent", "unreachable")


@dataclasses.dataclass(frozen=True)
class Judgement:
    key: str
    klass: str
    reason: str


def read_triage(text: str, source: str = "triage.tsv") -> dict[str, Judgement]:
    """The judgements of a triage file: one line each, key, class and reason separated by
    tabs; blank lines and lines starting with # are skipped."""
    found: dict[str, Judgement] = {}
    for n, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 3 or not all(f.strip() for f in fields):
            raise ValueError(f"{source}:{n}: a line is key<TAB>class<TAB>reason")
        key, klass, reason = (f.strip() for f in fields)
        if klass not in TRIAGE_CLASSES:
            raise ValueError(f"{source}:{n}: class {klass!r} is none of "
                             + ", ".join(TRIAGE_CLASSES))
        if key in found:
            raise ValueError(f"{source}:{n}: {key} is judged twice")
        found[key] = Judgement(key, klass, reason)
    return found


def load_triage(path: Path = TRIAGE_PATH) -> dict[str, Judgement]:
    return read_triage(path.read_text(), path.name) if path.is_file() else {}


def score(counts: dict[str, int], left_out: int = 0) -> str:
    caught = sum(counts.get(s, 0) for s in CAUGHT)
    judged = caught + counts.get("survived", 0) - left_out
    return f"{100 * caught / judged:.1f}%" if judged else "-"


def report(name: str, meta: Entry, entries: list[Entry],
           triage: dict[str, Judgement] | None = None) -> str:
    """Totals, the score, a table per operator and per file, and every survivor: those not
    judged yet with their diffs, then the judged with their judgement."""
    triage = {} if triage is None else triage
    totals = {s: sum(e["status"] == s for e in entries) for s in STATUSES}
    caught = sum(totals[s] for s in CAUGHT)
    survivors = sorted((e for e in entries if e["status"] == "survived"),
                       key=lambda e: (e["file"], e["line"]))
    judged = [e for e in survivors if e["key"] in triage]
    by_class = {c: sum(triage[e["key"]].klass == c for e in judged) for c in TRIAGE_CLASSES}
    left_out = sum(by_class[c] for c in LEFT_OUT)
    counted = caught + totals["survived"] - left_out
    sampled = len(meta.get("keys", [])) or len(entries)
    lines = [f"Mutation run {name}: seed {meta.get('seed', '?')}, {sampled} mutants sampled, "
             f"{len(entries)} with results",
             "  ".join(f"{s}: {totals[s]}" for s in STATUSES),
             "survivors judged in triage.tsv: "
             + ", ".join(f"{c} {by_class[c]}" for c in TRIAGE_CLASSES)
             + f"; not judged yet: {len(survivors) - len(judged)}",
             f"score: {caught} caught of {counted} = "
             f"{100 * caught / counted:.1f}%" if counted else "score: -",
             "  (caught = killed + timeout + crash, over the caught and the survivors but those "
             "judged equivalent or unreachable; not compiled, equivalent and not built are left "
             "out)"]
    timeouts = [e for e in entries if e.get("tries")]
    if timeouts:
        confirmed = sum(e["status"] == "timeout" for e in timeouts)
        lines.append(f"timeouts run twice: {len(timeouts)}, confirmed {confirmed}; the others "
                     "have their second run's verdict")
    seconds = [e["seconds"] for e in entries if e["status"] != "not built"]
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
    waiting = [e for e in survivors if e["key"] not in triage]
    lines.append(f"survivors not judged yet ({len(waiting)}); judge each in "
                 "scripts/mutation/triage.tsv:")
    for e in waiting:
        lines += ["", f"{e['key']}  {e['file']}:{e['line']}  {e['operator']}",
                  e["diff"].rstrip("\n")]
    lines += ["", f"survivors judged ({len(judged)}):"]
    for e in judged:
        j = triage[e["key"]]
        lines.append(f"  {e['key']}  {e['file']}:{e['line']}  {j.klass}: {j.reason}")
    stale = [e for e in entries if e["key"] in triage and e["status"] in CAUGHT]
    if stale:
        lines += ["", f"judged as survivors but caught in this run ({len(stale)}); their "
                  "lines in triage.tsv can go:"]
        lines += [f"  {e['key']}  {e['file']}:{e['line']}  {e['status']}" for e in stale]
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
