# make demo | make test: each sets everything up on its first run (Python 3.13 venv, requirements, package).
VENV   := .venv
PY     := $(VENV)/bin/python
# make demo needs only the package, built with the run-time and build requirements (BUILT); make
# test and the others also the test tools of requirements-test.txt (TOOLS), both in STAMP.
BUILT  := $(VENV)/.tiq-installed
TOOLS  := $(VENV)/.requirements-test
STAMP  := $(VENV)/.tiq-test-ready
SOURCES := $(shell find src module tiq -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.py' \
                -o -name '*.pyi' -o -name py.typed \) 2>/dev/null) \
           CMakeLists.txt pyproject.toml README.md

.PHONY: demo test check-format test-clang format bench mutate clean

CXX_SOURCES := $(shell find src module tests/compile_fail -type f \( -name '*.cpp' -o -name '*.hpp' \) 2>/dev/null)
CLANG_SITE  := build/clang-site

demo: $(BUILT)
	$(PY) examples/demo.py

# The C++ formatting first (check-format needs the tools, not the build), then the stubs:
# stubtest compares them with the installed module (what it cannot check is in its allowlist,
# with the reasons), and the examples and the tests' typed samples must pass mypy's and
# basedpyright's strict modes (mypy with a cache of its own, which stubtest's run would otherwise
# overwrite). The samples' misuse lines carry the ignore comment of each checker, which both
# report once it silences nothing.
TYPED := examples tests/typecheck

test: check-format $(STAMP)
	$(PY) -P -m mypy.stubtest --strict-type-check-only --allowlist tests/stubtest-allowlist.txt tiq
	$(PY) -P -m mypy --strict --cache-dir .mypy_cache/strict $(TYPED)
	$(VENV)/bin/basedpyright --pythonpath $(PY) $(TYPED)
	$(PY) -P -m pytest -q tests

check-format: $(TOOLS)
	@echo "clang-format --dry-run --Werror <the C++ sources>"
	@$(VENV)/bin/clang-format --dry-run --Werror $(CXX_SOURCES)

# The same suite against a build by Clang, installed apart from the venv's own build. It is a
# debug build, so that the code's own assertions (NDEBUG is left undefined) and the standard
# library's checks of indices, iterators and optionals run under the whole suite; -O1 keeps the
# suite quick.
CLANG_DEBUG := -C cmake.build-type=Debug -C "cmake.define.CMAKE_CXX_FLAGS=-O1 -D_GLIBCXX_ASSERTIONS"

test-clang: $(STAMP)
	rm -rf $(CLANG_SITE)
	@echo "Compiling the extension tiq._lib with Clang, for debugging $(FIRST_BUILD)..."
	CXX=clang++ $(PIP_INSTALL) -C build-dir=build/clang $(CLANG_DEBUG) --target $(CLANG_SITE) .
	PYTHONPATH=$(CLANG_SITE) $(PY) -P -m pytest -q tests

# Rewrites the C++ sources in the committed style (make test checks it).
format: $(TOOLS)
	$(VENV)/bin/clang-format -i $(CXX_SOURCES)

bench: $(STAMP)
	$(PY) benchmarks/bench.py

# Mutation testing of the C++ sources (slow; not part of make test), e.g.
# make mutate ARGS="--seed 7 -n 300 -j 4". The README's section on it tells more.
mutate: $(STAMP)
	$(PY) scripts/mutate.py $(ARGS)

$(VENV)/.requirements: requirements.txt
	@test -x $(PY) || "$$(scripts/find-python)" -m venv $(VENV)
	$(PY) -m pip install --quiet --disable-pip-version-check --upgrade pip
	$(PY) -m pip install --quiet --disable-pip-version-check -r requirements.txt
	@touch $@

# Installed with the run-time and build requirements, so that pip resolves them all together.
$(TOOLS): requirements-test.txt $(VENV)/.requirements
	$(PY) -m pip install --quiet --disable-pip-version-check -r requirements.txt \
	    -r requirements-test.txt
	@touch $@

# The venv's own build tree, kept, so that later runs compile only what changed (pip install and
# pip wheel of the folder build in temporary trees of their own). Of pip's output only the
# compiler's progress shows, all of it on failure.
PIP_INSTALL := $(PY) scripts/pip-install-progress --disable-pip-version-check --no-build-isolation \
               --no-deps
FIRST_BUILD := (under a minute on two cores the first time)

$(BUILT): $(VENV)/.requirements $(SOURCES)
	@echo "Compiling the extension tiq._lib $(FIRST_BUILD)..."
	$(PIP_INSTALL) -C build-dir=build/venv .
	@touch $@

$(STAMP): $(TOOLS) $(BUILT)
	@touch $@

clean:
	rm -rf $(VENV) build .mypy_cache
