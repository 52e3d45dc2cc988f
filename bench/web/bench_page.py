#!/usr/bin/python3
"""Pages side by side in each browser engine the tests drive (tests/web/engines.py: Chromium,
Firefox ESR, WebKitGTK): the time from navigating to the page to its window being drawn, the
bytes the page transfers when the server compresses with gzip, the time one press on Add takes
until its line is drawn with 0, 10^4, 10^5 and 10^6 lines in the box, and the time the page
takes to come up again when reloaded with the network off after one visit.
One engine after the other; in each, every page has a browser of its own, and the pages take
turns, the order rotating each round: loads, reloads off the network, then at each size (the
box filled once) the rounds of presses. One table at the end, the engines side by side: medians,
min-max in brackets, and ratios.

  bench_page.py [--engines E,E...] [--runs N] [--offline-runs N] [--press-runs N] [--presses N]
                [--up-to LINES] [--ratio A/B]... [--presses-on NAME=PAGE]...
                [--offline NAME]... [--out FOLDER] NAME=PAGE...

PAGE is a path below the repository, served from it on 127.0.0.1, each visit from an origin (a
port) of its own, so every load is a first visit: nothing from the browser's cache or a service
worker. --offline names a page with a service worker: its reload off the network is timed, and
its loads are counted until the worker has taken the page (its copies of the files included).
--press-runs 0 measures the loads only; --presses-on times the presses of NAME on another page
(the same program with a hook to fill its box). A page fills its box at once either with its
own benchFill(presses) or with its program's xlist_bench_press_add(presses); else by clicks. A
page says its window is shown with <body data-xlist-state="running">; its controls have the ids
Add and Memo1. The probe (probe.js) goes in before the page's own scripts: given to the browser
where its driver can do that, else put into the page by the server as its first script.
"""

import argparse
import signal
import statistics
import sys
import tempfile
import threading
import time
from contextlib import ExitStack
from pathlib import Path

import serve_web  # tools/serve_web.py, the server of `make run-web`
from side_by_side import median, turns
from web import engines  # tests/web/engines.py

ROOT = Path(__file__).resolve().parent.parent.parent
PROBE_PATH = "/bench/web/probe.js"
PROBE = (ROOT / PROBE_PATH.lstrip("/")).read_text()
PROBE_TAG = f'<script src="{PROBE_PATH}"></script>\n'.encode()
SIZES = [0, 10_000, 100_000, 1_000_000]
FILL_BATCH = 1_000  # presses given to the page at once while filling its box
HOOK_BATCH = 20_000  # presses given at once to a page's hook, each call well within the timeout
FILL_TIMEOUT = 480  # seconds for filling the box to one size; a slower page is reported so
START_TIMEOUT = 60  # seconds
PRESS_TIMEOUT = 120
# A page whose press takes longer than this at one size is not filled to the next: ten times
# the lines would cost minutes per press and gigabytes of the browser's memory.
SLOW_PRESS_MS = 1_000


class Site:
    """The repository on the loopback as tools/serve-web serves a site (gzip, its headers), a
    new origin for each visit: a server on a port not used before in this run. Counts the bytes
    sent per path (requests, bytes of the file, bytes compressed), the probe's own left out;
    with `probe_in_pages`, puts the probe into every page before its first script."""

    def __init__(self, probe_in_pages: bool = False):
        self.probe_in_pages = probe_in_pages
        self.sent = {}
        self.lock = threading.Lock()
        self.ports = set()
        self.server = None

    def handler(self):
        site = self

        class CountingHandler(serve_web.Handler):
            unprobed = None  # the page's size and compressed size without the probe

            def content(self, name, raw):
                if not site.probe_in_pages or not name.endswith(".html"):
                    return raw
                self.unprobed = (len(raw), len(serve_web.compressed(raw)))
                at = raw.find(b"<script")
                at = at if at >= 0 else raw.find(b"</head>")
                return raw[:at] + PROBE_TAG + raw[at:]

            def sent(self, path, file_bytes, body_bytes):
                name = path.split("?")[0]
                if self.unprobed:
                    file_bytes, body_bytes = self.unprobed[0], min(body_bytes, self.unprobed[1])
                    self.unprobed = None
                if name == PROBE_PATH:
                    return
                with site.lock:
                    requests, _, sent = site.sent.get(name, (0, 0, 0))
                    site.sent[name] = (requests + 1, file_bytes, sent + body_bytes)

        return CountingHandler

    def visit(self) -> str:
        """Stops the server of the visit before and gives the address of a new origin."""
        self.stop()
        turned_down = []
        while True:
            server = serve_web.make_server(ROOT, handler=self.handler())
            port = server.server_address[1]
            if port not in self.ports:
                break
            turned_down.append(server)  # kept open meanwhile, so the port is not offered again
        for old in turned_down:
            old.shutdown()
            old.server_close()
        self.ports.add(port)
        self.server = server
        return server.url()

    def stop(self):
        """The network gone for the page: the server ended, its connections closed."""
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def take_sent(self) -> dict:
        with self.lock:
            sent, self.sent = self.sent, {}
        return sent


