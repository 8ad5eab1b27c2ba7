"""The mutation tool (scripts/mutate.py): what its scanner mutates and leaves alone, and the
logic of its runs that needs no build. Its package is imported from its path."""

from __future__ import annotations

import importlib
import importlib.util
import json
import os
import sys
from pathlib import Path
from types import ModuleType

import pytest

SCRIPTS = Path(__file__).resolve().parents[1] / "scripts"


def _load_tool() -> ModuleType:
    if "mutation" not in sys.modules:
        spec = importlib.util.spec_from_file_location(
            "mutation", SCRIPTS / "mutation" / "__init__.py",
            submodule_search_locations=[str(SCRIPTS / "mutation")])
        assert spec and spec.loader
        package = importlib.util.module_from_spec(spec)
        sys.modules["mutation"] = package
        spec.loader.exec_module(package)
    spec = importlib.util.spec_from_file_location("mutate_cli", SCRIPTS / "mutate.py")
    assert spec and spec.loader
    cli = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(cli)
    return cli


mutate = _load_tool()
scan = importlib.import_module("mutation.scan")
sample = importlib.import_module("mutation.sample")
run = importlib.import_module("mutation.run")
report = importlib.import_module("mutation.report")
worker = importlib.import_module("mutation.worker")


def mutated(source: str, operator: str | None = None) -> list[str]:
    """The source as each of its mutants (of one operator, if given) makes it."""
    found = scan.FileScan("t.cpp", source).scan()
    return [m.apply(source) for m in found if operator in (None, m.operator)]


# ---------------------------------------------------------------------------------------------
# What the scanner leaves alone, and how it reads C++ whatever its spacing
# ---------------------------------------------------------------------------------------------

SCANS = [
    ("line comment", "int a = b < c; // d < e + 1",
     ["int a = b <= c; // d < e + 1", "int a = b > c; // d < e + 1"]),
    ("block comment", "int a = /* b < c + 1 */ d;", []),
    ("block comment over lines", "/* a < b\n   + 1 == c */ int x = y;", []),
    ("string", 'const char* s = "a < b + 1";', []),
    ("string with an escaped quote", 'const char* s = "a \\" < b + 1";', []),
    ("raw string whose delimiter hides )\"", 'auto s = R"x(a )" < b + 1)x";', []),
    ("prefixed raw string", 'auto s = u8R"(a < 1)";', []),
    ("prefixed string", 'auto s = u"a < 1";', []),
    ("character literals", "char c = '<'; char d = '\\''; char e = '1';", []),
    ("character literal as an operand", "bool e = c == '\\'';", ["bool e = c != '\\'';"]),
    ("digit separators are not quotes", "int n = 1'000 < m;",
     ["int n = 999 < m;", "int n = 1'001 < m;", "int n = 1'000 <= m;", "int n = 1'000 > m;"]),
    ("static_assert", "static_assert(sizeof(int) < 8 && true);", []),
    ("preprocessor line with continuations",
     "#define F(a) \\\n  ((a) < 1 + \\\n   2)\nint x = y;", []),
    ("preprocessor condition", "#if A < 2\nint x = y;\n#endif\n", []),
    (">> closing two templates", "std::vector<std::vector<int>> v;", []),
    (">> closing three templates", "A<B<C<int>>> v;", []),
    ("> then a relation", "bool b = std::is_same_v<A, B> && c < d;",
     ["bool b = std::is_same_v<A, B> || c < d;", "bool b = std::is_same_v<A, B> && c <= d;",
      "bool b = std::is_same_v<A, B> && c > d;"]),
    ("template arguments without spaces", "std::array<int,4>x;",
     ["std::array<int,3>x;", "std::array<int,5>x;"]),
    ("template argument with braces", "auto c = make<Shape{.a = true}>();",
     ["auto c = make<Shape{.a = false}>();"]),
    ("shift is not a relation", "int s = a >> 2;", ["int s = a >> 1;", "int s = a >> 3;"]),
    ("relation without spaces", "bool b = i<n;", ["bool b = i<=n;", "bool b = i>n;"]),
    ("relation after an index", "bool b = v[i] < n;", ["bool b = v[i] <= n;",
                                                       "bool b = v[i] > n;"]),
    ("postfix decrement then a relation", "bool b = n-- > 0;",
     ["bool b = n++ > 0;", "bool b = n-- >= 0;", "bool b = n-- < 0;", "bool b = n-- > 1;"]),
    ("&& as an rvalue reference", "void f(Foo&& a, auto&& b, std::string&& c);", []),
    ("&& as an rvalue reference, spaced", "void f(Foo && a, T &&b);", []),
    ("&& of a forwarding parameter pack", "template <typename... A> void f(A&&... a);", []),
    ("&& qualifying a member function", "struct S { void f() &&; void g() const&; };", []),
    ("&& between operands, unspaced", "bool b = x&&y;", ["bool b = x||y;"]),
    ("&& between templates", "concept C = A<T> && B<T>::value;",
     ["concept C = A<T> || B<T>::value;"]),
    ("&& after a qualified constant", "bool b = k == Kind::Some && ok;",
     ["bool b = k != Kind::Some && ok;", "bool b = k == Kind::Some || ok;"]),
    ("&& in a fold", "bool b = (f(x) && ...);", ["bool b = (f(x) || ...);"]),
    ("pointer declarations", "int * p = q; const std::string* s = t; PyObject *o = u;", []),
    ("function pointer", "PyObject* (*get)(const T&);", []),
    ("multiplication unspaced", "int n = a*b;", ["int n = a/b;"]),
    ("dereference and address", "int n = *p; int* q = &n;", []),
    ("unary minus", "int n = -a;", []),
    ("binary minus unspaced", "int n = a-b;", ["int n = a+b;"]),
    ("texts joined with +", 'std::string s = t + "x";', []),
    ("floating-point and user-defined literals", "double d = 1.5 + 1e3; auto t = 10_ms;",
     ["double d = 1.5 - 1e3; auto t = 10_ms;"]),
    ("operator names", "bool operator<(const A& b) const;", []),
    ("a lambda's body", "auto f = [](int a) { return a < 1; };",
     ["auto f = [](int a) { return a <= 1; };", "auto f = [](int a) { return a > 1; };",
      "auto f = [](int a) { return a < 0; };", "auto f = [](int a) { return a < 2; };"]),
    ("a lambda passed to a call", "void f() { g([&](int x) { h(x); }); }",
     ["void f() {  }", "void f() { g([&](int x) {  }); }"]),
    ("a template lambda", "auto f = []<typename T>(T x) { return x; };", []),
    ("a lambda's template parameters are no relation",
     "void f() { g([]<size_t... I>(std::index_sequence<I...>) { h(); }); }",
     ["void f() {  }", "void f() { g([]<size_t... I>(std::index_sequence<I...>) {  }); }"]),
]


