#!/usr/bin/python3
"""The page as a user meets it, in a real headless Chromium: the window and its controls on the
page, presses by mouse and keyboard, what the program shows when something fails, how the run
ends, what a screen reader is told, and that nothing is fetched from elsewhere.

    page_test.py list
    page_test.py check --case NAME --site build/web --variants DIR --press-table H --out DIR
    page_test.py picture --site build/web --out docs/xlist-web.png
"""

import argparse
import sys
import tempfile
import time
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser
from browser import PageFailure

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
import press_table  # noqa: E402  (the press table shared with the end-to-end driver)
from layout_table import CONTROLS, WINDOW  # noqa: E402  (so is the stored layout)
from layout_table import CLIENT_AREA as CLIENT  # noqa: E402
from press_table import ADD, REMOVE, StatusLines  # noqa: E402
from screen import Rect  # noqa: E402

FUCHSIA = (255, 0, 255)
# The box's own border (a sunken edge) takes this many pixels inside its rectangle.
BOX_BORDER = 2
MANY_PRESSES = 2000
DAMAGED_FORM_MESSAGE = "line 30, object Memo1, property Colour: unknown property Colour"
OUT_OF_MEMORY = "Out of memory"


class Run:
    def __init__(self, args, table):
        self.args = args
        self.table = table
        self.status = StatusLines(table)

    def browser(self, label: str = "run", variant: str | None = None, scale: float = 1):
        site = self.args.variants / variant if variant else self.args.site
        return browser.browser(site, self.args.out / label, scale)


def expect_box(page, lines, after: str, timeout: float = 20):
    """The box holds exactly these lines, each ending with a line break."""
    want = "".join(line + "\n" for line in lines)
    deadline = time.monotonic() + timeout
    while (got := page.box()) != want and time.monotonic() < deadline:
        time.sleep(0.05)
    if got == want:
        return
    for number, (g, w) in enumerate(zip(got.split("\n"), want.split("\n")), start=1):
        if g != w:
            raise PageFailure(f"{after}: line {number} of the box is {g!r}, expected {w!r}")
    raise PageFailure(f"{after}: the box has {got.count(chr(10))} lines, expected "
                      f"{want.count(chr(10))} (it ends {got[-80:]!r})")


def press_by_key(page, name: str, key: str):
    page.js("document.getElementById(arguments[0]).focus()", name)
    ActionChains(page.driver).send_keys(key).perform()


def expect_one_message(page, title: str, text: str, after: str):
    """Exactly one message box is up, with this title and a message that starts so."""
    page.wait_for("document.querySelector('dialog[open]')", f"a message box {after}")
    boxes = page.message_boxes()
    if len(boxes) != 1 or not boxes[0]["open"]:
        raise PageFailure(f"{after}: expected one message box, the page has {boxes}")
    if boxes[0]["title"] != title or not boxes[0]["text"].startswith(text):
        raise PageFailure(f"{after}: the message box says {boxes[0]}, expected the title "
                          f"{title!r} and a message starting {text!r}")
    # Modal: the browser keeps the rest of the page from input while it is up.
    if not page.js("return document.querySelector('dialog[open]').matches(':modal')"):
        raise PageFailure(f"{after}: the message box is not modal")


def dismiss_message(page):
    page.driver.find_element("id", "xlist-message-ok").click()
    page.wait_for("!document.querySelector('dialog')", "the message box to go")


CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


