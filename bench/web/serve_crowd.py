#!/usr/bin/python3
"""The page's server (tools/serve-web) under a crowd, beside the standard library's own server
(python3 -m http.server, HTTP/1.1) with its defaults: the time 500 kept-alive clients at once
take for 5 requests each and how many of them fail, and the time one request on a new
connection takes alone and with 50 slow clients trickling their headers a byte every 0.2 s.
Each server is a process of its own on 127.0.0.1 serving FOLDER; the clients are threads of
this one. The servers take turns, the order rotating each round; medians, min-max in brackets.

  serve_crowd.py [--runs N] FOLDER
"""

import argparse
import http.client
import re
import subprocess
import sys
import time
from pathlib import Path

from side_by_side import print_medians, turns
from web.http_crowd import SlowClient, crowd  # tests/web/http_crowd.py

ROOT = Path(__file__).resolve().parent.parent.parent
CLIENTS, REQUESTS = 500, 5
SLOW_CLIENTS = 50
# A client waits this long for each answer before it counts as failed: long enough for a
# connection left in the queue to be retried (1 s, then 3 s), short enough to end the run soon.
CLIENT_TIMEOUT = 10.0
LATENCY_REQUESTS = 200


def start(name: str, folder: str) -> tuple[subprocess.Popen, int]:
    """The server `name` serving folder, and the port it took."""
    if name == "serve-web":  # quiet: what it writes is an error, shown
        command = [sys.executable, str(ROOT / "tools" / "serve-web"), "--port", "0", "--quiet",
                   folder]
        errors = None
    else:  # a line per request
        command = [sys.executable, "-u", "-m", "http.server", "--protocol", "HTTP/1.1",
                   "--bind", "127.0.0.1", "--directory", folder, "0"]
        errors = subprocess.DEVNULL
    server = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors, text=True)
    port = re.search(r"127\.0\.0\.1:(\d+)/", server.stdout.readline())
    if not port:
        server.kill()
        raise RuntimeError(f"{name} did not say where it listens")
    return server, int(port[1])


def latency_ms(port: int) -> float:
    """The median time of a GET of / on a connection of its own, each after the last."""
    times = []
    for _ in range(LATENCY_REQUESTS):
        began = time.monotonic()
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=CLIENT_TIMEOUT)
        connection.request("GET", "/")
        connection.getresponse().read()
        connection.close()
        times.append((time.monotonic() - began) * 1000)
    return sorted(times)[len(times) // 2]


def measure(name: str, folder: str, figures: dict):
    server, port = start(name, folder)
    try:
        failures, seconds = crowd(port, CLIENTS, REQUESTS, timeout=CLIENT_TIMEOUT)
        figures["crowd"].append(seconds)
        figures["failed"].append(len(failures))
        figures["alone"].append(latency_ms(port))
        slow = [SlowClient(port, interval=0.2, give_up_after=60) for _ in range(SLOW_CLIENTS)]
        for client in slow:
            client.start()
        time.sleep(0.5)  # all of them connected and trickling
        figures["slowed"].append(latency_ms(port))
    finally:
        server.terminate()
        server.wait(timeout=30)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3, help="rounds (3)")
    parser.add_argument("folder", help="the site served (it needs an index.html)")
    args = parser.parse_args()
    names = ["serve-web", "http.server"]
    results = {name: {"crowd": [], "failed": [], "alone": [], "slowed": []} for name in names}
    for round_number, order in turns(names, args.runs):
        for name in order:
            print(f"round {round_number + 1}/{args.runs}: {name}", file=sys.stderr, flush=True)
            measure(name, args.folder, results[name])
    print(f"\n{CLIENTS} kept-alive clients at once, {REQUESTS} requests each (a client that "
          f"waits {CLIENT_TIMEOUT:.0f} s fails); one request on a new connection alone and "
          f"beside {SLOW_CLIENTS} slow clients:")
    print_medians(results, [("crowd", "crowd s", "crowd"), ("failed", "failed", "failed"),
                            ("alone", "alone ms", "alone"), ("slowed", "slowed ms", "slowed")],
                  "server", 14, 22)
    return 0


if __name__ == "__main__":
    sys.exit(main())
