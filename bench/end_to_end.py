#!/usr/bin/python3
"""Start-up and presses of whole programs, measured from outside on one private X server, side
by side: the time from starting the process to its main window being mapped, the resident
memory once it is up, and the time 2,000 presses of Add take until the box holds their lines
(read back over the clipboard, as the end-to-end tests read it), with the memory after them.
The programs run in turns, the order rotating each round; medians and ratios at the end.

  end_to_end.py [--runs N] [--press-runs N] [--ratio A/B]... NAME=COMMAND...

COMMAND is split like a shell line. --ratio names two programs whose figures are divided.
"""

import argparse
import select
import shlex
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests/e2e"))

from Xlib import X, display as xdisplay  # noqa: E402  (python3-xlib, from Debian)

from program_window import TITLE, Program  # noqa: E402
from side_by_side import print_medians, print_ratios, turns  # noqa: E402
from x_display import PrivateDisplay  # noqa: E402

PRESSES = 2000
START_TIMEOUT = 240  # seconds; a Wine prefix may be set up on the first start
SETTLE = 0.5  # seconds between the window coming up and reading its memory


class MapWatch:
    """Sees top-level windows being mapped on the display (there is no window manager, so the
    programs' windows are the root's children)."""

    def __init__(self, name: str):
        self.connection = xdisplay.Display(name)
        self.root = self.connection.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.connection.sync()
        self.wm_pid = self.connection.intern_atom("_NET_WM_PID")

    def drain(self):
        while self.connection.pending_events():
            self.connection.next_event()

    def wait_for_main_window(self, program: Program, timeout: float):
        """Gives the moment the window titled Form1 was mapped, and that window."""
        deadline = time.monotonic() + timeout
        while True:
            if not program.running():
                raise RuntimeError(f"{program.command[-1]} ended with status "
                                   f"{program.process.returncode} before its window appeared")
            while self.connection.pending_events():
                event = self.connection.next_event()
                if event.type == X.MapNotify and self._title(event.window) == TITLE:
                    return time.perf_counter(), event.window
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(f"no window titled {TITLE!r} within {timeout:g} s")
            select.select([self.connection.fileno()], [], [], min(remaining, 0.5))

    def _title(self, window) -> str:
        try:
            name = window.get_full_text_property(self.connection.intern_atom("_NET_WM_NAME"))
            return name or window.get_wm_name() or ""
        except Exception:  # the window may be gone already
            return ""

    def pid_of(self, window, fallback: int) -> int:
        prop = window.get_full_property(self.wm_pid, X.AnyPropertyType)
        return int(prop.value[0]) if prop and len(prop.value) else fallback


def resident_mib(pid: int) -> float:
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    raise RuntimeError(f"no VmRSS for process {pid}")


def one_run(display, watch: MapWatch, command: list[str], presses: bool) -> dict:
    figures = {}
    with tempfile.TemporaryDirectory() as logs:
        watch.drain()
        started = time.perf_counter()
        with Program(command, display, Path(logs), START_TIMEOUT, 30) as program:
            mapped, window = watch.wait_for_main_window(program, START_TIMEOUT)
            figures["start_ms"] = (mapped - started) * 1000
            program.wait_for_window()
            pid = watch.pid_of(window, program.process.pid)
            time.sleep(SETTLE)
            figures["rss_mib"] = resident_mib(pid)
            if presses:
                begun = time.perf_counter()
                program.click("Add", times=PRESSES, delay_ms=0)
                text = program.read_box(timeout=300)
                figures["presses_ms"] = (time.perf_counter() - begun) * 1000
                if text.count("\n") != PRESSES + 1:
                    raise RuntimeError(f"{command[-1]}: {text.count(chr(10))} lines after "
                                       f"{PRESSES} presses, expected {PRESSES + 1}")
                figures["rss_after_mib"] = resident_mib(pid)
            program.request_close()
            program.wait_for_exit()
    return figures


# key, column title, name in the ratio line
COLUMNS = [("start_ms", "start->mapped ms", "start"), ("rss_mib", "RSS MiB", "RSS"),
           ("presses_ms", f"{PRESSES} presses ms", "presses"),
           ("rss_after_mib", "RSS after MiB", "RSS after presses")]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--press-runs", type=int, default=3)
    parser.add_argument("--ratio", action="append", default=[])
    parser.add_argument("programs", nargs="+", metavar="NAME=COMMAND")
    args = parser.parse_args()
    programs = {}
    for item in args.programs:
        name, _, command = item.partition("=")
        programs[name] = shlex.split(command)
    names = list(programs)
    results = {name: {key: [] for key, _, _ in COLUMNS} for name in names}

    with PrivateDisplay() as display:
        watch = MapWatch(display.name)
        for name in names:  # once untimed each: caches warm, a Wine prefix set up
            one_run(display, watch, programs[name], presses=False)
        for round_number, order in turns(names, args.runs):
            for name in order:
                with_presses = round_number < args.press_runs
                for key, value in one_run(display, watch, programs[name], with_presses).items():
                    results[name][key].append(value)
            print(f"round {round_number + 1}/{args.runs} done", file=sys.stderr, flush=True)

    print(f"\nWhole programs from outside, {args.runs} rounds in rotating order "
          f"({args.press_runs} with presses); medians, min-max in brackets")
    print_medians(results, COLUMNS, "program", 22, 26)
    return print_ratios(results, COLUMNS, args.ratio, "end_to_end")


if __name__ == "__main__":
    sys.exit(main())
