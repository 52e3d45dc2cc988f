"""Serves a static site (the page in build/web) for a browser on this machine, with the
headers a page needs in production: its security policy, no sniffing of types, no framing, the
WebAssembly type, and caching that suits files whose names carry no version.

  tools/serve-web [--bind ADDRESS] [--port PORT] [--quiet] FOLDER

Bound to 127.0.0.1 unless --bind says otherwise; --port 0 takes any free port. The first line
on standard output is the address. A port already taken is one line on standard error and
exit status 1 (the address a user was told must not quietly change). Only GET and HEAD are
answered (anything else: 405); a folder is never listed (its index.html or 404); nothing
outside FOLDER is served, no symbolic link is followed, and no name beginning with a dot.
Answers are compressed with gzip when the browser accepts it. Every answer, refusals included,
carries the same security headers.

A crowd cannot stall it: connections wait in a long listen queue, at most a bounded number are
open at once (the rest wait their turn in the queue), a request's line and headers must arrive
within a time limit, and a kept-alive connection left idle is closed.

tools/serve-web runs this module; the tests and benchmarks import it (make_server) to serve
from their own process.
"""

import argparse
import email.utils
import errno
import functools
import gzip
import http.server
import io
import json
import os
import socket
import stat
import sys
import threading
import time
import urllib.parse
from pathlib import Path

# The page's policy (facts.json, which the build writes into the page's <meta> element too), with
# frame-ancestors, which only a header can give.
POLICY = json.loads((Path(__file__).resolve().parent.parent / "facts.json").read_text())[
    "page_policy"] + "; frame-ancestors 'none'"

HEADERS = {
    "Content-Security-Policy": POLICY,
    "X-Content-Type-Options": "nosniff",
    "Referrer-Policy": "no-referrer",
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Resource-Policy": "same-origin",
}

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".ico": "image/x-icon",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}
COMPRESSED = {".html", ".js", ".css", ".wasm", ".json", ".webmanifest", ".ico", ".svg", ".txt"}
# The names carry no version, so the browser asks again each time and gets 304 when nothing
# changed. Pictures change with a release at most and may be kept a day.
KEPT_A_DAY = {".ico", ".png", ".svg"}
GZIP_LEVEL = 6

# What a crowd may hold, after the defaults trusted servers ship. Connections not yet taken wait
# in a listen queue of 511 (the library's 5 turned a crowd away). At most 512 are open at once,
# each on a thread of its own; the next ones wait in the queue. A new connection's first byte
# must come within HEADER_TIMEOUT, and a kept-alive one's within KEEP_ALIVE_TIMEOUT of the last
# answer; from its first byte a request has HEADER_TIMEOUT for its line and headers, however
# slowly they trickle in. An answer the client does not take within SEND_TIMEOUT is given up.
LISTEN_QUEUE = 511
CONNECTIONS = 512
HEADER_TIMEOUT = 20.0
KEEP_ALIVE_TIMEOUT = 5.0
SEND_TIMEOUT = 60.0


@functools.lru_cache(maxsize=64)
def compressed(raw: bytes) -> bytes:
    """The gzip of a file's bytes, kept for the next answer of the same bytes: compressing the
    page's code (xlist.wasm) takes some milliseconds, and the browser waits for them on every
    visit before its first byte arrives. Keyed by the bytes themselves, so a changed file is
    compressed afresh."""
    return gzip.compress(raw, GZIP_LEVEL, mtime=0)


class Refused(Exception):
    """The request names nothing this site serves: status and reason."""

    def __init__(self, status: int, reason: str):
        super().__init__(reason)
        self.status = status


def open_in_site(root: str, url_path: str) -> tuple[int, str]:
    """Opens the regular file that url_path names below root, never leaving it: each folder on
    the way and the file itself are opened relative to the one before without following a
    link. A path ending in "/" means that folder's index.html. Returns the descriptor and the
    file's name."""
    path = urllib.parse.unquote(url_path, errors="strict")
    if not path.startswith("/") or "\0" in path or "\\" in path:
        raise Refused(400, "malformed path")
    parts = path[1:].split("/")
    if parts[-1] == "":
        parts[-1] = "index.html"
    if any(part in ("", ".", "..") for part in parts):
        raise Refused(400, "path with an empty, . or .. part")
    if any(part.startswith(".") for part in parts):
        raise Refused(404, "hidden name")
    try:
        folder = os.open(root, os.O_RDONLY | os.O_DIRECTORY)
    except OSError:
        raise Refused(503, "the site's folder is missing (make clean, or being built?)") from None
    try:
        for part in parts[:-1]:
            try:
                inner = os.open(part, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW, dir_fd=folder)
            except OSError:
                raise Refused(404, "no such folder (or a link)") from None
            os.close(folder)
            folder = inner
        try:
            file = os.open(parts[-1], os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK, dir_fd=folder)
        except OSError:
            raise Refused(404, "no such file (or a link)") from None
    finally:
        os.close(folder)
    if not stat.S_ISREG(os.fstat(file).st_mode):
        os.close(file)
        raise Refused(404, "not a file")  # a folder is never listed
    return file, parts[-1]


