#!/usr/bin/python3
"""Start-up and presses of whole programs, measured from outside on one private X server, side
by side: the time from starting the process to its main window being mapped, the resident
memory once it is up, and the time 2,000 presses of Add take until the box holds their lines
(read back over the clipboard, as the end-to-end tests read it), with the memory after them.
The programs run in turns, the order rotating each round; medians and ratios at the end.
With --deep N, once per program, what a press costs as the box fills: a batch of presses timed
with the box empty and again once presses have filled it to N lines.

  end_to_end.py [--runs N] [--press-runs N] [--deep N] [--ratio A/B]... NAME=COMMAND...

It uses the end-to-end tests' X11 driver (the package e2e in tests/) and bench/shared: both on
PYTHONPATH, as `make bench-e2e` sets it.

COMMAND is split like a shell line. --ratio names two programs whose figures are divided.
"""

import argparse
import select
import shlex
import sys
import tempfile
import time
from pathlib import Path

from Xlib import X, display as xdisplay  # python3-xlib, from Debian

from e2e.x11_program import TITLE, X11Program as Program
from e2e.x_display import PrivateDisplay
from side_by_side import print_medians, print_ratios, turns

PRESSES = 2000
DEEP_BATCH = 1000  # presses timed at each depth
IDLE = 0.5  # seconds without processor time that count as idle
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


def cpu_seconds(pid: int) -> float:
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / 100  # utime + stime, in clock ticks


def wait_until_idle(pid: int, quiet: float = IDLE) -> float:
    """Waits until the process has used no processor time for `quiet` seconds; gives the moment
    it last did."""
    used, last_busy = cpu_seconds(pid), time.perf_counter()
    while time.perf_counter() - last_busy < quiet:
        time.sleep(0.02)
        now_used = cpu_seconds(pid)
        if now_used != used:
            used, last_busy = now_used, time.perf_counter()
    return last_busy


def press_curve(display, watch: MapWatch, command: list[str], deep: int) -> tuple[float, float]:
    """Milliseconds per press of Add with the box empty and with `deep` lines in it: a batch of
    presses, from the first click until the program has handled them all and gone idle. The box
    is read back once, at the end, to count its lines: read back while it fills, the copy now and
    then never reaches the clipboard under Wine."""
    with tempfile.TemporaryDirectory() as logs:
        watch.drain()
        with Program(command, display, Path(logs), START_TIMEOUT, 30) as program:
            _, window = watch.wait_for_main_window(program, START_TIMEOUT)
            program.wait_for_window()
            pid = watch.pid_of(window, program.process.pid)
            wait_until_idle(pid)
            lines = 0

            def pressed(times: int) -> float:
                nonlocal lines
                begun = time.perf_counter()
                program.click("Add", times=times, delay_ms=0)
                lines += times
                return wait_until_idle(pid) - begun

            empty = pressed(DEEP_BATCH) * 1000 / DEEP_BATCH
            while lines + DEEP_BATCH < deep:
                pressed(min(2000, deep - DEEP_BATCH - lines))
            full = pressed(DEEP_BATCH) * 1000 / DEEP_BATCH
            text = program.read_box(timeout=300)
            if text.count("\n") != lines + 1:
                raise RuntimeError(f"{command[-1]}: {text.count(chr(10))} lines after {lines} "
                                   f"presses, expected {lines + 1}")
            program.request_close()
            program.wait_for_exit()
    return empty, full


# key, column title, name in the ratio line
COLUMNS = [("start_ms", "start->mapped ms", "start"), ("rss_mib", "RSS MiB", "RSS"),
           ("presses_ms", f"{PRESSES} presses ms", "presses"),
           ("rss_after_mib", "RSS after MiB", "RSS after presses")]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--press-runs", type=int, default=3)
    parser.add_argument("--deep", type=int, default=0)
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
        curves = {}
        if args.deep:
            for name in names:
                try:
                    curves[name] = press_curve(display, watch, programs[name], args.deep)
                except Exception as error:  # one program failing leaves the others' figures
                    print(f"press curve of {name} failed: {error}", file=sys.stderr, flush=True)
                    continue
                print(f"press curve of {name} done", file=sys.stderr, flush=True)

    print(f"\nWhole programs from outside, {args.runs} rounds in rotating order "
          f"({args.press_runs} with presses); medians, min-max in brackets")
    print_medians(results, COLUMNS, "program", 22, 26)
    status = print_ratios(results, COLUMNS, args.ratio, "end_to_end")
    if curves:
        print(f"\nOne press from outside, ms, a batch of {DEEP_BATCH} with the box empty and "
              f"with {args.deep} lines")
        print(f"{'program':<22}{'empty':>12}{f'{args.deep} lines':>14}{'ratio':>10}")
        for name, (empty, full) in curves.items():
            print(f"{name:<22}{empty:12.2f}{full:14.2f}{full / empty:9.2f}x")
    return status


if __name__ == "__main__":
    sys.exit(main())
