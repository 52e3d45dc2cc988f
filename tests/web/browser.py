"""The page under test: its folder served on the loopback by tools/serve-web, and a fresh
headless Chromium from Debian driven through chromedriver (Selenium). Every wait is bounded."""

import json
import os
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
import screen  # noqa: E402  (shared with the end-to-end driver)
sys.path.insert(0, str(Path(__file__).resolve().parent.parent.parent / "tools"))
import serve_web  # noqa: E402  (the server of `make run-web`)

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class PageFailure(Exception):
    """What the page did differs from what a user expects."""


@contextmanager
def served(folder: Path):
    """The folder on http://127.0.0.1:<free port>/, as `make run-web` serves it."""
    server = serve_web.make_server(folder)
    try:
        yield server.url()
    finally:
        server.shutdown()
        server.server_close()


class Page:
    """One browser on one page. `js` runs a script in the page and returns its value."""

    def __init__(self, driver: webdriver.Chrome, address: str, out: Path):
        self.driver = driver
        self.address = address
        self.out = out

    def js(self, script: str, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, condition: str, what: str, timeout: float = 30, *args):
        """Waits until the script's value is truthy and returns it."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.js("return " + condition, *args)
            if value:
                return value
            if time.monotonic() >= deadline:
                raise PageFailure(f"gave up after {timeout:.0f} s waiting for {what}")
            time.sleep(0.05)

    def open(self):
        self.driver.get(self.address)
        self.wait_for_state("running")

    def state(self) -> str:
        return self.js("return document.body.dataset.xlistState")

    def wait_for_state(self, state: str, timeout: float = 60):
        self.wait_for("document.body.dataset.xlistState === arguments[0] || "
                      "document.body.dataset.xlistState === 'stopped'",
                      f"the page's state {state!r}", timeout, state)
        if self.state() != state:
            raise PageFailure(f"the program stopped: {self.js('return document.body.innerText')!r}")

    def box(self) -> str:
        """The box's text as drawn. A box whose text ends with a line break draws one break
        more (the empty last line, where the caret can go), which is not part of the text."""
        text = self.js("return document.getElementById('Memo1').innerText")
        return text[:-1] if text.endswith("\n") else text

    def rect(self, element_id: str) -> screen.Rect:
        r = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height]", element_id)
        return screen.Rect(*(round(v) for v in r))

    def message_boxes(self) -> list[dict]:
        return self.js("return [...document.querySelectorAll('dialog')].map(d => ({open: d.open,"
                       " title: d.querySelector('.xlist-caption').textContent,"
                       " text: d.querySelector('p').textContent}))")

    def screenshot(self) -> screen.Screenshot:
        png = self.driver.get_screenshot_as_png()
        ppm = subprocess.run(["convert", "png:-", "ppm:-"], input=png, capture_output=True,
                             check=True).stdout
        return screen.Screenshot.from_ppm(ppm)

    def console_errors(self) -> list[str]:
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]

    def requested_urls(self, origin: str) -> list[str]:
        """What documents of this origin requested (the browser's own start page is not one)."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            params = message.get("params", {})
            if (message["method"] == "Network.requestWillBeSent" and
                    params.get("documentURL", "").startswith(origin + "/")):
                urls.append(params["request"]["url"])
        return urls


@contextmanager
def browser(folder: Path, out: Path, scale: float = 1):
    """A fresh Chromium (own profile, no network services of its own) on the served folder."""
    out.mkdir(parents=True, exist_ok=True)
    with served(folder) as address, tempfile.TemporaryDirectory(prefix="xlist-chromium-") as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ["--headless", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--disable-default-apps", "--disable-extensions",
                         "--window-size=1024,768", f"--force-device-scale-factor={scale}",
                         f"--user-data-dir={profile}"]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        service = Service(CHROMEDRIVER, log_path=str(out / "chromedriver.log"))
        driver = webdriver.Chrome(service=service, options=options)
        page = Page(driver, address, out)
        try:
            driver.set_script_timeout(120)
            yield page
        except BaseException:
            try:
                driver.save_screenshot(str(out / "failure.png"))
            except WebDriverException:
                pass  # the failure itself is what gets reported
            raise
        finally:
            driver.quit()

