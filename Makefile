# Everything starts here. `make run` opens the program, `make test` builds both programs and
# runs every test, `make bench` runs the benchmarks. Each installs what is missing first.

WERROR := $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)

.PHONY: all deps linux run test test-linux bench clean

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

test: test-linux

bench: deps
	cmake --preset linux-release >/dev/null
	cmake --build --preset linux-release -j $(JOBS)
	tools/run-benchmarks build/linux-release

clean:
	rm -rf build
