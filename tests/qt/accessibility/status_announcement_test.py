#!/usr/bin/python3
"""Each new status line as a screen reader hears it with the focus on the buttons: through the
events of the AT-SPI accessibility bus, not by reading the box.

Starts the program, gives its window the keyboard focus and presses the buttons of the press
table's case AddThreeRemoveOne with real keys (xdotool: Space on Add, Tab, Space on Remove). A
listener on the bus must receive, for each press, exactly one text-inserted event of the box
carrying that press's line, and, with a Qt that sends announcements (6.8 and later), exactly one
announcement with it. Then the keys go to the box: typing there must bring no status line and
no announcement. The box says what it is in its description. Needs an X display and
with_atspi.sh.

Usage: status_announcement_test.py <program> <press table> <the program's Qt version>
"""

import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from screen_reader_test import APPEAR_SECONDS, Failure, only, running, wait_for

CASE = "AddThreeRemoveOne"
DESCRIPTION = "Status of the ring"
TYPED = "typed here"
# Events come from the program asynchronously: after the ones waited for, this long for any
# that should not come (a second announcement of the same line).
SETTLE_SECONDS = 1.0
EVENT_SECONDS = 10
# The separators the toolkit's text events keep between lines.
BREAKS = "\n\u2029"


class Listener:
    """The box's text insertions and the program's announcements, as the bus delivers them."""

    def __init__(self):
        self.inserted = []
        self.announced = []
        pyatspi.Registry.registerEventListener(self._on_insert, "object:text-changed:insert")
        pyatspi.Registry.registerEventListener(self._on_announcement, "object:announcement")

    def _on_insert(self, event):
        if event.source is not None and event.source.name == "Memo1":
            self.inserted.append(str(event.any_data))

    def _on_announcement(self, event):
        self.announced.append(str(event.any_data))

    def pump(self, seconds, until=lambda: False):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not until():
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def take(self):
        taken = self.inserted, self.announced
        self.inserted, self.announced = [], []
        return taken


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


def focused(control):
    return control.getState().contains(pyatspi.STATE_FOCUSED)


def check(program, press_table, qt_version):
    cases = {case["name"]: case for case in json.load(open(press_table, encoding="utf-8"))["cases"]}
    presses, lines = cases[CASE]["presses"], cases[CASE]["lines"][1:]
    announces = tuple(map(int, qt_version.split(".")[:2])) >= (6, 8)
    listener = Listener()
    with running(program) as (process, window):
        buttons = {name: only(window, pyatspi.ROLE_PUSH_BUTTON, name) for name in ("Add", "Remove")}
        box = only(window, pyatspi.ROLE_TEXT, "Memo1")
        if box.description != DESCRIPTION:
            raise Failure(f"the box's description is {box.description!r}, expected {DESCRIPTION!r}")
        window_id = wait_for("the window on the display", lambda: subprocess.run(
            ["xdotool", "search", "--pid", str(process.pid), "--name", "^Form1$"],
            capture_output=True, text=True).stdout.split(), APPEAR_SECONDS)[-1]
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
        wait_for("the focus on Add", lambda: focused(buttons["Add"]), EVENT_SECONDS)
        listener.pump(SETTLE_SECONDS)
        listener.take()

        on = "Add"
        for name, line in zip(presses, lines):
            if name != on:
                keys("Tab")
                on = name
            wait_for(f"the focus on {name}", lambda: focused(buttons[name]), EVENT_SECONDS)
            keys("space")
            listener.pump(EVENT_SECONDS, lambda: listener.inserted and
                          (listener.announced or not announces))
            listener.pump(SETTLE_SECONDS)
            inserted, announced = listener.take()
            if [text.strip(BREAKS) for text in inserted] != [line]:
                raise Failure(f"pressing {name} by its key brought the box's insertions "
                              f"{inserted}, expected one with {line!r}")
            if announces and announced != [line]:
                raise Failure(f"pressing {name} brought the announcements {announced}, "
                              f"expected one of {line!r}")
            if not focused(buttons[name]):
                raise Failure(f"the focus left {name} when it was pressed")
            print(f"PASS: pressed {name} by its key, heard {line!r}")
        if not announces:
            print(f"SKIP: announcements: Qt {qt_version} has none (6.8 and later send them)")

        text = box.queryText()
        if text.getText(0, -1) != "\n" + "".join(line + "\n" for line in lines):
            raise Failure(f"the box holds {text.getText(0, -1)!r}")
        if text.caretOffset != text.characterCount or text.getNSelections() != 0:
            raise Failure(f"after the presses the caret is at {text.caretOffset} of "
                          f"{text.characterCount}, with {text.getNSelections()} selections")

        keys("Tab")
        wait_for("the focus on the box", lambda: focused(box), EVENT_SECONDS)
        keys(*("space" if c == " " else c for c in TYPED))
        listener.pump(EVENT_SECONDS, lambda: "".join(listener.inserted) == TYPED)
        listener.pump(SETTLE_SECONDS)
        inserted, announced = listener.take()
        if "".join(inserted) != TYPED or announced:
            raise Failure(f"typing {TYPED!r} in the box brought the insertions {inserted} and the "
                          f"announcements {announced}: expected only what was typed")
        print(f"PASS: typing {TYPED!r} in the box brought no status line")


def main():
    if len(sys.argv) != 4:
        print("usage: status_announcement_test.py <program> <press table> <Qt version>",
              file=sys.stderr)
        return 2
    try:
        check(*sys.argv[1:])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("PASS: every status line reached the bus once, in order, with the focus on the buttons")
    return 0


if __name__ == "__main__":
    sys.exit(main())
