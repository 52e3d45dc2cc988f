#!/usr/bin/python3
"""The portable zip as a Windows user unpacks it.

  check_zip.py --build DIR --scratch DIR --press-table FILE [driver options] -- LAUNCHER...

Packs the build with cpack, unpacks the zip: one folder holding the executable, the README, the
licence and the runtime's notices; the end-to-end cases run on the executable, started by LAUNCHER.
"""

import sys
import zipfile

# tests/packaging/packed.py, on PYTHONPATH (the checks' CTest tests set it)
from packed import (
    PackageFault, arguments, drive, make_package, ok, report, split_launcher)

CONTENTS = ["LICENSE.txt", "README.md", "THIRD-PARTY-NOTICES.txt", "xlist.exe"]


def check(args) -> int:
    archive = make_package(args.build, args.scratch, "ZIP", ".zip")
    with zipfile.ZipFile(archive) as unpacked:
        unpacked.extractall(args.scratch / "unpacked")
    folders = list((args.scratch / "unpacked").iterdir())
    if len(folders) != 1 or not folders[0].is_dir():
        raise PackageFault(f"{archive.name} does not unpack into one folder")
    names = sorted(path.name for path in folders[0].iterdir())
    if names != CONTENTS:
        raise PackageFault(f"{archive.name} holds {names}, expected {CONTENTS}")
    ok(f"{archive.name}: {', '.join(CONTENTS)}")
    options, launcher = split_launcher(args.rest)
    return drive([*launcher, folders[0] / "xlist.exe"], args.press_table, args.scratch / "e2e",
                 options)


def main() -> int:
    args = arguments(__doc__, driver_options=True)
    return report(lambda: check(args))


if __name__ == "__main__":
    sys.exit(main())
