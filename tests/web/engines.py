"""The three browser engines, each started fresh with a profile of its own and nothing of the
network but the loopback, as one Session: Chromium through Debian's chromedriver, WebKitGTK
through Debian's WebKitWebDriver (its MiniBrowser on an X display), Firefox ESR over WebDriver
BiDi (its own remote agent; no driver program). Nothing is downloaded.

    with engines.launch("firefox", log_folder) as session:
        session.get(url)
        session.js("return document.title")

Firefox and WebKit draw on an X display: a private Xvfb unless one is given. Every wait here is
bounded."""

import base64
import json
import os
import re
import signal
import socket
import subprocess
import tempfile
from contextlib import ExitStack, contextmanager
from pathlib import Path

from e2e import ending
from e2e.waiting import wait_until
from e2e.x_display import PrivateDisplay

from . import bidi

ENGINES = tuple(json.loads((Path(__file__).parents[2] / "facts.json").read_text())[
    "browser_engines"])
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER_GLOB = "/usr/lib/*/webkit2gtk-4.*/MiniBrowser"
VIEWPORT = (1024, 768)
START_TIMEOUT = 60  # seconds for a browser to take commands
SCRIPT_TIMEOUT = 120  # seconds for one script, an asynchronous one included

# Firefox's own requests (updates, studies, safe browsing, telemetry, captive portal checks,
# media plug-in updates...) are switched off, its settings service is pointed at a closed
# loopback port (which it takes only with MOZ_REMOTE_SETTINGS_DEVTOOLS=1 in its environment),
# and whatever is left goes through a proxy on that closed port: refused at once, never left
# to wait for a network that is not there. The loopback itself is never proxied. With these
# a run asks for nothing outside the machine.
REFUSED = "http://127.0.0.1:1/"
FIREFOX_PREFS = {
    "services.settings.server": REFUSED + "v1",
    "media.gmp-manager.url": REFUSED,
    "media.gmp-manager.updateEnabled": False,
    "media.gmp-gmpopenh264.enabled": False,
    "media.gmp-gmpopenh264.autoupdate": False,
    "media.gmp-widevinecdm.enabled": False,
    "media.gmp-widevinecdm.autoupdate": False,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 1,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 1,
    "network.proxy.share_proxy_settings": True,
    "network.trr.mode": 5,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    # Times to the microsecond, not rounded to a millisecond: a press of the page's takes one or
    # two, and the page benchmark times them.
    "privacy.reduceTimerPrecision": False,
}


class EngineError(Exception):
    """A browser did not start or did not answer."""


def pointer_clicks(x: float, y: float, times: int = 1) -> list[dict]:
    """W3C actions: the mouse moved to x, y of the viewport and its left button pressed and
    released `times` times."""
    steps = [{"type": "pointerMove", "x": round(x), "y": round(y)}]
    for _ in range(times):
        steps += [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
    return [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
             "actions": steps}]


def key_strokes(chords: list[list[str]]) -> list[dict]:
    """W3C actions: each chord's keys pressed in order, then released in reverse."""
    steps = []
    for chord in chords:
        steps += [{"type": "keyDown", "value": k} for k in chord]
        steps += [{"type": "keyUp", "value": k} for k in reversed(chord)]
    return [{"type": "key", "id": "keyboard", "actions": steps}]


class Session:
    """One browser with one tab. js() runs a function body in the page (`return` gives its
    value, `arguments` its arguments); js_async() gets a callback as its last argument and
    gives what it is called with."""
    engine = ""

    def get(self, url: str):
        raise NotImplementedError

    def reload(self):
        """Loads the page again as the browser's reload does, and waits for it."""
        raise NotImplementedError

    def js(self, body: str, *args):
        raise NotImplementedError

    def js_async(self, body: str, *args):
        raise NotImplementedError

    def actions(self, sources: list[dict]):
        """Performs W3C input actions (pointer_clicks, key_strokes) as real input events."""
        raise NotImplementedError

    def screenshot_png(self) -> bytes:
        """The viewport, in device pixels."""
        raise NotImplementedError

    def add_start_script(self, source: str):
        """Runs the script in every document from now on, before the document's own."""
        raise NotImplementedError(f"{self.engine}: no script can run before the page's own")

    def set_offline(self, offline: bool):
        """Cuts the tab off the network, the loopback too (or gives it back)."""
        raise NotImplementedError(f"{self.engine}: its driver cannot take the page off the network")


class SeleniumSession(Session):
    """Chromium and WebKit: classic WebDriver through Selenium. `driver` is Selenium's."""

    def __init__(self, engine: str, driver):
        self.engine = engine
        self.driver = driver
        driver.set_script_timeout(SCRIPT_TIMEOUT)

    def get(self, url: str):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def js(self, body: str, *args):
        return self.driver.execute_script(body, *args)

    def js_async(self, body: str, *args):
        return self.driver.execute_async_script(body, *args)

    def actions(self, sources: list[dict]):
        self.driver.execute("actions", {"actions": sources})
        self.driver.execute("clearActionState")

    def screenshot_png(self) -> bytes:
        return self.driver.get_screenshot_as_png()


