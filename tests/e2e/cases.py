"""What a user can expect of the shipped program, checked from outside. Each case starts the
program afresh (the table's lines are those of a fresh start) and stops it again."""

import time
from contextlib import contextmanager
from pathlib import Path

import screen
from press_table import ADD, REMOVE, PressCase, StatusLines
from program_window import CLIENT_AREA, TITLE, CaseFailure, Program, on_screen
from screen import Rect
from x_display import XError

FUCHSIA = (255, 0, 255)
# The box's own border (a sunken edge) may take this many pixels inside its rectangle.
BOX_BORDER = 3
MANY_PRESSES = 2000


class Run:
    """What every case needs: the display, how to start the program, where to put what it saw."""

    def __init__(self, display, command: list[str], out: Path, table: list[PressCase],
                 start_timeout: float, exit_timeout: float, when_stopped: list[str] | None):
        self.display = display
        self.when_stopped = when_stopped
        self.command = command
        self.out = out
        self.table = table
        self.status = StatusLines(table)
        self.start_timeout = start_timeout
        self.exit_timeout = exit_timeout

    @contextmanager
    def program(self, label: str = "run"):
        """The program started, its window up; a screenshot is kept when the block fails."""
        folder = self.out / label
        with Program(self.command, self.display, folder, self.start_timeout, self.exit_timeout,
                     self.when_stopped) as program:
            try:
                program.wait_for_window()
                yield program
            except BaseException:
                try:
                    screen.capture(self.display).save_png(folder / "failure.png")
                except (XError, ValueError, OSError):
                    pass  # the failure itself is what gets reported
                raise


def expect_box(program: Program, lines: list[str] | tuple[str, ...], after: str, timeout: float = 20):
    """The box holds exactly these lines, each ending with a line break."""
    got = program.read_box(timeout)
    want = "".join(line + "\n" for line in lines)
    if got == want:
        return
    got_lines = got.split("\n")
    want_lines = want.split("\n")
    for number, (g, w) in enumerate(zip(got_lines, want_lines), start=1):
        if g != w:
            raise CaseFailure(f"{after}: line {number} of the box is {g!r}, expected {w!r}")
    raise CaseFailure(f"{after}: the box has {len(got_lines) - 1} lines, expected "
                      f"{len(want_lines) - 1} (it ends {got[-80:]!r})")


CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


@case
def window_title_and_place(run: Run):
    with run.program() as program:
        geometry = program.geometry()
        if geometry.title != TITLE:
            raise CaseFailure(f"the window is titled {geometry.title!r}, expected {TITLE!r}")
        if geometry.rect != CLIENT_AREA:
            r = geometry.rect
            raise CaseFailure(f"the client area is {r.width}x{r.height} at {r.left},{r.top}, "
                              f"expected {CLIENT_AREA.width}x{CLIENT_AREA.height} at "
                              f"{CLIENT_AREA.left},{CLIENT_AREA.top}")


@case
def mouse_presses_from_the_table(run: Run):
    for table_case in run.table:
        with run.program(table_case.name) as program:
            for press in table_case.presses:
                program.click(press)
            expect_box(program, table_case.lines,
                       f"{table_case.name} ({', '.join(table_case.presses) or 'no press'})")


@case
def typed_text_stays(run: Run):
    with run.program() as program:
        program.click(ADD)
        program.click("Memo1")
        program.keys("ctrl+End")
        program.type_text("typed by hand")
        program.keys("Return")  # Enter in the box breaks the line
        program.type_text("and a second line")
        program.click(REMOVE)
        expect_box(program, ["", run.status.after(ADD, 1), "typed by hand", "and a second line",
                             run.status.after(REMOVE, 0)],
                   "Add, text typed into the box, Remove")


@case
def keyboard_tab_order(run: Run):
    with run.program() as program:
        program.focus()
        program.keys("space")  # the first control of the tab order, Add, has the focus
        program.keys("Tab", "Return")  # Remove; Enter presses a button too
        program.keys("Tab")  # the box
        program.type_text("by keys")
        program.keys("Tab", "space")  # out of the box, round to Add again
        expect_box(program, ["", run.status.after(ADD, 1), run.status.after(REMOVE, 0), "by keys",
                             run.status.after(ADD, 1)],
                   "Space on Add, Tab, Enter on Remove, Tab, typing, Tab, Space")


def _picture_after(run: Run, previous: screen.Screenshot, step: str,
                   must_change: bool) -> screen.Screenshot:
    """The screen once the step has shown: it must change something (when asked to), then it
    gets a moment to finish painting."""
    deadline = time.monotonic() + (5 if must_change else 0.5)
    while True:
        shot = screen.capture(run.display)
        if shot.rgb != previous.rgb:
            break
        if time.monotonic() >= deadline:
            if must_change:
                raise CaseFailure(f"keyboard walk: step {step!r} changed nothing on the screen")
            break
        time.sleep(0.05)
    time.sleep(0.2)
    return screen.capture(run.display)


