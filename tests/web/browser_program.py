"""The browser driver: the page's folder served on the loopback, opened in one engine's browser
(engines.py), and driven as a user drives it, with real pointer and key input through the
engine's WebDriver. Page offers the Program protocol of e2e.program to the shared cases, and
more of the page to its own cases. Every wait is bounded."""

import time
from contextlib import ExitStack, contextmanager
from pathlib import Path

import serve_web  # tools/serve_web.py, the server of `make run-web`, on PYTHONPATH too
from e2e.program import CaseFailure
from e2e.screen import Rect, Screenshot
from e2e.tables import StatusLines, load_layout, load_presses
from e2e.waiting import wait_until

from . import engines

LAYOUT = load_layout()
# X's key names, as the shared cases use them, as WebDriver's key values.
KEYS = {"space": " ", "Return": "\ue006", "Tab": "\ue004", "shift": "\ue008", "ctrl": "\ue009",
        "End": "\ue010", "Home": "\ue011"}
# The page's state once its program was aborted or crashed (page.js).
STOPPED = "document.body && document.body.dataset.xlistState === 'stopped'"


@contextmanager
def served(folder: Path, handler=serve_web.Handler):
    """The folder on http://127.0.0.1:<free port>/, as `make run-web` serves it (or as the
    handler given, a subclass, answers)."""
    server = serve_web.make_server(folder, handler=handler)
    try:
        yield server.url()
    finally:
        server.shutdown()
        server.server_close()


class Page:
    """One browser on one served page. `js` runs a function body in the page."""

    def __init__(self, session: engines.Session, address: str, out: Path):
        self.session = session
        self.engine = session.engine
        self.address = address
        self.out = out

    def js(self, body: str, *args):
        return self.session.js(body, *args)

    def wait_for(self, condition: str, what: str, timeout: float = 30, *args):
        """Waits until the expression's value is truthy and returns it; fails at once when the
        program has stopped (aborted), as then it never will be."""

        def probe():
            value, stopped = self.js(f"return [({condition}), {STOPPED}]", *args)
            if not value and stopped:
                self.fail_stopped(f"waiting for {what}")
            return value

        return wait_until(what, timeout, probe, error=CaseFailure)

    def fail_stopped(self, during: str):
        raise CaseFailure(f"the program stopped, {during}: "
                          f"{self.js('return document.body.innerText')!r}")

    def open(self):
        self.session.get(self.address)
        self.wait_for_state("running")

    def state(self) -> str:
        return self.js("return document.body.dataset.xlistState")

    def wait_for_state(self, state: str, timeout: float = 60):
        self.wait_for("document.body && (document.body.dataset.xlistState === arguments[0] || "
                      "document.body.dataset.xlistState === 'stopped')",
                      f"the page's state {state!r}", timeout, state)
        if self.state() != state:
            self.fail_stopped(f"waiting for the state {state!r}")

    def box(self) -> str:
        """The box's text as drawn. A box whose text ends with a line break draws one break
        more (the empty last line, where the caret can go), which is not part of the text."""
        text = self.js("return document.getElementById('Memo1').innerText")
        return text[:-1] if text.endswith("\n") else text

    def rect(self, element_id: str) -> Rect:
        r = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height]", element_id)
        return Rect(*(round(v) for v in r))

    def message_boxes(self) -> list[dict]:
        return self.js("return [...document.querySelectorAll('dialog')].map(d => ({open: d.open,"
                       " title: d.querySelector('.xlist-caption').textContent,"
                       " text: d.querySelector('p').textContent}))")

    def click_element(self, element_id: str, times: int = 1):
        """Real mouse presses on the element's centre."""
        self.session.actions(engines.pointer_clicks(*self.rect(element_id).centre(), times))

    def click_selector(self, selector: str):
        x, y = self.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2]", selector)
        self.session.actions(engines.pointer_clicks(x, y))

    def drag(self, start: tuple[float, float], end: tuple[float, float]):
        steps = [{"type": "pointerMove", "x": round(start[0]), "y": round(start[1])},
                 {"type": "pointerDown", "button": 0},
                 {"type": "pointerMove", "x": round(end[0]), "y": round(end[1]), "duration": 100},
                 {"type": "pointerUp", "button": 0}]
        self.session.actions([{"type": "pointer", "id": "mouse",
                               "parameters": {"pointerType": "mouse"}, "actions": steps}])

    # --- the Program protocol of e2e.program ---------------------------------------------------

    def window(self) -> tuple[str, Rect]:
        return (self.js("return document.getElementById('Form1-caption').textContent"),
                self.rect("Form1-client"))

    def controls(self) -> dict[str, Rect]:
        return {name: self.rect(name) for name in LAYOUT.controls}

    def focus(self):
        pass  # the browser's window is the active one from its start (engines.py)

    def click(self, control: str, times: int = 1):
        self.click_element(control, times)

    def keys(self, *names: str):
        self.session.actions(engines.key_strokes(
            [[KEYS.get(key, key) for key in name.split("+")] for name in names]))

    def type_text(self, text: str):
        self.session.actions(engines.key_strokes([[character] for character in text]))

    def read_box(self, expected: str | None = None, timeout: float = 20) -> str:
        deadline = time.monotonic() + timeout
        while (got := self.box()) != expected and time.monotonic() < deadline:
            if self.js(f"return {STOPPED}"):
                self.fail_stopped("its box holding " + repr(got[-80:]))
            time.sleep(0.05)
        return got

    def screenshot(self) -> Screenshot:
        return Screenshot.from_png(self.session.screenshot_png())

    def end_in_view(self, press: str, expected: str) -> bool:
        self.click(press)
        if self.read_box(expected) != expected:
            raise CaseFailure(f"a press of {press} did not show its line in the box")
        shown, height = self.js("const m = document.getElementById('Memo1');"
                                "return [m.scrollTop + m.clientHeight, m.scrollHeight]")
        return shown >= height - 1

    def close(self) -> int:
        self.click_selector("#Form1 .xlist-close")
        self.wait_for_state("ended")
        return int(self.js("return document.body.dataset.xlistExitStatus"))


