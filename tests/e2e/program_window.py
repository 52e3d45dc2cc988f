"""The program under test, seen from outside: started with a command, its main window found on
the display, driven with real X input (xdotool) and read back the way a user reads it (select
the box's text, copy it, look at the clipboard). Nothing inside the program is made for this."""

import os
import re
import signal
import subprocess
from dataclasses import dataclass
from pathlib import Path

from layout_table import CLIENT_AREA, CONTROLS
from screen import Rect
from x_display import XError, wait_until

TITLE = "Form1"

# The window's promised layout: on a bare X server (no frame drawn) the client area is the
# X window, 427 x 273 at 262, 225; the controls are placed relative to it.

CLIPBOARD_SENTINEL = "nothing copied yet"


class CaseFailure(Exception):
    """The program did not do what a user may expect of it."""


def on_screen(control: str) -> Rect:
    rect = CONTROLS[control]
    return Rect(CLIENT_AREA.left + rect.left, CLIENT_AREA.top + rect.top, rect.width, rect.height)


@dataclass
class Geometry:
    rect: Rect
    title: str


class Program:
    """One run of the program: started on entering the block, stopped on leaving it (asked to end,
    then killed), also when the block fails."""

    def __init__(self, command: list[str], display, log_folder: Path, start_timeout: float,
                 exit_timeout: float, when_stopped: list[str] | None = None):
        self.command = command
        self.when_stopped = when_stopped
        self.display = display
        self.log_folder = log_folder
        self.start_timeout = start_timeout
        self.exit_timeout = exit_timeout
        self.process = None
        self.window = None
        self._clipboard_owner = None

    def __enter__(self):
        self.log_folder.mkdir(parents=True, exist_ok=True)
        with open(self.log_folder / "program.log", "wb") as log:
            try:
                self.process = subprocess.Popen(self.command, env=self.display.environment(),
                                                stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                                start_new_session=True)
            except OSError as error:
                raise CaseFailure(f"cannot start {' '.join(map(str, self.command))}: {error}") \
                    from None
        return self

    def __exit__(self, *exc_info):
        self._stop_clipboard_owner()
        self._stop()
        if self.when_stopped:
            # What the launcher leaves behind (Wine's server and desktop process), ended so the
            # next run starts as cleanly as this one did.
            subprocess.run(self.when_stopped, env=self.display.environment(), timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        return False

    def _stop(self):
        if self.process.poll() is not None:
            return
        # The program runs in a process group of its own (a launcher such as Wine's may have
        # children): the whole group is asked to end, then killed.
        for sig, grace in ((signal.SIGTERM, 10), (signal.SIGKILL, 10)):
            try:
                os.killpg(self.process.pid, sig)
            except ProcessLookupError:
                return
            try:
                self.process.wait(timeout=grace)
                return
            except subprocess.TimeoutExpired:
                continue

    # --- the window -------------------------------------------------------------------------

    def wait_for_window(self) -> str:
        """Waits until a window titled Form1 is mapped, and gives its X id."""

        def probe():
            if self.process.poll() is not None:
                raise CaseFailure(f"the program ended with status {self.process.returncode} "
                                  f"before its window appeared; see {self.log_folder}/program.log")
            try:
                found = self.display.run("xdotool", "search", "--onlyvisible", "--name",
                                         f"^{re.escape(TITLE)}$")
            except XError:
                return None  # nothing found yet: xdotool reports that as a failure
            return found.split()[0].decode() if found.split() else None

        try:
            self.window = wait_until(f"a mapped window titled {TITLE!r}", self.start_timeout, probe)
        except XError as error:
            raise CaseFailure(str(error)) from None
        return self.window

    def geometry(self) -> Geometry:
        info = self.display.run("xwininfo", "-id", self.window).decode()

        def field(label: str) -> int:
            match = re.search(rf"^\s*{re.escape(label)}:\s*(-?\d+)", info, re.MULTILINE)
            if not match:
                raise XError(f"xwininfo gave no {label!r} for window {self.window}")
            return int(match.group(1))

        rect = Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                    field("Height"))
        return Geometry(rect, self.title())

    def title(self) -> str:
        """The window's name as the window system shows it (the UTF-8 name where there is one)."""
        for prop in ("_NET_WM_NAME", "WM_NAME"):
            out = self.display.run("xprop", "-id", self.window, prop).decode("utf-8", "replace")
            match = re.search(r'= "(.*)"\s*$', out)
            if match:
                return match.group(1)
        return ""

    def focus(self):
        """Gives the window the keyboard focus, as a window manager does when a window comes up."""
        self.display.run("xdotool", "windowfocus", "--sync", self.window)

    # --- input ------------------------------------------------------------------------------

    def click(self, control: str, times: int = 1, delay_ms: int = 30):
        x, y = on_screen(control).centre()
        self.display.run("xdotool", "mousemove", str(x), str(y), "click", "--repeat",
                         str(times), "--delay", str(delay_ms), "1",
                         timeout=max(20, times * (delay_ms + 20) / 1000))

    def keys(self, *names: str, times: int = 1, delay_ms: int = 30):
        # Not much faster: Qt takes a key released and pressed again within the same
        # millisecond for the key's auto-repeat.
        self.display.run("xdotool", "key", "--delay", str(delay_ms), "--repeat", str(times), *names,
                         timeout=max(20, times * len(names) * (delay_ms + 20) / 1000))

    def type_text(self, text: str):
        self.display.run("xdotool", "type", "--delay", "30", text)

    # --- reading the box back ---------------------------------------------------------------

    def read_box(self, timeout: float = 20) -> str:
        """The status box's whole text, as a user gets it: click into the box, select from the
        very start to the very end, copy. Line breaks come back as "\\n"."""
        self._own_clipboard(CLIPBOARD_SENTINEL)
        self.click("Memo1")
        self.keys("ctrl+Home", "ctrl+shift+End", "ctrl+c")

        def copied():
            text = self._clipboard()
            return None if text in (None, CLIPBOARD_SENTINEL) else text

        try:
            text = wait_until("the box's text on the clipboard after Ctrl+C", timeout, copied,
                              interval=0.1)
        except XError as error:
            raise CaseFailure(str(error)) from None
        return text.replace("\r\n", "\n")

    def _clipboard(self) -> str | None:
        """The clipboard's text, or None while nobody offers any."""
        try:
            text = self.display.run("xclip", "-o", "-selection", "clipboard", timeout=5)
        except XError:
            return None
        return text.decode("utf-8", "replace")

    def _own_clipboard(self, text: str):
        """Puts text on the clipboard (xclip serves it until another client takes the clipboard),
        so a copy that never happens is told apart from one that copied nothing new."""
        self._stop_clipboard_owner()
        self._clipboard_owner = subprocess.Popen(
            ["xclip", "-quiet", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=self.display.environment())
        self._clipboard_owner.stdin.write(text.encode())
        self._clipboard_owner.stdin.close()
        wait_until("xclip holding the clipboard", 10, lambda: self._clipboard() == text)

    def _stop_clipboard_owner(self):
        owner, self._clipboard_owner = self._clipboard_owner, None
        if owner and owner.poll() is None:
            owner.terminate()
            try:
                owner.wait(timeout=5)
            except subprocess.TimeoutExpired:
                owner.kill()
                owner.wait(timeout=5)

    # --- closing ----------------------------------------------------------------------------

    def request_close(self):
        """Asks the window to close the way a window manager does: WM_DELETE_WINDOW."""
        from Xlib import X, display as xdisplay, protocol  # python3-xlib, from Debian

        connection = xdisplay.Display(self.display.name)
        try:
            window = connection.create_resource_object("window", int(self.window, 0))
            protocols = connection.intern_atom("WM_PROTOCOLS")
            delete = connection.intern_atom("WM_DELETE_WINDOW")
            if delete not in (window.get_wm_protocols() or []):
                raise CaseFailure("the window does not take WM_DELETE_WINDOW: a window manager "
                                  "could not ask it to close")
            message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                                   data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.send_event(message, event_mask=X.NoEventMask)
            connection.sync()  # the server has the message before the connection goes
        finally:
            connection.close()

    def wait_for_exit(self) -> int:
        try:
            return self.process.wait(timeout=self.exit_timeout)
        except subprocess.TimeoutExpired:
            raise CaseFailure(f"the program was still running {self.exit_timeout:g} s after "
                              "its window was asked to close") from None

    def running(self) -> bool:
        return self.process.poll() is None
