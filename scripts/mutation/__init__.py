"""The parts of scripts/mutate.py, the mutation-testing tool, whose docstring tells how it
works; here the paths and the type of a result the parts share."""

from __future__ import annotations

from pathlib import Path
from typing import Any

ROOT = Path(__file__).resolve().parents[2]
WORK = ROOT / "build" / "mutate"

Entry = dict[str, Any]  # one line of results.jsonl
