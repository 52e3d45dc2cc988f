#!/usr/bin/python3
"""Select all and copy in the box, in one engine: what goes to the clipboard is the box's text
as drawn, ending in one line break after the last line, not in the extra one the box keeps
only to draw its empty last line. The copy event is the page's own (a real clipboard needs a
user's gesture); an engine whose copy is right already is left to do it itself.

  python3 -m web.select_all_copy_test --engine ENGINE --site FOLDER --out FOLDER
"""

import argparse
import sys
import time
from pathlib import Path

import serve_web  # tools/serve_web.py, the server of `make run-web`

from . import engines

EXPECTED = "\nThere are 1 items\nThere are 2 items\n"
COPY = """
const box = document.getElementById('Memo1');
box.focus();
document.execCommand('selectAll');
let copied = null;
window.addEventListener('copy', event => {
  copied = event.defaultPrevented ? event.clipboardData.getData('text/plain')
                                  : getSelection().toString();
}, {once: true});
box.dispatchEvent(new ClipboardEvent('copy', {clipboardData: new DataTransfer(), bubbles: true,
                                              cancelable: true}));
return copied;
"""


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--engine", choices=["chromium", "firefox", "webkit"], required=True)
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    server = serve_web.make_server(args.site)
    try:
        with engines.launch(args.engine, args.out) as session:
            session.get(server.url())
            deadline = time.monotonic() + 60
            while session.js("return document.body.dataset.xlistState") != "running":
                if time.monotonic() > deadline:
                    print("select_all_copy: the page did not come up", file=sys.stderr)
                    return 1
                time.sleep(0.05)
            session.js("document.getElementById('Add').click();"
                       "document.getElementById('Add').click();")
            while "There are 2 items" not in session.js(
                    "return document.getElementById('Memo1').textContent"):
                if time.monotonic() > deadline:
                    print("select_all_copy: the presses' lines did not come", file=sys.stderr)
                    return 1
                time.sleep(0.05)
            copied = session.js(COPY)
    finally:
        server.shutdown()
        server.server_close()
    if copied != EXPECTED:
        print(f"select_all_copy ({args.engine}): copied {copied!r}, the box shows {EXPECTED!r}",
              file=sys.stderr)
        return 1
    print(f"select_all_copy ({args.engine}): {copied!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
