# Everything starts here. `make run` opens the program, `make test` builds the three builds (the
# Linux program, the Windows program, the page) and runs every test, `make bench` runs the
# benchmarks. Each installs what is missing first.

WERROR := $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 300

.PHONY: all deps linux run test test-linux test-valgrind test-low-memory test-asan fuzz \
        fuzz-short windows run-windows test-windows bench bench-windows bench-build bench-e2e \
        bench-plot screenshots package test-packages check-reproducible clean web run-web test-web \
        bench-web check-fonts

all: linux

# Each target installs what it needs and nothing more (tools/packages.txt): make run only the
# Linux program's packages, make test everything the three builds and their tests take.
deps:
	@tools/install-deps test

linux: deps
	tools/build-lock linux cmake --preset linux -DXLIST_WERROR=$(WERROR) >/dev/null
	tools/build-lock linux cmake --build --preset linux -j $(JOBS)

# With a display (DISPLAY or WAYLAND_DISPLAY), the native window. With none (a container, a
# server), the same program as a page, served on the loopback for a browser on this machine.
ifeq ($(DISPLAY)$(WAYLAND_DISPLAY),)
run: WEB_NOTE := make run: no display here (DISPLAY and WAYLAND_DISPLAY are unset), so xlist runs as a page instead: open the address below in a browser on this machine.
run: run-web
else
run:
	@tools/install-deps run
	tools/build-lock linux-program cmake --preset linux-program >/dev/null
	tools/build-lock linux-program cmake --build --preset linux-program -j $(JOBS)
	tools/run-program build/linux-program/shell/xlist
endif

test-linux: linux
	ctest --preset linux -j $(JOBS)

# The GUI tests under valgrind's memcheck, with only the toolkit's lifelong memory suppressed.
test-valgrind: linux
	ctest --preset linux-valgrind

# The shipped program pressed until its memory runs out under an address-space limit.
test-low-memory: linux
	ctest --test-dir build/linux -L low-memory --output-on-failure

# The unit, GUI and soak layers again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	tools/build-lock linux-asan cmake --preset linux-asan -DXLIST_WERROR=$(WERROR) >/dev/null
	tools/build-lock linux-asan cmake --build --preset linux-asan -j $(JOBS)
	ctest --preset linux-asan -j $(JOBS)

# The form reader's fuzzer: `make fuzz` runs it FUZZ_SECONDS (default 300), `make test` a minute.
fuzz: deps
	tools/build-lock fuzz cmake --preset fuzz -DXLIST_WERROR=$(WERROR) >/dev/null
	tools/build-lock fuzz cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzer build/fuzz $(FUZZ_SECONDS)

fuzz-short:
	$(MAKE) fuzz FUZZ_SECONDS=60

windows:
	@tools/install-deps windows
	tools/build-lock windows cmake --preset windows -DXLIST_WERROR=$(WERROR) >/dev/null
	tools/build-lock windows cmake --build --preset windows -j $(JOBS)

run-windows: windows
	tools/with-display tools/wine-run build/windows/wine-prefix build/windows/shell/xlist.exe

# One private display for the whole run when there is none: the Wine programs share it.
test-windows: windows
	tools/with-display ctest --preset windows -j $(JOBS)

# The page: build/web, a static site (index.html, xlist.js, xlist.wasm, the icon).
web:
	@tools/install-deps web
	tools/build-lock web cmake --preset web -DXLIST_WERROR=$(WERROR) >/dev/null
	tools/build-lock web cmake --build --preset web -j $(JOBS)

# Served on the loopback only (tools/serve-web); open the address it prints in a browser.
# WEB_PORT=0 takes any free port.
WEB_PORT ?= 8000
run-web: web
	@$(if $(WEB_NOTE),echo "$(WEB_NOTE)")
	@tools/serve-web --port $(WEB_PORT) build/web

# Each case starts a browser of its own (Firefox and WebKit on a private display each), and
# spends most of its time waiting for it: six at a time.
test-web: web
	ctest --preset web -j 6

test: check-fonts test-linux test-valgrind test-asan fuzz-short test-windows test-web \
      test-packages check-reproducible

# The GUI tests measure and compare drawn text: on a machine whose font caches list no font they
# would fail far from the cause, so say so first.
check-fonts: deps
	@fc-list : family | grep -q . || { echo "make test: this machine lists no fonts (fc-list prints nothing), so no test can draw text: rebuild the font caches with fc-cache -f, or reinstall fonts-dejavu-core" >&2; exit 1; }