@case
def window_layout(run: Run):
    """The window at its stored place with the classic frame, the controls at theirs, the
    caption and the icon in the title bar."""
    with run.browser() as page:
        page.open()
        want = {"Form1": WINDOW, "Form1-client": CLIENT}
        for name, rect in CONTROLS.items():
            want[name] = Rect(CLIENT.left + rect.left, CLIENT.top + rect.top, rect.width, rect.height)
        for name, rect in want.items():
            if page.rect(name) != rect:
                raise PageFailure(f"{name} is at {page.rect(name)}, expected {rect}")
        # The stored fonts: the family asked for first, the character heights as CSS sizes.
        for name, size in [(ADD, "11px"), (REMOVE, "11px"), ("Memo1", "19px")]:
            font = page.js("const s = getComputedStyle(document.getElementById(arguments[0]));"
                           "return [s.fontFamily, s.fontSize]", name)
            if font != ['"MS Sans Serif", sans-serif', size]:
                raise PageFailure(f"{name}'s font is {font}, expected \"MS Sans Serif\" (or the "
                                  f"browser's sans serif) at {size}")
        caption = page.js("return document.getElementById('Form1-caption').textContent")
        if caption != "Form1":
            raise PageFailure(f"the title bar says {caption!r}, expected 'Form1'")
        icon = page.js("const i = document.querySelector('#Form1 .xlist-icon');"
                       "return [i.complete, i.naturalWidth, i.src.startsWith('blob:'),"
                       " document.querySelector('link[rel=icon]').href.startsWith('blob:')]")
        if icon != [True, icon[1], True, True] or icon[1] <= 0:
            raise PageFailure(f"the title bar's icon or the page's icon is not the program's "
                              f"MAINICON (loaded, width, from the program, page icon): {icon}")
        buttons = page.js("return [...document.querySelectorAll('#Form1 button')]"
                          ".map(b => b.id || b.getAttribute('aria-label'))")
        if buttons != ["Close", "Add", "Remove"]:
            raise PageFailure(f"the window's buttons are {buttons}: expected only the close box "
                              "in the title bar (no minimise or maximise box) and Add, Remove")


@case
def nothing_leaves_the_origin(run: Run):
    """The page fetches only from its own folder, under a policy that says so, and the
    browser reports no error (a policy violation would be one)."""
    with run.browser() as page:
        page.driver.get_log("performance")  # what the browser did before the page
        page.open()
        page.driver.find_element("id", ADD).click()
        expect_box(page, ["", run.status.after(ADD, 1)], "one press of Add")
        policy = page.js("return document.querySelector("
                         "'meta[http-equiv=Content-Security-Policy]').content")
        for part in ["default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'"]:
            if part not in policy:
                raise PageFailure(f"the page's security policy {policy!r} lacks {part!r}")
        origin = page.address.rstrip("/")
        urls = page.requested_urls(origin)
        foreign = [u for u in urls if not (u.startswith(origin + "/") or
                                           u.startswith("blob:" + origin + "/"))]
        if foreign:
            raise PageFailure(f"the page fetched from outside {origin}: {foreign}")
        for name in ["xlist.js", "xlist.wasm", "page.js", "page.css"]:
            if origin + "/" + name not in urls:
                raise PageFailure(f"the page did not load {name}: it fetched {urls}")
        errors = page.console_errors()
        if errors:
            raise PageFailure(f"the browser reported errors: {errors}")


def presses_from_the_table(run: Run, label: str, press):
    with run.browser(label) as page:
        for table_case in run.table:
            page.open()
            for number, name in enumerate(table_case.presses):
                press(page, name, number)
            expect_box(page, table_case.lines,
                       f"{table_case.name} ({', '.join(table_case.presses) or 'no press'})")


@case
def mouse_presses_from_the_table(run: Run):
    presses_from_the_table(run, "mouse", lambda page, name, _: page.driver.find_element(
        "id", name).click())


@case
def space_and_enter_presses_from_the_table(run: Run):
    # Space and Enter take turns, so every case presses by both where it has two presses.
    presses_from_the_table(run, "keys", lambda page, name, number: press_by_key(
        page, name, Keys.SPACE if number % 2 == 0 else Keys.ENTER))


@case
def fuchsia_box_black_text(run: Run):
    """Fuchsia fills the box inside its border and appears nowhere else; the status line is
    drawn in black inside it."""
    with run.browser() as page:
        page.open()
        page.driver.find_element("id", ADD).click()
        expect_box(page, ["", run.status.after(ADD, 1)], "one press of Add")
        shot = page.screenshot()
        shot.save_png(page.out / "window.png")
        box = page.rect("Memo1")
        inner = box.inset(BOX_BORDER)
        # The icon in the title bar has fuchsia of its own: the client area is what counts.
        client = page.rect("Form1-client")
        fuchsia = {p for p in shot.pixels_of_colour(FUCHSIA) if client.contains(*p)}
        outside = [p for p in fuchsia if not inner.contains(*p)]
        if outside:
            raise PageFailure(f"{len(outside)} fuchsia pixels outside the box's inside {inner}, "
                              f"the first at {outside[0]}")
        black = 0
        for y in range(inner.top, inner.bottom):
            for x in range(inner.left, inner.right):
                pixel = shot.pixel(x, y)
                if pixel == (0, 0, 0):
                    black += 1
                elif (x, y) not in fuchsia and max(pixel[1], abs(pixel[0] - pixel[2])) > 200:
                    raise PageFailure(f"{x},{y} inside the box is {pixel}: neither fuchsia, "
                                      "black, nor a blend of the two")
        # "There are 1 items" at 19 px draws some hundreds of pixels in full black.
        if black < 100:
            raise PageFailure(f"only {black} black pixels in the box after a status line")


