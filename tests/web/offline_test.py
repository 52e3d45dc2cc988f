#!/usr/bin/python3
"""The page after one visit, with the network gone: Chromium's network emulated off (DevTools
Network.emulateNetworkConditions) and the server itself stopped, so neither the page nor its
service worker can reach it. A reload must still bring the program up from what the browser
kept, and a press must work. The page must also be installable: its manifest read and its icons
fetched as the browser's install check does.

  python3 -m web.offline_test --site FOLDER --out FOLDER   (tests/ and tools/ on PYTHONPATH)
"""

import argparse
import sys
from pathlib import Path

import serve_web  # tools/serve_web.py, the server of `make run-web`
from e2e import ending
from e2e.waiting import wait_until

from . import engines


class Failure(Exception):
    """The page did not do what a user expects."""


def wait_for(session, condition: str, what: str, timeout: float = 60):
    wait_until(what, timeout, lambda: session.js("return " + condition), error=Failure)


def check(site: Path, out: Path):
    server = serve_web.make_server(site)
    try:
        with engines.chromium(out) as session:
            session.get(server.url())
            wait_for(session, "document.body.dataset.xlistState === 'running'", "the window")
            # The worker is installed once the program is up; wait until it serves this page.
            wait_for(session, "navigator.serviceWorker.controller !== null",
                     "the service worker to take the page")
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

            session.set_offline(True)
            server.shutdown()
            server.server_close()
            session.reload()
            wait_for(session, "document.body.dataset.xlistState === 'running'",
                     "the window with the network off")
            session.driver.find_element("id", "Add").click()
            wait_for(session,
                     "document.getElementById('Memo1').textContent.includes('There are 1 items')",
                     "the press's line in the box with the network off")
            errors = [entry["message"] for entry in session.driver.get_log("browser")
                      if entry["level"] == "SEVERE"]
            if errors:
                raise Failure(f"the offline page logged errors: {errors}")
    finally:
        server.shutdown()
        server.server_close()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    ending.end_on_terminate()
    try:
        check(args.site, args.out)
    except Failure as failure:
        print(f"offline: {failure}", file=sys.stderr)
        return 1
    print("offline: the page reloaded and pressed with the network off")
    return 0


if __name__ == "__main__":
    sys.exit(main())
