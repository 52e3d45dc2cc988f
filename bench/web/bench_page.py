#!/usr/bin/python3
"""Pages side by side in each browser engine the tests drive (tests/web/engines.py: Chromium,
Firefox ESR, WebKitGTK): the time from navigating to the page to its window being drawn, the
bytes and requests the page takes when the server compresses with gzip, the time one press on
Add takes until its line is drawn with 0, 10^4, 10^5 and 10^6 lines in the box and the frame
that draws it, and the time the page takes to come up again when reloaded with the network off.
One engine after the other; in each, every page has a browser of its own, and the pages take
turns, the order rotating each round: loads, reloads off the network, then at each size (the
box filled once) the rounds of presses. One table at the end, the engines side by side: medians,
min-max in brackets, and ratios.

  bench_page.py [--engines E,E...] [--runs N] [--offline-runs N] [--press-runs N] [--presses N]
                [--up-to LINES] [--ratio A/B]... [--presses-on NAME=PAGE]...
                [--offline NAME]... [--out FOLDER] NAME=PAGE...

PAGE is a path below the repository, served from it on 127.0.0.1, each visit from an origin (a
port) of its own, the service workers of the visit before unregistered, so every load is a first
visit: nothing from the browser's cache, a service worker or a process an earlier visit left
running. --offline names a page with a service worker: its reload off the network is timed, and
its loads are counted until the worker has taken the page. --press-runs 0 measures the loads
only; --presses-on times the presses of NAME on another page (the same program with a hook to
fill its box). What a page must offer: page_benchmark.py.
"""

import argparse
import signal
import statistics
import sys
import tempfile
import time
from contextlib import ExitStack
from pathlib import Path

import serve_web  # tools/serve_web.py, the server of `make run-web`
from page_benchmark import NEWEST_IN_VIEW, ROOT, Browser, add_engines_argument, progress
from side_by_side import median, turns

SIZES = [0, 10_000, 100_000, 1_000_000]
# A page whose press takes longer than this at one size is not filled to the next: ten times
# the lines would cost minutes per press and gigabytes of the browser's memory.
SLOW_PRESS_MS = 1_000


def size_name(size: int) -> str:
    return "0" if size == 0 else f"10^{len(str(size)) - 1}"


# The start's steps the probe notes (probe.js), each as ms from navigating.
TRACE = [("arrived", "code arrived"), ("compiled", "code compiled"),
         ("instantiated", "code instantiated, main starts"), ("running", "window shown")]

# key, row title, unit
MEASURES = [("shown_ms", "load", "ms")] + \
           [(f"start_{step}_ms", f"start: {title}", "ms") for step, title in TRACE] + \
           [("kib", "bytes gzip", "KiB"),
            ("requests", "requests", "all files"), ("offline_ms", "offline reload", "ms")] + \
           [(f"press_{size}_ms", f"press@{size_name(size)}", "ms") for size in SIZES] + \
           [(f"frame_{size}", f"press@{size_name(size)} drawn in frame", "1: the first")
            for size in SIZES]


def new_report(names: list[str]) -> dict:
    """One engine's figures: name -> key -> values (under "figures"), what each page sent per
    file ("files"), how the network was taken away ("offline how"), where the probe came from,
    and what could not be measured ("missed")."""
    return {"figures": {name: {key: [] for key, _, _ in MEASURES} for name in names},
            "files": {}, "offline how": set(), "probe from": "", "missed": [],
            "newest in view": {}}


