#!/usr/bin/python3
"""What long unbroken text costs the page in headless Chromium: the press of Add after a word
with no break point (256 KiB, 1 MiB) was pasted into the box (the browser's own paste from its
clipboard), beside the press after a short pasted line; and the load of the page built with a
line of a megabyte stored in its box beside the shipped page's. Medians of a few rounds, each
press from the page loaded afresh.

  bench_page_long_word.py [--runs N] PAGE LONG_LINE_PAGE

PAGE and LONG_LINE_PAGE are paths below the repository (build/web/index.html and the page of
tests/hardening's long-line build), served from it on 127.0.0.1.
"""

import argparse
import statistics
import sys
import tempfile
import time
from contextlib import ExitStack
from pathlib import Path

from bench_page import Browser, press, wait_for

PASTED = [("a short line", "a short line"), ("256 KiB word", "w" * (256 * 1024)),
          ("1 MiB word", "w" * (1024 * 1024))]


def paste(session, text: str) -> float:
    """Ctrl+V at the end of the box with the text on the clipboard; milliseconds until the
    box holds it."""
    session.cdp("Browser.grantPermissions",
                {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    session.js_async("const done = arguments[arguments.length - 1];"
                     "navigator.clipboard.writeText(arguments[0]).then(done, done)", text)
    box = session.js("const r = document.getElementById('Memo1').getBoundingClientRect();"
                     "return [r.left + r.width / 2, r.top + r.height / 2];")
    for kind in ("mousePressed", "mouseReleased"):
        session.cdp("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                 "button": "left", "clickCount": 1})
    end = {"key": "End", "code": "End", "windowsVirtualKeyCode": 35, "modifiers": 2}
    session.cdp("Input.dispatchKeyEvent", dict(end, type="rawKeyDown"))
    session.cdp("Input.dispatchKeyEvent", dict(end, type="keyUp"))
    started = time.monotonic()
    key = {"key": "v", "code": "KeyV", "windowsVirtualKeyCode": 86, "modifiers": 2}
    session.cdp("Input.dispatchKeyEvent", dict(key, type="rawKeyDown", commands=["paste"]))
    session.cdp("Input.dispatchKeyEvent", dict(key, type="keyUp"))
    wait_for(session, f"document.getElementById('Memo1').textContent.length >= {len(text)}", 120,
             "the paste")
    return (time.monotonic() - started) * 1000


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("page")
    parser.add_argument("long_line_page")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="bench-long-word-") as logs, ExitStack() as stack:
        browser = Browser(stack, "chromium", "xlist", args.page, args.page, False, Path(logs))
        session = browser.session
        loads = {"xlist": [], "1 MB stored line": []}
        pastes = {name: [] for name, _ in PASTED}
        presses = {name: [] for name, _ in PASTED}
        for _ in range(args.runs):
            for name, page in (("xlist", args.page), ("1 MB stored line", args.long_line_page)):
                loads[name].append(browser.load(page)["shown_ms"])
            for name, text in PASTED:
                browser.load()
                pastes[name].append(paste(session, text))
                presses[name].append(press(session))

    print(f"the page in headless Chromium, medians of {args.runs} rounds, milliseconds")
    print(f"{'pasted':<16} {'paste':>10} {'press':>10} {'press - short':>15}")
    short = statistics.median(presses[PASTED[0][0]])
    for name, _ in PASTED:
        ms = statistics.median(presses[name])
        print(f"{name:<16} {statistics.median(pastes[name]):>10.1f} {ms:>10.1f} {ms - short:>15.1f}")
    print(f"{'load':<16} {'shown':>10}")
    for name, times in loads.items():
        print(f"{name:<16} {statistics.median(times):>10.1f}")
    print("(targets: a 1 MiB word adds at most 1000 ms to the press, the stored line at most "
          "1000 ms to the load)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