bench: bench-build
	tools/run-benchmarks build/linux-release
	tools/run-windows-benchmarks build/windows-release
	$(MAKE) --no-print-directory bench-e2e
	$(MAKE) --no-print-directory bench-web

bench-windows: bench-build
	tools/run-windows-benchmarks build/windows-release

# Both optimised builds, with the benchmarks and the plain reference programs.
bench-build:
	@tools/install-deps bench
	tools/build-lock linux-release cmake --preset linux-release >/dev/null
	tools/build-lock linux-release cmake --build --preset linux-release -j $(JOBS)
	tools/build-lock windows-release cmake --preset windows-release >/dev/null
	tools/build-lock windows-release cmake --build --preset windows-release -j $(JOBS)

# The shipped programs from outside, beside the plain reference programs: start-up, memory,
# presses. The Wine programs share a prefix of their own.
BENCH_WINE := tools/wine-run $(CURDIR)/build/windows-release/bench-wine-prefix
bench-e2e: bench-build
	PYTHONPATH=tests:bench/shared bench/e2e/end_to_end.py --ratio "xlist (Qt)/plain Qt" --ratio "xlist.exe (Wine)/plain Win32 (Wine)" \
	  "xlist (Qt)=build/linux-release/shell/xlist" \
	  "plain Qt=build/linux-release/bench/qt/plain_qt" \
	  "xlist.exe (Wine)=$(BENCH_WINE) build/windows-release/shell/xlist.exe" \
	  "plain Win32 (Wine)=$(BENCH_WINE) build/windows-release/bench/win32/plain_win32.exe"

# The page beside a plain page with the same window (bench/web/plain_page.html) in each engine
# the tests drive (facts.json; BENCH_ENGINES=chromium,firefox picks some): load to window drawn,
# bytes transferred with gzip, requests, the reload with the network off after a visit and a reload, presses up to
# 10^6 lines (the box filled through the benchmark's copy of the page,
# bench/web/bench_hooks.cpp). Then long words pasted, in the same engines, and 10^5 lines
# pasted beside the plain page. Then the page's server under a crowd, beside the standard
# library's own server.
BENCH_ENGINES ?=
BENCH_WEB := PYTHONPATH=tests:tools:bench/shared PYTHONDONTWRITEBYTECODE=1
bench-web: web
	$(BENCH_WEB) bench/web/bench_page.py $(if $(BENCH_ENGINES),--engines $(BENCH_ENGINES)) \
	  --ratio "xlist (web)/plain page" --offline "xlist (web)" \
	  --presses-on "xlist (web)=build/web-cmake/bench/web/site/index.html" \
	  "xlist (web)=build/web/index.html" "plain page=bench/web/plain_page.html"
	$(BENCH_WEB) bench/web/bench_page_long_word.py $(if $(BENCH_ENGINES),--engines $(BENCH_ENGINES)) \
	  build/web/index.html \
	  build/web-cmake/tests/hardening/web/long_word_site/index.html
	$(BENCH_WEB) bench/web/bench_page_paste.py $(if $(BENCH_ENGINES),--engines $(BENCH_ENGINES)) \
	  "xlist (web)=build/web/index.html" "plain page=bench/web/plain_page.html"
	$(BENCH_WEB) bench/web/serve_crowd.py build/web

# Pictures for the README, into docs/: the three programs after a few presses, the Count
# benchmark.
screenshots: linux windows web
	tools/make-pictures

bench-plot: bench-build
	tools/plot-bench build/linux-release/bench/ring/bench_ring docs/bench-count.svg

# The .deb, the Windows installer, the Windows zip and the page's zip (the static site in a
# folder xlist-web/), into build/packages: each build packs its own (packaging/<back end>/).
# Packed as reproducibly as built: file times from the last commit (SOURCE_DATE_EPOCH), the
# zip's local times in UTC, and permissions whatever the user's umask.
PACK := umask 022 && TZ=UTC SOURCE_DATE_EPOCH=$$(git log -1 --format=%ct) cpack
package: bench-build web
	$(PACK) --config build/linux-release/CPackConfig.cmake -B build/packages
	$(PACK) --config build/windows-release/CPackConfig.cmake -B build/packages
	$(PACK) --config build/web-cmake/CPackConfig.cmake -B build/packages

# Two builds of the same sources in different folders, some time apart, compared byte for byte:
# the two programs, the .deb, the installer and the two zips.
check-reproducible: deps
	tools/check-reproducible

# The packages of the optimised builds, checked as a distribution and a user meet them.
test-packages: bench-build
	ctest --preset linux-packages -j $(JOBS)
	tools/with-display ctest --preset windows-packages -j $(JOBS)

clean:
	rm -rf build
