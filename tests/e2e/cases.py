"""What a user can expect of every build, checked from outside: written once against the
Program protocol (program.py) and run through the X11 driver on the Linux program and the
Windows one under Wine, and through the browser driver on the page in each browser engine.
Each `run.program()` starts the program afresh (the table's lines are those of a fresh start)."""

import time

from . import screen
from .program import CaseFailure, CaseSkipped, Program, Run
from .screen import Rect
from .tables import ADD, BOX_BORDER, MEMO, REMOVE

MANY_PRESSES = 2000


def expect_box(program: Program, lines, after: str, timeout: float = 20):
    """The box holds exactly these lines, each ending with a line break."""
    want = "".join(line + "\n" for line in lines)
    got = program.read_box(want, timeout)
    if got == want:
        return
    for number, (g, w) in enumerate(zip(got.split("\n"), lines), start=1):
        if g != w:
            raise CaseFailure(f"{after}: line {number} of the box is {g!r}, expected {w!r}")
    raise CaseFailure(f"{after}: the box has {got.count(chr(10))} lines, expected "
                      f"{want.count(chr(10))} (it ends {got[-80:]!r})")


CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


@case
def window_layout(run: Run):
    """The window titled as stored, its client area at the stored place, and the controls at
    theirs."""
    layout = run.layout
    with run.program() as program:
        title, client = program.window()
        if title != layout.caption:
            raise CaseFailure(f"the window is titled {title!r}, expected {layout.caption!r}")
        if client != layout.client:
            raise CaseFailure(f"the client area is {client}, expected {layout.client}")
        controls = program.controls()
        if controls is None:
            raise CaseSkipped("the driver cannot see the controls apart")
        for name, rect in controls.items():
            if rect != layout.on_screen(name):
                raise CaseFailure(f"{name} is at {rect}, expected {layout.on_screen(name)}")


@case
def mouse_presses_from_the_table(run: Run):
    for table_case in run.table:
        with run.program(table_case.name) as program:
            for press in table_case.presses:
                program.click(press)
            expect_box(program, table_case.lines,
                       f"{table_case.name} ({', '.join(table_case.presses) or 'no press'})")


@case
def space_and_enter_presses_from_the_table(run: Run):
    """The table pressed by keyboard alone: Tab to the button, then Space and Enter in turn, so
    every case with two presses presses by both."""
    order = run.layout.tab_order
    for table_case in run.table:
        with run.program(table_case.name + "-keys") as program:
            program.focus()
            focused = order[0]  # the window opens with the focus on the first of the tab order
            for number, press in enumerate(table_case.presses):
                tabs = (order.index(press) - order.index(focused)) % len(order)
                program.keys(*["Tab"] * tabs, "space" if number % 2 == 0 else "Return")
                focused = press
            expect_box(program, table_case.lines,
                       f"{table_case.name} by keys ({', '.join(table_case.presses) or 'no press'})")


@case
def typed_text_stays(run: Run):
    with run.program() as program:
        program.click(ADD)
        program.click(MEMO)
        program.keys("ctrl+End")
        program.type_text("typed by hand")
        program.keys("Return")  # Enter in the box breaks the line
        program.type_text("and a second line")
        program.click(REMOVE)
        expect_box(program, ["", run.status.after(ADD, 1), "typed by hand", "and a second line",
                             run.status.after(REMOVE, 0)],
                   "Add, text typed into the box, Remove")


@case
def typing_at_the_start_then_add(run: Run):
    """Text typed at the very start of the box stays there, one line however much it wraps, and
    the next status line still goes at the end."""
    long_line = "a line typed by hand that is much wider than the status box"
    with run.program() as program:
        program.click(ADD)
        program.click(MEMO)
        program.keys("ctrl+Home")
        program.type_text(long_line)
        program.click(ADD)
        expect_box(program, [long_line, run.status.after(ADD, 1), run.status.after(ADD, 2)],
                   "Add, a long line typed at the start, Add")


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


def _picture_after(program: Program, previous: screen.Screenshot, step: str,
                   must_change: bool) -> screen.Screenshot:
    """The screen once the step has shown: it must change something (when asked to), then it
    gets a moment to finish painting."""
    deadline = time.monotonic() + (5 if must_change else 0.5)
    while True:
        shot = program.screenshot()
        if shot.rgb != previous.rgb:
            break
        if time.monotonic() >= deadline:
            if must_change:
                raise CaseFailure(f"keyboard walk: step {step!r} changed nothing on the screen")
            break
        time.sleep(0.05)
    time.sleep(0.2)
    return program.screenshot()


