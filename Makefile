# Everything starts here. `make run` opens the program, `make test` builds both programs and
# runs every test, `make bench` runs the benchmarks. Each installs what is missing first.

WERROR := $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 300

.PHONY: all deps linux run test test-linux test-asan fuzz fuzz-short windows run-windows \
        test-windows bench bench-windows clean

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

windows: deps
	cmake --preset windows -DXLIST_WERROR=$(WERROR) >/dev/null
	cmake --build --preset windows -j $(JOBS)

run-windows: windows
	tools/with-display tools/wine-run build/windows/wine-prefix build/windows/shell/xlist.exe

# One private display for the whole run when there is none: the Wine programs share it.
test-windows: windows
	tools/with-display ctest --preset windows -j $(JOBS)

test: test-linux test-asan fuzz-short test-windows

bench: deps bench-windows
	cmake --preset linux-release >/dev/null
	cmake --build --preset linux-release -j $(JOBS)
	tools/run-benchmarks build/linux-release

bench-windows: deps
	cmake --preset windows-release >/dev/null
	cmake --build --preset windows-release -j $(JOBS)
	tools/run-windows-benchmarks build/windows-release

clean:
	rm -rf build
