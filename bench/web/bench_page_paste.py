#!/usr/bin/python3
"""What a paste of many lines costs the page in each browser engine the tests drive
(tests/web/engines.py), beside the plain page's text area in the same engine: the time from
Ctrl+V at the end of the box until it holds the text, the memory the browser's processes gained
with it (their resident memory, the largest, which holds the page, and all together), and the
press of Add after it. One round each, from the page loaded afresh.

  bench_page_paste.py [--engines E,E...] [--lines N] [--timeout S] NAME=PAGE...

PAGE: a path below the repository (build/web/index.html, bench/web/plain_page.html), served from
it on 127.0.0.1. The clipboard is written as bench_page_long_word.py writes it.
"""

import argparse
import json
import os
import sys
import tempfile
import time
from contextlib import ExitStack
from pathlib import Path

from page_benchmark import Browser, add_engines_argument, press, progress, wait_for
from bench_page_long_word import paste_keys, to_clipboard
from e2e.x_display import PrivateDisplay

LINE = "Lines pasted by the user"  # 24 characters and a line break: 25 bytes a line
FACTS = json.loads((Path(__file__).resolve().parents[2] / "facts.json").read_text())
LINES_PER_BLOCK = FACTS["memo_blocks"]["lines_per_block"]


def rss_mb(root: int) -> tuple[float, float]:
    """The largest resident memory among root's descendants, and their sum, in MB."""
    children = {}
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(stat.parent.name))
    sizes = []
    todo = list(children.get(root, []))
    while todo:
        pid = todo.pop()
        todo += children.get(pid, [])
        try:
            for line in Path(f"/proc/{pid}/status").read_text().splitlines():
                if line.startswith("VmRSS:"):
                    sizes.append(int(line.split()[1]) / 1024)
        except OSError:
            continue
    return (max(sizes, default=0), sum(sizes))


def box_length() -> str:
    return ("(box => box.tagName === 'TEXTAREA' ? box.value.length : box.textContent.length)"
            "(document.getElementById('Memo1'))")


def measure(engine: str, name: str, page: str, args, logs: Path) -> dict:
    text = (LINE + "\n") * args.lines
    with ExitStack() as stack:
        display = stack.enter_context(PrivateDisplay()) if engine != "chromium" else None
        browser = Browser(stack, engine, name, page, page, False, logs / engine / name, display)
        browser.load()
        root = os.getpid()  # the browser, its driver and its display are this one's
        time.sleep(1)
        before = rss_mb(root)
        length = browser.session.js(f"return {box_length()}")
        blocks = args.lines // LINES_PER_BLOCK + 1 if name != "plain page" else 0
        to_clipboard(browser.session, display, text)
        started = paste_keys(browser.session)
        try:
            # The page's box keeps no character for the break between two of its blocks of
            # lines (vcl/web/memo_box.js): one less for each block of the paste.
            wait_for(browser.session, f"{box_length()} >= {length + len(text) - blocks}",
                     args.timeout,
                     f"{engine}: {name}: the paste")
        except TimeoutError:
            return {"paste s": f"> {args.timeout:g}", "page MB": "-", "all MB": "-",
                    "press ms": "-"}
        seconds = time.monotonic() - started
        after = rss_mb(root)
        pressed = press(browser.session) if name != "plain page" else None
        return {"paste s": f"{seconds:.1f}", "page MB": f"{after[0] - before[0]:.0f}",
                "all MB": f"{after[1] - before[1]:.0f}",
                "press ms": "-" if pressed is None else f"{pressed:.0f}"}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    add_engines_argument(parser)
    parser.add_argument("--lines", type=int, default=100_000)
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("pages", nargs="+")
    args = parser.parse_args()
    pages = [page.split("=", 1) for page in args.pages]
    rows = []
    with tempfile.TemporaryDirectory(prefix="bench-paste-") as logs:
        for engine in args.engines:
            for name, page in pages:
                try:
                    rows.append((engine, name, measure(engine, name, page, args, Path(logs))))
                except Exception as error:  # noqa: BLE001  one failing leaves the others
                    progress(f"bench_page_paste: {engine}: {name}: {error}".splitlines()[0])
                progress(f"{engine}: {name}: paste done")
    size = len(LINE) + 1
    print(f"\nA paste of {args.lines} lines ({args.lines * size / 1e6:.1f} MB) at the end of "
          "the box, one round")
    columns = ["paste s", "page MB", "all MB", "press ms"]
    print(f"{'':<12}{'':<18}" + "".join(f"{column:>12}" for column in columns))
    for engine, name, figures in rows:
        print(f"{engine:<12}{name:<18}" + "".join(f"{figures[c]:>12}" for c in columns))
    print("(page MB: the gain of the browser's largest process, which holds the page; all MB: "
          "of all its processes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
