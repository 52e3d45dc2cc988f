"""Drives the shipped program from outside, as a user does, on a private X server: the cases of
cases.py through the X11 driver. With tests/ on PYTHONPATH:

  python3 -m e2e.drive_program check [--case NAME]... --press-table FILE --out DIR -- COMMAND...
      runs the cases (all by default) against the program that COMMAND starts
  python3 -m e2e.drive_program list
      names the cases
"""

import argparse
import shlex
import sys
import time
import traceback
from pathlib import Path

from . import ending
from .cases import CASES
from .program import SKIPPED, CaseFailure, CaseSkipped
from .x11_program import X11Run
from .x_display import PrivateDisplay, XError


def check(args) -> int:
    names = args.case or list(CASES)
    unknown = [name for name in names if name not in CASES]
    if unknown:
        print(f"drive_program: no case named {', '.join(unknown)}; see 'python3 -m e2e.drive_program list'",
              file=sys.stderr)
        return 2
    failed, skipped = [], []
    with PrivateDisplay() as display:
        for name in names:
            run = X11Run(display, args.command, args.out / name, args.press_table,
                         args.start_timeout, args.exit_timeout, shlex.split(args.when_stopped or ""))
            started = time.monotonic()
            try:
                CASES[name](run)
            except CaseSkipped as why:
                skipped.append(name)
                print(f"skipped {name}: {why}", flush=True)
                continue
            except (CaseFailure, XError) as error:
                failed.append(name)
                print(f"FAIL {name}: {error} (output in {run.out})", flush=True)
                continue
            except Exception:
                failed.append(name)
                print(f"FAIL {name}: the driver itself broke:", flush=True)
                traceback.print_exc()
                continue
            print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
    if failed:
        print(f"{len(failed)} of {len(names)} cases failed: {', '.join(failed)}")
        return 1
    return SKIPPED if skipped else 0


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="action", required=True)
    run = commands.add_parser("check")
    run.add_argument("--out", type=Path, required=True)
    run.add_argument("--start-timeout", type=float, default=30,
                     help="seconds the window may take to appear")
    run.add_argument("--exit-timeout", type=float, default=15,
                     help="seconds the program may take to end once asked to")
    run.add_argument("--when-stopped", help="a command run after each run of the program, "
                     "to end what its launcher leaves behind")
    run.add_argument("--case", action="append")
    run.add_argument("--press-table", type=Path, required=True)
    run.add_argument("command", nargs="+", help="how to start the program")
    commands.add_parser("list")
    args = parser.parse_args()
    ending.end_on_terminate()
    if args.action == "list":
        print("\n".join(CASES))
        return 0
    return check(args)


if __name__ == "__main__":
    sys.exit(main())
