#!/usr/bin/python3
"""Pages in headless Chromium, side by side: the time from navigating to the page to its
window being drawn, the bytes the page transfers when the server compresses with gzip, and the
time one press on Add takes until its line is drawn, with 0, 10^4, 10^5 and 10^6 lines in the
box.
Each page has a browser of its own for the whole run; the pages take turns, the order rotating
each round: loads, then at each size (the box filled once) the rounds of presses. Medians and
ratios at the end.

  bench_page.py [--runs N] [--press-runs N] [--presses N] [--ratio A/B]...
                [--presses-on NAME=PAGE]... NAME=PAGE...

PAGE is a path below the repository, served from it on 127.0.0.1. --press-runs 0 measures the
loads only; --presses-on times the presses of NAME on another page (the same program with a
hook to fill its box). A page fills its box at once either with its own benchFill(presses) or
with its program's xlist_bench_press_add(presses); else by clicks. A page says its window is
shown with <body data-xlist-state="running">; its controls have the ids Add and Memo1.
"""

import argparse
import contextlib
import os
import signal
import statistics
import sys
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver  # python3-selenium, from Debian
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "bench/shared"))
sys.path.insert(0, str(ROOT / "tools"))

import serve_web  # noqa: E402  (the server of `make run-web`)
from side_by_side import median, print_medians, print_ratios, turns  # noqa: E402

PROBE = (Path(__file__).resolve().parent / "probe.js").read_text()
SIZES = [0, 10_000, 100_000, 1_000_000]
FILL_BATCH = 1_000  # presses given to the page at once while filling its box
HOOK_BATCH = 20_000  # presses given at once to a page's hook, each call well within the timeout
FILL_TIMEOUT = 900  # seconds for filling the box to one size; a slower page is reported so
START_TIMEOUT = 60  # seconds
PRESS_TIMEOUT = 120


class Site:
    """The repository on the loopback as tools/serve-web serves a site (gzip, its headers), with
    the bytes sent counted per path: requests, bytes of the file, bytes compressed."""

    def __init__(self):
        self.sent = {}
        self.lock = threading.Lock()
        site = self

        class CountingHandler(serve_web.Handler):
            def sent(self, path, file_bytes, body_bytes):
                with site.lock:
                    name = path.split("?")[0]
                    requests, _, sent = site.sent.get(name, (0, 0, 0))
                    site.sent[name] = (requests + 1, file_bytes, sent + body_bytes)

        self.server = serve_web.make_server(ROOT, handler=CountingHandler)
        self.port = self.server.server_address[1]

    def shutdown(self):
        self.server.shutdown()
        self.server.server_close()

    def take_sent(self) -> dict:
        with self.lock:
            sent, self.sent = self.sent, {}
        return sent


def start_browser(profile: str):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--user-data-dir={profile}", "--window-size=1024,768"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start its sandbox as root
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(PRESS_TIMEOUT)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
    # Every load a first visit: nothing from the browser's cache or a service worker's.
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    return driver


def wait_for(driver, condition: str, timeout: float, what: str):
    """Polls a JavaScript expression until it is truthy and gives its value."""
    deadline = time.monotonic() + timeout
    while True:
        value = driver.execute_script(f"return {condition}")
        if value:
            return value
        if driver.execute_script("return document.body && document.body.dataset.xlistState") \
                in ("ended", "stopped"):
            raise RuntimeError(f"{what}: the program ended or stopped")
        if time.monotonic() > deadline:
            raise TimeoutError(f"{what}: not within {timeout:g} s")
        time.sleep(0.02)


def load(driver, site: Site, url: str) -> dict:
    driver.get("about:blank")
    site.take_sent()
    driver.get(url)
    shown = wait_for(driver, "benchProbe.shown > 0 && benchProbe.shown", START_TIMEOUT,
                     f"{url}: window shown")
    time.sleep(0.3)  # late requests (the icon) belong to the load too
    return {"shown_ms": shown, "files": site.take_sent()}


