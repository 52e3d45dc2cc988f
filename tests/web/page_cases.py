"""The page's cases, each with the engines it runs in (all_cases): the shared cases of e2e.cases
through the browser driver, and the page's own: the frame it draws (fonts, icon, moving and
sizing), what the program shows when something fails, the note while its code is slow to come,
the close box and starting again, a line of markup shown as text, the policy and origin, device
scale 2, and, in Chromium alone, the accessibility tree and a held key. page_test.py runs them."""

import json
import threading
import time

import serve_web  # tools/serve_web.py

from e2e import cases as shared
from e2e.program import CaseFailure
from e2e.screen import Rect
from e2e.tables import ADD, REMOVE

from . import engines
from .browser_program import LAYOUT, BrowserRun, Page

WINDOW, CLIENT, CONTROLS = LAYOUT.window, LAYOUT.client, LAYOUT.controls
# The box's own border (a sunken edge) takes this many pixels inside its rectangle.
BOX_BORDER = 2
DAMAGED_FORM_MESSAGE = "line 30, object Memo1, property Colour: unknown property Colour"
OUT_OF_MEMORY = "Out of memory"
MARKUP_LINE = "<b>x</b>&amp;<img src=x>"


def expect_box(page: Page, lines, after: str, timeout: float = 20):
    shared.expect_box(page, lines, after, timeout)


def expect_one_message(page: Page, title: str, text: str, after: str):
    """Exactly one message box is up, with this title and a message that starts so."""
    page.wait_for("document.querySelector('dialog[open]')", f"a message box {after}")
    boxes = page.message_boxes()
    if len(boxes) != 1 or not boxes[0]["open"]:
        raise CaseFailure(f"{after}: expected one message box, the page has {boxes}")
    if boxes[0]["title"] != title or not boxes[0]["text"].startswith(text):
        raise CaseFailure(f"{after}: the message box says {boxes[0]}, expected the title "
                          f"{title!r} and a message starting {text!r}")
    # Modal: the browser keeps the rest of the page from input while it is up.
    if not page.js("return document.querySelector('dialog[open]').matches(':modal')"):
        raise CaseFailure(f"{after}: the message box is not modal")


def dismiss_message(page: Page):
    page.click_element("xlist-message-ok")
    page.wait_for("!document.querySelector('dialog')", "the message box to go")


# The page's own cases, each with the engines it runs in.
OWN = {}


def own(*only: str):
    def register(function):
        OWN[function.__name__] = (function, only or engines.ENGINES)
        return function
    return register


@own()
def frame_fonts_and_icon(run: BrowserRun):
    """The window's outer bounds with the classic frame, the stored fonts, the caption and the
    icon in the title bar, and no title-bar button but the close box."""
    with run.page() as page:
        page.open()
        if page.rect("Form1") != WINDOW:
            raise CaseFailure(f"the window is at {page.rect('Form1')}, expected {WINDOW}")
        # The family asked for first, the character heights as CSS sizes.
        for name, height in LAYOUT.fonts.items():
            family, size = page.js(
                "const s = getComputedStyle(document.getElementById(arguments[0]));"
                "return [s.fontFamily, s.fontSize]", name)
            want = f'"{LAYOUT.font_family}", sans-serif'
            if family.replace("'", '"') != want or size != f"{height}px":
                raise CaseFailure(f"{name}'s font is {family} at {size}, expected {want} at "
                                  f"{height}px")
        # The icon becomes an image once the window's first frame is drawn.
        page.wait_for("document.querySelector('#Form1 .xlist-icon').complete &&"
                      " document.querySelector('#Form1 .xlist-icon').src !== ''",
                      "the title bar's icon", 10)
        icon = page.js("const i = document.querySelector('#Form1 .xlist-icon');"
                       "return [i.complete, i.naturalWidth, i.src.startsWith('blob:'),"
                       " document.querySelector('link[rel=icon]').href.startsWith('blob:')]")
        if icon != [True, icon[1], True, True] or icon[1] <= 0:
            raise CaseFailure(f"the title bar's icon or the page's icon is not the program's "
                              f"MAINICON (loaded, width, from the program, page icon): {icon}")
        buttons = page.js("return [...document.querySelectorAll('#Form1 button')]"
                          ".map(b => b.id || b.getAttribute('aria-label'))")
        if buttons != ["Close", ADD, REMOVE]:
            raise CaseFailure(f"the window's buttons are {buttons}: expected only the close box "
                              "in the title bar (no minimise or maximise box) and Add, Remove")