@case
def typed_text_stays(run: Run):
    with run.browser() as page:
        page.open()
        page.driver.find_element("id", ADD).click()
        memo = page.driver.find_element("id", "Memo1")
        memo.click()
        ActionChains(page.driver).key_down(Keys.CONTROL).send_keys(Keys.END).key_up(
            Keys.CONTROL).send_keys("typed by hand", Keys.ENTER, "and a second line").perform()
        page.driver.find_element("id", REMOVE).click()
        expect_box(page, ["", run.status.after(ADD, 1), "typed by hand", "and a second line",
                          run.status.after(REMOVE, 0)], "Add, text typed into the box, Remove")


@case
def typing_in_the_middle_wraps_and_presses_still_append(run: Run):
    """Text typed at the start of the box stays there, a line longer than the box wraps at its
    words with no scroll bar, and the next status line still goes at the end."""
    long_line = "a line typed by hand that is much wider than the status box"
    with run.browser() as page:
        page.open()
        page.driver.find_element("id", ADD).click()
        page.driver.find_element("id", "Memo1").click()
        ActionChains(page.driver).key_down(Keys.CONTROL).send_keys(Keys.HOME).key_up(
            Keys.CONTROL).send_keys(long_line).perform()
        page.driver.find_element("id", ADD).click()
        expect_box(page, [long_line, run.status.after(ADD, 1), run.status.after(ADD, 2)],
                   "Add, a long line typed at the start, Add")
        sizes = page.js("const m = document.getElementById('Memo1'); const s = getComputedStyle(m);"
                        "return [m.scrollWidth, m.clientWidth, m.offsetWidth - m.clientWidth,"
                        " s.overflowX, s.overflowY]")
        width, client, frame, overflow_x, overflow_y = sizes
        if width > client or frame != 2 * BOX_BORDER or (overflow_x, overflow_y) != ("hidden", "hidden"):
            raise PageFailure(f"the box scrolls sideways or has scroll bars: scroll width {width}, "
                              f"client width {client}, frame {frame}, overflow {overflow_x}, "
                              f"{overflow_y}")
        # The rows the typed line is drawn on: one per distinct top of its text's rectangles.
        rows = page.js("const r = document.createRange();"
                       "const node = document.getElementById('Memo1').firstElementChild.firstChild;"
                       "r.setStart(node, 0); r.setEnd(node, arguments[0]);"
                       "return new Set([...r.getClientRects()].map(c => Math.round(c.top))).size",
                       len(long_line))
        if rows < 2:
            raise PageFailure(f"the long line is drawn on {rows} row: it does not wrap")


@case
def keyboard_tab_order(run: Run):
    """The window opens with the focus on Add; Tab and Shift+Tab go round Add, Remove and the
    box, also out of the box."""
    with run.browser() as page:
        page.open()
        focused = lambda: page.js("return document.activeElement.id")  # noqa: E731
        walk = []
        for key in [Keys.TAB] * 3 + [Keys.SHIFT + Keys.TAB] * 3:
            walk.append(focused())
            if key == Keys.TAB:
                ActionChains(page.driver).send_keys(Keys.TAB).perform()
            else:
                ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
                    Keys.SHIFT).perform()
        walk.append(focused())
        want = [ADD, REMOVE, "Memo1", ADD, "Memo1", REMOVE, ADD]
        if walk != want:
            raise PageFailure(f"the focus went {walk}, expected {want}")
        actions = ActionChains(page.driver)
        actions.send_keys(Keys.SPACE, Keys.TAB, Keys.ENTER, Keys.TAB, "by keys", Keys.TAB,
                          Keys.SPACE).perform()
        expect_box(page, ["", run.status.after(ADD, 1), run.status.after(REMOVE, 0), "by keys",
                          run.status.after(ADD, 1)],
                   "Space on Add, Tab, Enter on Remove, Tab, typing, Tab, Space")
        # Enter held down on Add: the key's repeats press no more.
        enter = {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"}
        for repeat in [False, True, True, True]:
            page.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                        dict(enter, type="keyDown", autoRepeat=repeat))
        page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(enter, type="keyUp"))
        expect_box(page, ["", run.status.after(ADD, 1), run.status.after(REMOVE, 0), "by keys",
                          run.status.after(ADD, 1), run.status.after(ADD, 2)],
                   "Enter held down on Add")


