"""What the package checks share: running a tool and failing with its output, packing a build
with cpack as `make package` does, and running the end-to-end cases on an unpacked program."""

import argparse
import os
import shutil
import subprocess
import sys
import traceback
from pathlib import Path

TESTS = Path(__file__).resolve().parent.parent


class PackageFault(Exception):
    pass


def run(*command, cwd=None, env=None, timeout=300) -> str:
    try:
        done = subprocess.run([str(part) for part in command], capture_output=True, text=True,
                              cwd=cwd, env=env, timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        raise PackageFault(f"{' '.join(map(str, command))} did not end within {timeout} s") \
            from None
    if done.returncode != 0:
        raise PackageFault(f"{' '.join(map(str, command))} failed ({done.returncode}):\n"
                           f"{done.stdout}{done.stderr}")
    return done.stdout


def make_package(build: Path, scratch: Path, generator: str, suffix: str) -> Path:
    """One package of the build, made by cpack into the scratch folder."""
    out = scratch / "cpack"
    run("cpack", "--config", build / "CPackConfig.cmake", "-G", generator, "-B", out)
    made = sorted(out.glob("*" + suffix))
    if len(made) != 1:
        raise PackageFault(f"cpack made {len(made)} {suffix} files in {out}, expected 1")
    return made[0]


def drive(program_command: list, press_table: Path, out: Path, options: list) -> int:
    """The end-to-end cases on the program the command starts; their own report is printed."""
    return subprocess.run([sys.executable, "-m", "e2e.drive_program", "check", "--press-table",
                           press_table, "--out", out, *options, "--", *program_command],
                          env=dict(os.environ, PYTHONPATH=str(TESTS)), check=False).returncode


def split_launcher(rest: list[str]) -> tuple[list[str], list[str]]:
    """The driver's options before `--`, and the command that starts a program after it."""
    if "--" not in rest:
        return rest, []
    at = rest.index("--")
    return rest[:at], rest[at + 1:]


def report(check) -> int:
    """Runs one check: a fault is reported in one line and fails it."""
    try:
        return check()
    except PackageFault as fault:
        print(f"FAIL package: {fault}", flush=True)
        return 1
    except Exception:
        print("FAIL package: the check itself broke:", flush=True)
        traceback.print_exc()
        return 1


def ok(what: str):
    print(f"ok   {what}", flush=True)


def arguments(doc: str, *required: str, driver_options: bool = False) -> argparse.Namespace:
    """The command line every check takes (--build, --scratch, --press-table), the check's own
    required options, and with driver_options the driver's options and launcher as args.rest.
    The scratch folder is emptied."""
    parser = argparse.ArgumentParser(description=doc,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("--build", "--scratch", "--press-table"):
        parser.add_argument(name, type=Path, required=True)
    for name in required:
        parser.add_argument(name, required=True)
    if driver_options:
        args, args.rest = parser.parse_known_args()
    else:
        args = parser.parse_args()
    shutil.rmtree(args.scratch, ignore_errors=True)
    return args
