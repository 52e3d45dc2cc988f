"""The X11 driver: the program under test started with a command, its main window found on the
display, driven with real X input (xdotool) and read back the way a user reads it (select the
box's text, copy it, look at the clipboard). Nothing inside the program is made for this. On a
bare X server (no frame drawn) the client area is the X window, at the stored place."""

import os
import re
import signal
import subprocess
import time
from contextlib import contextmanager
from pathlib import Path

from . import ending, screen, x11_placement
from .program import CaseFailure
from .screen import Rect
from .tables import BOX_BORDER, MEMO, Layout, StatusLines, load_layout, load_presses
from .x_display import XError, wait_until

LAYOUT = load_layout()
TITLE = LAYOUT.caption
CLIPBOARD_SENTINEL = "nothing copied yet"


class X11Run:
    """What every case needs on X: the display, how to start the program, where to put what it
    saw. Each `program()` starts the program afresh."""

    def __init__(self, display, command: list[str], out: Path, press_table: Path,
                 start_timeout: float, exit_timeout: float, when_stopped: list[str] | None):
        self.display = display
        self.command = command
        self.out = out
        self.table = load_presses(press_table)
        self.status = StatusLines(self.table)
        self.layout: Layout = LAYOUT
        self.start_timeout = start_timeout
        self.exit_timeout = exit_timeout
        self.when_stopped = when_stopped

    @contextmanager
    def program(self, label: str = "run"):
        """The program started, its window up; a screenshot is kept when the block fails."""
        folder = self.out / label
        with X11Program(self.command, self.display, folder, self.start_timeout,
                        self.exit_timeout, self.when_stopped) as program:
            try:
                program.wait_for_window()
                yield program
            except BaseException:
                try:
                    screen.capture(self.display).save_png(folder / "failure.png")
                except (XError, ValueError, OSError):
                    pass  # the failure itself is what gets reported
                raise


class X11Program:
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
        self.window_id = None
        self._clipboard_owner = None

    def __enter__(self):
        self.log_folder.mkdir(parents=True, exist_ok=True)
        with open(self.log_folder / "program.log", "wb") as log:
            try:
                self.process = subprocess.Popen(self.command, env=self.display.environment(),
                                                stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                                start_new_session=True,
                                                preexec_fn=ending.dies_with_parent)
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
            self.window_id = wait_until(f"a mapped window titled {TITLE!r}", self.start_timeout, probe)
        except XError as error:
            raise CaseFailure(str(error)) from None
        return self.window_id

    def window(self) -> tuple[str, Rect]:
        info = self.display.run("xwininfo", "-id", self.window_id).decode()

        def field(label: str) -> int:
            match = re.search(rf"^\s*{re.escape(label)}:\s*(-?\d+)", info, re.MULTILINE)
            if not match:
                raise XError(f"xwininfo gave no {label!r} for window {self.window_id}")
            return int(match.group(1))

        rect = Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                    field("Height"))
        return self.title(), rect

    def controls(self) -> dict[str, Rect]:
        """The controls are no X windows of their own: clicks at their edges find them. The
        clicks press the buttons and type into the box."""
        return x11_placement.find_controls(self, LAYOUT)

    def screenshot(self) -> screen.Screenshot:
        return screen.capture(self.display)

    def end_in_view(self, press: str, expected: str) -> bool:
        """Read from the box's picture. Its text ends with a line break, so at its end the box
        shows the empty last line below the newest line's text: a blank at least a character
        high at its bottom. Scrolled anywhere else, lines of text reach down to its bottom."""
        inside = LAYOUT.on_screen(MEMO).inset(BOX_BORDER)
        self.keys("Tab")  # the focus out of the box: no caret blinks in the picture
        before = self.settled(inside)
        self.click(press)
        try:
            wait_until(f"a press of {press} to change the box's picture", 10,
                       lambda: self.screenshot().crop(inside).rgb != before.rgb)
        except XError as error:
            raise CaseFailure(str(error)) from None
        shot = self.settled(inside)
        shot.save_png(self.log_folder / "end-in-view.png")
        blank = shot.blank_rows_at_bottom(LAYOUT.text_colour)
        return blank is not None and blank >= LAYOUT.fonts[MEMO]

    def settled(self, rect: Rect) -> screen.Screenshot:
        """The picture of rect once two pictures a moment apart are the same."""
        shot = self.screenshot().crop(rect)
        for _ in range(50):
            time.sleep(0.2)
            again = self.screenshot().crop(rect)
            if again.rgb == shot.rgb:
                return again
            shot = again
        raise CaseFailure(f"the picture of {rect} kept changing for 10 s")

    def title(self) -> str:
        """The window's name as the window system shows it (the UTF-8 name where there is one)."""
        for prop in ("_NET_WM_NAME", "WM_NAME"):
            out = self.display.run("xprop", "-id", self.window_id, prop).decode("utf-8", "replace")
            match = re.search(r'= "(.*)"\s*$', out)
            if match:
                return match.group(1)
        return ""

    def focus(self):
        """Gives the window the keyboard focus, as a window manager does when a window comes up."""
        self.display.run("xdotool", "windowfocus", "--sync", self.window_id)

    # --- input ------------------------------------------------------------------------------

    def click(self, control: str, times: int = 1, delay_ms: int = 1):
        self.click_at(*LAYOUT.on_screen(control).centre(), times, delay_ms)

    def click_at(self, x: int, y: int, times: int = 1, delay_ms: int = 1):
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

    def read_box(self, expected: str | None = None, timeout: float = 20) -> str:
        """The status box's whole text, as a user gets it: click into the box, select from the
        very start to the very end, copy. Line breaks come back as "\\n". Read once: the program
        takes the clicks and keys in order, so the copy comes after what went before. The box
        keeps the focus, with the caret at its end and nothing selected."""
        def copied():
            text = self._clipboard()
            return None if text in (None, CLIPBOARD_SENTINEL) else text

        self._own_clipboard(CLIPBOARD_SENTINEL)
        self.click(MEMO)
        self.keys("ctrl+Home", "ctrl+shift+End", "ctrl+c", "ctrl+End")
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
            window = connection.create_resource_object("window", int(self.window_id, 0))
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

    def close(self) -> int:
        self.request_close()
        return self.wait_for_exit()

    def wait_for_exit(self) -> int:
        try:
            return self.process.wait(timeout=self.exit_timeout)
        except subprocess.TimeoutExpired:
            raise CaseFailure(f"the program was still running {self.exit_timeout:g} s after "
                              "its window was asked to close") from None

    def running(self) -> bool:
        return self.process.poll() is None
