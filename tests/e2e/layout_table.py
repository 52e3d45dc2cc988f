"""The main window's stored layout, shared with the GUI tests (tests/shared/main_window_layout.h),
read from the C++ header itself so that every runner checks the same numbers."""

import re
from pathlib import Path

from screen import Rect

HEADER = Path(__file__).resolve().parent.parent / "shared" / "main_window_layout.h"

_ENTRY = re.compile(r'\{"(?P<name>\w+)", (?P<numbers>-?\d+(?:, -?\d+){4})\}')
_CONSTANT = re.compile(r"inline constexpr int (?P<name>\w+) = (?P<value>\d+);")


def _read():
    text = HEADER.read_text(encoding="utf-8")
    bounds = {}
    for entry in _ENTRY.finditer(text):
        left, top, width, height, _font = (int(n) for n in entry["numbers"].split(", "))
        bounds[entry["name"]] = Rect(left, top, width, height)
    constants = {c["name"]: int(c["value"]) for c in _CONSTANT.finditer(text)}
    if "Form1" not in bounds or not {"ClassicFrameSide", "ClassicFrameTop"} <= constants.keys():
        raise ValueError(f"{HEADER}: cannot read the main window's layout table")
    return bounds, constants


_BOUNDS, _CONSTANTS = _read()

# The window's outer bounds, and on a bare X server (no frame drawn) its client area: the
# classic frame taken off.
WINDOW = _BOUNDS.pop("Form1")
_SIDE, _TOP = _CONSTANTS["ClassicFrameSide"], _CONSTANTS["ClassicFrameTop"]
CLIENT_AREA = Rect(WINDOW.left + _SIDE, WINDOW.top + _TOP, WINDOW.width - 2 * _SIDE,
                   WINDOW.height - _TOP - _SIDE)
# The controls, relative to the client area.
CONTROLS = _BOUNDS
