"""A word with no break point, far longer than the box is wide, in the page in headless
Chromium: pasted into the box (the browser's own paste from its clipboard), then a press of
Add. The box keeps the word and the new line exactly, draws the word over many rows without
scrolling sideways, and ordinary text beside it still wraps at word boundaries. Then the page
built from a description that stores a line of a megabyte: it starts with the line in the box,
and a press appends after it. With tests/ and tools/ on PYTHONPATH:

    python3 tests/hardening/web/long_word_page_test.py --site build/web --long-line-site DIR \\
        --out DIR
"""

import argparse
import sys
import time
from pathlib import Path

from e2e.program import CaseFailure
from web import engines
from web.browser_program import Page, served

SENTENCE = "Ordinary words wrap where a space is, never inside a word like this one"
STORED_WORD_BYTES = 1_000_000

# The rows a text node of the box is drawn on, by the row each of its characters starts, and
# whether the box scrolls sideways.
ROWS = """
const box = document.getElementById('Memo1');
const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const at = node.data.indexOf(arguments[0]);
  if (at < 0) continue;
  const range = document.createRange();
  const starts = [];
  let top = null;
  for (let i = 0; i < arguments[0].length; i += arguments[1]) {
    range.setStart(node, at + i);
    range.setEnd(node, at + i + 1);
    const rect = range.getClientRects()[0];
    const row = Math.round(rect.top);
    if (top !== null && row !== top) starts.push(i);
    top = row;
  }
  return {starts: starts, sideways: box.scrollWidth > box.clientWidth};
}
return null;
"""


def wait_for_text(page: Page, expected: str, what: str, timeout: float = 30):
    """The box's text as drawn comes to this."""
    if page.read_box(expected, timeout) != expected:
        raise CaseFailure(f"{what}: the box does not hold what was put in")


def paste(page: Page, text: str):
    """Ctrl+V with the text on the browser's clipboard, where the caret stands."""
    session = page.session
    session.cdp("Browser.grantPermissions",
                {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    failed = session.js_async("const done = arguments[arguments.length - 1];"
                              "navigator.clipboard.writeText(arguments[0]).then(() => done(null),"
                              " error => done(String(error)))", text)
    if failed:
        raise CaseFailure(f"the clipboard took no text: {failed}")
    key = {"key": "v", "code": "KeyV", "windowsVirtualKeyCode": 86, "modifiers": 2}
    session.cdp("Input.dispatchKeyEvent", dict(key, type="rawKeyDown", commands=["paste"]))
    session.cdp("Input.dispatchKeyEvent", dict(key, type="keyUp"))


def pasted_word_then_press(site: Path, out: Path, size: int):
    word = "w" * size
    with served(site) as address, engines.launch("chromium", out) as session:
        page = Page(session, address, out)
        page.open()
        page.click("Add")
        page.click("Memo1")
        page.keys("ctrl+End")
        paste(page, SENTENCE + "\n" + word)
        start = "\nThere are 1 items\n" + SENTENCE + "\n" + word
        wait_for_text(page, start, f"a {size}-letter word pasted")
        page.click("Add")
        wait_for_text(page, start + "\nThere are 2 items\n", f"a press after a {size}-letter word")

        sentence = page.js(ROWS, SENTENCE, 1)
        if not sentence or not sentence["starts"]:
            raise CaseFailure(f"the sentence is drawn on one row: it does not wrap ({sentence})")
        cut = [i for i in sentence["starts"] if SENTENCE[i - 1] != " "]
        if cut:
            raise CaseFailure(f"the sentence wraps inside a word at {cut}")
        # Every 1000th letter of the word: it is drawn over many rows, none wider than the box.
        broken = page.js(ROWS, word, 1000)
        if not broken or len(broken["starts"]) < 10 or broken["sideways"]:
            raise CaseFailure(f"the word is not broken over the box's rows: {broken}")


def wait_for_content(page: Page, expected: str, what: str, timeout: float = 30):
    """The box's text comes to this, the parts of it out of view included: a long line is
    laid out only where it is in view, and the text as drawn (innerText) leaves out the rest.
    The box draws one line break more after a text that ends with one."""
    deadline = time.monotonic() + timeout
    while (got := page.js("return document.getElementById('Memo1').textContent")) != \
            expected + "\n" and time.monotonic() < deadline:
        time.sleep(0.05)
    if got != expected + "\n":
        raise CaseFailure(f"{what}: the box does not hold what was put in")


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
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--long-line-site", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    cases = [(f"pasted {size // 1024} KiB word", pasted_word_then_press, args.site, size)
             for size in (256 * 1024, 1024 * 1024)]
    cases.append(("stored 1 MB line", stored_line_starts, args.long_line_site, None))
    failed = 0
    for name, case, site, *rest in cases:
        out = args.out / name.replace(" ", "_")
        try:
            case(site, out, *[r for r in rest if r is not None])
            print(f"{name}: passed")
        except CaseFailure as failure:
            print(f"{name}: {failure} (output in {out})", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