def _looks_different(pictures: dict, control: str, one: str, other: str):
    rect = on_screen(control)
    if pictures[one].crop(rect).rgb == pictures[other].crop(rect).rgb:
        raise CaseFailure(f"keyboard walk: {control} looks the same after {one!r} and after "
                          f"{other!r}: the focus moving is not visible")


@case
def keyboard_walk_with_pictures(run: Run):
    """Keyboard only, a picture per step: Tab round to Add, Space three times, Tab to Remove,
    Space, Tab to the box, type, Shift+Tab back to Remove, Space."""
    steps = [
        # Add has the focus at the start; a round of Tab (Remove, the box) comes back to it.
        # Whether the start already shows the focus is the toolkit's look, so this step may
        # leave the screen as it was.
        ("tab-round-to-add", lambda p: p.keys("Tab", "Tab", "Tab"), False),
        ("add-1", lambda p: p.keys("space"), True),
        ("add-2", lambda p: p.keys("space"), True),
        ("add-3", lambda p: p.keys("space"), True),
        ("tab-to-remove", lambda p: p.keys("Tab"), True),
        ("remove", lambda p: p.keys("space"), True),
        ("tab-to-box", lambda p: p.keys("Tab"), True),
        ("type", lambda p: p.type_text("walked"), True),
        ("shift-tab-to-remove", lambda p: p.keys("shift+Tab"), True),
        ("remove-again", lambda p: p.keys("space"), True),
    ]
    with run.program() as program:
        program.focus()
        time.sleep(0.3)  # the window painted before the first picture
        shot = screen.capture(run.display)
        pictures = {"start": shot}
        shot.save_png(run.out / "00-start.png")
        for number, (step, act, must_change) in enumerate(steps, start=1):
            act(program)
            shot = _picture_after(run, shot, step, must_change)
            pictures[step] = shot
            shot.save_png(run.out / f"{number:02d}-{step}.png")
        _looks_different(pictures, ADD, "add-3", "tab-to-remove")
        _looks_different(pictures, REMOVE, "add-3", "tab-to-remove")
        _looks_different(pictures, REMOVE, "type", "shift-tab-to-remove")
        status = run.status
        expect_box(program, ["", status.after(ADD, 1), status.after(ADD, 2), status.after(ADD, 3),
                             status.after(REMOVE, 2), "walked", status.after(REMOVE, 1)],
                   "the keyboard walk")


@case
def fuchsia_fills_the_box(run: Run):
    """Fuchsia fills the box's rectangle, inside a border of the same width all round, and
    appears nowhere else."""
    box = on_screen("Memo1")
    with run.program() as program:
        deadline = time.monotonic() + 10
        while True:
            shot = screen.capture(run.display)
            fuchsia = shot.pixels_of_colour(FUCHSIA)
            inner = box.inset(BOX_BORDER)
            if len(fuchsia) >= inner.width * inner.height or time.monotonic() >= deadline:
                break
            time.sleep(0.1)
        shot.save_png(run.out / "window.png")
        if not fuchsia:
            raise CaseFailure("no fuchsia anywhere on the screen")
        outside = [p for p in fuchsia if not box.contains(*p)]
        if outside:
            x, y = outside[0]
            raise CaseFailure(f"{len(outside)} fuchsia pixels outside the box's rectangle "
                              f"{box}, the first at {x},{y}")
        left = min(x for x, _ in fuchsia)
        top = min(y for _, y in fuchsia)
        filled = Rect(left, top, max(x for x, _ in fuchsia) + 1 - left,
                      max(y for _, y in fuchsia) + 1 - top)
        margins = {filled.left - box.left, filled.top - box.top, box.right - filled.right,
                   box.bottom - filled.bottom}
        if len(margins) != 1 or margins.pop() > BOX_BORDER:
            raise CaseFailure(f"fuchsia fills {filled}, not the box's rectangle {box} inside an "
                              f"even border of at most {BOX_BORDER} px")
        inside = set(fuchsia)
        for y in range(filled.top, filled.bottom):
            for x in range(filled.left, filled.right):
                if (x, y) not in inside:
                    raise CaseFailure(f"the box's rectangle {box} is not all fuchsia: "
                                      f"{x},{y} is {shot.pixel(x, y)}")


@case
def many_presses_keep_every_line(run: Run):
    with run.program() as program:
        program.click(ADD, times=MANY_PRESSES, delay_ms=1)
        expect_box(program, [""] + [run.status.after(ADD, n) for n in range(1, MANY_PRESSES + 1)],
                   f"{MANY_PRESSES} presses of Add", timeout=120)


@case
def closing_the_window_exits_zero(run: Run):
    with run.program() as program:
        program.click(ADD)
        program.request_close()
        status = program.wait_for_exit()
        if status != 0:
            raise CaseFailure(f"closing the window ended the program with status {status}, "
                              "expected 0")