@pytest.mark.parametrize("source, expected", [c[1:] for c in SCANS], ids=[c[0] for c in SCANS])
def test_scan(source: str, expected: list[str]) -> None:
    assert sorted(mutated(source)) == sorted(expected)


def test_mask_keeps_offsets_and_lines() -> None:
    source = 'int a; // x\n/* y\n z */ auto s = R"d(q\n)d"; char c = \'"\';\n#define A \\\n 1\n'
    masked = scan.mask(source)
    assert len(masked) == len(source)
    assert [i for i, c in enumerate(masked) if c == "\n"] == \
        [i for i, c in enumerate(source) if c == "\n"]
    assert masked.split("\n")[0] == "int a;     "
    assert "q" not in masked and "#define" not in masked and "1" not in masked


# The same functions as clang-format writes them and written otherwise: the same mutants.
FORMATTED = """\
template <typename T>
bool in(const std::vector<T>& v, T* p, T&& x) {
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == *p && x > 0) return true;
  }
  return -x * 2 >= 1;
}
"""
UNFORMATTED = """\
template<typename T> bool in( const std::vector< T > &v,T *p,T &&x ){
  for(size_t i=0;i<v.size();++i){ if(v[i]==*p&&x>0)return true; }
  return -x*2>=1; }
"""


def test_spacing_makes_no_difference() -> None:
    def changes(source: str) -> list[tuple[str, str, str]]:
        def bare(text: str) -> str:
            return "".join(text.split())

        return [(m.operator, bare(source[m.start:m.end]), bare(m.replacement))
                for m in scan.FileScan("t.cpp", source).scan()]

    assert changes(UNFORMATTED) == changes(FORMATTED)
    assert {op for op, _, _ in changes(FORMATTED)} >= {"relation", "logical", "arithmetic"}


# ---------------------------------------------------------------------------------------------
# Each operator makes the change it names
# ---------------------------------------------------------------------------------------------

