#!/usr/bin/python3
"""`make run` on a machine with no display (DISPLAY and WAYLAND_DISPLAY unset): it says why,
serves the page on the loopback and prints the address, where the page answers. The server is
stopped afterwards, with everything make started. The page is the one this build made
(build/web): make is told it is up to date (-o web), so nothing is installed or built.

  make_run_test.py SOURCE_DIR
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

START_TIMEOUT = 30  # seconds


def main() -> int:
    root = sys.argv[1]
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    with tempfile.TemporaryFile("w+") as log:
        make = subprocess.Popen(["make", "-C", root, "--no-print-directory", "-o", "web", "run",
                                 "WEB_PORT=0"], env=environment, stdout=log,
                                stderr=subprocess.STDOUT, text=True, start_new_session=True)
        try:
            address = None
            deadline = time.monotonic() + START_TIMEOUT
            while address is None:
                if make.poll() is not None or time.monotonic() > deadline:
                    log.seek(0)
                    print(f"make run: no address within {START_TIMEOUT} s (status {make.poll()})"
                          f":\n{log.read()}", file=sys.stderr)
                    return 1
                time.sleep(0.2)
                log.seek(0)
                output = log.read()
                found = re.search(r"http://127\.0\.0\.1:\d+/", output)
                address = found[0] if found else None
            if "no display" not in output:
                print(f"make run did not say why it serves the page:\n{output}", file=sys.stderr)
                return 1
            with urllib.request.urlopen(address, timeout=30) as response:
                page = response.read().decode()
                policy = response.headers["Content-Security-Policy"] or ""
            if '<script src="xlist.js"' not in page or "frame-ancestors 'none'" not in policy:
                print(f"{address} did not answer with the page and its policy:\n{page}",
                      file=sys.stderr)
                return 1
            print(f"make run served the page at {address}")
            return 0
        finally:
            os.killpg(make.pid, signal.SIGTERM)
            make.wait(timeout=30)


if __name__ == "__main__":
    sys.exit(main())