class FillTooSlow(RuntimeError):
    pass


def fill(driver, made: int, lines: int, url: str):
    """Presses Add from `made` lines until the box says there are `lines` items: clicks given
    to the button by the page's own script, a batch at a time, each batch waited for. A page
    whose presses are too slow for that offers benchFill(presses), which leaves the same state."""
    hook = driver.execute_script(
        "return typeof benchFill === 'function' ? 'benchFill(arguments[0])' :"
        " window.Module && typeof Module._xlist_bench_press_add === 'function' ?"
        # The box out of the layout meanwhile: each line scrolls it to its end, which would
        # lay it out once per line.
        " 'const box = document.getElementById(\"Memo1\"); box.style.display = \"none\";"
        " try { Module._xlist_bench_press_add(arguments[0]); }"
        " finally { box.style.display = \"\"; }' : ''")
    while hook and made < lines:
        batch = min(HOOK_BATCH, lines - made)
        driver.execute_script(hook, batch)
        made += batch
        wait_until_lines(driver, made, url)
    deadline = time.monotonic() + FILL_TIMEOUT
    while made < lines:
        if time.monotonic() > deadline:
            raise FillTooSlow(f"{url}: filling the box by presses reached only {made} lines "
                              f"of {lines} in {FILL_TIMEOUT} s")
        batch = min(FILL_BATCH, lines - made)
        driver.execute_script(
            "const add = document.getElementById('Add');"
            "for (let i = 0; i < arguments[0]; i++) add.click();", batch)
        made += batch
        wait_until_lines(driver, made, url)


def wait_until_lines(driver, lines: int, url: str):
    wait_for(driver, f"benchProbe.boxTail().includes('There are {lines} items')", PRESS_TIMEOUT,
             f"{url}: the box at {lines} lines")


