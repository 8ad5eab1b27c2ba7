"""A worker: its own copy of the tree, build tree and install folder, where one mutant at a
time is built, tested and put back."""

from __future__ import annotations

import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

from . import ROOT, WORK, Entry
from .sample import tracked_files
from .scan import Mutant

# The suite's time limit on a mutant, when not given: this many times the slowest of the
# worker's baseline runs (made while the other workers make theirs, so under a like load),
# and never less than the floor.
TIMEOUT_FACTOR = 3
TIMEOUT_FLOOR = 30.0
BASELINE_RUNS = 2


def find_cmake(executable: str = sys.executable) -> str | None:
    """The cmake of the environment the tool runs in: the one beside its Python (a venv's
    bin folder), else the first on PATH; None if there is none."""
    beside = Path(executable).parent / "cmake"  # not resolved: a venv's python is a link
    if beside.is_file() and os.access(beside, os.X_OK):
        return str(beside)
    return shutil.which("cmake")


def time_limit(baseline_seconds: list[float], given: float | None = None) -> float:
    """The suite's time limit on one mutant: the one given, else one from the baseline."""
    if given is not None:
        return given
    return round(max(TIMEOUT_FLOOR, TIMEOUT_FACTOR * max(baseline_seconds)), 1)


class Worker:
    """Builds and tests mutants in its own copy of the tree."""

    def __init__(self, name: str, timeout: float | None, build_jobs: int, cmake: str,
                 stop: threading.Event | None = None, baseline_runs: int = BASELINE_RUNS):
        self.name = name
        self.home = WORK / self.name
        self.tree, self.build, self.site = (self.home / d for d in ("src-tree", "build", "site"))
        self.given_timeout, self.build_jobs, self.cmake = timeout, build_jobs, cmake
        self.timeout = timeout or 0.0  # set from the baseline by install()
        self.baseline_runs = baseline_runs
        self.baseline_seconds: list[float] = []
        self.env = {k: v for k, v in os.environ.items() if k not in ("CI", "PYTHONPATH")}
        # pip's build and the tests find the environment's own tools first, as this does.
        self.env["PATH"] = os.pathsep.join([str(Path(sys.executable).parent),
                                            self.env.get("PATH", os.defpath)])
        self.env["PYTHONPATH"] = str(self.site)
        self.env["PYTHONDONTWRITEBYTECODE"] = "1"
        self.env["CMAKE_BUILD_PARALLEL_LEVEL"] = str(build_jobs)  # the first build's, by pip
        self.process: subprocess.Popen[str] | None = None
        self.stop = stop or threading.Event()  # once set, no new process is started
        self.log = self.home / "log.txt"
        # Names the file of a mutant whose build was not put back (the run was killed).
        self.unfinished = self.home / "unfinished"

    # ---- setup ----

    def claim(self) -> None:
        """Takes the worker's folder for this process (until it ends, however it ends), and
        starts its log."""
        self.home.mkdir(parents=True, exist_ok=True)
        self._lock = open(self.home / "lock", "w")
        try:
            fcntl.flock(self._lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            raise RuntimeError(f"another mutation run is using {self.home}") from None
        self.log.write_text("")

    def refresh(self) -> None:
        """Makes the copy equal to the real tree; only the files that differ get a new time."""
        wanted = tracked_files()
        if self.unfinished.exists():  # a new time for that file: its objects are rebuilt
            (self.tree / self.unfinished.read_text()).unlink(missing_ok=True)
            self.unfinished.unlink()
        for rel in wanted:
            src, dst = ROOT / rel, self.tree / rel
            if not dst.is_file() or dst.read_bytes() != src.read_bytes():
                dst.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(src, dst)
        keep = set(wanted)
        for path in sorted(self.tree.rglob("*"), reverse=True):
            rel = str(path.relative_to(self.tree))
            if path.is_file() and rel not in keep:
                path.unlink()
            elif path.is_dir() and not any(path.iterdir()):
                path.rmdir()

    def install(self) -> None:
        """The first build of a run, by pip as the Makefile does; then the baseline check."""
        shutil.rmtree(self.site, ignore_errors=True)
        rc, out = self.call([sys.executable, "-m", "pip", "install", "--quiet",
                             "--disable-pip-version-check", "--no-build-isolation", "--no-deps",
                             "-C", f"build-dir={self.build}", "--target", str(self.site),
                             str(self.tree)], timeout=3600)
        if rc != 0:
            raise RuntimeError(f"{self.name}: the unmutated tree does not install:\n{out}")
        self.module = next(self.build.glob("_lib*.so"))
        self.installed = self.site / "tiq" / self.module.name
        self.baseline = self.module.read_bytes()
        self.objects = self.dependents()
        self.linked = sorted(self.build.glob("*.a")) + [self.module]
        rc, out = self.call([sys.executable, "-P", "-c", "import tiq._lib; print(tiq._lib.__file__)"],
                            timeout=60)
        if rc != 0 or Path(out.strip()) != self.installed:
            raise RuntimeError(f"{self.name}: the suite would not import this build: {out}")
        # The baseline, more than once: a test that fails on the unmutated build, even once,
        # would count as a kill on every mutant it fails on.
        self.timeout = self.given_timeout or 3600.0
        for n in range(self.baseline_runs):
            status, detail, seconds = self.test()
            if status != "survived":
                raise RuntimeError(
                    f"{self.name}: the unmutated build fails its tests on baseline run {n + 1} "
                    f"of {self.baseline_runs} ({status}: {detail}). "
                    + ("A failure on a later run than the first is a flaky test. " if n else "")
                    + f"Its output is in {self.log}; fix the suite before a mutation run.")
            self.baseline_seconds.append(round(seconds, 1))
        self.timeout = time_limit(self.baseline_seconds, self.given_timeout)

    def dependents(self) -> dict[str, list[Path]]:
        """For each file of the tree, the object files whose compilation reads it."""
        cache = (self.build / "CMakeCache.txt").read_text()
        ninja = re.search(r"^CMAKE_MAKE_PROGRAM:\w+=(.*)$", cache, re.M)
        rc, out = self.call([ninja.group(1) if ninja else "ninja", "-C", str(self.build), "-t",
                             "deps"], timeout=120)
        if rc != 0:
            raise RuntimeError(f"{self.name}: no dependency list from the build:\n{out}")
        found: dict[str, list[Path]] = {}
        target = None
        prefix = str(self.tree) + "/"
        for line in out.splitlines():
            if line and not line[0].isspace():
                target = self.build / line.split(":")[0]
            elif line.strip().startswith(prefix) and target:
                found.setdefault(line.strip()[len(prefix):], []).append(target)
        return found

    # ---- one mutant ----

    def run(self, mutant: Mutant) -> Entry:
        """Builds and tests one mutant; the file is written back afterwards."""
        began = time.monotonic()
        self.tries: list[Entry] = []
        path = self.tree / mutant.file
        original, stat = path.read_text(), path.stat()
        saved = self.save(self.objects.get(mutant.file, []))
        self.unfinished.write_text(mutant.file)
        path.write_text(mutant.apply(original))
        try:
            status, detail, build_s = self.build_and_test(mutant)
        finally:
            path.write_text(original)
            os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
            self.restore(saved)
            self.unfinished.unlink()
        outcome = {"status": status, "detail": detail,
                   "seconds": round(time.monotonic() - began, 2), "build_seconds": build_s,
                   "time_limit": self.timeout, "worker": self.name}
        if self.tries:
            outcome["tries"] = self.tries
        return outcome

    def save(self, objects: list[Path]) -> list[tuple[Path, Path]]:
        """Copies of the unmutated build's objects of a file, and of what is linked from them
        (the static library and the module), with their times: putting them back leaves the
        build as it was, with nothing for the next build to redo."""
        saved = []
        for n, built in enumerate(objects + self.linked):
            copy = self.home / "saved" / f"{n}{built.suffix}"
            copy.parent.mkdir(exist_ok=True)
            shutil.copy2(built, copy)
            saved.append((built, copy))
        return saved

    def restore(self, saved: list[tuple[Path, Path]]) -> None:
        """Puts the saved build back, and installs the unmutated module again."""
        for built, copy in saved:
            shutil.copy2(copy, built)
        shutil.copyfile(self.module, self.installed)

    def build_and_test(self, mutant: Mutant) -> tuple[str, str, float]:
        """The build of the mutant written in the tree, and its tests when it built anew."""
        objects = self.objects.get(mutant.file, [])
        if not objects:
            return "not built", "no object of the module is compiled from this file", 0.0
        written = (self.tree / mutant.file).stat().st_mtime_ns
        began = time.monotonic()
        rc, out = self.call([self.cmake, "--build", str(self.build), "-j", str(self.build_jobs)],
                            timeout=3600)
        build_s = round(time.monotonic() - began, 2)
        if rc != 0:
            errors = [line for line in out.splitlines() if "error:" in line]
            return "not compiled", (errors or out.splitlines() or [""])[0][:300], build_s
        stale = [o for o in objects + [self.module] if o.stat().st_mtime_ns < written]
        if stale:  # the build did not see the change: a test run would judge the wrong build
            raise RuntimeError(f"{self.name}: {stale[0]} was not rebuilt after {mutant.file} "
                               "changed")
        image = self.module.read_bytes()
        if image == self.baseline:
            return "equivalent", "the module's bytes are those of the unmutated build", build_s
        shutil.copyfile(self.module, self.installed)
        status, detail, seconds = self.test()
        if status == "timeout" and not self.stop.is_set():
            # A slow moment of a loaded machine is not a catch: a timeout counts only when a
            # second run confirms it; otherwise the second run's verdict stands.
            again, detail2, seconds2 = self.test()
            self.tries = [{"status": status, "detail": detail, "seconds": round(seconds, 1)},
                          {"status": again, "detail": detail2, "seconds": round(seconds2, 1)}]
            status, detail = again, (detail2 if again != "timeout" else
                                     f"no result within {self.timeout:g} s, twice")
        return status, detail, build_s

    def test(self) -> tuple[str, str, float]:
        """Runs the suite against the installed build: killed, survived, timeout or crash."""
        began = time.monotonic()
        rc, out = self.call([sys.executable, "-P", "-m", "pytest", "-x", "-q",
                             "-p", "no:cacheprovider", "tests"], timeout=self.timeout)
        seconds = time.monotonic() - began
        if rc is None:
            return "timeout", f"no result within {self.timeout:g} s", seconds
        if rc == 0:
            return "survived", "", seconds
        failed = re.findall(r"^(?:FAILED|ERROR) (\S+)", out, re.M)
        if rc == 1 and failed:
            return "killed", failed[0], seconds
        if rc < 0:
            return "crash", f"killed by signal {signal.Signals(-rc).name}", seconds
        lines = [line for line in out.splitlines() if line.strip()]
        return ("crash" if rc != 1 else "killed"), f"pytest exit {rc}: " + (
            lines[-1] if lines else ""), seconds

    def call(self, argv: list[str], timeout: float) -> tuple[int | None, str]:
        """Runs argv in the tree; rc None on timeout (its whole process group killed)."""
        if self.stop.is_set():
            return None, "stopped"
        with open(self.log, "a") as log:
            log.write(f"$ {' '.join(argv)}\n")
        self.process = subprocess.Popen(argv, cwd=self.tree, env=self.env, text=True,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        try:
            out, _ = self.process.communicate(timeout=timeout)
            rc: int | None = self.process.returncode
        except subprocess.TimeoutExpired:
            self.kill()
            out, _ = self.process.communicate()
            rc = None
        with open(self.log, "a") as log:
            log.write(out[-20000:] + f"[exit {rc}]\n")
        return rc, out

    def kill(self) -> None:
        process = self.process
        if process and process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