def wait_for(session, condition: str, timeout: float, what: str):
    """Polls a JavaScript expression until it is truthy and gives its value."""
    deadline = time.monotonic() + timeout
    while True:
        value = session.js(f"return {condition}")
        if value:
            return value
        if session.js("return document.body && document.body.dataset.xlistState") \
                in ("ended", "stopped"):
            raise RuntimeError(f"{what}: the program ended or stopped")
        if time.monotonic() > deadline:
            raise TimeoutError(f"{what}: not within {timeout:g} s")
        time.sleep(0.02)


def wait_shown(session, what: str) -> float:
    return wait_for(session, "window.benchProbe && benchProbe.shown > 0 && benchProbe.shown",
                    START_TIMEOUT, f"{what}: window shown")


class FillTooSlow(RuntimeError):
    pass


def fill(session, made: int, lines: int, what: str):
    """Presses Add from `made` lines until the box says there are `lines` items, a batch at a
    time, each batch waited for, all within FILL_TIMEOUT: through the page's hook where it has
    one (its program's, in batches; or its own benchFill, the same state in one step, so that a
    text area is laid out once), else by clicks given to the button by the page's script."""
    hook, most = session.js(
        "return typeof benchFill === 'function' ? ['benchFill(arguments[0])', arguments[0]] :"
        " window.Module && typeof Module._xlist_bench_press_add === 'function' ?"
        # The box out of the layout meanwhile: each line scrolls it to its end, which would
        # lay it out once per line.
        " ['const box = document.getElementById(\"Memo1\"); box.style.display = \"none\";"
        " try { Module._xlist_bench_press_add(arguments[0]); }"
        " finally { box.style.display = \"\"; }', arguments[1]] : ['', 0]",
        lines, HOOK_BATCH)
    if not hook:
        hook, most = ("const add = document.getElementById('Add');"
                      "for (let i = 0; i < arguments[0]; i++) add.click();", FILL_BATCH)
    deadline = time.monotonic() + FILL_TIMEOUT
    while made < lines:
        if time.monotonic() > deadline:
            raise FillTooSlow(f"{what}: filling the box reached only {made} lines of {lines} "
                              f"in {FILL_TIMEOUT} s")
        batch = min(most, lines - made)
        session.js(hook, batch)
        made += batch
        wait_until_lines(session, made, what)


def wait_until_lines(session, lines: int, what: str):
    wait_for(session, f"benchProbe.boxTail().includes('There are {lines} items')", PRESS_TIMEOUT,
             f"{what}: the box at {lines} lines")


def press(session) -> float:
    """One real click on Add, timed by the page's probe."""
    x, y = session.js("const r = document.getElementById('Add').getBoundingClientRect();"
                      "return [r.left + r.width / 2, r.top + r.height / 2];")
    count = session.js("return benchProbe.presses.length")
    session.actions(engines.pointer_clicks(x, y))
    wait_for(session, f"benchProbe.presses.length > {count}", PRESS_TIMEOUT, "press")
    return session.js(f"return benchProbe.presses[{count}]")


