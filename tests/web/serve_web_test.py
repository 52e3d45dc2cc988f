#!/usr/bin/python3
"""tools/serve-web, asked as a browser and as a hostile client would: the headers of each kind
of file, revalidation and compression, refused methods, no folder listing, nothing from outside
the site (links, .., hidden names), and the command line's address and taken port."""

import gzip
import http.client
import re
import socket
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import serve_web  # tools/serve_web.py, on PYTHONPATH

ROOT = Path(__file__).resolve().parent.parent.parent
SERVE_WEB = ROOT / "tools" / "serve-web"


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