OPERATORS = [
    pytest.param("relation", "bool f(int a) { return a >= b; }",
                 ["bool f(int a) { return a < b; }", "bool f(int a) { return a > b; }"],
                 id="relation-ge"),
    pytest.param("relation", "bool f(int a) { return a != b; }",
                 ["bool f(int a) { return a == b; }"], id="relation-ne"),
    pytest.param("arithmetic", "int f(int a) { return a + b; }",
                 ["int f(int a) { return a - b; }"], id="arithmetic-plus"),
    pytest.param("arithmetic", "void f() { n *= k; ++i; }",
                 ["void f() { n /= k; ++i; }", "void f() { n *= k; --i; }"],
                 id="arithmetic-assign-and-increment"),
    pytest.param("logical", "bool f() { return a || b; }", ["bool f() { return a && b; }"],
                 id="logical-or"),
    pytest.param("constant", "int n = 0x1F;", ["int n = 0x1E;", "int n = 0x20;"],
                 id="constant-hex"),
    pytest.param("boolean", "bool f() { return true; }", ["bool f() { return false; }"],
                 id="boolean-true"),
    pytest.param("negation", "void f() { if (ok) g(); }", ["void f() { if (!(ok)) g(); }"],
                 id="negation-if"),
    pytest.param("negation", "void f() { while (int n = k; n > 0) g(); }",
                 ["void f() { while (int n = k; !(n > 0)) g(); }"], id="negation-while-with-init"),
    pytest.param("negation", "void f() { if constexpr (A) g(); if (int n = k) g(); }", [],
                 id="negation-skips-constexpr-and-declaration"),
    pytest.param("deleted call", "void f() {\n  g(1);\n  h();\n}\n",
                 ["void f() {\n  h();\n}\n", "void f() {\n  g(1);\n}\n"],
                 id="deleted-call-statements"),
    pytest.param("deleted call", "void f() { TRY(auto x, g()); }", [],
                 id="deleted-call-skips-try-macro"),
    pytest.param("deleted failure return",
                 "int* f() {\n  if (x) return nullptr;\n  return p;\n}\n",
                 ["int* f() {\n  if (x) ;\n  return p;\n}\n"], id="deleted-failure-return-nullptr"),
    pytest.param("deleted failure return",
                 "bool f() {\n  if (x) {\n    return false;\n  }\n  return y;\n}\n",
                 ["bool f() {\n  if (x) {\n  }\n  return y;\n}\n"],
                 id="deleted-failure-return-false-in-block"),
    pytest.param("return value", "std::string f() { return name(); }",
                 ["std::string f() { return {}; }"], id="return-value-string"),
    pytest.param("return value", "Result<int> f() { return g(); } void h() { return g(); }", [],
                 id="return-value-skips-result-and-void"),
    pytest.param("return value", "const Foo& f() { return foo; } auto g() { return 2; }", [],
                 id="return-value-skips-reference-and-auto"),
]


@pytest.mark.parametrize("operator, source, expected", OPERATORS)
def test_operator(operator: str, source: str, expected: list[str]) -> None:
    assert mutated(source, operator) == expected


LITERALS = [
    ("0", ["1"]), ("1", ["0", "2"]), ("42", ["41", "43"]),
    ("0666", ["0665", "0667"]), ("010", ["07", "011"]), ("07", ["06", "010"]),
    ("0x1F", ["0x1E", "0x20"]), ("0xff", ["0xfe", "0x100"]), ("0x00FF", ["0x00FE", "0x0100"]),
    ("0X10", ["0XF", "0X11"]), ("0b1010", ["0b1001", "0b1011"]), ("0B1", ["0B0", "0B10"]),
    ("1'000", ["999", "1'001"]), ("1'000'000", ["999'999", "1'000'001"]),
    ("999'999", ["999'998", "1'000'000"]), ("0xFFFF'FFFF", ["0xFFFF'FFFE", "0x1'0000'0000"]),
    ("0b1111'0000", ["0b1110'1111", "0b1111'0001"]), ("12'34'5", ["12344", "12346"]),
    ("10u", ["9u", "11u"]), ("0xFFu", ["0xFEu", "0x100u"]), ("1ull", ["0ull", "2ull"]),
    ("100LL", ["99LL", "101LL"]), ("8uz", ["7uz", "9uz"]), ("2Lu", ["1Lu", "3Lu"]),
    ("1.5", []), ("1e5", []), ("0x1p3", []), ("1.5f", []), ("10_ms", []), ("0'777", []),
]


@pytest.mark.parametrize("literal, expected", LITERALS, ids=[c[0] for c in LITERALS])
def test_integer_literal_neighbours(literal: str, expected: list[str]) -> None:
    assert scan.integer_neighbours(literal) == expected


