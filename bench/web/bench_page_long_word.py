#!/usr/bin/python3
"""What long unbroken text costs the page in each browser engine the tests drive
(tests/web/engines.py): the press of Add after a word with no break point (256 KiB, 1 MiB) was
pasted into the box (the browser's own paste from its clipboard), beside the press after a short
pasted line; and the load of the page built with a line of a megabyte stored in its box beside
the shipped page's. Medians of a few rounds, each press from the page loaded afresh; one table,
the engines side by side.

  bench_page_long_word.py [--engines E,E...] [--runs N] PAGE LONG_LINE_PAGE

PAGE and LONG_LINE_PAGE are paths below the repository (build/web/index.html and the page of
tests/hardening's long-line build), served from it on 127.0.0.1. Chromium's clipboard is
written through its own protocol; Firefox's and WebKit's are the X clipboard of their display,
set with xclip.
"""

import argparse
import statistics
import subprocess
import sys
import tempfile
import time
from contextlib import ExitStack
from pathlib import Path

from page_benchmark import Browser, add_engines_argument, press, progress, wait_for
from e2e.x_display import PrivateDisplay
from web import engines

PASTED = [("a short line", "a short line"), ("256 KiB word", "w" * (256 * 1024)),
          ("1 MiB word", "w" * (1024 * 1024))]
CTRL, END = "\ue009", "\ue010"  # WebDriver's key values


def to_clipboard(session, display, text: str):
    if session.engine == "chromium":
        session.cdp("Browser.grantPermissions",
                    {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        session.js_async("const done = arguments[arguments.length - 1];"
                         "navigator.clipboard.writeText(arguments[0]).then(done, done)", text)
    else:
        # xclip stays behind to hand the text over until another program takes the clipboard
        # or the display ends.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(),
                       env=display.environment(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=20, check=True)


def paste(session, display, text: str) -> float:
    """Ctrl+V at the end of the box with the text on the clipboard; milliseconds until the
    box holds it."""
    to_clipboard(session, display, text)
    started = paste_keys(session)
    wait_for(session, f"document.getElementById('Memo1').textContent.length >= {len(text)}", 120,
             "the paste")
    return (time.monotonic() - started) * 1000


def paste_keys(session) -> float:
    """A click in the box, Ctrl+End, then Ctrl+V; the time of the Ctrl+V."""
    box = session.js("const r = document.getElementById('Memo1').getBoundingClientRect();"
                     "return [r.left + r.width / 2, r.top + r.height / 2];")
    if session.engine == "chromium":
        # Headless Chromium's keys edit only with the editing command named.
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
    else:
        session.actions(engines.pointer_clicks(*box))
        session.actions(engines.key_strokes([[CTRL, END]]))
        started = time.monotonic()
        session.actions(engines.key_strokes([[CTRL, "v"]]))
    return started


def measure(engine: str, args, logs: Path) -> dict:
    """name -> values, for the pastes, the presses after them and the loads."""
    figures = {f"paste {name}": [] for name, _ in PASTED}
    figures.update({f"press after {name}": [] for name, _ in PASTED})
    figures.update({"load xlist": [], "load 1 MB stored line": []})
    with ExitStack() as stack:
        display = stack.enter_context(PrivateDisplay()) if engine != "chromium" else None
        browser = Browser(stack, engine, "xlist", args.page, args.page, False, logs / engine,
                          display)
        for _ in range(args.runs):
            for name, page in (("xlist", args.page), ("1 MB stored line", args.long_line_page)):
                figures[f"load {name}"].append(browser.load(page)["shown_ms"])
            for name, text in PASTED:
                browser.load()
                figures[f"paste {name}"].append(paste(browser.session, display, text))
                figures[f"press after {name}"].append(press(browser.session))
    return figures


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    add_engines_argument(parser)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("page")
    parser.add_argument("long_line_page")
    args = parser.parse_args()
    results = {}
    failed = []
    with tempfile.TemporaryDirectory(prefix="bench-long-word-") as logs:
        for engine in args.engines:
            try:
                results[engine] = measure(engine, args, Path(logs))
            except Exception as error:  # noqa: BLE001  one engine failing leaves the others
                failed.append(f"{engine}: {type(error).__name__}: {error}".splitlines()[0])
                progress(f"bench_page_long_word: {failed[-1]}")
            progress(f"{engine}: long words done")

    print(f"\nLong words in each engine, medians of {args.runs} rounds, milliseconds")
    rows = [f"paste {name}" for name, _ in PASTED] + [f"press after {name}" for name, _ in PASTED]
    rows += [f"press after {name} - short" for name, _ in PASTED[1:]]
    rows += ["load xlist", "load 1 MB stored line", "load 1 MB stored line - xlist"]
    print(f"{'':<34}" + "".join(f"{engine:>12}" for engine in results))
    for row in rows:
        cells = []
        for figures in results.values():
            one, _, other = row.partition(" - ")
            value = statistics.median(figures[one])
            if other:
                base = f"press after {PASTED[0][0]}" if other == "short" else f"load {other}"
                value -= statistics.median(figures[base])
            cells.append(f"{value:.1f}")
        print(f"{row:<34}" + "".join(f"{cell:>12}" for cell in cells))
    print("(targets: a 1 MiB word adds at most 1000 ms to the press, the stored line at most "
          "1000 ms to the load)")
    for line in failed:
        print(f"failed: {line}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