class BrowserRun:
    """One engine's runs of the page for one case. The shared cases' `program()` opens the page
    afresh (its program starts again with it) in one browser kept for the whole case; the
    page's own cases start browsers of their own with `page()`. Used as a context manager,
    which ends that kept browser."""

    def __init__(self, engine: str, site: Path, variants: Path, out: Path, press_table: Path):
        self.engine = engine
        self.site = site
        self.variants = variants
        self.out = out
        self.table = load_presses(press_table)
        self.status = StatusLines(self.table)
        self.layout = LAYOUT
        self._kept = ExitStack()
        self._page = None

    def __enter__(self):
        return self

    def __exit__(self, *exc_info):
        self._kept.close()
        return False

    @contextmanager
    def page(self, label: str = "run", variant: str | None = None, scale: float = 1,
             handler=serve_web.Handler):
        """A fresh browser on the site (or a variant of it, served through the handler given),
        the page not yet opened; a screenshot is kept when the block fails."""
        out = self.out / label
        site = self.variants / variant if variant else self.site
        with served(site, handler) as address, engines.launch(self.engine, out, scale) as session:
            page = Page(session, address, out)
            with _picture_on_failure(page):
                yield page

    @contextmanager
    def program(self, label: str = "run"):
        if self._page is None:
            self._page = self._kept.enter_context(self.page("browser"))
        self._page.out = self.out / label
        with _picture_on_failure(self._page):
            self._page.open()
            yield self._page


@contextmanager
def _picture_on_failure(page: Page):
    try:
        yield
    except BaseException:
        try:
            page.out.mkdir(parents=True, exist_ok=True)
            (page.out / "failure.png").write_bytes(page.session.screenshot_png())
        except Exception:  # noqa: BLE001  the failure itself is what gets reported
            pass
        raise