@own()
def focus_walks_round_both_ways(run: BrowserRun):
    """Tab and Shift+Tab go round Add, Remove and the box, also out of the box."""
    with run.page() as page:
        page.open()
        walk = []
        for key in ["Tab"] * 3 + ["shift+Tab"] * 3:
            walk.append(page.js("return document.activeElement.id"))
            page.keys(key)
        walk.append(page.js("return document.activeElement.id"))
        order = list(LAYOUT.tab_order)
        want = order + [order[0]] + order[:0:-1] + [order[0]]
        if walk != want:
            raise CaseFailure(f"the focus went {walk}, expected {want}")


@own()
def long_line_wraps_without_scroll_bars(run: BrowserRun):
    """A line longer than the box wraps at its words, with no scroll bar and no sideways
    scrolling."""
    long_line = "a line typed by hand that is much wider than the status box"
    with run.page() as page:
        page.open()
        page.click(ADD)
        page.click("Memo1")
        page.keys("ctrl+Home")
        page.type_text(long_line)
        expect_box(page, [long_line, run.status.after(ADD, 1)], "a long line typed at the start")
        # A scroll bar drawn over the text takes no width: the engine's own scroll bar width
        # says whether one is drawn at all.
        width, client, frame, overflow_x, bar = page.js(
            "const m = document.getElementById('Memo1'); const s = getComputedStyle(m);"
            "return [m.scrollWidth, m.clientWidth, m.offsetWidth - m.clientWidth,"
            " s.overflowX, s.scrollbarWidth]")
        if width > client or frame != 2 * BOX_BORDER or overflow_x != "hidden" or bar != "none":
            raise CaseFailure(f"the box scrolls sideways or has scroll bars: scroll width {width}, "
                              f"client width {client}, frame {frame}, overflow-x {overflow_x}, "
                              f"scroll bar width {bar}")
        # The rows the typed line is drawn on: one per distinct top of its text's rectangles.
        rows = page.js("const r = document.createRange();"
                       "const node = document.createTreeWalker(document.getElementById('Memo1'),"
                       " NodeFilter.SHOW_TEXT).nextNode();"
                       "r.setStart(node, 0); r.setEnd(node, arguments[0]);"
                       "return new Set([...r.getClientRects()].map(c => Math.round(c.top))).size",
                       len(long_line))
        if rows < 2:
            raise CaseFailure(f"the long line is drawn on {rows} row: it does not wrap")


@own()
def markup_line_shown_as_text(run: BrowserRun):
    """A line holding markup, given to Memo1->Lines->Add, is shown as it stands: no element is
    made inside the box, nothing is fetched for it, and the box goes on as before."""
    with run.page(variant="line_hook") as page:
        page.open()
        page.js("window.xlistElementsMade = [];"
                "new MutationObserver(records => records.forEach(r => r.addedNodes.forEach(n =>"
                " { if (n.nodeType === 1 && n.closest('#Memo1 [contenteditable], #Memo1')"
                "   && n.matches('b, img, script, [src], [onerror]'))"
                "   xlistElementsMade.push(n.outerHTML); })))"
                ".observe(document.getElementById('Memo1'), {subtree: true, childList: true})")
        page.js("new TextEncoder().encode(arguments[0]).forEach(b => Module._xlist_test_line_byte(b));"
                "Module._xlist_test_add_line()", MARKUP_LINE)
        page.click(ADD)
        expect_box(page, ["", MARKUP_LINE, run.status.after(ADD, 1)],
                   "a line of markup given to Lines->Add, then Add")
        made = page.js("return [...document.getElementById('Memo1').querySelectorAll("
                       "'b, img, script, [src], [onerror]')].map(e => e.outerHTML)"
                       ".concat(window.xlistElementsMade)")
        if made:
            raise CaseFailure(f"the line of markup made elements inside the box: {made}")


