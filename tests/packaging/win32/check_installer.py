#!/usr/bin/python3
"""The Windows installer as a user or an administrator runs it, under Wine in a fresh prefix.

  check_installer.py --build DIR --scratch DIR --version VERSION --press-table FILE
                     --wine-run PATH

Packs the build with cpack's NSIS generator, then in a new Wine prefix: a silent install
(/S); the files under Program Files, the Start-menu shortcut to the program with its icon and
the entry in the installed programs with its uninstaller; the end-to-end cases on the installed
program; the silent uninstall the entry names, after which the prefix holds nothing of it.
"""

import re
import struct
import subprocess
import sys
from pathlib import Path

# tests/packaging/packed.py, on PYTHONPATH (the checks' CTest tests set it)
from packed import PackageFault, arguments, drive, make_package, ok, report, run

INSTALL_DIR = r"C:\Program Files\xlist"
PROGRAM = INSTALL_DIR + r"\xlist.exe"
FILES = ["LICENSE.txt", "README.md", "THIRD-PARTY-NOTICES.txt", "Uninstall.exe", "xlist.exe"]
SHORTCUT = "ProgramData/Microsoft/Windows/Start Menu/Programs/xlist.lnk"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\xlist"
# Wine's boot and its programs under load are slow; nothing here is timed.
WINE_TIMEOUT = 600


class Wine:
    """One Wine prefix, and the programs run in it."""

    def __init__(self, wine_run: Path, prefix: Path):
        self.wine_run = wine_run
        self.prefix = prefix

    def command(self, *arguments) -> list:
        return [self.wine_run, self.prefix, *arguments]

    def run(self, *arguments) -> str:
        return run(*self.command(*arguments), timeout=WINE_TIMEOUT)

    def settle(self):
        """Waits for every process of the prefix to end (an uninstaller runs on from a copy of
        itself), so their files and registry are written."""
        run("env", f"WINEPREFIX={self.prefix}", "wineserver", "-w", timeout=WINE_TIMEOUT)

    def files(self) -> set[str]:
        drive = self.prefix / "drive_c"
        return {str(path.relative_to(drive)) for path in drive.rglob("*")}

    def registry_value(self, name: str) -> str:
        out = self.run("reg", "query", UNINSTALL_KEY, "/v", name)
        found = re.search(rf"^\s*{re.escape(name)}\s+REG_\w+\s+(.*?)\s*$", out, re.MULTILINE)
        if not found:
            raise PackageFault(f"reg query {UNINSTALL_KEY} /v {name} gave no value:\n{out}")
        return found.group(1)

    def key_exists(self) -> bool:
        return subprocess.run(self.command("reg", "query", UNINSTALL_KEY), capture_output=True,
                              timeout=WINE_TIMEOUT, check=False).returncode == 0

    def installed_programs(self) -> list[str]:
        """The installed programs' list as the system's uninstaller shows it."""
        return [line.split("|||")[-1] for line in self.run("uninstaller", "--list").splitlines()
                if "|||" in line]

    def unix_path(self, windows_path: str) -> Path:
        drive, rest = windows_path.split(":", 1)
        if drive.upper() != "C":
            raise PackageFault(f"{windows_path} is not on the prefix's drive C:")
        return self.prefix / "drive_c" / rest.lstrip("\\").replace("\\", "/")


