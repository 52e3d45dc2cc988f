#!/usr/bin/python3
"""tools/serve-web, asked as a browser and as a hostile client would: the headers of each kind
of file, revalidation and compression, refused methods and malformed requests (their answers
with the same headers), no folder listing, nothing from outside the site (links, .., hidden
names); a crowd, slow and idle clients against its limits; and the command line's address and
taken port."""

import gzip
import http.client
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

import serve_web  # tools/serve_web.py, on PYTHONPATH
from http_crowd import SlowClient, crowd  # beside this file

ROOT = Path(__file__).resolve().parent.parent.parent
SERVE_WEB = ROOT / "tools" / "serve-web"


SECURITY_HEADERS = ["Content-Security-Policy", "X-Content-Type-Options", "Referrer-Policy",
                    "Cross-Origin-Opener-Policy", "Cross-Origin-Resource-Policy"]


def ask_raw(port: int, request: bytes) -> bytes:
    """Sends the bytes as they are and gives all the server sends until it closes."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(request)
        answer = b""
        while chunk := s.recv(65536):
            answer += chunk
        return answer


class ServeWebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="xlist-serve-web-")
        base = Path(cls.temp.name)
        site = base / "site"
        (site / "sub").mkdir(parents=True)
        (site / "sub" / "inner.txt").write_text("inner\n")
        (site / "empty").mkdir()
        (site / "index.html").write_text("<!DOCTYPE html><title>t</title>" + "x" * 2000)
        (site / "app.js").write_text("'use strict';\n")
        (site / "code.wasm").write_bytes(b"\0asm\1\0\0\0")
        (site / "icon.ico").write_bytes(b"\0\0\1\0")
        (site / ".hidden").write_text("hidden\n")
        (base / "secret.txt").write_text("secret\n")
        (site / "out.txt").symlink_to(base / "secret.txt")
        (site / "outdir").symlink_to(base)
        (site / "inlink.txt").symlink_to(site / "app.js")
        cls.site = site
        cls.server = serve_web.make_server(site)
        cls.port = cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.temp.cleanup()

    def ask(self, method: str, path: str, headers: dict | None = None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request(method, path, headers=headers or {})
            response = connection.getresponse()
            return response, response.read()
        finally:
            connection.close()

    def test_each_kind_of_file_has_its_type_and_the_security_headers(self):
        for path, kind, cache in [("/", "text/html; charset=utf-8", "no-cache"),
                                  ("/app.js", "text/javascript; charset=utf-8", "no-cache"),
                                  ("/code.wasm", "application/wasm", "no-cache"),
                                  ("/icon.ico", "image/x-icon", "public, max-age=86400")]:
            with self.subTest(path=path):
                response, body = self.ask("GET", path)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), kind)
                self.assertEqual(response.getheader("Cache-Control"), cache)
                self.assertIn("frame-ancestors 'none'",
                              response.getheader("Content-Security-Policy"))
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")
                self.assertEqual(response.getheader("Referrer-Policy"), "no-referrer")
                self.assertEqual(response.getheader("Cross-Origin-Opener-Policy"), "same-origin")
                self.assertEqual(response.getheader("Cross-Origin-Resource-Policy"),
                                 "same-origin")
                self.assertEqual(int(response.getheader("Content-Length")), len(body))

    def test_head_sends_the_headers_without_the_body(self):
        got, _ = self.ask("GET", "/app.js")
        response, body = self.ask("HEAD", "/app.js")
        self.assertEqual((response.status, body), (200, b""))
        self.assertEqual(response.getheader("ETag"), got.getheader("ETag"))
        self.assertEqual(response.getheader("Content-Length"), got.getheader("Content-Length"))

    def test_a_file_unchanged_is_answered_304(self):
        first, _ = self.ask("GET", "/code.wasm")
        again, body = self.ask("GET", "/code.wasm", {"If-None-Match": first.getheader("ETag")})
        self.assertEqual((again.status, body), (304, b""))

    def test_if_none_match_compares_weakly(self):
        tag = self.ask("GET", "/code.wasm")[0].getheader("ETag")
        for if_none_match, status in [(tag, 304), (f"W/{tag}", 304), (f'"other", W/{tag}', 304),
                                      ("*", 304), ('"other"', 200), (f'W/"x{tag[1:]}', 200)]:
            with self.subTest(if_none_match=if_none_match):
                response, _ = self.ask("GET", "/code.wasm", {"If-None-Match": if_none_match})
                self.assertEqual(response.status, status)

    def test_malformed_requests_are_refused_with_the_headers_and_closed(self):
        # Each request is exactly what the server reads before it refuses, so that no byte is
        # left unread when it closes (which would reset the connection before the answer).
        for case, request, status in [
                ("HTTP/0.9", b"GET /index.html\r\n", 400),
                ("malformed request line", b"GET / HTTP/1.1 more\r\n", 400),
                ("malformed version", b"GET / HTTQ/1.1\r\n", 400),
                ("HTTP/2 as text", b"GET / HTTP/2.0\r\n", 505),
                ("request line too long", b"GET /" + b"a" * 65532, 414),
                ("header line too long", b"GET / HTTP/1.1\r\nX: " + b"a" * 65534, 431),
                ("too many headers", b"GET / HTTP/1.1\r\n" + b"X: a\r\n" * 101, 431)]:
            with self.subTest(case=case):
                head, _, _ = ask_raw(self.port, request).partition(b"\r\n\r\n")
                lines = head.decode("latin-1").split("\r\n")
                self.assertRegex(lines[0], rf"^HTTP/1\.1 {status} ")
                names = [line.split(":")[0] for line in lines[1:]]
                for name in SECURITY_HEADERS + ["Connection"]:
                    self.assertIn(name, names)

    def test_a_request_body_is_not_taken_for_the_next_request(self):
        hidden = b"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
        answer = ask_raw(self.port, b"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: "
                         + str(len(hidden)).encode() + b"\r\n\r\n" + hidden)
        self.assertTrue(answer.startswith(b"HTTP/1.1 405 "), answer[:100])
        self.assertEqual(answer.count(b"HTTP/1.1 "), 1, answer)

    def test_compressed_when_the_browser_accepts_gzip(self):
        plain, raw = self.ask("GET", "/")
        zipped, body = self.ask("GET", "/", {"Accept-Encoding": "br, gzip"})
        self.assertEqual(zipped.getheader("Content-Encoding"), "gzip")
        self.assertEqual(gzip.decompress(body), raw)
        self.assertLess(len(body), len(raw))
        self.assertNotEqual(zipped.getheader("ETag"), plain.getheader("ETag"))
        refused, body = self.ask("GET", "/", {"Accept-Encoding": "gzip;q=0"})
        self.assertIsNone(refused.getheader("Content-Encoding"))
        self.assertEqual(body, raw)

    def test_a_changed_file_is_compressed_as_it_now_is(self):
        # The server keeps what it compressed; a file rewritten since must not get the old body.
        changing = self.site / "changing.css"
        for text in ["body { color: red; }\n" * 50, "body { color: blue; }\n" * 50]:
            changing.write_text(text)
            _, body = self.ask("GET", "/changing.css", {"Accept-Encoding": "gzip"})
            self.assertEqual(gzip.decompress(body).decode(), text)

    def test_only_get_and_head_are_answered(self):
        for method in ["POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "BREW"]:
            with self.subTest(method=method):
                response, _ = self.ask(method, "/index.html")
                self.assertEqual(response.status, 405)
                self.assertEqual(response.getheader("Allow"), "GET, HEAD")

    def test_a_folder_is_never_listed(self):
        for path in ["/sub/", "/sub", "/empty/"]:
            with self.subTest(path=path):
                response, body = self.ask("GET", path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"inner.txt", body)
        response, body = self.ask("GET", "/sub/inner.txt")
        self.assertEqual((response.status, body), (200, b"inner\n"))

    def test_nothing_outside_the_site_and_no_link_is_served(self):
        for path, status in [("/out.txt", 404), ("/outdir/secret.txt", 404),
                             ("/inlink.txt", 404), ("/.hidden", 404),
                             ("/../secret.txt", 400), ("/%2e%2e/secret.txt", 400),
                             ("/sub/../../secret.txt", 400), ("/sub/%2E%2E/index.html", 400),
                             ("/sub%2f..%2f..%2fsecret.txt", 400), ("/%00", 400),
                             ("/..%5csecret.txt", 400)]:
            with self.subTest(path=path):
                response, body = self.ask("GET", path)
                self.assertEqual(response.status, status)
                self.assertNotIn(b"secret", body.replace(b"secret.txt", b""))


class SiteGoneTest(unittest.TestCase):
    def test_a_site_folder_removed_while_served_is_answered_503(self):
        with tempfile.TemporaryDirectory(prefix="xlist-serve-web-") as base:
            site = Path(base, "site")
            site.mkdir()
            Path(site, "index.html").write_text("hello")
            server = serve_web.make_server(site)
            try:
                (site / "index.html").unlink()
                site.rmdir()
                connection = http.client.HTTPConnection(*server.server_address, timeout=10)
                connection.request("GET", "/")
                response = connection.getresponse()
                self.assertEqual(response.status, 503)
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")
                connection.close()
            finally:
                server.shutdown()
                server.server_close()


class LimitsTest(unittest.TestCase):
    """The server against many clients at once, with its limits (connections, timeouts) set
    small where a test waits for them."""

    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="xlist-serve-web-")
        Path(self.temp.name, "index.html").write_text("<!DOCTYPE html><title>t</title>" * 100)
        self.servers = []

    def tearDown(self):
        for server in self.servers:
            server.shutdown()
            server.server_close()
        self.temp.cleanup()

    def serve(self, **limits) -> int:
        server = serve_web.make_server(self.temp.name, **limits)
        self.servers.append(server)
        return server.server_address[1]

    def test_a_crowd_of_500_kept_alive_clients_is_served(self):
        for connections in [serve_web.CONNECTIONS, 50]:  # all at once, or in turns
            with self.subTest(connections=connections):
                failures, _ = crowd(self.serve(connections=connections), 500, 5)
                self.assertEqual(failures, [])

    def test_connections_beyond_the_bound_wait_their_turn(self):
        port = self.serve(connections=8, header_timeout=0.5)
        threads_before = threading.active_count()
        idle = [socket.create_connection(("127.0.0.1", port), timeout=20) for _ in range(40)]
        try:
            time.sleep(0.3)
            self.assertLessEqual(threading.active_count(), threads_before + 8)
            # Each is taken in its turn and closed when its first byte does not come.
            for connection in idle:
                self.assertEqual(connection.recv(1), b"")
        finally:
            for connection in idle:
                connection.close()

    def test_slow_clients_are_closed_after_the_header_timeout_while_others_are_served(self):
        port = self.serve(header_timeout=1.5)
        slow = [SlowClient(port, interval=0.2, give_up_after=20) for _ in range(50)]
        for client in slow:
            client.start()
        failures, _ = crowd(port, 20, 5)
        self.assertEqual(failures, [])
        for client in slow:
            client.join()
        for client in slow:
            self.assertIsNotNone(client.closed_after, "a slow client was never closed")
            self.assertGreaterEqual(client.closed_after, 1.5)
            self.assertTrue(client.answer.startswith(b"HTTP/1.1 408 "), client.answer[:100])

    def test_an_idle_connection_is_closed_after_its_timeout(self):
        port = self.serve(header_timeout=1.5, keep_alive_timeout=1)
        for case, request, timeout in [("new, nothing sent", b"", 1.5),
                                       ("kept alive after an answer",
                                        b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 1)]:
            with self.subTest(case=case):
                with socket.create_connection(("127.0.0.1", port), timeout=20) as s:
                    started = time.monotonic()
                    s.sendall(request)
                    while s.recv(65536):
                        pass
                    self.assertGreaterEqual(time.monotonic() - started, timeout)


class CommandLineTest(unittest.TestCase):
    def start(self, *arguments):
        return subprocess.Popen([sys.executable, str(SERVE_WEB), *arguments],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_bound_to_the_loopback_and_says_where(self):
        with tempfile.TemporaryDirectory() as site:
            Path(site, "index.html").write_text("hello")
            server = self.start("--port", "0", "--quiet", site)
            try:
                line = server.stdout.readline()
                address = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
                self.assertIsNotNone(address, line)
                connection = http.client.HTTPConnection("127.0.0.1", int(address[1]), timeout=10)
                connection.request("GET", "/")
                self.assertEqual(connection.getresponse().read(), b"hello")
                connection.close()
            finally:
                server.terminate()
                server.communicate(timeout=10)

    def test_a_taken_port_is_one_line_and_status_1(self):
        with tempfile.TemporaryDirectory() as site, socket.socket() as taken:
            Path(site, "index.html").write_text("hello")
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = str(taken.getsockname()[1])
            server = self.start("--port", port, site)
            out, err = server.communicate(timeout=30)
            self.assertEqual(server.returncode, 1)
            self.assertEqual(out, "")
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertIn(f"port {port}", err)
            self.assertIn("taken", err)


if __name__ == "__main__":
    unittest.main()
