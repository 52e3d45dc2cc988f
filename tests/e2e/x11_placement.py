"""Where the controls are, as a user finds them on a window that is one X window. A button by
clicking: a click on it presses it (the box gets a line), a click beside it does not. Each edge
is probed on the pixel just inside it and the one just outside, so an edge one pixel off is
seen; an edge that is off is followed until the click's answer turns, to say where it is. The
box by its picture: its colour fills it inside the border it draws (clicks in Wine's rich edit
take no border and select a row at its left margin, so they cannot tell its edges)."""

import time

from .program import CaseFailure
from .screen import Rect, Screenshot
from .tables import BOX_BORDER, MEMO, Layout

SEARCH = 12  # pixels an edge is followed from its stored place before giving up
PRESS_SHOWN = 2  # seconds a press may take to show in the box


class _Prober:
    """Tells a press by the box's picture: a press adds a line to it, which changes it. Nothing
    is typed or read through the clipboard, so a click beside the controls, which on a bare X
    server lets Wine's keyboard focus go, harms nothing."""

    def __init__(self, program, box: Rect):
        self.program = program
        self.box = box

    def inside(self, x: int, y: int) -> bool:
        """Whether a click at x, y pressed a button."""
        before = self.program.settled(self.box)
        self.program.click_at(x, y)
        deadline = time.monotonic() + PRESS_SHOWN
        while time.monotonic() < deadline:
            if self.program.screenshot().crop(self.box).rgb != before.rgb:
                return True
            time.sleep(0.05)
        return False

    def edge(self, name: str, first_inside: int, step: int, point, centre) -> int:
        """The first pixel inside the button along one axis, from outside to inside in `step`
        (+1 or -1), starting at its stored place; point(v) is the click at v on that axis, and
        centre the button's middle, clicked when no press shows at all to say why."""
        at = first_inside
        if self.inside(*point(at)):
            # In at the stored edge: out just before it, or the edge is further out.
            while self.inside(*point(at - step)):
                at -= step
                if abs(at - first_inside) > SEARCH:
                    raise CaseFailure(f"{name} takes clicks more than {SEARCH} px outside its "
                                      "stored bounds")
            return at
        while not self.inside(*point(at)):
            at += step
            if abs(at - first_inside) > SEARCH:
                if not self.inside(*centre):
                    raise CaseFailure(f"a click on the middle of {name} showed nothing in the "
                                      "box: the box does not show its newest line, so clicks "
                                      "cannot tell where the buttons are")
                raise CaseFailure(f"{name} takes no click within {SEARCH} px inside its stored "
                                  f"edge at {first_inside}")
        return at


def _border(shot: Screenshot, background, edge: int, step: int, point) -> int:
    """The outer edge of what is drawn beyond the clickable edge, out to BOX_BORDER pixels."""
    for _ in range(BOX_BORDER):
        if shot.pixel(*point(edge - step)) == background:
            break
        edge -= step
    return edge


def _box(shot: Screenshot, layout: Layout, name: str, background) -> Rect:
    """The box as drawn: the rectangle its colour fills, and the border drawn around it."""
    near = layout.on_screen(name).inset(-SEARCH)
    fill = shot.crop(near).pixels_of_colour(layout.box_colour)
    if not fill:
        raise CaseFailure(f"no pixel of {name}'s colour {layout.box_colour} near {near}")
    left = near.left + min(x for x, _ in fill)
    right = near.left + max(x for x, _ in fill)
    top = near.top + min(y for _, y in fill)
    bottom = near.top + max(y for _, y in fill)
    cx, cy = (left + right) // 2, (top + bottom) // 2
    left = _border(shot, background, left, +1, lambda v: (v, cy))
    right = _border(shot, background, right, -1, lambda v: (v, cy))
    top = _border(shot, background, top, +1, lambda v: (cx, v))
    bottom = _border(shot, background, bottom, -1, lambda v: (cx, v))
    return Rect(left, top, right + 1 - left, bottom + 1 - top)


def find_controls(program, layout: Layout) -> dict[str, Rect]:
    """Each control's bounds in screen coordinates: the buttons as clicks at their edges find
    them, the box as drawn."""
    shot = program.screenshot()
    background = shot.pixel(layout.client.left + 2, layout.client.top + 2)
    found = {name: _box(shot, layout, name, background)
             for name, kind in layout.kinds.items() if kind == "memo"}
    prober = _Prober(program, layout.on_screen(MEMO).inset(BOX_BORDER))
    for name in (name for name, kind in layout.kinds.items() if kind == "button"):
        stored = layout.on_screen(name)
        centre = cx, cy = stored.centre()
        left = prober.edge(name, stored.left, +1, lambda v: (v, cy), centre)
        right = prober.edge(name, stored.right - 1, -1, lambda v: (v, cy), centre)
        top = prober.edge(name, stored.top, +1, lambda v: (cx, v), centre)
        bottom = prober.edge(name, stored.bottom - 1, -1, lambda v: (cx, v), centre)
        found[name] = Rect(left, top, right + 1 - left, bottom + 1 - top)
    return found
