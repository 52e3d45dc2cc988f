#!/usr/bin/python3
"""Packs a build the way it ships, unpacks the package as a user would, checks its contents and
runs the end-to-end cases on the unpacked program.

  check_package.py deb --build DIR --scratch DIR --press-table FILE
      the .deb, unpacked into a scratch root as dpkg installs it: the program, its desktop
      entry, its icons, dependencies on the real Qt runtime packages
  check_package.py zip --build DIR --scratch DIR --press-table FILE [driver options] -- LAUNCHER...
      the Windows zip, unpacked: the executable and the README, the program started by LAUNCHER
"""

import argparse
import configparser
import re
import shutil
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ICON_SIZES = (16, 32, 48)


class PackageFault(Exception):
    pass


def run(*command, cwd=None) -> str:
    done = subprocess.run(command, capture_output=True, text=True, cwd=cwd, timeout=300,
                          check=False)
    if done.returncode != 0:
        raise PackageFault(f"{' '.join(map(str, command))} failed ({done.returncode}):\n"
                           f"{done.stdout}{done.stderr}")
    return done.stdout


def make_package(build: Path, scratch: Path, generator: str, suffix: str) -> Path:
    run("cpack", "--config", build / "CPackConfig.cmake", "-G", generator, "-B", scratch / "cpack")
    made = sorted((scratch / "cpack").glob("*" + suffix))
    if len(made) != 1:
        raise PackageFault(f"cpack made {len(made)} {suffix} files in {scratch / 'cpack'}, "
                           "expected 1")
    return made[0]


def check_depends(deb: Path, program: Path):
    """Every Qt library the program loads comes from a package the .deb depends on."""
    depends = run("dpkg-deb", "--field", deb, "Depends")
    wanted = {re.split(r"[\s(]", item.strip())[0] for item in depends.split(",") if item.strip()}
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", run("readelf", "-d", program))
    qt_libraries = [name for name in needed if name.startswith("libQt6")]
    if not qt_libraries:
        raise PackageFault(f"{program} loads no Qt library: is it the Qt build?")
    for library in qt_libraries:
        path = next((line.split("=>")[1].split()[0] for line in run("ldd", program).splitlines()
                     if line.strip().startswith(library + " ")), None)
        if not path:
            raise PackageFault(f"ldd does not find {library} for {program}")
        owner = run("dpkg", "-S", Path(path).resolve()).split(":")[0]
        if owner not in wanted:
            raise PackageFault(f"{program} loads {library} from the package {owner}, but the "
                               f".deb depends only on: {depends.strip()}")


def png_size(path: Path) -> tuple[int, int]:
    head = path.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise PackageFault(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def check_desktop_files(root: Path):
    program = root / "usr/bin/xlist"
    if not program.is_file() or not program.stat().st_mode & 0o111:
        raise PackageFault(f"the package puts no runnable program at {program}")
    entry_path = root / "usr/share/applications/xlist.desktop"
    if not entry_path.is_file():
        raise PackageFault(f"the package has no desktop entry at {entry_path}")
    if shutil.which("desktop-file-validate"):
        run("desktop-file-validate", entry_path)
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(entry_path, encoding="utf-8")
    section = entry["Desktop Entry"]
    if section.get("Exec", "").split()[0] != "xlist":
        raise PackageFault(f"{entry_path}: Exec is {section.get('Exec')!r}, expected the program")
    icon = section.get("Icon", "")
    for size in ICON_SIZES:
        path = root / f"usr/share/icons/hicolor/{size}x{size}/apps/{icon}.png"
        if not path.is_file():
            raise PackageFault(f"the desktop entry names the icon {icon!r}, but {path} is missing")
        if png_size(path) != (size, size):
            raise PackageFault(f"{path} is {png_size(path)} px, expected {size}x{size}")


def drive(program_command: list, press_table: Path, out: Path, options: list) -> int:
    return subprocess.run([HERE / "drive_program.py", "check", "--press-table", press_table,
                           "--out", out, *options, "--", *program_command],
                          check=False).returncode


def check_deb(args) -> int:
    root = args.scratch / "root"
    deb = make_package(args.build, args.scratch, "DEB", ".deb")
    run("dpkg", "-x", deb, root)
    check_desktop_files(root)
    check_depends(deb, root / "usr/bin/xlist")
    print(f"ok   package {deb.name}: program, desktop entry, icons, Qt dependencies", flush=True)
    return drive([root / "usr/bin/xlist"], args.press_table, args.scratch / "e2e", [])


def check_zip(args) -> int:
    archive = make_package(args.build, args.scratch, "ZIP", ".zip")
    with zipfile.ZipFile(archive) as unpacked:
        unpacked.extractall(args.scratch / "unpacked")
    folders = list((args.scratch / "unpacked").iterdir())
    if len(folders) != 1 or not folders[0].is_dir():
        raise PackageFault(f"{archive.name} does not unpack into one folder")
    names = sorted(path.name for path in folders[0].iterdir())
    if names != ["README.md", "xlist.exe"]:
        raise PackageFault(f"{archive.name} holds {names}, expected README.md and xlist.exe")
    print(f"ok   package {archive.name}: xlist.exe and README.md", flush=True)
    launcher = args.rest[args.rest.index("--") + 1:] if "--" in args.rest else []
    options = args.rest[:args.rest.index("--")] if "--" in args.rest else args.rest
    return drive([*launcher, folders[0] / "xlist.exe"], args.press_table, args.scratch / "e2e",
                 options)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=["deb", "zip"])
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--scratch", type=Path, required=True)
    parser.add_argument("--press-table", type=Path, required=True)
    args, args.rest = parser.parse_known_args()

    shutil.rmtree(args.scratch, ignore_errors=True)
    try:
        return check_deb(args) if args.kind == "deb" else check_zip(args)
    except PackageFault as fault:
        print(f"FAIL package: {fault}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
