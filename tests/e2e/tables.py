"""The shared case tables (tests/shared/cases/*.json), read with the standard library: the press
cases and the stored layout, the same files the C++ tests read."""

import json
import re
from dataclasses import dataclass
from pathlib import Path

from .screen import Rect

CASES_FOLDER = Path(__file__).resolve().parent.parent / "shared" / "cases"
ADD = "Add"
REMOVE = "Remove"
MEMO = "Memo1"
# The box's own border (a sunken edge) may take this many pixels inside its rectangle.
BOX_BORDER = 3


@dataclass(frozen=True)
class PressCase:
    name: str
    presses: tuple[str, ...]
    lines: tuple[str, ...]


def load_presses(path: Path = CASES_FOLDER / "presses.json") -> list[PressCase]:
    cases = [PressCase(c["name"], tuple(c["presses"]), tuple(c["lines"]))
             for c in json.loads(path.read_text(encoding="utf-8"))["cases"]]
    unknown = {p for c in cases for p in c.presses} - {ADD, REMOVE}
    if not cases or unknown:
        raise ValueError(f"{path}: no press case, or presses of unknown buttons {unknown}")
    return cases


class StatusLines:
    """The two status-line wordings, learnt from the press table, so cases that mix presses with
    typing can say which lines they expect without spelling the wording a second time."""

    def __init__(self, cases: list[PressCase]):
        formats: dict[str, str] = {}
        for case in cases:
            count = 0
            for press, line in zip(case.presses, case.lines[1:]):
                count = count + 1 if press == ADD else max(count - 1, 0)
                wording = re.sub(rf"(?<!\d){count}(?!\d)", "{}", line, count=1)
                if formats.setdefault(press, wording) != wording:
                    raise ValueError(
                        f"press table: case {case.name} words a {press} line as {line!r}, "
                        f"other cases as {formats[press].format(count)!r}")
        missing = {ADD, REMOVE} - formats.keys()
        if missing:
            raise ValueError(f"press table: no case shows the line of {', '.join(sorted(missing))}")
        self._formats = formats

    def after(self, press: str, count: int) -> str:
        return self._formats[press].format(count)


@dataclass(frozen=True)
class Layout:
    """The main window as stored: its outer bounds, its client area where no window system draws
    a frame (a bare X server, the page), and each control's bounds relative to that area."""
    caption: str
    window: Rect
    client: Rect
    controls: dict[str, Rect]
    fonts: dict[str, int]  # character heights in pixels, per control
    kinds: dict[str, str]  # "button" or "memo", per control
    font_family: str
    tab_order: tuple[str, ...]
    box_colour: tuple[int, int, int]
    text_colour: tuple[int, int, int]

    def on_screen(self, control: str) -> Rect:
        """A control's bounds where the client area lies at its stored place."""
        r = self.controls[control]
        return Rect(self.client.left + r.left, self.client.top + r.top, r.width, r.height)


def load_layout(path: Path = CASES_FOLDER / "layout.json") -> Layout:
    data = json.loads(path.read_text(encoding="utf-8"))
    w, frame = data["window"], data["classic_frame"]
    window = Rect(w["left"], w["top"], w["width"], w["height"])
    client = Rect(window.left + frame["side"], window.top + frame["top"],
                  window.width - 2 * frame["side"], window.height - frame["top"] - frame["side"])
    controls = {c["name"]: Rect(c["left"], c["top"], c["width"], c["height"])
                for c in data["controls"]}
    return Layout(w["caption"], window, client, controls,
                  {c["name"]: c["font_height"] for c in data["controls"]},
                  {c["name"]: c["kind"] for c in data["controls"]}, data["font_family"],
                  tuple(data["tab_order"]), tuple(data["box_colour"]), tuple(data["text_colour"]))
