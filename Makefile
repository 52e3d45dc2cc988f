# Everything starts here. `make run` opens the program, `make test` builds both programs and
# runs every test, `make bench` runs the benchmarks. Each installs what is missing first.

WERROR := $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)

.PHONY: all deps linux run test test-linux windows run-windows test-windows bench bench-windows clean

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

windows: deps
	cmake --preset windows -DXLIST_WERROR=$(WERROR) >/dev/null
	cmake --build --preset windows -j $(JOBS)

run-windows: windows
	tools/with-display tools/wine-run build/windows/wine-prefix build/windows/shell/xlist.exe

# One private display for the whole run when there is none: the Wine programs share it.
test-windows: windows
	tools/with-display ctest --preset windows -j $(JOBS)

test: test-linux test-windows

bench: deps
	cmake --preset linux-release >/dev/null
	cmake --build --preset linux-release -j $(JOBS)
	tools/run-benchmarks build/linux-release

clean:
	rm -rf build
