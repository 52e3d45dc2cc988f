"""Runs the window suite built as a page (tests/shared/web/) in headless Chromium and reads its
results back: every case's name and outcome, the failures' texts, and an exit status of 1 that
names the failed cases. With tests/ and tools/ on PYTHONPATH:

    python3 -m web.run_suite --site FOLDER --out FOLDER [--timeout SECONDS]

The suite runs inside the page; what it cannot do from there this runner does for it, through
the browser's own input (the DevTools protocol): the driver's real clicks, keys, typing and
pasting, and the colour of a pixel of the screen. Each message box the program shows is read
and dismissed with Enter, as a user would, and handed to the suite."""

import argparse
import base64
import io
import sys
import time
from pathlib import Path

from PIL import Image
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains

from e2e import ending
from e2e.program import CaseFailure

from . import engines
from .browser_program import served

# The keys of the driver (tests/shared/window_driver.h) as the keyboard sends them.
KEYS = {
    "Tab": ("Tab", "Tab", 9, "", 0),
    "ShiftTab": ("Tab", "Tab", 9, "", 8),
    "Space": (" ", "Space", 32, " ", 0),
    "Enter": ("Enter", "Enter", 13, "\r", 0),
    "NumpadEnter": ("Enter", "NumpadEnter", 13, "\r", 0),
    "ShiftEnter": ("Enter", "Enter", 13, "\r", 8),
    "Escape": ("Escape", "Escape", 27, "", 0),
    "Up": ("ArrowUp", "ArrowUp", 38, "", 0),
    "Home": ("Home", "Home", 36, "", 0),
    "CtrlHome": ("Home", "Home", 36, "", 2),
    "CtrlEnd": ("End", "End", 35, "", 2),
}

# Waits in the page for the suite's next need: a request, a message box, the end of the run.
NEXT = """
const reply = arguments[arguments.length - 1];
const poll = () => {
  const suite = window.xlistSuite;
  const done = need => reply(Object.assign(need, {current: suite ? suite.current : '',
                                                  results: suite ? suite.results : []}));
  if (document.body.dataset.xlistState === 'stopped') {
    return done({kind: 'stopped', text: document.body.innerText});
  }
  const dialog = document.querySelector('dialog[open]');
  if (dialog) {
    return done({kind: 'message', title: dialog.querySelector('.xlist-caption').textContent,
                 text: dialog.querySelector('p').textContent,
                 error: dialog.getAttribute('role') === 'alertdialog'});
  }
  if (suite && suite.request) {
    const request = suite.request;
    suite.request = null;
    return done({kind: 'request', request: request});
  }
  if (suite && suite.status !== null) {
    return done({kind: 'finished', status: suite.status});
  }
  setTimeout(poll, 1);
};
poll();
"""


class SuiteStopped(Exception):
    """The suite ended before its last case: the page stopped or a case never returned."""

    def __init__(self, what: str, results: list):
        super().__init__(what)
        self.results = results


class Runner:
    def __init__(self, session: engines.ChromiumSession, address: str):
        self.session = session
        self.address = address
        # The page's last answer: the case running then, and the results so far.
        self.need = {"current": "", "results": []}

    def cdp(self, command, **params):
        return self.session.driver.execute_cdp_cmd(command, params)

    def key(self, key, code, virtual, text, modifiers):
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": virtual, "modifiers": modifiers}
        if text:
            down["text"] = text
        self.cdp("Input.dispatchKeyEvent", **down)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                 windowsVirtualKeyCode=virtual, modifiers=modifiers)

    def type(self, text: str):
        """Each character as a key press that carries it: runs that chromedriver's own key
        input takes in one request, the rest (beyond the basic plane, or what it reads as its
        special keys) one character at a time through the DevTools protocol."""
        run = ""
        for character in text + "\0":
            code = ord(character)
            if character != "\0" and (code < 0xE000 or 0xF900 <= code < 0x10000):
                run += character
                continue
            if run:
                ActionChains(self.session.driver).send_keys(run).perform()
                run = ""
            if character != "\0":
                self.cdp("Input.dispatchKeyEvent", type="keyDown", key=character,
                         text=character, unmodifiedText=character)
                self.cdp("Input.dispatchKeyEvent", type="keyUp", key=character)

    def perform(self, request):
        what = request["what"]
        if what == "click":
            for kind in ["mouseMoved", "mousePressed", "mouseReleased"]:
                self.cdp("Input.dispatchMouseEvent", type=kind, x=request["x"], y=request["y"],
                         button="none" if kind == "mouseMoved" else "left",
                         clickCount=0 if kind == "mouseMoved" else 1)
        elif what == "key":
            self.key(*KEYS[request["key"]])
        elif what == "type":
            self.type(request["text"])
        elif what == "paste":
            try:
                self.session.paste(request["text"])
            except engines.EngineError as error:
                raise CaseFailure(str(error)) from None
        elif what == "pixel":
            shot = self.cdp("Page.captureScreenshot", format="png",
                            clip={"x": request["x"], "y": request["y"], "width": 1, "height": 1,
                                  "scale": 1})
            image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
            return list(image.getpixel((0, 0)))
        else:
            raise CaseFailure(f"the suite asked for {what!r}, which the runner cannot do")
        return None

    def answer(self, answer):
        self.session.js("window.xlistSuite.answer = arguments[0]", answer)

    def run(self, timeout: float):
        self.session.get(self.address)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                need = self.session.driver.execute_async_script(NEXT)
            except TimeoutException:
                raise SuiteStopped(f"the page stopped answering during {self.need['current']}",
                                   self.need["results"])
            self.need = need
            if need["kind"] == "stopped":
                raise SuiteStopped(f"the page stopped during {need['current']}: "
                                   f"{need['text']!r}", need["results"])
            if need["kind"] == "finished":
                return need["status"], need["results"]
            if need["kind"] == "message":
                self.session.js("window.xlistSuite.messages.push(arguments[0])",
                             {"title": need["title"], "text": need["text"], "error": need["error"]})
                self.key(*KEYS["Enter"])
                continue
            try:
                self.answer({"value": self.perform(need["request"])})
            except CaseFailure as failure:
                self.answer({"error": str(failure)})
        raise SuiteStopped(f"the suite did not finish within {timeout:.0f} s; the case running "
                           f"was {self.need['current']}", self.need["results"])


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--timeout", type=float, default=240)
    args = parser.parse_args()
    ending.end_on_terminate()
    started = time.monotonic()
    stopped = None
    try:
        with served(args.site) as address, engines.chromium(args.out) as session:
            status, results = Runner(session, address).run(args.timeout)
    except SuiteStopped as stop:
        stopped, status, results = stop, 1, stop.results
    except CaseFailure as failure:
        print(f"run_suite: {failure}")
        return 1
    failed = [result for result in results if not result["passed"]]
    for result in results:
        print(f"[{'  OK  ' if result['passed'] else 'FAILED'}] {result['name']} "
              f"({result['milliseconds']} ms)")
        if not result["passed"]:
            print(result["failures"].rstrip())
    if stopped:
        print(f"run_suite: {stopped}")
    print(f"run_suite: {len(results)} cases in {time.monotonic() - started:.1f} s, "
          f"{len(failed)} failed")
    if failed:
        print("failed: " + ", ".join(result["name"] for result in failed))
        return 1
    if status != 0 or not results:
        print(f"run_suite: the suite ended with status {status} after {len(results)} cases")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