class Browser:
    """One page in a browser of its own, with a site of its own, and how many lines its box
    holds."""

    def __init__(self, stack: ExitStack, engine: str, name: str, page: str, press_page: str,
                 has_worker: bool, log_folder: Path, display=None):
        self.engine = engine
        self.name = name
        self.page = page
        self.press_page = press_page
        self.has_worker = has_worker
        self.session = stack.enter_context(engines.launch(engine, log_folder, display=display))
        try:
            self.session.add_start_script(PROBE)
            self.probe_from = "the driver"
        except NotImplementedError:
            self.probe_from = "the server"
        self.site = Site(probe_in_pages=self.probe_from == "the server")
        stack.callback(self.site.stop)
        self.made = 0
        self.stopped = ""  # why its box is pressed no further

    def load(self, page: str | None = None) -> dict:
        """A first visit: the time to the window drawn and what was sent for it."""
        self.made = 0
        self.session.get("about:blank")
        url = self.site.visit() + (page or self.page)
        self.site.take_sent()
        self.session.get(url)
        shown = wait_shown(self.session, url)
        time.sleep(0.3)  # late requests (the icon) belong to the load too
        if self.has_worker:  # and so do the service worker's copies of the files
            self.wait_for_worker()
        return {"shown_ms": shown, "files": self.site.take_sent()}

    def wait_for_worker(self):
        wait_for(self.session, "navigator.serviceWorker.controller !== null", START_TIMEOUT,
                 f"{self.name}: the service worker to take the page")

    def offline_reload(self) -> tuple[float, str]:
        """A first visit, until the service worker has taken the page, and a reload through it
        (which keeps each file it passes on: a worker that shares no cache with the page has
        only what it kept, the probe put in by the server too); then a reload with the network
        off: the time to the window drawn, and how the network was taken away."""
        self.load()
        self.session.reload()
        wait_shown(self.session, f"{self.name} reloaded")
        time.sleep(0.3)  # the worker keeps the copies it just passed on
        try:
            self.session.set_offline(True)
            emulated = True
        except NotImplementedError:
            emulated = False
        self.site.stop()
        try:
            self.session.reload()
            shown = wait_shown(self.session, f"{self.name} reloaded off the network")
        finally:
            if emulated:
                self.session.set_offline(False)
        return shown, ("the network emulated off and " if emulated else "") + "the server stopped"

    def fill(self, lines: int):
        """Fills the box to `lines`, or says why its box is pressed no further."""
        if self.stopped or self.made >= lines:
            return
        begun = time.monotonic()
        try:
            fill(self.session, self.made, lines, f"{self.engine}: {self.name}")
            seconds = time.monotonic() - begun
            progress(f"{self.engine}: {self.name}: {lines - self.made} lines added in "
                     f"{seconds:.0f} s")
            self.made = lines
        except FillTooSlow as slow:
            self.stopped = str(slow)
            progress(f"bench_page: {slow}; no press measured from there on")

    def presses(self, count: int) -> float:
        """The median of `count` timed presses."""
        times = [press(self.session) for _ in range(count)]
        self.made += count
        wait_until_lines(self.session, self.made, f"{self.engine}: {self.name}")
        return statistics.median(times)


def progress(line: str):
    print(line, file=sys.stderr, flush=True)


def size_name(size: int) -> str:
    return "0" if size == 0 else f"10^{len(str(size)) - 1}"


# key, row title, unit
MEASURES = [("shown_ms", "load", "ms"), ("kib", "bytes gzip", "KiB"),
            ("offline_ms", "offline reload", "ms")] + \
           [(f"press_{size}_ms", f"press@{size_name(size)}", "ms") for size in SIZES]


def new_report(names: list[str]) -> dict:
    """One engine's figures: name -> key -> values (under "figures"), what each page sent per
    file ("files"), how the network was taken away ("offline how"), where the probe came from,
    and what could not be measured ("missed")."""
    return {"figures": {name: {key: [] for key, _, _ in MEASURES} for name in names},
            "files": {}, "offline how": set(), "probe from": "", "missed": []}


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
                results[name]["kib"].append(
                    sum(sent for _, _, sent in figures["files"].values()) / 1024)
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
                    results[name][f"press_{size}_ms"].append(browsers[name].presses(args.presses))
            progress(f"{engine}: presses at {size} lines done")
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
            if one in measured and other in measured:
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


def add_engines_argument(parser: argparse.ArgumentParser):
    """--engines E,E...: the engines of tests/web/engines.py to measure in, all unless said."""
    def names(text: str) -> list[str]:
        chosen = [e.strip() for e in text.split(",") if e.strip()]
        if not chosen or any(e not in engines.ENGINES for e in chosen):
            raise argparse.ArgumentTypeError(f"{text}: choose from {', '.join(engines.ENGINES)}")
        return chosen

    parser.add_argument("--engines", type=names, default=list(engines.ENGINES),
                        help=f"comma-separated, of {', '.join(engines.ENGINES)} (all)")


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
          "window drawn; bytes: all of a first visit, the service worker's copies included; "
          "offline reload: after one visit, to the window drawn; press: the button released "
          "on Add to the frame that draws its line")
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
