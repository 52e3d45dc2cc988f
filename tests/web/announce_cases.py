"""Each new status line as a screen reader meets it on the page, in one engine, with the focus on
the buttons: the box's live region beside it, its politeness, and what it holds after each press
made with real keys (Space on Add three times, Tab, Space on Remove: the press table's case
AddThreeRemoveOne). A change of the region is what a reader speaks, so each press must change
it exactly once, to that press's line, while the box stays an editable text with its text and
caret; typing and pasting in the box must not change it. The box's description says what it is.
In Chromium the same is read from the engine's own accessibility tree. One of the page's own
cases (page_cases.py), run by page_test.py.
"""

import time

from e2e import cases as shared
from e2e.program import CaseFailure
from e2e.tables import ADD, CASES_FOLDER, load_presses

from .browser_program import BrowserRun, Page
from .page_cases import own

DESCRIPTION = "Status of the ring"
TYPED = "typed here"
PASTED = " and pasted"
# After the change waited for, this long for one that should not come.
SETTLE_SECONDS = 0.5

# Every change of the region, as its text after the change: one entry per task that changed it,
# as a reader takes one announcement from each.
WATCH_REGION = """
const region = document.getElementById('Memo1-status');
window.xlistHeard = [];
new MutationObserver(() => window.xlistHeard.push(region.textContent))
    .observe(region, {childList: true, characterData: true, subtree: true});
"""

# The region and the box as the page's markup gives them to the accessibility layer.
PROPERTIES = """
const region = document.getElementById('Memo1-status');
const box = document.getElementById('Memo1');
const described = document.getElementById(box.getAttribute('aria-describedby'));
return {role: region.getAttribute('role'), live: region.getAttribute('aria-live'),
        atomic: region.getAttribute('aria-atomic'), inBox: box.contains(region),
        focusable: region.tabIndex >= 0, shown: region.getClientRects().length > 0,
        boxRole: box.getAttribute('role'), editable: box.isContentEditable,
        description: described ? described.textContent : null};
"""
WANT_PROPERTIES = {"role": "status", "live": "polite", "atomic": "true", "inBox": False,
                   "focusable": False, "shown": True, "boxRole": "textbox", "editable": True,
                   "description": DESCRIPTION}


def heard(page: Page) -> list[str]:
    return page.js("return window.xlistHeard")


def expect_heard(page: Page, want: list[str], after: str):
    page.wait_for("window.xlistHeard.length >= arguments[0]", f"the region to change {after}",
                  20, len(want))
    time.sleep(SETTLE_SECONDS)
    if heard(page) != want:
        raise CaseFailure(f"{after}: the region changed to {heard(page)}, expected {want}")


def chromium_region(page: Page) -> tuple[str | None, str | None, str]:
    """Chromium's own tree: the live region's politeness and text, and the box's description."""
    nodes = page.session.cdp("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}

    def value(node, key):
        return node.get(key, {}).get("value")

    def properties(node):
        return {p["name"]: p["value"].get("value") for p in node.get("properties", [])}

    def text(node):
        if value(node, "role") in ("StaticText", "text"):
            return value(node, "name") or ""
        return "".join(text(by_id[c]) for c in node.get("childIds", []) if c in by_id)

    regions = [n for n in nodes if value(n, "role") == "status"]
    boxes = [n for n in nodes if value(n, "role") == "textbox" and value(n, "name") == "Memo1"]
    if len(regions) != 1 or len(boxes) != 1:
        raise CaseFailure(f"Chromium's tree has {len(regions)} status regions and {len(boxes)} "
                          "text boxes named Memo1, expected one of each")
    return properties(regions[0]).get("live"), text(regions[0]), value(boxes[0], "description")


@own()
def status_heard_with_focus_on_buttons(run: BrowserRun):
    """Four presses by key, four changes of the polite region with their lines, in order; the
    focus stays on the buttons, the box keeps its lines and caret; typing and pasting in the box
    change nothing."""
    case = next(c for c in load_presses(CASES_FOLDER / "presses.json")
                if c.name == "AddThreeRemoveOne")
    lines = list(case.lines)
    with run.page() as page:
        page.open()
        got = page.js(PROPERTIES)
        if got != WANT_PROPERTIES:
            raise CaseFailure(f"the region and the box are {got}, expected {WANT_PROPERTIES}")
        page.js(WATCH_REGION)
        on = ADD
        for number, (name, line) in enumerate(zip(case.presses, lines[1:]), start=1):
            if name != on:
                page.keys("Tab")
                on = name
            focused = page.js("return document.activeElement.id")
            if focused != name:
                raise CaseFailure(f"before press {number} the focus is on {focused!r}, not {name}")
            page.keys("space")
            expect_heard(page, lines[1:number + 1], f"after pressing {name} by its key")
            if page.js("return document.activeElement.id") != name:
                raise CaseFailure(f"the focus left {name} when it was pressed")
            if run.engine == "chromium":
                tree = chromium_region(page)
                if tree != ("polite", line, DESCRIPTION):
                    raise CaseFailure(f"after pressing {name}, Chromium's tree has the region "
                                      f"{tree[0]!r} holding {tree[1]!r} and the box described "
                                      f"{tree[2]!r}, expected polite, {line!r}, {DESCRIPTION!r}")
        shared.expect_box(page, lines, "after the presses")

        page.keys("Tab")
        if page.js("return document.activeElement.id") != "Memo1":
            raise CaseFailure("Tab from Remove did not bring the focus to the box")
        page.type_text(TYPED)
        # A paste's insertion, as the engine's own editing makes it.
        page.js("document.execCommand('insertText', false, arguments[0])", PASTED)
        # The caret came in at the end of the text, after the newest line.
        want = "".join(line + "\n" for line in lines) + TYPED + PASTED
        if (got := page.read_box(want)) != want:
            raise CaseFailure(f"after typing and pasting the box ends {got[-40:]!r}, expected "
                              f"{want[-40:]!r}")
        time.sleep(SETTLE_SECONDS)
        if heard(page) != lines[1:]:
            raise CaseFailure(f"typing and pasting in the box changed the region: {heard(page)}")