@own()
def allocation_failure_in_add(run: BrowserRun):
    """A failed allocation in Add is shown once; the box is unchanged and the page goes on."""
    with run.page(variant="failing_allocator") as page:
        page.open()
        page.click(ADD)
        expect_box(page, ["", run.status.after(ADD, 1)], "one press of Add")
        page.js("Module._xlist_test_fail_next_allocation()")
        page.click(ADD)
        expect_one_message(page, "xlist", OUT_OF_MEMORY, "after an allocation failed in Add")
        expect_box(page, ["", run.status.after(ADD, 1)], "a press of Add that failed")
        dismiss_message(page)
        page.click(ADD)
        expect_box(page, ["", run.status.after(ADD, 1), run.status.after(ADD, 2)],
                   "Add after the failure")
        if page.message_boxes() or page.state() != "running":
            raise CaseFailure(f"after the failure the page is {page.state()!r} with "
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


@own()
def out_of_memory_under_a_small_maximum(run: BrowserRun):
    """With memory grown to a small maximum and filled, Add runs out: that is shown once, every
    line before it stays, and Remove, then Add, go on."""
    with run.page(variant="small_memory") as page:
        page.open()
        page.js("Module._xlist_test_fill_memory(8192)")
        grown = page.js("return Module.HEAPU8.length")
        if grown != 32 << 20:
            raise CaseFailure(f"the memory grew to {grown} bytes, expected the maximum of 32 MiB")
        presses = page.session.js_async(PRESS_UNTIL_MESSAGE, 5000)
        expect_one_message(page, "xlist", OUT_OF_MEMORY, f"after {presses} presses of Add")
        added = presses - 1
        if added < 10:
            raise CaseFailure(f"memory ran out after {added} presses: the test left too little")
        lines = [""] + [run.status.after(ADD, n) for n in range(1, added + 1)]
        expect_box(page, lines, f"{added} presses of Add and one that ran out of memory")
        dismiss_message(page)
        time.sleep(0.5)
        if page.message_boxes():
            raise CaseFailure(f"running out once was shown more than once: {page.message_boxes()}")
        # What ran out may be the node (the ring is as it was) or the line's text after the node
        # was linked (the ring holds one node more than the box has lines): the Remove lines
        # tell. Ten nodes freed leave room for one more Add with its line.
        removes = 10
        for _ in range(removes):
            page.click(REMOVE)
        deadline = time.monotonic() + 20
        while page.box().count("\n") < len(lines) + removes and time.monotonic() < deadline:
            time.sleep(0.05)
        last = page.box().split("\n")[-2]
        left = [n for n in (added - removes, added - removes + 1)
                if last == run.status.after(REMOVE, n)]
        if not left or page.message_boxes():
            raise CaseFailure(f"{removes} presses of Remove after running out end with {last!r} "
                              f"and {page.message_boxes()}, expected the ring to hold "
                              f"{added - removes} or {added - removes + 1} nodes")
        before = page.box().split("\n")[:-1]
        page.click(ADD)
        expect_box(page, before + [run.status.after(ADD, left[0] + 1)],
                   "Remove and Add after running out")


@own()
def damaged_description_exits_one(run: BrowserRun):
    """A damaged form description is shown once, the window never comes up, and the page says
    the program ended with status 1."""
    with run.page(variant="damaged_form") as page:
        page.session.get(page.address)
        expect_one_message(page, "xlist", DAMAGED_FORM_MESSAGE, "with a damaged description")
        if page.js("return document.querySelector('.xlist-window:not([hidden])')"):
            raise CaseFailure("a window came up although its description is damaged")
        dismiss_message(page)
        page.wait_for_state("ended")
        status = page.js("return document.body.dataset.xlistExitStatus")
        text = page.js("return document.getElementById('page-ended').innerText")
        if status != "1" or "exit status 1" not in text:
            raise CaseFailure(f"the page ended with status {status!r} saying {text!r}, expected 1")
        if page.message_boxes():
            raise CaseFailure(f"the failure was shown more than once: {page.message_boxes()}")


# The text of the page's note that the program is starting while it is drawn, else false.
LOADING_NOTE = ("(note => note.getClientRects().length > 0 && note.innerText)"
                "(document.getElementById('page-loading'))")


@own()
def slow_start_says_so(run: BrowserRun):
    """While the program's code is slow to come, the page says that the program is starting;
    once the code has come and the window is shown, the note is gone."""
    released = threading.Event()

    class CodeHeldBack(serve_web.Handler):
        def answer(self, with_body: bool):
            if self.path.split("?")[0] == "/xlist.wasm":
                released.wait(60)
            super().answer(with_body)

    with run.page(handler=CodeHeldBack) as page:
        try:
            page.session.get(page.address)
            note = page.wait_for(LOADING_NOTE, "the note that the program is starting", 10)
            if "Starting xlist" not in note or page.state() != "loading":
                raise CaseFailure(f"while the code is held back the page says {note!r} in the "
                                  f"state {page.state()!r}")
        finally:
            released.set()
        page.wait_for_state("running")
        if page.js(f"return {LOADING_NOTE}"):
            raise CaseFailure("the note that the program is starting stays with its window")


@own()
def start_without_the_style_sheet(run: BrowserRun):
    """A style sheet the server refuses does not keep the program from starting: it waits for
    the sheet, loaded or failed, and then shows its window."""
    class SheetRefused(serve_web.Handler):
        def answer(self, with_body: bool):
            if self.path.split("?")[0] == "/page.css":
                self.send_error(404)
                return
            super().answer(with_body)

    with run.page(handler=SheetRefused) as page:
        page.session.get(page.address)
        page.wait_for_state("running")
        if not page.js("return document.getElementById('Form1') !== null"):
            raise CaseFailure("the program runs without a style sheet but shows no window")


@own()
def close_box_ends_and_starts_again(run: BrowserRun):
    """The close box ends the program with status 0 (the shared case checks that much); the
    window leaves the page, the page says how it ended and starts the program again on
    request."""
    with run.page() as page:
        page.open()
        page.click(ADD)
        if page.close() != 0:
            raise CaseFailure("closing ended the program with a status other than 0")
        text = page.js("return document.getElementById('page-ended').innerText")
        if "exit status 0" not in text:
            raise CaseFailure(f"after the close box the page says {text!r}")
        if page.js("return document.getElementById('Form1')"):
            raise CaseFailure("the window is still on the page after the program ended")
        page.click_element("page-restart")
        page.wait_for_state("running")
        expect_box(page, [""], "a new start")


@own()
def move_and_resize(run: BrowserRun):
    """The title bar moves the window, the frame's corner sizes it, and the controls keep
    their places in the client area."""
    with run.page() as page:
        page.open()
        title = page.rect("Form1-caption").centre()
        page.drag(title, (title[0] - 100, title[1] - 50))
        moved = page.rect("Form1")
        if (moved.left, moved.top) != (WINDOW.left - 100, WINDOW.top - 50):
            raise CaseFailure(f"dragging the title by -100, -50 put the window at {moved}")
        corner = (moved.right - 2, moved.bottom - 2)
        page.drag(corner, (corner[0] + 60, corner[1] + 40))
        sized = page.rect("Form1")
        if (sized.left, sized.top, sized.width, sized.height) != (
                moved.left, moved.top, WINDOW.width + 60, WINDOW.height + 40):
            raise CaseFailure(f"dragging the corner by 60, 40 made the window {sized}")
        client = page.rect("Form1-client")
        for name, rect in CONTROLS.items():
            at = page.rect(name)
            if (at.left - client.left, at.top - client.top, at.width, at.height) != (
                    rect.left, rect.top, rect.width, rect.height):
                raise CaseFailure(f"{name} moved inside the window to {at} (client {client})")
        page.click(ADD)
        expect_box(page, ["", run.status.after(ADD, 1)], "Add after moving and sizing")


@own("chromium")
def held_enter_presses_once(run: BrowserRun):
    """Enter held down on Add: the key's repeats press no more. Only Chromium's own protocol
    sends a key's repeats; WebDriver's actions have none."""
    with run.page() as page:
        page.open()
        enter = {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"}
        for repeat in [False, True, True, True]:
            page.session.cdp("Input.dispatchKeyEvent", dict(enter, type="keyDown",
                                                            autoRepeat=repeat))
        page.session.cdp("Input.dispatchKeyEvent", dict(enter, type="keyUp"))
        expect_box(page, ["", run.status.after(ADD, 1)], "Enter held down on Add")


@own()
def nothing_leaves_the_origin(run: BrowserRun):
    """The page fetches only from its own folder, under a policy that says so. Every engine
    lists what a page fetched (resource timing); Chromium's network log also shows what its
    scripts asked for, and its console any policy violation."""
    with run.page() as page:
        if page.engine == "chromium":
            page.session.driver.get_log("performance")  # what the browser did before the page
        page.open()
        page.click(ADD)
        expect_box(page, ["", run.status.after(ADD, 1)], "one press of Add")
        policy = page.js("return document.querySelector("
                         "'meta[http-equiv=Content-Security-Policy]').content")
        for part in ["default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'"]:
            if part not in policy:
                raise CaseFailure(f"the page's security policy {policy!r} lacks {part!r}")
        origin = page.address.rstrip("/")
        urls = [page.js("return location.href")] + page.js(
            "return performance.getEntriesByType('resource').map(e => e.name)")
        if page.engine == "chromium":
            urls += _requested_urls(page, origin)
        foreign = [u for u in urls if not (u.startswith(origin + "/") or
                                           u.startswith("blob:" + origin + "/"))]
        if foreign:
            raise CaseFailure(f"the page fetched from outside {origin}: {foreign}")
        for name in ["xlist.js", "xlist.wasm", "page.js", "page.css"]:
            if origin + "/" + name not in urls:
                raise CaseFailure(f"the page did not load {name}: it fetched {urls}")
        if page.engine == "chromium":
            errors = [e["message"] for e in page.session.driver.get_log("browser")
                      if e["level"] == "SEVERE"]
            if errors:
                raise CaseFailure(f"the browser reported errors: {errors}")


def _requested_urls(page: Page, origin: str) -> list[str]:
    """What documents of this origin asked for, in Chromium's network log."""
    urls = []
    for entry in page.session.driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        params = message.get("params", {})
        if (message["method"] == "Network.requestWillBeSent" and
                params.get("documentURL", "").startswith(origin + "/")):
            urls.append(params["request"]["url"])
    return urls


@own("chromium")
def accessibility_tree(run: BrowserRun):
    """Chromium's own accessibility tree: a window (ARIA's dialog) named Form1 holding push
    buttons Add and Remove and a text box Memo1."""
    with run.page() as page:
        page.open()
        nodes = {node["nodeId"]: node
                 for node in page.session.cdp("Accessibility.getFullAXTree")["nodes"]}

        def role_and_name(node):
            return node.get("role", {}).get("value"), node.get("name", {}).get("value")

        windows = [n for n in nodes.values() if role_and_name(n) == ("dialog", "Form1")]
        if len(windows) != 1:
            raise CaseFailure("no one dialog named Form1 in the accessibility tree: "
                              f"{sorted(set(map(role_and_name, nodes.values())), key=str)}")
        inside = set()
        todo = list(windows[0].get("childIds", []))
        while todo:
            node = nodes.get(todo.pop())
            if node:
                inside.add(role_and_name(node))
                todo.extend(node.get("childIds", []))
        for want in [("button", ADD), ("button", REMOVE), ("textbox", "Memo1")]:
            if want not in inside:
                raise CaseFailure(f"{want} is not inside the window Form1: it holds {inside}")


@own()
def device_scale_two(run: BrowserRun):
    """At device scale 2 the page lays out the same and draws it in twice the pixels."""
    with run.page(scale=2) as page:
        page.open()
        if page.js("return window.devicePixelRatio") != 2:
            raise CaseFailure("the browser did not run at device scale 2")
        box = page.rect("Memo1")
        if box != LAYOUT.on_screen("Memo1"):
            raise CaseFailure(f"the box is at {box} in page units, expected "
                              f"{LAYOUT.on_screen('Memo1')}")
        client = page.rect("Form1-client")
        inner = box.inset(BOX_BORDER)
        deadline = time.monotonic() + 10
        while True:  # the first frame at the new scale may not be drawn yet
            shot = page.screenshot()
            fuchsia = [(x, y) for x, y in shot.pixels_of_colour(LAYOUT.box_colour)
                       if client.contains(x // 2, y // 2)]
            if len(fuchsia) >= 4 * inner.width * inner.height or time.monotonic() >= deadline:
                break
            time.sleep(0.1)
        if not fuchsia:
            raise CaseFailure("no fuchsia in the screenshot")
        left, top = min(x for x, _ in fuchsia), min(y for _, y in fuchsia)
        right, bottom = max(x for x, _ in fuchsia) + 1, max(y for _, y in fuchsia) + 1
        want = Rect(2 * inner.left, 2 * inner.top, 2 * inner.width, 2 * inner.height)
        got = Rect(left, top, right - left, bottom - top)
        if got != want:
            raise CaseFailure(f"the fuchsia inside of the box is {got} in device pixels, "
                              f"expected {want}")


def all_cases() -> dict[str, tuple]:
    """Every case by name, with the engines it runs in: the shared cases in every engine."""
    found = {name: (function, engines.ENGINES) for name, function in shared.CASES.items()}
    for name, entry in OWN.items():
        if name in found:
            raise ValueError(f"the page's own case {name} has the name of a shared case")
        found[name] = entry
    return found