def measure_engine(engine: str, args, pages: dict, press_pages: dict, out: Path, report: dict):
    """Fills the report with every page's figures in one engine, as far as it gets."""
    names = list(pages)
    results = report["figures"]
    with ExitStack() as stack:
        browsers = {}
        for name in names:
            folder = out / engine / "".join(c if c.isalnum() else "-" for c in name)
            browsers[name] = Browser(stack, engine, name, pages[name], press_pages[name],
                                     name in args.offline, folder)
            browsers[name].load()  # once untimed: the browser's own start-up out of the way
        report["probe from"] = browsers[names[0]].probe_from
        for _, order in turns(names, args.runs):
            for name in order:
                figures = browsers[name].load()
                report["files"][name] = figures["files"]
                results[name]["shown_ms"].append(figures["shown_ms"])
                for step, _ in TRACE:
                    if figures["trace"][step] is not None:
                        results[name][f"start_{step}_ms"].append(figures["trace"][step])
                results[name]["kib"].append(
                    sum(sent for _, _, sent in figures["files"].values()) / 1024)
                results[name]["requests"].append(
                    sum(requests for requests, _, _ in figures["files"].values()))
        progress(f"{engine}: {args.runs} loads of each page done")
        offline = [name for name in names if name in args.offline]
        given_up = set()
        for _, order in turns(offline, args.offline_runs if offline else 0):
            for name in order:
                if name in given_up:
                    continue
                try:
                    shown, how = browsers[name].offline_reload()
                    results[name]["offline_ms"].append(shown)
                    report["offline how"].add(how)
                except Exception as error:  # noqa: BLE001  reported, and the rest goes on
                    report["missed"].append(f"{name}, reload off the network: "
                                            f"{type(error).__name__}: {error}".splitlines()[0])
                    given_up.add(name)
        if offline:
            progress(f"{engine}: reloads off the network done")
        sizes = [size for size in SIZES if size <= args.up_to] if args.press_runs else []
        for size in sizes:
            if size == SIZES[0]:
                for name in names:
                    browsers[name].load(browsers[name].press_page)
            for name in names:
                browsers[name].fill(size)
            pressed = [name for name in names if not browsers[name].stopped]
            for _, order in turns(pressed, args.press_runs if pressed else 0):
                for name in order:
                    ms, frame = browsers[name].presses(args.presses)
                    results[name][f"press_{size}_ms"].append(ms)
                    results[name][f"frame_{size}"].append(frame)
            progress(f"{engine}: presses at {size} lines done")
            if size == SIZES[-1]:
                for name in pressed:
                    report["newest in view"][name] = browsers[name].session.js(NEWEST_IN_VIEW)
            for name in pressed:
                slow = median(results[name][f"press_{size}_ms"])
                if size != sizes[-1] and slow > SLOW_PRESS_MS:
                    browsers[name].stopped = (f"not filled beyond {size_name(size)} lines: a "
                                              f"press took {slow / 1000:.1f} s there")
        for name in names:
            if browsers[name].stopped:
                report["missed"].append(f"{name}: {browsers[name].stopped}")


def cell(values: list[float]) -> str:
    if not values:
        return "-"
    return f"{statistics.median(values):.1f} ({min(values):.1f}-{max(values):.1f})"


def ratio_cell(a, b) -> str:
    return f"{a / b:.2f}" if a is not None and b else "-"


def print_table(reports: dict, names: list[str], ratios: list[tuple[str, str]]):
    """Rows of figures, a column per engine."""
    engine_names = list(reports)
    rows = []
    for key, title, unit in MEASURES:
        measured = [name for name in names
                    if any(r["figures"][name][key] for r in reports.values())]
        for name in measured:
            rows.append((f"{title} ({unit}), {name}",
                         [cell(r["figures"][name][key]) for r in reports.values()]))
        for one, other in ratios:
            # Frames are counted, side by side: a ratio of them says nothing more.
            if one in measured and other in measured and not key.startswith("frame_"):
                rows.append((f"{title}, {one} / {other}",
                             [ratio_cell(median(r["figures"][one][key]),
                                         median(r["figures"][other][key]))
                              for r in reports.values()]))
        if key == "offline_ms":
            for name in measured:
                rows.append((f"offline reload / load, {name}",
                             [ratio_cell(median(r["figures"][name]["offline_ms"]),
                                         median(r["figures"][name]["shown_ms"]))
                              for r in reports.values()]))
    first, last = f"press_{SIZES[0]}_ms", f"press_{SIZES[-1]}_ms"
    for name in names:
        rows.append((f"press@{size_name(SIZES[-1])} / press@{size_name(SIZES[0])}, {name}",
                     [ratio_cell(median(r["figures"][name][last]),
                                 median(r["figures"][name][first]))
                      for r in reports.values()]))
    for name in names:
        rows.append((f"newest line in view at {size_name(SIZES[-1])}, {name}",
                     [{True: "yes", False: "no"}.get(r["newest in view"].get(name), "-")
                      for r in reports.values()]))
    label_width = max(len(label) for label, _ in rows) + 2
    cell_width = max([len(c) for _, cells in rows for c in cells] + [12]) + 2
    print(f"{'':<{label_width}}" + "".join(f"{e:>{cell_width}}" for e in engine_names))
    for label, cells in rows:
        print(f"{label:<{label_width}}" + "".join(f"{c:>{cell_width}}" for c in cells))


