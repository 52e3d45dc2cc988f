"""The one protocol every driver offers the cases: one run of the program as a user meets it,
whatever shows it (a window on an X server, the page in a browser). Controls are named as in the
form description; keys as X names them ("space", "Return", "Tab", "shift+Tab", "ctrl+End")."""

from contextlib import AbstractContextManager
from pathlib import Path
from typing import Protocol

from .screen import Rect, Screenshot
from .tables import Layout, PressCase, StatusLines


class CaseFailure(Exception):
    """The program did not do what a user may expect of it."""


class CaseSkipped(Exception):
    """The driver cannot see what the case checks: the case neither passes nor fails."""


# The exit status of a run whose cases were skipped, not passed (CTest's SKIP_RETURN_CODE).
SKIPPED = 77


class Program(Protocol):
    def window(self) -> tuple[str, Rect]:
        """The main window's title and its client area, in screenshot coordinates."""

    def controls(self) -> dict[str, Rect] | None:
        """Each control's bounds in screenshot coordinates, as the toolkit places them or as
        clicks find them, or None where the driver cannot see the controls apart."""

    def focus(self):
        """Gives the window the keyboard focus, as a window manager does when it comes up."""

    def click(self, control: str, times: int = 1):
        """Presses the mouse button on the control's centre, `times` times."""

    def keys(self, *names: str):
        """Presses and releases each key (or chord, "ctrl+End") in turn."""

    def type_text(self, text: str):
        ...

    def read_box(self, expected: str | None = None, timeout: float = 20) -> str:
        """The status box's whole text as a user gets it, line breaks as "\\n": once it is
        `expected`, or as it is when the driver has waited `timeout` seconds for that."""

    def screenshot(self) -> Screenshot:
        ...

    def end_in_view(self, press: str, expected: str) -> bool | None:
        """Presses the control and tells whether the box then shows its last line, once its text
        is `expected` (the box read before ends in view whatever the program does, on a driver
        that selects the text to read it), or None where the driver cannot tell."""

    def close(self) -> int:
        """Closes the window as its close box or a window manager does; the exit status."""


class Run(Protocol):
    """What every case is given: the tables, where to keep what it saw, and how to start the
    program afresh (each start's box holds only the stored empty line)."""
    table: list[PressCase]
    status: StatusLines
    layout: Layout
    out: Path

    def program(self, label: str = "run") -> AbstractContextManager[Program]:
        ...