def read_shortcut(path: Path) -> dict:
    """The target, the icon and its index of a shell link (.lnk)."""
    data = path.read_bytes()
    if len(data) < 76 or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise PackageFault(f"{path} is not a shell link")
    flags, = struct.unpack_from("<I", data, 20)
    icon_index, = struct.unpack_from("<i", data, 56)
    position = 76
    if flags & 0x01:  # an item ID list
        position += 2 + struct.unpack_from("<H", data, position)[0]
    target = None
    if flags & 0x02:  # link info, with the target's local path
        size, _, info_flags, _, local_path = struct.unpack_from("<IIIII", data, position)
        if info_flags & 0x01:
            start = position + local_path
            target = data[start:data.index(b"\0", start)].decode("latin-1")
        position += size
    strings = {}
    wide = flags & 0x80
    for bit, name in ((0x04, "comment"), (0x08, "relative"), (0x10, "folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count, = struct.unpack_from("<H", data, position)
            width = 2 if wide else 1
            raw = data[position + 2:position + 2 + count * width]
            strings[name] = raw.decode("utf-16-le" if wide else "latin-1").rstrip("\0")
            position += 2 + count * width
    return {"target": target, "icon": strings.get("icon"), "icon_index": icon_index,
            "folder": strings.get("folder")}


def version_resource(path: Path) -> str:
    """The file version an executable's version resource states (its fixed part)."""
    data = path.read_bytes()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        raise PackageFault(f"{path.name} has no version resource")
    most, least = struct.unpack_from("<II", data, at + 8)
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"


def check_versions(installer: Path, program: Path, version: str):
    """The installer and the program it installs state the project's version."""
    for path in (installer, program):
        if version_resource(path) != version + ".0":
            raise PackageFault(f"{path.name} states version {version_resource(path)}, "
                               f"expected {version}.0")


def check_installed(wine: Wine, built_program: Path, version: str):
    folder = wine.unix_path(INSTALL_DIR)
    names = sorted(path.name for path in folder.iterdir()) if folder.is_dir() else []
    if names != FILES:
        raise PackageFault(f"{INSTALL_DIR} holds {names}, expected {FILES}")
    if (folder / "xlist.exe").read_bytes() != built_program.read_bytes():
        raise PackageFault(f"{PROGRAM} is not the program the build made ({built_program})")
    first_icon = re.search(r"--type=14 --name='?([^' ]+)", run("wrestool", "-l",
                                                                folder / "xlist.exe"))
    if not first_icon or first_icon.group(1) != "MAINICON":
        raise PackageFault(f"the first icon of {PROGRAM} is not MAINICON")

    link = read_shortcut(wine.prefix / "drive_c" / SHORTCUT)
    if (link["target"] or "").lower() != PROGRAM.lower():
        raise PackageFault(f"the Start-menu shortcut leads to {link['target']!r}, not {PROGRAM}")
    if (link["icon"] or "").lower() != PROGRAM.lower() or link["icon_index"] != 0:
        raise PackageFault(f"the shortcut's icon is {link['icon']!r} #{link['icon_index']}, "
                           f"expected the program's own, {PROGRAM} #0")
    ok(f"installed: {', '.join(FILES)} in {INSTALL_DIR}; the Start-menu shortcut with the icon")

    if "xlist" not in wine.installed_programs():
        raise PackageFault(f"xlist is not among the installed programs: "
                           f"{wine.installed_programs()}")
    expected = {"DisplayName": "xlist", "DisplayVersion": version,
                "Publisher": "the xlist developers", "DisplayIcon": PROGRAM + ",0",
                "InstallLocation": INSTALL_DIR}
    for name, value in expected.items():
        got = wine.registry_value(name)
        if got.lower() != value.lower():
            raise PackageFault(f"the uninstall entry's {name} is {got!r}, expected {value!r}")
    uninstaller = wine.registry_value("UninstallString").strip('"')
    if not wine.unix_path(uninstaller).is_file():
        raise PackageFault(f"the uninstall entry names {uninstaller}, which is not there")
    ok(f"the installed programs list xlist {version}, with its uninstaller")


def check(args) -> int:
    installer = make_package(args.build, args.scratch, "NSIS", ".exe")
    check_versions(installer, args.build / "shell" / "xlist.exe", args.version)
    ok(f"{installer.name} and the program it installs state version {args.version}")
    wine = Wine(Path(args.wine_run), args.scratch / "prefix")
    wine.run("cmd", "/c", "ver")  # creates the prefix
    wine.settle()
    before = wine.files()

    wine.run(installer, "/S")
    wine.settle()
    check_installed(wine, args.build / "shell" / "xlist.exe", args.version)

    options = ["--start-timeout", "240", "--when-stopped", f"env WINEPREFIX={wine.prefix} "
               "wineserver -k"]
    if drive(wine.command(PROGRAM), args.press_table, args.scratch / "e2e", options) != 0:
        return 1

    # As the installed programs' list uninstalls silently: the entry's own quiet command.
    quiet = wine.registry_value("QuietUninstallString")
    program, _, arguments = quiet.partition('" ')
    wine.run(program.strip('"'), *arguments.split())
    wine.settle()
    if wine.key_exists() or "xlist" in wine.installed_programs():
        raise PackageFault("after the uninstall, xlist is still among the installed programs")
    # The uninstaller runs from a copy of itself in the user's temporary folder and leaves that
    # folder empty behind; Windows cleans it as any temporary folder.
    left = sorted(name for name in wine.files() - before
                  if not (re.fullmatch(r"users/[^/]+/Temp/~nsu\w*\.tmp", name)
                          and not any((wine.prefix / "drive_c" / name).iterdir())))
    if left:
        raise PackageFault("the uninstall leaves behind: " + ", ".join(left))
    mentions = [path.name for path in wine.prefix.glob("*.reg")
                if "xlist" in path.read_text(errors="replace").lower()]
    if mentions:
        raise PackageFault(f"after the uninstall, the registry ({', '.join(mentions)}) still "
                           "mentions xlist")
    ok("the silent uninstall leaves no file, no shortcut and no registry entry behind")
    return 0


def main() -> int:
    args = arguments(__doc__, "--version", "--wine-run")
    return report(lambda: check(args))


if __name__ == "__main__":
    sys.exit(main())