class RequestReader(io.RawIOBase):
    """A connection's bytes as the request parser reads them, every read bounded by a deadline
    for the request as a whole: a socket's own timeout bounds each read alone, and a client
    sending a byte a second would never meet it."""

    def __init__(self, connection: socket.socket):
        self.connection = connection
        self.deadline = 0.0
        self.header_timeout = 0.0
        self.begun = False
        self.expired = False

    def readable(self) -> bool:
        return True

    def expect(self, first_byte_within: float, header_timeout: float):
        """The next request's first byte must come within first_byte_within seconds, its line
        and headers within header_timeout of that byte."""
        self.deadline = time.monotonic() + first_byte_within
        self.header_timeout = header_timeout
        self.begun = self.expired = False

    def readinto(self, buffer) -> int:
        left = self.deadline - time.monotonic()
        if left <= 0:
            self.expired = True
            raise TimeoutError("the request did not arrive in time")
        self.connection.settimeout(left)
        try:
            count = self.connection.recv_into(buffer)
        except TimeoutError:
            self.expired = True
            raise
        finally:
            self.connection.settimeout(SEND_TIMEOUT)  # for the answer's writes
        if count and not self.begun:
            self.begun = True
            self.deadline = time.monotonic() + self.header_timeout
        return count


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "serve-web"
    sys_version = ""
    protocol_version = "HTTP/1.1"
    # A request line the library cannot read is still answered as HTTP/1.x, with a status line
    # and headers: its default, HTTP/0.9, would send the bare body.
    default_request_version = "HTTP/1.0"
    timeout = SEND_TIMEOUT
    # The headers and the body go out as two writes: with Nagle's algorithm the body would wait
    # for the browser's delayed acknowledgement of the headers, some 40 ms on every answer.
    disable_nagle_algorithm = True

    def setup(self):
        super().setup()
        self.rfile.close()
        self.reader = RequestReader(self.connection)
        self.rfile = io.BufferedReader(self.reader)
        self.first_byte_within = self.server.header_timeout

    def handle_one_request(self):
        self.reader.expect(self.first_byte_within, self.server.header_timeout)
        self.first_byte_within = self.server.keep_alive_timeout
        # The last request's, or none, until this one's line is read.
        self.command, self.requestline = None, ""
        self.request_version = self.default_request_version
        super().handle_one_request()
        # An idle connection just ends; a request begun and not finished in time is told why.
        if self.reader.expired and self.reader.begun:
            self.refuse(408, "the request's line and headers did not arrive in time", close=True)

    def parse_request(self) -> bool:
        if len(self.raw_requestline.split()) == 2:
            # A bare "GET /path" is HTTP/0.9, whose answer is the file alone: no status line
            # and none of the headers, the security headers included.
            self.requestline = str(self.raw_requestline.strip(), "latin-1")
            self.send_error(400, "a request line needs its HTTP version (HTTP/0.9 is not served)")
            return False
        if not super().parse_request():
            return False
        # A request's body is never read here: the connection ends after the answer, so that
        # the body is not taken for the next request.
        if self.headers.get("Content-Length", "0").strip() != "0" or \
                "Transfer-Encoding" in self.headers:
            self.close_connection = True
        return True

    def send_response(self, code, message=None):
        super().send_response(code, message)
        for name, value in HEADERS.items():
            self.send_header(name, value)
        if self.close_connection:
            self.send_header("Connection", "close")

    def send_error(self, code, message=None, explain=None):
        # The library's own refusals (a malformed request line, 414, 431, 505) go out as this
        # server's: with its headers, and the connection closed, as the request was not read.
        self.refuse(code, message or http.HTTPStatus(code).phrase, close=True)

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    # Any other method: BaseHTTPRequestHandler looks for do_<METHOD>; every one it asks for
    # besides the two above is refused here, including methods no standard names.
    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.not_allowed
        raise AttributeError(name)

    def not_allowed(self):
        self.refuse(405, "only GET and HEAD", {"Allow": "GET, HEAD"})

    def refuse(self, status: int, reason: str, extra: dict | None = None, close: bool = False):
        body = f"{status} {reason}\n".encode()
        self.close_connection = self.close_connection or close
        self.send_response(status)
        for name, value in (extra or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def answer(self, with_body: bool):
        try:
            file, name = open_in_site(self.server.site, self.path.split("?")[0].split("#")[0])
        except Refused as refused:
            self.refuse(refused.status, str(refused))
            return
        except UnicodeDecodeError:
            self.refuse(400, "path not in UTF-8")
            return
        with os.fdopen(file, "rb") as f:
            info = os.fstat(f.fileno())
            raw = self.content(name, f.read())
        extension = os.path.splitext(name)[1].lower()
        zipped = extension in COMPRESSED and accepts_gzip(self.headers.get("Accept-Encoding", ""))
        tag = f'"{info.st_mtime_ns:x}-{info.st_size:x}{"-gzip" if zipped else ""}"'
        headers = {
            "Content-Type": TYPES.get(extension, "application/octet-stream"),
            "Cache-Control": "public, max-age=86400" if extension in KEPT_A_DAY else "no-cache",
            "ETag": tag,
            "Last-Modified": email.utils.formatdate(info.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
        }
        if weakly_matches(self.headers.get("If-None-Match", ""), tag):
            self.send_response(304)
            for header, value in headers.items():
                self.send_header(header, value)
            self.end_headers()
            self.sent(self.path, len(raw), 0)
            return
        body = compressed(raw) if zipped else raw
        self.send_response(200)
        for header, value in headers.items():
            self.send_header(header, value)
        if zipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)
            self.sent(self.path, len(raw), len(body))

    def content(self, name: str, raw: bytes) -> bytes:
        """The bytes sent for the file `name`, before compression: the file's own. A benchmark
        puts its probe into the pages here."""
        return raw

    def sent(self, path: str, file_bytes: int, body_bytes: int):
        """Called after each file answered; a benchmark counts the bytes here."""

    def log_message(self, format, *args):
        if not self.server.quiet:
            sys.stderr.write(f"serve-web: {self.address_string()} {format % args}\n")


def weakly_matches(if_none_match: str, tag: str) -> bool:
    """Whether If-None-Match names the strong tag `tag` by the weak comparison the standard asks
    for there: a W/ before a listed tag is set aside, and "*" names any."""
    if if_none_match.strip() == "*":
        return True
    return any(item.strip().removeprefix("W/") == tag for item in if_none_match.split(","))


def accepts_gzip(accept_encoding: str) -> bool:
    for item in accept_encoding.split(","):
        coding, _, parameters = item.strip().partition(";")
        if coding.strip().lower() == "gzip":
            return parameters.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000")
    return False


class Server(http.server.ThreadingHTTPServer):
    """Closing it also ends the connections a browser keeps open: stopped means unreachable.
    The limits (CONNECTIONS, HEADER_TIMEOUT, KEEP_ALIVE_TIMEOUT) may be given smaller, for a
    test that waits for them."""

    daemon_threads = True
    request_queue_size = LISTEN_QUEUE

    def __init__(self, site: str, address: tuple[str, int], handler=Handler, quiet=False, *,
                 connections: int = CONNECTIONS, header_timeout: float = HEADER_TIMEOUT,
                 keep_alive_timeout: float = KEEP_ALIVE_TIMEOUT):
        self.site = os.path.realpath(site)
        self.quiet = quiet
        self.header_timeout = header_timeout
        self.keep_alive_timeout = keep_alive_timeout
        self.free_connections = threading.BoundedSemaphore(connections)
        self.closing = False
        self.connections = set()
        self.connections_lock = threading.Lock()
        if ":" in address[0]:
            self.address_family = socket.AF_INET6
        super().__init__(address, handler)

    def get_request(self):
        # At the bound, no connection is taken until one ends: the next wait in the listen queue.
        while not self.free_connections.acquire(timeout=0.2):
            if self.closing:
                raise OSError("the server is stopping")
        try:
            request, client_address = super().get_request()
        except OSError:
            self.free_connections.release()
            raise
        with self.connections_lock:
            self.connections.add(request)
        return request, client_address

    def handle_error(self, request, client_address):
        # A browser that hangs up during an answer (the page left, a load given up), or does not
        # take it in time, is no fault of the server's.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)

    def shutdown_request(self, request):
        with self.connections_lock:
            held = request in self.connections
            self.connections.discard(request)
        if held:
            self.free_connections.release()
        super().shutdown_request(request)

    def shutdown(self):
        self.closing = True
        super().shutdown()

    def server_close(self):
        super().server_close()
        with self.connections_lock:
            for connection in self.connections:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass  # already closed by the other side
            self.connections.clear()

    def url(self) -> str:
        host, port = self.server_address[:2]
        return f"http://[{host}]:{port}/" if ":" in host else f"http://{host}:{port}/"


def make_server(site, host: str = "127.0.0.1", port: int = 0, handler=Handler,
                quiet: bool = True, **limits) -> Server:
    """A server for the folder `site`, answering from a thread of its own until shutdown().
    limits: Server's connections, header_timeout, keep_alive_timeout."""
    server = Server(str(site), (host, port), handler, quiet, **limits)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (127.0.0.1)")
    parser.add_argument("--port", type=int, default=8000, help="port (8000; 0: any free one)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("folder")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        print(f"serve-web: {args.folder} holds no index.html (build the page: make web)",
              file=sys.stderr)
        return 1
    try:
        server = Server(args.folder, (args.bind, args.port), quiet=args.quiet)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            print(f"serve-web: port {args.port} on {args.bind} is taken (another server?); "
                  "stop that one or choose another port with --port", file=sys.stderr)
        else:
            print(f"serve-web: cannot listen on {args.bind} port {args.port}: {error.strerror}",
                  file=sys.stderr)
        return 1
    print(f"serve-web: {server.url()} serves {args.folder} (Ctrl+C ends it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0
