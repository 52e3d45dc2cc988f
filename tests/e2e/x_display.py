"""The private X server (Xvfb) of the tests and tools, and the X tools run against it. No window
manager runs on it: the programs are seen on a bare X server. Every wait here is bounded.
Scripts take it through tools/with-display, which runs:

  python3 -m e2e.x_display COMMAND...
      runs COMMAND on a private display of its own (DISPLAY set, and XLIST_X_SERVER_PID for a
      test that takes the display away), stops the server however COMMAND ends, and passes on
      COMMAND's exit status
"""

import os
import subprocess
import sys
import time

from . import ending, waiting

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
TOOL_TIMEOUT = 20  # seconds for one call of an X tool


class XError(Exception):
    """The X server or one of the X tools did not do what was asked."""


def wait_until(what: str, timeout: float, probe, interval: float = 0.05):
    return waiting.wait_until(what, timeout, probe, interval, XError)


class PrivateDisplay:
    """Starts Xvfb on a free display number and stops it again on leaving the block, also when the
    block fails."""

    def __init__(self, start_timeout: float = 30):
        self._start_timeout = start_timeout
        self._server = None
        self.name = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        try:
            # -noreset: by default the server resets when its last client leaves, and a program
            # that connects during the reset is turned away.
            self._server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
                 "-screen", "0", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                start_new_session=True, preexec_fn=ending.dies_with_parent)
        except FileNotFoundError as error:
            raise XError("Xvfb is missing; run tools/install-deps") from error
        finally:
            os.close(write_end)
        try:
            self.name = ":" + self._read_display_number(read_end)
            wait_until(f"Xvfb on {self.name} taking clients", self._start_timeout,
                       self._takes_clients, interval=0.1)
        except BaseException:
            self._stop()
            raise
        finally:
            os.close(read_end)
        return self

    def __exit__(self, *exc_info):
        self._stop()
        return False

    def _read_display_number(self, read_end: int) -> str:
        deadline = time.monotonic() + self._start_timeout
        os.set_blocking(read_end, False)
        text = b""
        while not text.endswith(b"\n"):
            if self._server.poll() is not None:
                raise XError(f"Xvfb ended with status {self._server.returncode} before it started")
            if time.monotonic() >= deadline:
                raise XError(f"Xvfb did not start within {self._start_timeout:g} s")
            try:
                chunk = os.read(read_end, 64)
            except BlockingIOError:
                chunk = b""
            if chunk:
                text += chunk
            else:
                time.sleep(0.02)
        return text.decode().strip()

    def _takes_clients(self) -> bool:
        try:
            subprocess.run(["xdpyinfo", "-display", self.name], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=5, check=True)
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired):
            return False
        return True

    def _stop(self):
        if self._server and self._server.poll() is None:
            self._server.terminate()
            try:
                self._server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._server.kill()
                self._server.wait(timeout=10)

    @property
    def server_pid(self) -> int:
        return self._server.pid

    def environment(self) -> dict:
        env = dict(os.environ, DISPLAY=self.name)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("XAUTHORITY", None)
        return env

    def run(self, *command: str, stdin: bytes | None = None, timeout: float = TOOL_TIMEOUT) -> bytes:
        """Runs an X tool on this display and gives its standard output."""
        try:
            done = subprocess.run(command, input=stdin, capture_output=True, env=self.environment(),
                                  timeout=timeout, check=False)
        except subprocess.TimeoutExpired as error:
            raise XError(f"{' '.join(command)}: no answer within {timeout:g} s") from error
        if done.returncode != 0:
            raise XError(f"{' '.join(command)} failed ({done.returncode}): "
                         f"{done.stderr.decode(errors='replace').strip()}")
        return done.stdout


def main(command: list[str]) -> int:
    if not command:
        print("usage: python3 -m e2e.x_display COMMAND [ARGS...]", file=sys.stderr)
        return 2
    ending.end_on_terminate()
    try:
        with PrivateDisplay() as display:
            env = dict(display.environment(), XLIST_X_SERVER_PID=str(display.server_pid))
            try:
                child = subprocess.Popen(command, env=env, preexec_fn=ending.dies_with_parent)
            except OSError as error:
                print(f"with-display: cannot run {command[0]}: {error}", file=sys.stderr)
                return 127
            try:
                status = child.wait()
            finally:
                if child.poll() is None:
                    child.terminate()
                    child.wait()
            return 128 - status if status < 0 else status
    except XError as error:
        print(f"with-display: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
