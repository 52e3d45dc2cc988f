"""The page built from a description that stores a line of a megabyte with no break point, in
headless Chromium: it starts with the line in the box, and a press appends after it. (Long
words pasted or added are the window suite's, tests/shell/long_line_test.cpp.) With tests/ and
tools/ on PYTHONPATH:

    python3 tests/hardening/web/long_word_page_test.py --long-line-site DIR --out DIR
"""

import argparse
import sys
from pathlib import Path

from e2e.program import CaseFailure
from e2e.waiting import wait_until
from web import engines
from web.browser_program import Page, served

STORED_WORD_BYTES = 1_000_000


def wait_for_content(page: Page, expected: str, what: str, timeout: float = 30):
    """The box's text comes to this, the parts of it out of view included: a long line is
    laid out only where it is in view, and the text as drawn (innerText) leaves out the rest.
    The box draws one line break more after a text that ends with one."""
    wait_until(f"{what}: the box holds what was put in", timeout,
               lambda: page.js("return document.getElementById('Memo1').textContent")
               == expected + "\n", error=CaseFailure)


def stored_line_starts(site: Path, out: Path):
    word = "w" * STORED_WORD_BYTES
    with served(site) as address, engines.launch("chromium", out) as session:
        page = Page(session, address, out)
        page.open()
        wait_for_content(page, word + "\n", "the stored line at start")
        page.click("Add")
        wait_for_content(page, word + "\nThere are 1 items\n", "a press after the stored line")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--long-line-site", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    name = "stored 1 MB line"
    out = args.out / name.replace(" ", "_")
    try:
        stored_line_starts(args.long_line_site, out)
    except CaseFailure as failure:
        print(f"{name}: {failure} (output in {out})", file=sys.stderr)
        return 1
    print(f"{name}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