def press(driver) -> float:
    """One real click on Add, timed by the page's probe."""
    x, y = driver.execute_script(
        "const r = document.getElementById('Add').getBoundingClientRect();"
        "return [r.left + r.width / 2, r.top + r.height / 2];")
    count = driver.execute_script("return benchProbe.presses.length")
    for kind in ("mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                               {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
    wait_for(driver, f"benchProbe.presses.length > {count}", PRESS_TIMEOUT, "press")
    return driver.execute_script(f"return benchProbe.presses[{count}]")


class Page:
    """A page in a browser of its own, and how many lines its box holds."""

    def __init__(self, name: str, url: str, press_url: str, profile: str):
        self.name = name
        self.url = url
        self.press_url = press_url
        self.driver = start_browser(profile)
        self.made = 0
        self.fillable = True

    def reload(self, site: Site, url: str | None = None) -> dict:
        self.made = 0
        return load(self.driver, site, url or self.url)

    def fill(self, lines: int):
        """Fills the box to `lines`, or says that this page cannot be filled by presses."""
        if not self.fillable or self.made >= lines:
            return
        begun = time.monotonic()
        try:
            fill(self.driver, self.made, lines, self.press_url)
            seconds = time.monotonic() - begun
            print(f"{self.name}: {lines - self.made} lines added in {seconds:.0f} s",
                  file=sys.stderr, flush=True)
            self.made = lines
        except FillTooSlow as slow:
            print(f"bench_page: {slow}; no press measured from there on", file=sys.stderr)
            self.fillable = False

    def presses(self, count: int) -> float:
        """The median of `count` timed presses."""
        times = [press(self.driver) for _ in range(count)]
        self.made += count
        wait_until_lines(self.driver, self.made, self.press_url)
        return statistics.median(times)


def size_name(size: int) -> str:
    return "0" if size == 0 else f"10^{len(str(size)) - 1}"


# key, column title, name in the ratio line
COLUMNS = [("shown_ms", "load->shown ms", "load"), ("kib", "gzip KiB", "bytes")] + \
          [(f"press_{size}_ms", f"press@{size_name(size)} ms", f"press@{size_name(size)}")
           for size in SIZES]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--press-runs", type=int, default=3)
    parser.add_argument("--presses", type=int, default=7, help="timed presses per size")
    parser.add_argument("--ratio", action="append", default=[])
    parser.add_argument("--presses-on", action="append", default=[], metavar="NAME=PAGE")
    parser.add_argument("pages", nargs="+", metavar="NAME=PAGE")
    args = parser.parse_args()
    # Stopped from outside, the browsers are still shut down.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    pages = {}
    for item in args.pages:
        name, _, page = item.partition("=")
        if not (ROOT / page).is_file():
            print(f"bench_page: {page}: no such page below {ROOT}", file=sys.stderr)
            return 2
        pages[name] = page
    names = list(pages)
    press_pages = dict(pages)
    for item in args.presses_on:
        name, _, page = item.partition("=")
        if name not in pages or not (ROOT / page).is_file():
            print(f"bench_page: --presses-on {item}: no such page name or page", file=sys.stderr)
            return 2
        press_pages[name] = page
    results = {name: {key: [] for key, _, _ in COLUMNS} for name in names}
    files = {}

    site = Site()
    urls = {name: f"http://127.0.0.1:{site.port}/{pages[name]}" for name in names}
    press_urls = {name: f"http://127.0.0.1:{site.port}/{press_pages[name]}" for name in names}
    with contextlib.ExitStack() as stack:
        stack.callback(site.shutdown)
        browsers = {}
        for name in names:
            profile = stack.enter_context(tempfile.TemporaryDirectory())
            browsers[name] = Page(name, urls[name], press_urls[name], profile)
            stack.callback(browsers[name].driver.quit)
            browsers[name].reload(site)  # once untimed: the browser's own start-up out of the way
        for round_number, order in turns(names, args.runs):
            for name in order:
                figures = browsers[name].reload(site)
                files[name] = figures["files"]
                results[name]["shown_ms"].append(figures["shown_ms"])
                results[name]["kib"].append(
                    sum(sent for _, _, sent in figures["files"].values()) / 1024)
            print(f"load round {round_number + 1}/{args.runs} done", file=sys.stderr, flush=True)
        for size in SIZES if args.press_runs else []:
            if size == SIZES[0]:
                for name in names:
                    browsers[name].reload(site, press_urls[name])
            for name in names:
                browsers[name].fill(size)
            for _, order in turns(names, args.press_runs):
                for name in order:
                    if browsers[name].fillable:
                        results[name][f"press_{size}_ms"].append(
                            browsers[name].presses(args.presses))
            print(f"presses at {size} lines done", file=sys.stderr, flush=True)

    print(f"\nPages in headless Chromium, {args.runs} loads and at each size {args.press_runs} "
          f"rounds of {args.presses} timed presses, in rotating order; medians, min-max in "
          "brackets")
    print_medians(results, COLUMNS, "page", 16, 24)
    print(f"\nWhat each page transfers in one load, gzip level {serve_web.GZIP_LEVEL}: requests, "
          "file bytes -> bytes sent")
    for name in names:
        for path, (requests, raw, sent) in sorted(files[name].items(), key=lambda i: -i[1][2]):
            print(f"  {name:<16}{path:<40}{requests:>3} x {raw:>9} -> {sent:>8}")
    for name in names:
        first = median(results[name][f"press_{SIZES[0]}_ms"])
        last = median(results[name][f"press_{SIZES[-1]}_ms"])
        if first and last:
            print(f"{name}: press@{size_name(SIZES[-1])} / press@{size_name(SIZES[0])} = "
                  f"{last / first:.2f}")
    return print_ratios(results, COLUMNS, args.ratio, "bench_page")


if __name__ == "__main__":
    sys.exit(main())