# ---------------------------------------------------------------------------------------------
# Keys: a mutant keeps its key while its line does
# ---------------------------------------------------------------------------------------------

def keys(source: str) -> list[str]:
    return [m.key for m in scan.FileScan("src/t.cpp", source).scan()]


def test_keys_outlive_other_changes_to_the_file() -> None:
    base = "int f(int a) {\n  return a < 1;\n}\n"
    moved = "// a new first line\nint g();\nint f(int a) {\n    return a  <  1;\n}\n"
    assert keys(base) == keys(moved)
    assert all(k.startswith("src/t.cpp@") for k in keys(base))


def test_keys_change_with_the_line_or_the_change() -> None:
    base = keys("bool f(int a) { return a < 1; }")
    assert not set(base) & set(keys("bool f(int a) { return a < 2; }"))
    assert len(set(base)) == len(base)


def test_keys_tell_identical_lines_apart() -> None:
    found = keys("void f() {\n  g();\n  g();\n}\n")
    assert len(found) == 2 and len(set(found)) == 2


# ---------------------------------------------------------------------------------------------
# The run: workers, time limits, cmake, the results file, the files sampled
# ---------------------------------------------------------------------------------------------

@pytest.mark.parametrize("affinity, quotas, expected", [
    (8, [], 8), (2, [], 2), (8, [2.0], 2), (8, [1.5], 1), (8, [0.5], 1), (2, [4.0], 2),
    (8, [6.0, 3.0], 3),
], ids=["all cores", "taskset", "quota", "fractional quota", "below one core",
        "affinity below quota", "a parent's quota"])
def test_usable_cores(affinity: int, quotas: list[float], expected: int) -> None:
    assert run.usable_cores(affinity, quotas) == expected


@pytest.mark.parametrize("text, expected", [("max 100000\n", None), ("200000 100000\n", 2.0),
                                            ("150000 100000", 1.5), ("", None)],
                         ids=["no-limit", "two-cores", "no-newline", "empty"])
def test_cpu_quota(text: str, expected: float | None) -> None:
    assert run.cpu_quota(text) == expected


def test_default_workers_follow_affinity(monkeypatch: pytest.MonkeyPatch) -> None:
    monkeypatch.setattr(os, "sched_getaffinity", lambda pid: {0, 1})
    assert run.default_workers() <= 2


@pytest.mark.parametrize("baseline, given, expected", [
    ([20.0, 21.5], None, 64.5), ([5.0, 4.0], None, 30.0), ([20.0], 45.0, 45.0)],
    ids=["a multiple of the slowest", "the floor", "given"])
def test_time_limit(baseline: list[float], given: float | None, expected: float) -> None:
    assert worker.time_limit(baseline, given) == expected


def _executable(path: Path) -> Path:
    path.write_text("#!/bin/sh\n")
    path.chmod(0o755)
    return path


def test_cmake_beside_python_first(tmp_path: Path, monkeypatch: pytest.MonkeyPatch) -> None:
    venv, other = tmp_path / "venv" / "bin", tmp_path / "other"
    venv.mkdir(parents=True)
    other.mkdir()
    _executable(other / "cmake")
    monkeypatch.setenv("PATH", str(other))
    assert worker.find_cmake(str(venv / "python")) == str(other / "cmake")
    _executable(venv / "cmake")
    assert worker.find_cmake(str(venv / "python")) == str(venv / "cmake")
    monkeypatch.setenv("PATH", str(tmp_path / "none"))
    assert worker.find_cmake(str(tmp_path / "python")) is None


LINE = b'{"key": "a"}\n'
RESULTS = [
    ("whole", LINE + b'{"key": "b"}\n', ["a", "b"], False, 2 * len(LINE)),
    ("torn", LINE + b'{"key": "b", "sta', ["a"], True, len(LINE)),
    ("last line without a newline", LINE + b'{"key": "b"}', ["a"], True, len(LINE)),
    ("empty", b"", [], False, 0),
]


@pytest.mark.parametrize("data, keys, torn, good", [c[1:] for c in RESULTS],
                         ids=[c[0] for c in RESULTS])
def test_read_results(data: bytes, keys: list[str], torn: bool, good: int) -> None:
    results, length, cut = run.read_results(data)
    assert (list(results), cut, length) == (keys, torn, good)


def test_read_results_refuses_a_damaged_middle_line() -> None:
    with pytest.raises(SystemExit, match="line 2"):
        run.read_results(LINE + b"{bad\n" + LINE)


