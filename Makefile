# Everything starts here. `make run` opens the program, `make test` builds both programs and
# runs every test, `make bench` runs the benchmarks. Each installs what is missing first.

WERROR := $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 300

.PHONY: all deps linux run test test-linux test-asan fuzz fuzz-short bench bench-build bench-e2e \
        bench-plot screenshots package clean

all: linux

deps:
	@tools/install-deps

linux: deps
	cmake --preset linux -DXLIST_WERROR=$(WERROR) >/dev/null
	cmake --build --preset linux -j $(JOBS)

run: linux
	tools/run-program build/linux/shell/xlist

test-linux: linux
	ctest --preset linux -j $(JOBS)

# The unit, GUI and soak layers again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake --preset linux-asan -DXLIST_WERROR=$(WERROR) >/dev/null
	cmake --build --preset linux-asan -j $(JOBS)
	ctest --preset linux-asan -j $(JOBS)

# The form reader's fuzzer: `make fuzz` runs it FUZZ_SECONDS (default 300), `make test` a minute.
fuzz: deps
	cmake --preset fuzz -DXLIST_WERROR=$(WERROR) >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzer build/fuzz $(FUZZ_SECONDS)

fuzz-short:
	$(MAKE) fuzz FUZZ_SECONDS=60

test: test-linux test-asan fuzz-short

bench-build: deps
	cmake --preset linux-release >/dev/null
	cmake --build --preset linux-release -j $(JOBS)

bench: bench-build
	tools/run-benchmarks build/linux-release
	$(MAKE) --no-print-directory bench-e2e

# The shipped programs from outside: start-up, memory and presses, side by side.
bench-e2e: bench-build
	bench/end_to_end.py --ratio "xlist (Qt)/plain Qt" \
	  "xlist (Qt)=build/linux-release/shell/xlist" "plain Qt=build/linux-release/bench/plain_qt"

# Pictures for the README, into docs/: the program after a few presses, the Count benchmark.
screenshots: linux
	tests/e2e/drive_program.py picture --out docs/xlist-linux.png -- build/linux/shell/xlist

bench-plot: bench-build
	tools/plot-bench build/linux-release/bench/bench_ring docs/bench-count.svg

# The .deb (and the Windows zip) into build/packages.
package: bench-build
	cpack --config build/linux-release/CPackConfig.cmake -B build/packages

clean:
	rm -rf build