@case
def many_presses_keep_every_line(run: Run):
    """2,000 presses keep 2,000 lines, the newest in view."""
    with run.browser() as page:
        page.open()
        x, y = page.rect(ADD).centre()
        for _ in range(MANY_PRESSES):
            for kind in ["mousePressed", "mouseReleased"]:
                page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                    "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        expect_box(page, [""] + [run.status.after(ADD, n) for n in range(1, MANY_PRESSES + 1)],
                   f"{MANY_PRESSES} presses of Add", timeout=120)
        scrolled = page.js("const m = document.getElementById('Memo1');"
                           "return [m.scrollTop + m.clientHeight, m.scrollHeight]")
        if scrolled[0] < scrolled[1] - 1:
            raise PageFailure(f"the end of the box is not in view: it shows down to {scrolled[0]} "
                              f"of {scrolled[1]} px")


@case
def allocation_failure_in_add(run: Run):
    """A failed allocation in Add is shown once; the box is unchanged and the page goes on."""
    with run.browser(variant="failing_allocator") as page:
        page.open()
        page.driver.find_element("id", ADD).click()
        expect_box(page, ["", run.status.after(ADD, 1)], "one press of Add")
        page.js("Module._xlist_test_fail_next_allocation()")
        page.driver.find_element("id", ADD).click()
        expect_one_message(page, "xlist", OUT_OF_MEMORY, "after an allocation failed in Add")
        expect_box(page, ["", run.status.after(ADD, 1)], "a press of Add that failed")
        dismiss_message(page)
        page.driver.find_element("id", ADD).click()
        expect_box(page, ["", run.status.after(ADD, 1), run.status.after(ADD, 2)],
                   "Add after the failure")
        if page.message_boxes() or page.state() != "running":
            raise PageFailure(f"after the failure the page is {page.state()!r} with "
                              f"{page.message_boxes()}")


# Presses Add until a message box comes up or the box has a new line, one press at a time.
PRESS_UNTIL_MESSAGE = """
const [limit, done] = [arguments[0], arguments[arguments.length - 1]];
const memo = document.getElementById('Memo1');
const add = document.getElementById('Add');
let presses = 0;
function next() {
  if (document.querySelector('dialog') || presses === limit) { done(presses); return; }
  const before = memo.textContent.length;
  add.click();
  presses++;
  const wait = () => memo.textContent.length > before || document.querySelector('dialog')
      ? next() : requestAnimationFrame(wait);
  wait();
}
next();
"""


@case
def out_of_memory_under_a_small_maximum(run: Run):
    """With memory grown to a small maximum and filled, Add runs out: that is shown once, every
    line before it stays, and Remove, then Add, go on."""
    with run.browser(variant="small_memory") as page:
        page.open()
        page.js("Module._xlist_test_fill_memory(8192)")
        grown = page.js("return Module.HEAPU8.length")
        if grown != 32 << 20:
            raise PageFailure(f"the memory grew to {grown} bytes, expected the maximum of 32 MiB")
        presses = page.driver.execute_async_script(PRESS_UNTIL_MESSAGE, 5000)
        expect_one_message(page, "xlist", OUT_OF_MEMORY, f"after {presses} presses of Add")
        added = presses - 1
        if added < 10:
            raise PageFailure(f"memory ran out after {added} presses: the test left too little")
        lines = [""] + [run.status.after(ADD, n) for n in range(1, added + 1)]
        expect_box(page, lines, f"{added} presses of Add and one that ran out of memory")
        dismiss_message(page)
        time.sleep(0.5)
        if page.message_boxes():
            raise PageFailure(f"running out once was shown more than once: {page.message_boxes()}")
        # What ran out may be the node (the ring is as it was) or the line's text after the node
        # was linked (the ring holds one node more than the box has lines): the Remove lines
        # tell. Ten nodes freed leave room for one more Add with its line.
        removes = 10
        for _ in range(removes):
            page.driver.find_element("id", REMOVE).click()
        deadline = time.monotonic() + 20
        while page.box().count("\n") < len(lines) + removes and time.monotonic() < deadline:
            time.sleep(0.05)
        last = page.box().split("\n")[-2]
        left = [n for n in (added - removes, added - removes + 1)
                if last == run.status.after(REMOVE, n)]
        if not left or page.message_boxes():
            raise PageFailure(f"{removes} presses of Remove after running out end with {last!r} "
                              f"and {page.message_boxes()}, expected the ring to hold "
                              f"{added - removes} or {added - removes + 1} nodes")
        before = page.box().split("\n")[:-1]
        page.driver.find_element("id", ADD).click()
        expect_box(page, before + [run.status.after(ADD, left[0] + 1)],
                   "Remove and Add after running out")


