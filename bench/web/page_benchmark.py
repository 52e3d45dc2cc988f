"""What the page benchmarks share (bench_page.py, bench_page_long_word.py): a site on the
loopback as tools/serve-web serves it, a new origin for each visit, counting what it sends (the
service workers of the visit before unregistered, so that nothing of it is reused); one page in
a browser of its own, with the probe (probe.js) in it before the page's own scripts; its load
to the window drawn, its box filled, one real press timed; the --engines argument.

A page says its window is shown with <body data-xlist-state="running">; its controls have the
ids Add and Memo1. A page fills its box at once either with its own benchFill(presses) or with
its program's xlist_bench_press_add(presses); else by clicks. The probe goes in before the
page's own scripts: given to the browser where its driver can do that, else put into the page
by the server as its first script.
"""

import argparse
import json
import statistics
import sys
import threading
import time
from contextlib import ExitStack
from pathlib import Path

import serve_web  # tools/serve_web.py, the server of `make run-web`
from e2e.waiting import wait_until  # tests/e2e/waiting.py
from web import engines  # tests/web/engines.py

ROOT = Path(__file__).resolve().parent.parent.parent
PROBE_PATH = "/bench/web/probe.js"
PROBE = (ROOT / PROBE_PATH.lstrip("/")).read_text()
PROBE_TAG = f'<script src="{PROBE_PATH}"></script>\n'.encode()
FILL_BATCH = 1_000  # presses given to the page at once while filling its box
# Presses given at once to a page's hook: up to the start of the box's next group of blocks,
# where each press would leave the group before drawn in full.
MEMO_BLOCKS = json.loads((ROOT / "facts.json").read_text())["memo_blocks"]
HOOK_BATCH = MEMO_BLOCKS["lines_per_block"] * MEMO_BLOCKS["blocks_per_group"]
# Two frames drawn after a batch through the hook, as after a press.
DRAWN = ("const done = arguments[arguments.length - 1];"
         "requestAnimationFrame(() => requestAnimationFrame(() => done(true)));")
# Whether the newest line of the box is within the box as drawn: its last character's rectangle
# for an element box, the scrolling at its end for a text area.
NEWEST_IN_VIEW = """
const box = document.getElementById('Memo1');
if (box.tagName === 'TEXTAREA') {
  return box.scrollTop + box.clientHeight >= box.scrollHeight - 1;
}
let last = box;
while (last.lastChild) {
  last = last.lastChild;
}
const end = (last.data || '').trimEnd().length;
if (end === 0) {
  return false;
}
const range = document.createRange();
range.setStart(last, end - 1);
range.setEnd(last, end);
const line = range.getBoundingClientRect();
const shown = box.getBoundingClientRect();
return line.top >= shown.top && line.bottom <= shown.bottom;
"""
# A visit's service workers unregistered, before the next visit. A worker keeps its page's
# renderer process alive once the page has left, and Chromium puts a later visit to the same
# site (127.0.0.1, whatever the port) into that process, where the same scripts and code have
# run before: a warm start that no first visit has. Unregistered, the process ends with its page.
FORGET_WORKERS = """
const done = arguments[arguments.length - 1];
if (!location.protocol.startsWith('http') || !navigator.serviceWorker) {
  done(null);
  return;
}
navigator.serviceWorker.getRegistrations()
    .then(found => Promise.all(found.map(registration => registration.unregister())))
    .then(() => done(null), error => done(String(error)));
"""
FILL_TIMEOUT = 480  # seconds for filling the box to one size; a slower page is reported so
START_TIMEOUT = 60  # seconds
PRESS_TIMEOUT = 120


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
    def probe():
        value = session.js(f"return {condition}")
        if not value and session.js("return document.body && document.body.dataset.xlistState") \
                in ("ended", "stopped"):
            raise RuntimeError(f"{what}: the program ended or stopped")
        return value
    return wait_until(what, timeout, probe, interval=0.02)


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
        # The last press of a batch with the box shown, as every press leaves it.
        " try { Module._xlist_bench_press_add(arguments[0] - 1); }"
        " finally { box.style.display = \"\"; } Module._xlist_bench_press_add(1);',"
        " arguments[1]] : ['', 0]",
        lines, HOOK_BATCH)
    if not hook:
        hook, most = ("const add = document.getElementById('Add');"
                      "for (let i = 0; i < arguments[0]; i++) add.click();", FILL_BATCH)
    deadline = time.monotonic() + FILL_TIMEOUT
    while made < lines:
        if time.monotonic() > deadline:
            raise FillTooSlow(f"{what}: filling the box reached only {made} lines of {lines} "
                              f"in {FILL_TIMEOUT} s")
        by_groups = "xlist_bench_press_add" in hook
        batch = min(most - made % most if by_groups else most, lines - made)
        session.js(hook, batch)
        if by_groups:
            session.js_async(DRAWN)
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
        self.forget_workers()
        self.session.get("about:blank")
        url = self.site.visit() + (page or self.page)
        self.site.take_sent()
        self.session.get(url)
        shown = wait_shown(self.session, url)
        time.sleep(0.3)  # late requests (the icon) belong to the load too
        if self.has_worker:  # and so do the service worker's copies of the files
            self.wait_for_worker()
        trace = self.session.js("return benchProbe.trace()")
        return {"shown_ms": shown, "trace": trace, "files": self.site.take_sent()}

    def forget_workers(self):
        """Unregisters the service workers of the visit before, from its page (FORGET_WORKERS)."""
        failed = self.session.js_async(FORGET_WORKERS)
        if failed:
            raise RuntimeError(f"{self.name}: the service worker of the visit before could not "
                               f"be unregistered, so the next visit may start warm: {failed}")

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
            progress(f"{self.engine}: {self.name}: {slow}; no press measured from there on")

    def presses(self, count: int) -> tuple[float, float]:
        """The medians of `count` timed presses: the milliseconds, and the frame that drew the
        line (1: the first frame after the release)."""
        first = self.session.js("return benchProbe.frames.length")
        times = [press(self.session) for _ in range(count)]
        frames = self.session.js(f"return benchProbe.frames.slice({first})")
        self.made += count
        wait_until_lines(self.session, self.made, f"{self.engine}: {self.name}")
        return statistics.median(times), statistics.median(frames)


def progress(line: str):
    print(line, file=sys.stderr, flush=True)


def add_engines_argument(parser: argparse.ArgumentParser):
    """--engines E,E...: the engines of tests/web/engines.py to measure in, all unless said."""
    def names(text: str) -> list[str]:
        chosen = [e.strip() for e in text.split(",") if e.strip()]
        if not chosen or any(e not in engines.ENGINES for e in chosen):
            raise argparse.ArgumentTypeError(f"{text}: choose from {', '.join(engines.ENGINES)}")
        return chosen

    parser.add_argument("--engines", type=names, default=list(engines.ENGINES),
                        help=f"comma-separated, of {', '.join(engines.ENGINES)} (all)")


