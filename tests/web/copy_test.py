#!/usr/bin/python3
"""Copy and cut in the box, in one engine: what goes to the clipboard is the box's text between
the selection's ends as drawn. A select-all copy ends in one line break after the last line, not
in the extra one the box keeps only to draw its empty last line; a copy from the middle of one
line to the middle of a line two groups of blocks later has every line between, those of the
groups not drawn (out of view) too; a cut of it takes the same and leaves the rest. The events
are the page's own (a real clipboard needs a user's gesture); an engine whose copy is right
already is left to do it itself.

  python3 -m web.copy_test --case CASE --engine ENGINE --site FOLDER --out FOLDER
"""

import argparse
import sys
import time
from pathlib import Path

import serve_web  # tools/serve_web.py, the server of `make run-web`

from e2e import ending

from . import engines

# A select-all of the box.
SELECT_ALL = "document.execCommand('selectAll');"

# From the middle of line arguments[0] to the middle of line arguments[1]: each line found in
# the blocks (the box's <div>s holding text), whose lines follow on from the block before.
SELECT_LINES = """
const blocks = [...box.querySelectorAll('div')].filter(block => block.firstChild &&
                                                               block.firstChild.nodeType === 3);
function place(line) {
  let first = 0;
  for (const block of blocks) {
    const lines = block.firstChild.data.split('\\n');
    if (line < first + lines.length) {
      const before = lines.slice(0, line - first).join('\\n').length + (line > first ? 1 : 0);
      return [block.firstChild, before + Math.floor(lines[line - first].length / 2)];
    }
    first += lines.length;
  }
  throw new Error(`the box has no line ${line}`);
}
const [startNode, startOffset] = place(arguments[0]);
const [endNode, endOffset] = place(arguments[1]);
getSelection().setBaseAndExtent(startNode, startOffset, endNode, endOffset);
"""

# The selection's script, then the box's own copy or cut event (the last argument); what it put
# on the clipboard.
TAKE = """
const box = document.getElementById('Memo1');
box.focus();
%s
const kind = arguments[arguments.length - 1];
let taken = null;
window.addEventListener(kind, event => {
  taken = event.defaultPrevented ? event.clipboardData.getData('text/plain')
                                 : getSelection().toString();
}, {once: true});
box.dispatchEvent(new ClipboardEvent(kind, {clipboardData: new DataTransfer(), bubbles: true,
                                            cancelable: true}));
return taken;
"""


def box_text(presses: int) -> str:
    """The box's text after the presses, as a select-all copy gives it: the empty first line,
    then one status line each, each line ended by a break."""
    return "".join(f"{line}\n" for line in [""] + [f"There are {n} items"
                                                    for n in range(1, presses + 1)])


def middle_of(presses: int, line: int) -> int:
    """Where the middle of the line is in the box's text."""
    lines = box_text(presses).split("\n")
    return sum(len(text) + 1 for text in lines[:line]) + len(lines[line]) // 2


# A group holds 10,000 lines (memo_box.js), so 20,300 presses make three, and the lines from
# 5,000 to 20,150 cross the two groups out of view.
PRESSES = 20_300
START, END = middle_of(PRESSES, 5_000), middle_of(PRESSES, 20_150)
FULL = box_text(PRESSES)

# Each case: the presses, the selection's script and its arguments, the event, the text it puts
# on the clipboard, and the box's text after it.
CASES = {
    "select_all_copy": (2, SELECT_ALL, [], "copy", box_text(2), box_text(2)),
    "partial_copy_across_groups": (PRESSES, SELECT_LINES, [5_000, 20_150], "copy",
                                   FULL[START:END], FULL),
    "partial_cut_across_groups": (PRESSES, SELECT_LINES, [5_000, 20_150], "cut",
                                  FULL[START:END], FULL[:START] + FULL[END:]),
}


def press(session, presses: int, deadline: float):
    """Presses Add a thousand times at once, each thousand waited for."""
    made = 0
    while made < presses:
        batch = min(1_000, presses - made)
        session.js("const add = document.getElementById('Add');"
                   "for (let i = 0; i < arguments[0]; i++) add.click();", batch)
        made += batch
        while f"There are {made} items\n" not in session.js(
                "return document.getElementById('Memo1').lastElementChild.textContent"
                ".slice(-100)"):
            if time.monotonic() > deadline:
                raise TimeoutError(f"the box did not reach {made} lines")
            time.sleep(0.05)


def abbreviated(text: str | None) -> str:
    """The text's ends, enough to tell two texts apart."""
    if text is None or len(text) <= 120:
        return repr(text)
    return f"{text[:60]!r} ... {text[-60:]!r}"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--case", choices=list(CASES), required=True)
    parser.add_argument("--engine", choices=engines.ENGINES, required=True)
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    ending.end_on_terminate()
    presses, select, select_args, kind, expected, left = CASES[args.case]
    server = serve_web.make_server(args.site)
    try:
        with engines.launch(args.engine, args.out) as session:
            session.get(server.url())
            deadline = time.monotonic() + 60
            while session.js("return document.body.dataset.xlistState") != "running":
                if time.monotonic() > deadline:
                    print(f"{args.case}: the page did not come up", file=sys.stderr)
                    return 1
                time.sleep(0.05)
            try:
                press(session, presses, time.monotonic() + 180)
            except TimeoutError as error:
                print(f"{args.case}: {error}", file=sys.stderr)
                return 1
            # Two frames, so that the box has drawn what it shows and left out what it does not.
            session.js_async("requestAnimationFrame(() => requestAnimationFrame(arguments[0]));")
            taken = session.js(TAKE % select, *select_args, kind)
            after = session.js(TAKE % SELECT_ALL, "copy")
    finally:
        server.shutdown()
        server.server_close()
    wrong = [f"{what} {len(got or '')} characters {abbreviated(got)}, expected {len(want)} "
             f"{abbreviated(want)}"
             for what, got, want in [(f"the {kind} gave", taken, expected),
                                     ("the box then held", after, left)] if got != want]
    for line in wrong:
        print(f"{args.case} ({args.engine}): {line}", file=sys.stderr)
    if wrong:
        return 1
    print(f"{args.case} ({args.engine}): the {kind} gave {len(taken)} characters "
          f"{abbreviated(taken)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