@case
def damaged_description_exits_one(run: Run):
    """A damaged form description is shown once, the window never comes up, and the page says
    the program ended with status 1."""
    with run.browser(variant="damaged_form") as page:
        page.driver.get(page.address)
        expect_one_message(page, "xlist", DAMAGED_FORM_MESSAGE, "with a damaged description")
        if page.js("return document.querySelector('.xlist-window:not([hidden])')"):
            raise PageFailure("a window came up although its description is damaged")
        dismiss_message(page)
        page.wait_for_state("ended")
        status = page.js("return document.body.dataset.xlistExitStatus")
        text = page.js("return document.getElementById('page-ended').innerText")
        if status != "1" or "exit status 1" not in text:
            raise PageFailure(f"the page ended with status {status!r} saying {text!r}, expected 1")
        if page.message_boxes():
            raise PageFailure(f"the failure was shown more than once: {page.message_boxes()}")


@case
def close_box_ends_with_zero(run: Run):
    """The close box ends Run, WinMain returns 0, the page says so and starts the program
    again on request."""
    with run.browser() as page:
        page.open()
        page.driver.find_element("id", ADD).click()
        page.driver.find_element("css selector", "#Form1 .xlist-close").click()
        page.wait_for_state("ended")
        status = page.js("return document.body.dataset.xlistExitStatus")
        text = page.js("return document.getElementById('page-ended').innerText")
        if status != "0" or "exit status 0" not in text:
            raise PageFailure(f"closing ended the program with {status!r} ({text!r}), expected 0")
        if page.js("return document.getElementById('Form1')"):
            raise PageFailure("the window is still on the page after the program ended")
        page.driver.find_element("id", "page-restart").click()
        page.wait_for_state("running")
        expect_box(page, [""], "a new start")


@case
def move_and_resize(run: Run):
    """The title bar moves the window, the frame's corner sizes it, and the controls keep
    their places in the client area."""
    with run.browser() as page:
        page.open()
        title = page.driver.find_element("id", "Form1-caption")
        ActionChains(page.driver).click_and_hold(title).move_by_offset(-100, -50).release().perform()
        moved = page.rect("Form1")
        if (moved.left, moved.top) != (WINDOW.left - 100, WINDOW.top - 50):
            raise PageFailure(f"dragging the title by -100, -50 put the window at {moved}")
        corner = (moved.right - 2, moved.bottom - 2)
        ActionChains(page.driver).move_by_offset(0, 0).perform()
        actions = ActionChains(page.driver)
        actions.w3c_actions.pointer_action.move_to_location(*corner)
        actions.w3c_actions.pointer_action.click_and_hold()
        actions.w3c_actions.pointer_action.move_to_location(corner[0] + 60, corner[1] + 40)
        actions.w3c_actions.pointer_action.release()
        actions.perform()
        sized = page.rect("Form1")
        if (sized.left, sized.top, sized.width, sized.height) != (
                moved.left, moved.top, WINDOW.width + 60, WINDOW.height + 40):
            raise PageFailure(f"dragging the corner by 60, 40 made the window {sized}")
        client = page.rect("Form1-client")
        for name, rect in CONTROLS.items():
            at = page.rect(name)
            if (at.left - client.left, at.top - client.top, at.width, at.height) != (
                    rect.left, rect.top, rect.width, rect.height):
                raise PageFailure(f"{name} moved inside the window to {at} (client {client})")
        page.driver.find_element("id", ADD).click()
        expect_box(page, ["", run.status.after(ADD, 1)], "Add after moving and sizing")