def _mutant(key: str) -> object:
    return scan.Mutant("src/t.cpp", 0, 1, "x", "constant", 1, "h", key)


def test_torn_last_line_is_cut_off_and_run_again(tmp_path: Path,
                                                 monkeypatch: pytest.MonkeyPatch) -> None:
    monkeypatch.setattr(run, "WORK", tmp_path)
    folder = tmp_path / "runs" / "r"
    folder.mkdir(parents=True)
    whole = json.dumps({"key": "a", "file_hash": "h", "status": "killed"}).encode() + b"\n"
    (folder / "results.jsonl").write_bytes(whole + b'{"key": "b", "file_ha')
    r = run.Run("r")
    r.load(repair=True)
    assert (folder / "results.jsonl").read_bytes() == whole
    r.mutants = [_mutant("a"), _mutant("b")]
    assert [m.key for m in r.pending()] == ["b"]


def test_report_refuses_a_run_that_does_not_exist(tmp_path: Path,
                                                  monkeypatch: pytest.MonkeyPatch) -> None:
    monkeypatch.setattr(run, "WORK", tmp_path)
    with pytest.raises(SystemExit, match="there is no run seed9-n1"):
        mutate.main(["-n", "1", "--seed", "9", "--report"])
    with pytest.raises(SystemExit, match="there is no run old-one; no run is kept yet"):
        mutate.main(["--report", "old-one"])
    assert list(tmp_path.iterdir()) == []


def test_generated_files_are_left_out_of_given_paths() -> None:
    everything = sample.source_files(["src/**"])
    assert "src/json.cpp" in everything
    assert not any(f.startswith("src/unicode_tables") for f in everything)
    with pytest.raises(SystemExit, match="generated files are left out"):
        sample.source_files(["src/unicode_tables.cpp"])


@pytest.mark.parametrize("head, generated", [
    ("// Generated by scripts/x.py; do not edit.\nint a;", True),
    ("// The tables.\n// DO NOT EDIT: made by a script\n", True),
    ("// Parses dates.\nint a; // generated by hand?\n", False),
], ids=["first-line", "second-line-upper-case", "generated-not-in-a-mark"])
def test_generated_mark(head: str, generated: bool) -> None:
    assert sample.is_generated("src/other.cpp", head) is generated


# ---------------------------------------------------------------------------------------------
# Triage and the score
# ---------------------------------------------------------------------------------------------

def test_read_triage() -> None:
    found = report.read_triage("# key\tclass\treason\n\na@1\tequivalent\tsame bytes out\n")
    assert found == {"a@1": report.Judgement("a@1", "equivalent", "same bytes out")}


@pytest.mark.parametrize("text, message", [
    ("a@1\tequivalent\n", "key<TAB>class<TAB>reason"),
    ("a@1\tharmless\twhy\n", "class 'harmless' is none of"),
    ("a@1\tunreachable\twhy\na@1\tobservable\twhy\n", "a@1 is judged twice"),
], ids=["no-reason", "unknown-class", "judged-twice"])
def test_read_triage_refuses(text: str, message: str) -> None:
    with pytest.raises(ValueError, match=message):
        report.read_triage(text)


def _entry(key: str, status: str) -> dict[str, object]:
    return {"key": key, "status": status, "file": "src/t.cpp", "line": 1, "operator": "constant",
            "seconds": 1.0, "diff": f"--- diff of {key}\n"}


def test_score_leaves_out_equivalent_and_unreachable_survivors() -> None:
    entries = [_entry(f"k{n}", "killed") for n in range(6)] + [
        _entry("s1", "survived"), _entry("s2", "survived"), _entry("s3", "survived"),
        _entry("s4", "survived"), _entry("c", "not compiled")]
    triage = report.read_triage("s1\tequivalent\tx\ns2\tunreachable\ty\ns3\tobservable\tz\n"
                                "k0\tspeed-memory\tw\n")
    text = report.report("r", {"seed": 1}, entries, triage)
    assert "score: 6 caught of 8 = 75.0%" in text
    waiting = text.split("survivors not judged yet")[1].split("survivors judged")[0]
    assert "s4" in waiting and "s1" not in waiting and "s3" not in waiting
    assert "s3  src/t.cpp:1  observable: z" in text
    assert "caught in this run (1)" in text and "k0  src/t.cpp:1  killed" in text


def test_committed_triage_file_reads() -> None:
    report.load_triage()  # a malformed line fails every report
