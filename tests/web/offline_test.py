#!/usr/bin/python3
"""The page and its service worker, in one engine, on a server of the test's own:

  first_visit     each file of the page comes down once in a first visit, the worker's start
                  included: the worker takes what the page fetched and downloads nothing itself.
  offline_reload  after one visit the network goes (emulated off where the driver can, and the
                  server stopped), and a reload still brings the program up from what the
                  browser kept and a press works. In Chromium the page must also be installable:
                  its manifest read and its icons fetched as the browser's install check does.
  rebuilt_page    after a visit and a reload (the worker has a copy of every file), the site
                  rebuilt on the server (the document, the page's script and style sheet and
                  the program's script changed): an online reload shows the rebuilt page, not
                  a kept copy; then, with the server stopped, a reload runs the rebuilt page
                  from what the worker kept.

  python3 -m web.offline_test --case CASE --engine ENGINE --site FOLDER --out FOLDER
(tests/ and tools/ on PYTHONPATH)
"""

import argparse
import shutil
import sys
import tempfile
import threading
import time
from pathlib import Path

import serve_web  # tools/serve_web.py, the server of `make run-web`
from e2e import ending
from e2e.waiting import wait_until

from . import engines

RUNNING = "document.body.dataset.xlistState === 'running'"
CONTROLLED = "navigator.serviceWorker.controller !== null"
# Each file of the site changed as a rebuild changes it, and how the page shows that it has
# the rebuilt file.
REBUILT = {
    "index.html": (b"<title>xlist</title>", b"<title>xlist rebuilt</title>",
                   "document.title === 'xlist rebuilt'"),
    "page.js": (None, b"\ndocument.documentElement.dataset.rebuiltPage = 'yes';\n",
                "document.documentElement.dataset.rebuiltPage === 'yes'"),
    "page.css": (None, b"\nhtml { --rebuilt: yes; }\n",
                 "getComputedStyle(document.documentElement)"
                 ".getPropertyValue('--rebuilt').trim() === 'yes'"),
    "xlist.js": (None, b"\ndocument.documentElement.dataset.rebuiltProgram = 'yes';\n",
                 "document.documentElement.dataset.rebuiltProgram === 'yes'"),
}


class Failure(Exception):
    """The page did not do what a user expects."""


def wait_for(session, condition: str, what: str, timeout: float = 60):
    wait_until(what, timeout, lambda: session.js("return " + condition), error=Failure)


class Site:
    """The site served on the loopback, counting the requests answered per path."""

    def __init__(self, folder: Path):
        self.requests = {}
        lock = threading.Lock()
        counts = self.requests

        class Counting(serve_web.Handler):
            def sent(self, path, file_bytes, body_bytes):
                name = path.split("?")[0]
                name += "index.html" if name.endswith("/") else ""  # one file, two names
                with lock:
                    counts[name] = counts.get(name, 0) + 1

        self.server = serve_web.make_server(folder, handler=Counting)

    def url(self) -> str:
        return self.server.url()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def go_offline(session, site: Site):
    try:
        session.set_offline(True)
    except NotImplementedError:
        pass  # the server stopped is enough: nothing answers the page any more
    site.stop()


def press_works(session, what: str):
    x, y = session.js("const r = document.getElementById('Add').getBoundingClientRect();"
                      "return [r.left + r.width / 2, r.top + r.height / 2];")
    session.actions(engines.pointer_clicks(x, y))
    wait_for(session,
             "document.getElementById('Memo1').textContent.includes('There are 1 items')",
             f"the press's line in the box {what}")


def first_visit(session, site: Site, _folder: Path):
    session.get(site.url())
    wait_for(session, RUNNING, "the window")
    wait_for(session, CONTROLLED, "the service worker to take the page")
    time.sleep(1)  # whatever the worker would still fetch on starting
    twice = {path: count for path, count in site.requests.items() if count > 1}
    if twice:
        raise Failure(f"files downloaded more than once in the first visit: {twice} "
                      f"(all requests: {site.requests})")