class ChromiumSession(SeleniumSession):
    """Also Chromium's own protocol (`cdp`) and its logs, through `driver`."""

    def cdp(self, command: str, params: dict | None = None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def add_start_script(self, source: str):
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def paste(self, text: str):
        """Ctrl+V where the caret stands, the text on the browser's clipboard: the page's own,
        written through its clipboard API (a real one would need a user's gesture). Headless
        Chromium's keys edit only with the editing command named."""
        self.cdp("Browser.grantPermissions",
                 {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        failed = self.js_async("const done = arguments[arguments.length - 1];"
                               "navigator.clipboard.writeText(arguments[0]).then(() => done(null),"
                               " error => done(String(error)))", text)
        if failed:
            raise EngineError(f"the clipboard took no text: {failed}")
        key = {"key": "v", "code": "KeyV", "windowsVirtualKeyCode": 86, "modifiers": 2}
        self.cdp("Input.dispatchKeyEvent", dict(key, type="rawKeyDown", commands=["paste"]))
        self.cdp("Input.dispatchKeyEvent", dict(key, type="keyUp"))

    def set_offline(self, offline: bool):
        self.cdp("Network.enable")
        self.cdp("Network.emulateNetworkConditions", {"offline": offline, "latency": 0,
                                                      "downloadThroughput": -1,
                                                      "uploadThroughput": -1})


class FirefoxSession(Session):
    engine = "firefox"

    def __init__(self, connection: bidi.Connection, context: str):
        self.connection = connection
        self.context = context

    def get(self, url: str):
        self.connection.command("browsingContext.navigate", context=self.context, url=url,
                                wait="complete")

    def reload(self):
        self.connection.command("browsingContext.reload", context=self.context, wait="complete")

    def js(self, body: str, *args):
        return self.connection.call(self.context, f"function() {{\n{body}\n}}", args)

    def js_async(self, body: str, *args):
        wrapper = ("function() { const args = [...arguments]; return new Promise(done => {"
                   f" (function() {{\n{body}\n}}).apply(this, [...args, done]); }}); }}")
        return self.connection.call(self.context, wrapper, args, await_promise=True)

    def actions(self, sources: list[dict]):
        self.connection.command("input.performActions", context=self.context, actions=sources)
        self.connection.command("input.releaseActions", context=self.context)

    def screenshot_png(self) -> bytes:
        shot = self.connection.command("browsingContext.captureScreenshot", context=self.context)
        return base64.b64decode(shot["data"])

    def add_start_script(self, source: str):
        self.connection.command("script.addPreloadScript",
                                functionDeclaration=f"() => {{\n{source}\n}}")

    def set_offline(self, offline: bool):
        self.connection.command("emulation.setNetworkConditions", contexts=[self.context],
                                networkConditions={"type": "offline"} if offline else None)


def _free_port() -> int:
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def _wait_for(what: str, probe, timeout: float = START_TIMEOUT):
    return wait_until(what, timeout, probe, error=EngineError)


def _stop(process: subprocess.Popen):
    """Ends the process and everything it started (it leads a process group of its own)."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=10)
            return
        except subprocess.TimeoutExpired:
            continue


def _display(stack: ExitStack, display):
    return display or stack.enter_context(PrivateDisplay())


@contextmanager
def chromium(log_folder: Path, scale: float = 1):
    """Headless Chromium, its own profile, no network services of its own."""
    from selenium import webdriver  # python3-selenium, from Debian
    from selenium.webdriver.chrome.service import Service

    log_folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="xlist-chromium-") as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ["--headless", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--disable-default-apps", "--disable-extensions",
                         f"--window-size={VIEWPORT[0]},{VIEWPORT[1]}",
                         f"--force-device-scale-factor={scale}", f"--user-data-dir={profile}"]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        # The driver, and the browser it starts, end with this process however it ends.
        service = Service(CHROMEDRIVER, log_path=str(log_folder / "chromedriver.log"),
                          popen_kw={"preexec_fn": ending.dies_with_parent})
        driver = webdriver.Chrome(service=service, options=options)
        try:
            yield ChromiumSession("chromium", driver)
        finally:
            driver.quit()


@contextmanager
def webkit(log_folder: Path, scale: int = 1, display=None):
    """WebKitGTK's MiniBrowser through WebKitWebDriver, on the display (a private one if none);
    a device scale is GTK's, a whole number."""
    from selenium import webdriver  # python3-selenium, from Debian
    from selenium.webdriver.webkitgtk.options import Options

    found = sorted(Path("/").glob(MINIBROWSER_GLOB.lstrip("/")))
    if not found or not Path(WEBKIT_DRIVER).exists():
        raise EngineError("WebKitGTK's WebDriver or MiniBrowser is missing: run tools/install-deps "
                          "(webkit2gtk-driver)")
    log_folder.mkdir(parents=True, exist_ok=True)
    with ExitStack() as stack:
        screen = _display(stack, display)
        port = _free_port()
        log = stack.enter_context(open(log_folder / "webkitwebdriver.log", "wb"))
        server = subprocess.Popen([WEBKIT_DRIVER, f"--port={port}"],
                                  env=dict(screen.environment(), GDK_SCALE=str(scale)),
                                  stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                  start_new_session=True, preexec_fn=ending.dies_with_parent)
        stack.callback(_stop, server)

        def listening():
            with socket.socket() as probe:
                return probe.connect_ex(("127.0.0.1", port)) == 0

        _wait_for("WebKitWebDriver taking connections", listening)
        options = Options()
        options.binary_location = str(found[-1])
        # Arguments given replace the driver's own, so the one it needs is passed here.
        options.add_argument("--automation")
        driver = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=options)
        stack.callback(driver.quit)
        driver.set_window_rect(width=VIEWPORT[0], height=VIEWPORT[1])
        yield SeleniumSession("webkit", driver)


def _firefox_profile(folder: Path, scale: float):
    prefs = dict(FIREFOX_PREFS, **{"layout.css.devPixelsPerPx": str(scale)})
    lines = [f"user_pref({_js(name)}, {_js(value)});" for name, value in prefs.items()]
    (folder / "user.js").write_text("\n".join(lines) + "\n")


def _js(value) -> str:
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    return '"' + str(value).replace("\\", "\\\\").replace('"', '\\"') + '"'


@contextmanager
def firefox(log_folder: Path, scale: float = 1, display=None):
    """Firefox ESR over WebDriver BiDi, in a window on the display (a private one if none).

    Not headless: a Firefox window that is not the active one (and a headless one never is)
    takes key events without acting on them as a user's: Space or Enter on a focused button
    fires no click, Ctrl+Home does not move the caret in an editable box. So the window is
    made active the way a user does it, by one real click into it (xdotool), before any page."""
    log_folder.mkdir(parents=True, exist_ok=True)
    with ExitStack() as stack:
        screen = _display(stack, display)
        profile = Path(stack.enter_context(tempfile.TemporaryDirectory(prefix="xlist-firefox-")))
        _firefox_profile(profile, scale)
        log_path = log_folder / "firefox.log"
        log = stack.enter_context(open(log_path, "wb"))
        browser = subprocess.Popen(
            [FIREFOX, "--no-remote", "--profile", str(profile), "--remote-debugging-port=0",
             "--width", str(VIEWPORT[0]), "--height", str(VIEWPORT[1]), "about:blank"],
            env=dict(screen.environment(), MOZ_REMOTE_SETTINGS_DEVTOOLS="1"),
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True,
            preexec_fn=ending.dies_with_parent)
        stack.callback(_stop, browser)

        def address():
            if browser.poll() is not None:
                raise EngineError(f"Firefox ended with status {browser.returncode}; see {log_path}")
            found = re.search(rb"WebDriver BiDi listening on (ws://\S+)", log_path.read_bytes())
            return found and found.group(1).decode()

        connection = bidi.Connection(_wait_for("Firefox's remote agent", address) + "/session",
                                     SCRIPT_TIMEOUT + 30)
        stack.callback(connection.close)
        connection.command("session.new", capabilities={})
        context = connection.command("browsingContext.getTree")["contexts"][0]["context"]
        screen.run("xdotool", "search", "--sync", "--onlyvisible", "--class", "firefox",
                   "windowfocus", "--sync", "mousemove", "--window", "%1", "200", "200",
                   "click", "1", timeout=START_TIMEOUT)
        connection.command("browsingContext.setViewport", context=context,
                           viewport={"width": VIEWPORT[0], "height": VIEWPORT[1]})
        yield FirefoxSession(connection, context)


@contextmanager
def launch(engine: str, log_folder: Path, scale: float = 1, display=None):
    """The engine by name (one of ENGINES)."""
    if engine == "chromium":
        with chromium(log_folder, scale) as session:
            yield session
    elif engine == "firefox":
        with firefox(log_folder, scale, display) as session:
            yield session
    elif engine == "webkit":
        if scale != int(scale):
            raise EngineError(f"webkit: GTK scales by whole numbers only, not {scale}")
        with webkit(log_folder, int(scale), display) as session:
            yield session
    else:
        raise EngineError(f"no engine named {engine!r}; there are {', '.join(ENGINES)}")