def print_files(reports: dict, names: list[str]):
    print(f"\nWhat each page transfers in one load, gzip level {serve_web.GZIP_LEVEL}: requests x "
          "file bytes -> bytes sent, per engine")
    engine_names = list(reports)
    print(f"  {'page':<16}{'file':<40}" + "".join(f"{e:>24}" for e in engine_names))
    for name in names:
        paths = {}
        for engine in engine_names:
            for path, (requests, raw, sent) in reports[engine]["files"].get(name, {}).items():
                paths.setdefault(path, {})[engine] = f"{requests} x {raw} -> {sent}"
        for path, by_engine in sorted(paths.items()):
            print(f"  {name:<16}{path:<40}"
                  + "".join(f"{by_engine.get(e, '-'):>24}" for e in engine_names))

def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    add_engines_argument(parser)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--offline-runs", type=int, default=5)
    parser.add_argument("--press-runs", type=int, default=3)
    parser.add_argument("--presses", type=int, default=7, help="timed presses per size")
    parser.add_argument("--up-to", type=int, default=SIZES[-1], metavar="LINES",
                        help=f"the largest box pressed in ({SIZES[-1]})")
    parser.add_argument("--ratio", action="append", default=[])
    parser.add_argument("--presses-on", action="append", default=[], metavar="NAME=PAGE")
    parser.add_argument("--offline", action="append", default=[], metavar="NAME",
                        help="a page with a service worker: its reload off the network timed")
    parser.add_argument("--out", type=Path, help="the browsers' logs (a temporary folder)")
    parser.add_argument("pages", nargs="+", metavar="NAME=PAGE")
    args = parser.parse_args()
    # Stopped from outside, the browsers are still shut down.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    pages = {}
    for item in args.pages:
        name, _, page = item.partition("=")
        if not (ROOT / page).is_file():
            parser.error(f"{page}: no such page below {ROOT}")
        pages[name] = page
    names = list(pages)
    press_pages = dict(pages)
    for item in args.presses_on:
        name, _, page = item.partition("=")
        if name not in pages or not (ROOT / page).is_file():
            parser.error(f"--presses-on {item}: no such page name or page")
        press_pages[name] = page
    ratios = [tuple(pair.partition("/")[::2]) for pair in args.ratio]
    if any(one not in pages or other not in pages for one, other in ratios) or \
            any(name not in pages for name in args.offline):
        parser.error("--ratio and --offline name pages that are measured")

    reports = {}
    failed = []
    with tempfile.TemporaryDirectory(prefix="bench-page-") as scratch:
        out = args.out or Path(scratch)
        for engine in args.engines:
            begun = time.monotonic()
            reports[engine] = new_report(names)
            try:
                measure_engine(engine, args, pages, press_pages, out, reports[engine])
            except Exception as error:  # noqa: BLE001  one engine failing leaves the others
                failed.append(f"{engine}: {type(error).__name__}: {error}".splitlines()[0])
                progress(f"bench_page: {failed[-1]}")
            progress(f"{engine}: done in {time.monotonic() - begun:.0f} s")

    print(f"\nPages side by side in each engine: {args.runs} loads, {args.offline_runs} reloads "
          f"off the network and at each size {args.press_runs} rounds of {args.presses} timed "
          "presses, in rotating order; medians, min-max in brackets. Load: navigating to the "
          "window drawn; bytes and requests: all of a first visit, until the service worker "
          "has taken the page; offline reload: after a visit and a reload through the worker, "
          "to the window drawn; press: the button released on Add to the frame that draws its "
          "line, and which frame after the release that is")
    print_table(reports, names, ratios)
    print_files(reports, names)
    print()
    for engine, report in reports.items():
        how = " / ".join(sorted(report["offline how"])) or "not measured"
        print(f"{engine}: probe put in by {report['probe from']}; off the network: {how}")
        for missed in report["missed"]:
            print(f"{engine}: not measured: {missed}")
    for line in failed:
        print(f"failed: {line}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
