#!/usr/bin/python3
"""The page after one visit, with the network gone: Chromium's network emulated off (DevTools
Network.emulateNetworkConditions) and the server itself stopped, so neither the page nor its
service worker can reach it. A reload must still bring the program up from what the browser
kept, and a press must work. The page must also be installable: its manifest read and its icons
fetched as the browser's install check does.

  offline_test.py --site FOLDER --out FOLDER
"""

import argparse
import sys
from pathlib import Path

import browser

OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}


def check(site: Path, out: Path):
    with browser.browser(site, out) as page:
        page.open()
        # The worker is installed once the program is up; wait until it serves this page.
        page.wait_for("navigator.serviceWorker.controller !== null",
                      "the service worker to take the page")
        manifest = page.driver.execute_cdp_cmd("Page.getAppManifest", {})
        if manifest.get("errors") or '"xlist-192.png"' not in manifest.get("data", ""):
            raise browser.PageFailure(f"the web app manifest was not read: {manifest}")
        for icon in ["xlist-192.png", "xlist-512.png"]:
            size = page.js("return fetch(arguments[0]).then(r => r.ok ? r.blob() : null)"
                           ".then(b => b && createImageBitmap(b)).then(i => i && i.width)", icon)
            if size not in (192, 512):
                raise browser.PageFailure(f"the manifest's icon {icon} is not a picture: {size}")

        page.driver.execute_cdp_cmd("Network.enable", {})
        page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", OFFLINE)
        page.server.shutdown()
        page.server.server_close()
        page.driver.refresh()
        page.wait_for_state("running")
        page.driver.find_element("id", "Add").click()
        page.wait_for("document.getElementById('Memo1').textContent.includes('There are 1 items')",
                      "the press's line in the box with the network off")
        errors = page.console_errors()
        if errors:
            raise browser.PageFailure(f"the offline page logged errors: {errors}")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    try:
        check(args.site, args.out)
    except browser.PageFailure as failure:
        print(f"offline: {failure}", file=sys.stderr)
        return 1
    print("offline: the page reloaded and pressed with the network off")
    return 0


if __name__ == "__main__":
    sys.exit(main())