@case
def keyboard_walk_with_pictures(run: Run):
    """Keyboard only, a picture per step: Tab round to Add, Space three times, Tab to Remove,
    Space, Tab to the box, type, Shift+Tab back to Remove, Space."""
    steps = [
        # Add has the focus at the start; a round of Tab (Remove, the box) comes back to it.
        # Whether the start already shows the focus is the toolkit's look, so this step may
        # leave the screen as it was.
        ("tab-round-to-add", ("Tab", "Tab", "Tab"), None, False),
        ("add-1", ("space",), None, True),
        ("add-2", ("space",), None, True),
        ("add-3", ("space",), None, True),
        ("tab-to-remove", ("Tab",), None, True),
        ("remove", ("space",), None, True),
        ("tab-to-box", ("Tab",), None, True),
        ("type", (), "walked", True),
        ("shift-tab-to-remove", ("shift+Tab",), None, True),
        ("remove-again", ("space",), None, True),
    ]
    layout = run.layout

    def looks_different(control: str, one: str, other: str):
        rect = layout.on_screen(control)
        if pictures[one].crop(rect).rgb == pictures[other].crop(rect).rgb:
            raise CaseFailure(f"keyboard walk: {control} looks the same after {one!r} and after "
                              f"{other!r}: the focus moving is not visible")

    with run.program() as program:
        program.focus()
        time.sleep(0.3)  # the window painted before the first picture
        shot = program.screenshot()
        pictures = {"start": shot}
        shot.save_png(run.out / "00-start.png")
        for number, (step, keys, text, must_change) in enumerate(steps, start=1):
            if keys:
                program.keys(*keys)
            if text:
                program.type_text(text)
            shot = _picture_after(program, shot, step, must_change)
            pictures[step] = shot
            shot.save_png(run.out / f"{number:02d}-{step}.png")
        looks_different(ADD, "add-3", "tab-to-remove")
        looks_different(REMOVE, "add-3", "tab-to-remove")
        looks_different(REMOVE, "type", "shift-tab-to-remove")
        status = run.status
        expect_box(program, ["", status.after(ADD, 1), status.after(ADD, 2), status.after(ADD, 3),
                             status.after(REMOVE, 2), "walked", status.after(REMOVE, 1)],
                   "the keyboard walk")


@case
def fuchsia_box_black_text(run: Run):
    """The box's colour fills its rectangle, inside a border of the same width all round, and
    appears nowhere else in the window; a status line is drawn in the text colour inside it."""
    layout = run.layout
    box = layout.on_screen(MEMO)
    with run.program() as program:
        _, client = program.window()
        deadline = time.monotonic() + 10
        while True:
            shot = program.screenshot()
            # Only the client area: the page's title bar shows the icon, which has fuchsia too.
            fuchsia = [p for p in shot.pixels_of_colour(layout.box_colour) if client.contains(*p)]
            inner = box.inset(BOX_BORDER)
            if len(fuchsia) >= inner.width * inner.height or time.monotonic() >= deadline:
                break
            time.sleep(0.1)
        shot.save_png(run.out / "window.png")
        if not fuchsia:
            raise CaseFailure(f"no pixel of the box's colour {layout.box_colour} in the window")
        outside = [p for p in fuchsia if not box.contains(*p)]
        if outside:
            raise CaseFailure(f"{len(outside)} pixels of the box's colour outside its rectangle "
                              f"{box}, the first at {outside[0]}")
        left = min(x for x, _ in fuchsia)
        top = min(y for _, y in fuchsia)
        filled = Rect(left, top, max(x for x, _ in fuchsia) + 1 - left,
                      max(y for _, y in fuchsia) + 1 - top)
        margins = {filled.left - box.left, filled.top - box.top, box.right - filled.right,
                   box.bottom - filled.bottom}
        if len(margins) != 1 or margins.pop() > BOX_BORDER:
            raise CaseFailure(f"the box's colour fills {filled}, not its rectangle {box} inside "
                              f"an even border of at most {BOX_BORDER} px")
        inside = set(fuchsia)
        for y in range(filled.top, filled.bottom):
            for x in range(filled.left, filled.right):
                if (x, y) not in inside:
                    raise CaseFailure(f"the box's rectangle {box} is not all its colour: "
                                      f"{x},{y} is {shot.pixel(x, y)}")
        # The picture before the box is read back: the X11 driver selects the text to copy it.
        program.click(ADD)
        deadline = time.monotonic() + 10
        while True:
            shot = program.screenshot()
            text = sum(1 for y in range(filled.top, filled.bottom)
                       for x in range(filled.left, filled.right)
                       if shot.pixel(x, y) == layout.text_colour)
            # "There are 1 items" at 19 px draws some hundreds of pixels in the full colour.
            if text >= 100 or time.monotonic() >= deadline:
                break
            time.sleep(0.1)
        shot.save_png(run.out / "window-after-add.png")
        if text < 100:
            raise CaseFailure(f"only {text} pixels of the text colour {layout.text_colour} in the "
                              "box after a press of Add")
        expect_box(program, ["", run.status.after(ADD, 1)], "one press of Add")


@case
def many_presses_keep_every_line(run: Run):
    """2,000 presses keep 2,000 lines; one press more, and its line is in view."""
    lines = [""] + [run.status.after(ADD, n) for n in range(1, MANY_PRESSES + 2)]
    with run.program() as program:
        program.click(ADD, times=MANY_PRESSES)
        expect_box(program, lines[:-1], f"{MANY_PRESSES} presses of Add", timeout=120)
        shown = program.end_in_view(ADD, "".join(line + "\n" for line in lines))
        if shown is None:
            raise CaseSkipped("the driver cannot see which lines the box shows")
        if not shown:
            raise CaseFailure(f"after {MANY_PRESSES + 1} presses the box does not show its "
                              "last line")


@case
def closing_the_window_exits_zero(run: Run):
    with run.program() as program:
        program.click(ADD)
        status = program.close()
        if status != 0:
            raise CaseFailure(f"closing the window ended the program with status {status}, "
                              "expected 0")