def accessible_nodes(page):
    nodes = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    return {node["nodeId"]: node for node in nodes}


@case
def accessibility_tree(run: Run):
    """Chromium's own accessibility tree: a window (ARIA's dialog) named Form1 holding push
    buttons Add and Remove and a text box Memo1."""
    with run.browser() as page:
        page.open()
        nodes = accessible_nodes(page)

        def role_and_name(node):
            return node.get("role", {}).get("value"), node.get("name", {}).get("value")

        windows = [n for n in nodes.values() if role_and_name(n) == ("dialog", "Form1")]
        if len(windows) != 1:
            raise PageFailure("no one dialog named Form1 in the accessibility tree: "
                              f"{sorted(set(map(role_and_name, nodes.values())), key=str)}")
        inside = set()
        todo = list(windows[0].get("childIds", []))
        while todo:
            node = nodes.get(todo.pop())
            if node:
                inside.add(role_and_name(node))
                todo.extend(node.get("childIds", []))
        for want in [("button", "Add"), ("button", "Remove"), ("textbox", "Memo1")]:
            if want not in inside:
                raise PageFailure(f"{want} is not inside the window Form1: it holds {inside}")


@case
def device_scale_two(run: Run):
    """At device scale 2 the page lays out the same and draws it in twice the pixels."""
    with run.browser(scale=2) as page:
        page.open()
        if page.js("return window.devicePixelRatio") != 2:
            raise PageFailure("the browser did not run at device scale 2")
        box = page.rect("Memo1")
        memo = CONTROLS["Memo1"]
        want_box = Rect(CLIENT.left + memo.left, CLIENT.top + memo.top, memo.width, memo.height)
        if box != want_box:
            raise PageFailure(f"the box is at {box} in page units, expected {want_box}")
        shot = page.screenshot()
        client = page.rect("Form1-client")
        fuchsia = [(x, y) for x, y in shot.pixels_of_colour(FUCHSIA)
                   if client.contains(x // 2, y // 2)]
        if not fuchsia:
            raise PageFailure("no fuchsia in the screenshot")
        left, top = min(x for x, _ in fuchsia), min(y for _, y in fuchsia)
        right, bottom = max(x for x, _ in fuchsia) + 1, max(y for _, y in fuchsia) + 1
        inner = box.inset(BOX_BORDER)
        want = Rect(2 * inner.left, 2 * inner.top, 2 * inner.width, 2 * inner.height)
        got = Rect(left, top, right - left, bottom - top)
        if got != want:
            raise PageFailure(f"the fuchsia inside of the box is {got} in device pixels, "
                              f"expected {want}")


def take_picture(site: Path, out: Path):
    """The window after Add, Add, Add and Remove, with a little of the page around it."""
    with tempfile.TemporaryDirectory(prefix="xlist-picture-") as scratch, \
            browser.browser(site, Path(scratch)) as page:
        page.open()
        for name in [ADD, ADD, ADD, REMOVE]:
            page.driver.find_element("id", name).click()
        page.wait_for("document.getElementById('Memo1').innerText.includes(arguments[0])",
                      "the line of Remove", 20, "now 2")
        page.js("document.activeElement.blur()")
        margin = 16
        shot = page.screenshot().crop(Rect(WINDOW.left - margin, WINDOW.top - margin,
                                           WINDOW.width + 2 * margin, WINDOW.height + 2 * margin))
        shot.save_png(out)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("list")
    check = commands.add_parser("check")
    check.add_argument("--case", required=True, choices=sorted(CASES))
    check.add_argument("--site", type=Path, required=True)
    check.add_argument("--variants", type=Path, required=True)
    check.add_argument("--press-table", type=Path, required=True)
    check.add_argument("--out", type=Path, required=True)
    picture = commands.add_parser("picture")
    picture.add_argument("--site", type=Path, required=True)
    picture.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    if args.command == "list":
        print("\n".join(CASES))
        return 0
    if args.command == "picture":
        take_picture(args.site, args.out)
        return 0
    args.out = args.out / args.case
    try:
        CASES[args.case](Run(args, press_table.load(args.press_table)))
    except PageFailure as failure:
        print(f"{args.case}: {failure}", file=sys.stderr)
        return 1
    print(f"{args.case}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