def check_installable(session):
    manifest = session.cdp("Page.getAppManifest")
    if manifest.get("errors") or '"xlist-192.png"' not in manifest.get("data", ""):
        raise Failure(f"the web app manifest was not read: {manifest}")
    for icon, width in [("xlist-192.png", 192), ("xlist-512.png", 512)]:
        got = session.js_async(
            "const done = arguments[arguments.length - 1];"
            "fetch(arguments[0]).then(r => r.blob()).then(createImageBitmap)"
            ".then(i => done(i.width), e => done(String(e)))", icon)
        if got != width:
            raise Failure(f"the manifest's icon {icon} is not {width} px wide: {got}")


def offline_reload(session, site: Site, _folder: Path):
    session.get(site.url())
    wait_for(session, RUNNING, "the window")
    wait_for(session, CONTROLLED, "the service worker to take the page")
    if session.engine == "chromium":
        check_installable(session)
    # The browser asks for the page's icon on its own, after the load: the visit is not over
    # until it has come (on a loaded machine it can come after the window).
    wait_until("the page's icon to be fetched", 30, lambda: "/xlist.ico" in site.requests,
               error=Failure)
    go_offline(session, site)
    session.reload()
    wait_for(session, RUNNING, "the window with the network off")
    press_works(session, "with the network off")
    if session.engine == "chromium":
        errors = [entry["message"] for entry in session.driver.get_log("browser")
                  if entry["level"] == "SEVERE"]
        if errors:
            raise Failure(f"the offline page logged errors: {errors}")


def rebuild(folder: Path):
    for name, (old, new, _) in REBUILT.items():
        path = folder / name
        data = path.read_bytes()
        if old is None:
            data += new
        elif old in data:
            data = data.replace(old, new)
        else:
            raise Failure(f"{name} has no {old!r} to change: the test must follow the page")
        path.write_bytes(data)


def not_rebuilt(session) -> list[str]:
    return [name for name, (_, _, shown) in REBUILT.items() if not session.js("return " + shown)]


def rebuilt_page(session, site: Site, folder: Path):
    session.get(site.url())
    wait_for(session, RUNNING, "the window")
    wait_for(session, CONTROLLED, "the service worker to take the page")
    # A reload through the worker, which keeps every file it passes on: now it has a copy of
    # each that it could answer with instead of the network.
    session.reload()
    wait_for(session, RUNNING, "the window after a reload")
    time.sleep(0.5)
    rebuild(folder)
    session.reload()
    wait_for(session, RUNNING, "the window after the online reload")
    if old := not_rebuilt(session):
        raise Failure(f"an online reload showed the old {', '.join(old)}, not the rebuilt one")
    wait_for(session, CONTROLLED, "the service worker to take the reloaded page")
    time.sleep(0.5)  # the worker keeps the copies it just passed on
    go_offline(session, site)
    session.reload()
    wait_for(session, RUNNING, "the window with the network off")
    if old := not_rebuilt(session):
        raise Failure(f"with the network off the page came up with the old {', '.join(old)}")
    press_works(session, "with the network off")


CASES = {"first_visit": first_visit, "offline_reload": offline_reload,
         "rebuilt_page": rebuilt_page}


def check(case: str, engine: str, site_folder: Path, out: Path):
    with tempfile.TemporaryDirectory(prefix="xlist-offline-") as scratch:
        folder = Path(scratch) / "site"
        shutil.copytree(site_folder, folder)
        site = Site(folder)
        try:
            with engines.launch(engine, out) as session:
                CASES[case](session, site, folder)
        finally:
            site.stop()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--case", choices=CASES, required=True)
    parser.add_argument("--engine", choices=engines.ENGINES, required=True)
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    ending.end_on_terminate()
    try:
        check(args.case, args.engine, args.site, args.out)
    except Failure as failure:
        print(f"{args.case}: {failure}", file=sys.stderr)
        return 1
    print(f"{args.case}: passed in {args.engine}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
