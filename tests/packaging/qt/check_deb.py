#!/usr/bin/python3
"""The .deb as a distribution takes it and as a user installs it.

  check_deb.py --build DIR --scratch DIR --version VERSION --press-table FILE

Packs the build with cpack, checks the package with lintian (no error, no warning), unpacks it
into a scratch root as dpkg installs it, validates its desktop entry and AppStream metainfo,
checks that every file that states a version states the project's, that the program's Qt
libraries come from packages it depends on and that hardening-check finds every protection,
and runs the end-to-end cases on the unpacked program.
"""

import configparser
import gzip
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

# tests/packaging/packed.py, on PYTHONPATH (the checks' CTest tests set it)
from packed import PackageFault, arguments, drive, make_package, ok, report, run

ICON_SIZES = (16, 32, 48)
LICENCE = Path(__file__).resolve().parents[3] / "LICENSE"


def check_lintian(deb: Path):
    # lintian's default level: errors and warnings fail; informational tags are only shown.
    hints = run("lintian", "--fail-on", "error,warning", "--display-level", ">=warning", deb)
    if hints.strip():
        raise PackageFault(f"lintian reports:\n{hints}")


def check_depends(deb: Path, program: Path):
    """Every Qt library the program loads comes from a package the .deb depends on."""
    depends = run("dpkg-deb", "--field", deb, "Depends")
    wanted = {re.split(r"[\s(]", item.strip())[0] for item in depends.split(",") if item.strip()}
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", run("readelf", "-d", program))
    qt_libraries = [name for name in needed if name.startswith("libQt6")]
    if not qt_libraries:
        raise PackageFault(f"{program} loads no Qt library: is it the Qt build?")
    loaded = run("ldd", program).splitlines()
    for library in qt_libraries:
        path = next((line.split("=>")[1].split()[0] for line in loaded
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


def check_desktop_entry(root: Path):
    program = root / "usr/bin/xlist"
    if not program.is_file() or not program.stat().st_mode & 0o111:
        raise PackageFault(f"the package puts no runnable program at {program}")
    entry_path = root / "usr/share/applications/xlist.desktop"
    if not entry_path.is_file():
        raise PackageFault(f"the package has no desktop entry at {entry_path}")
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


def check_metainfo(root: Path, version: str):
    found = list((root / "usr/share/metainfo").glob("*.metainfo.xml"))
    if len(found) != 1:
        raise PackageFault(f"the package holds {len(found)} AppStream metainfo files, expected 1")
    run("appstreamcli", "validate", "--no-net", found[0])
    component = ElementTree.parse(found[0]).getroot()
    launchable = component.findtext("launchable[@type='desktop-id']")
    if not (root / "usr/share/applications" / str(launchable)).is_file():
        raise PackageFault(f"{found[0].name} launches {launchable!r}, which the package lacks")
    releases = [release.get("version") for release in component.iter("release")]
    if not releases or releases[0] != version:
        raise PackageFault(f"{found[0].name}: the newest release is {releases[:1]}, "
                           f"expected {version}")
    if component.findtext("project_license") != "MIT":
        raise PackageFault(f"{found[0].name}: project_license is not MIT")
    if not component.findall("screenshots/screenshot/image"):
        raise PackageFault(f"{found[0].name} names no screenshot")


def check_documents(root: Path, deb: Path, version: str):
    """The package, its changelog and its manual page state the same version; the copyright
    file carries the licence's text."""
    package_version = run("dpkg-deb", "--field", deb, "Version").strip()
    if package_version != version:
        raise PackageFault(f"{deb.name} is version {package_version}, expected {version}")
    doc = root / "usr/share/doc/xlist"
    changelog = run("dpkg-parsechangelog", "-l", doc / "changelog.gz", "-S", "Version").strip()
    if changelog != version:
        raise PackageFault(f"the changelog's newest entry is {changelog}, expected {version}")
    manual = root / "usr/share/man/man1/xlist.1.gz"
    if not manual.is_file():
        raise PackageFault(f"the package has no manual page at {manual}")
    header = next(line for line in gzip.decompress(manual.read_bytes()).decode().splitlines()
                  if line.startswith(".TH"))
    if f'"xlist {version}"' not in header:
        raise PackageFault(f"the manual page's header {header!r} does not name xlist {version}")
    # LICENSE: the title, the copyright line, then the text the copyright file must carry.
    licence = LICENCE.read_text().split("\n\n", 2)[2]
    paragraph = (doc / "copyright").read_text().split("License: Expat\n", 1)[-1]
    carried = [line[1:] if line != " ." else "" for line in paragraph.splitlines()]
    if " ".join(licence.split()) != " ".join(" ".join(carried).split()):
        raise PackageFault("the copyright file does not carry the text of LICENSE")


def check_hardening(program: Path):
    """Built with Debian's hardening flags: PIE, strong stack protector, fortified functions,
    full RELRO with immediate binding. Control-flow protection is not asked for: this Debian's
    C start files carry no such marking, so no program linked here can have it."""
    print(run("hardening-check", "--nocfprotection", program).strip(), flush=True)


def check(args) -> int:
    root = args.scratch / "root"
    deb = make_package(args.build, args.scratch, "DEB", ".deb")
    check_lintian(deb)
    ok(f"lintian {deb.name}: no error, no warning")
    run("dpkg", "-x", deb, root)
    check_desktop_entry(root)
    check_metainfo(root, args.version)
    ok("desktop-file-validate and appstreamcli validate: the desktop entry, the metainfo")
    check_documents(root, deb, args.version)
    ok(f"version {args.version} in the package, the changelog, the manual page, the metainfo")
    check_depends(deb, root / "usr/bin/xlist")
    ok("the program, its icons, Qt dependencies")
    check_hardening(root / "usr/bin/xlist")
    ok("hardening-check: PIE, stack protector, fortified functions, full RELRO")
    return drive([root / "usr/bin/xlist"], args.press_table, args.scratch / "e2e", [])


def main() -> int:
    args = arguments(__doc__, "--version")
    return report(lambda: check(args))


if __name__ == "__main__":
    sys.exit(main())
