#!/usr/bin/python3
"""The shipped program as a screen reader meets it, through the AT-SPI accessibility bus.

Starts the program, finds its window, the "Add" and "Remove" buttons and the status box by role
and name, presses the buttons through their accessibility action and reads every new status line
back through the box's accessible text. Needs an X display and a session bus whose AT-SPI
registry can be started (run it under with_atspi.sh). Every wait is bounded; the program is
stopped however the test ends.

Usage: screen_reader_test.py <program>
"""

import os
import signal
import subprocess
import sys
import time
from contextlib import contextmanager

import pyatspi

APPEAR_SECONDS = 30
LINE_SECONDS = 10

# (button, the status line its press appends), from a fresh start: Remove on an empty ring first.
PRESSES = [
    ("Remove", "There are now 0 items"),
    ("Add", "There are 1 items"),
    ("Add", "There are 2 items"),
    ("Add", "There are 3 items"),
    ("Remove", "There are now 2 items"),
]


class Failure(Exception):
    pass


def wait_for(what, probe, seconds):
    """probe() until it gives something true, for at most `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = probe()
        except Exception:  # the object may go or change while the program starts
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not seen within {seconds} s")
        time.sleep(0.1)


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def only(node, role, name):
    """The one descendant of node with this role and accessible name."""
    found = [n for n in descendants(node) if n.getRole() == role and n.name == name]
    if len(found) != 1:
        raise Failure(f"{len(found)} objects of role {role} named {name!r}, expected one")
    return found[0]


def press(button):
    action = button.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"button {button.name!r} offers no press action, only {names}")
    if not action.doAction(names.index("Press")):
        raise Failure(f"button {button.name!r} refused its press action")


def box_lines(box):
    """The box's lines as its accessible text gives them; a break at the end ends the last."""
    text = box.queryText()
    lines = text.getText(0, text.characterCount).split("\n")
    return lines[:-1] if lines[-1] == "" else lines


@contextmanager
def running(program):
    """The program started with its accessibility on, and its window (a frame named Form1)
    once on the bus; the program must not end by itself, and is stopped however the block
    ends."""
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([program], env=environment)
    try:
        application = wait_for("the program on the accessibility bus",
                               lambda: application_of(process.pid), APPEAR_SECONDS)
        window = wait_for("its window, a frame named Form1",
                          lambda: only(application, pyatspi.ROLE_FRAME, "Form1"), APPEAR_SECONDS)
        yield process, window
        if process.poll() is not None:
            raise Failure(f"the program ended with status {process.returncode}")
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def check(program):
    with running(program) as (_, window):
        add = only(window, pyatspi.ROLE_PUSH_BUTTON, "Add")
        remove = only(window, pyatspi.ROLE_PUSH_BUTTON, "Remove")
        box = only(window, pyatspi.ROLE_TEXT, "Memo1")
        for control in (add, remove, box):
            states = control.getState()
            for state in (pyatspi.STATE_FOCUSABLE, pyatspi.STATE_ENABLED, pyatspi.STATE_SHOWING):
                if not states.contains(state):
                    raise Failure(f"{control.name!r} is not {pyatspi.stateToString(state)}")
        if not box.getState().contains(pyatspi.STATE_EDITABLE):
            raise Failure("the status box is not editable")

        expected = [""]
        if box_lines(box) != expected:
            raise Failure(f"the box starts as {box_lines(box)}, expected one empty line")
        buttons = {"Add": add, "Remove": remove}
        for name, line in PRESSES:
            press(buttons[name])
            expected.append(line)
            wait_for(f"the line {line!r} after pressing {name}",
                     lambda: len(box_lines(box)) == len(expected), LINE_SECONDS)
            if box_lines(box) != expected:
                raise Failure(f"after pressing {name} the box reads {box_lines(box)}, "
                              f"expected {expected}")
            print(f"PASS: pressed {name} by its action, read {line!r}")


def main():
    if len(sys.argv) != 2:
        print("usage: screen_reader_test.py <program>", file=sys.stderr)
        return 2
    try:
        check(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("PASS: the window, both buttons and the status box work through the accessibility bus")
    return 0


if __name__ == "__main__":
    sys.exit(main())
