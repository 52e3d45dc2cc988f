"""Many clients at once against a server on the loopback, as the page's server's test and its
benchmark ask it: a crowd of kept-alive clients making a few requests each, and slow clients
that trickle a request's headers a byte at a time and never end them."""

import http.client
import select
import socket
import threading
import time


def crowd(port: int, clients: int, requests: int, path: str = "/",
          timeout: float = 30.0) -> tuple[list[str], float]:
    """`clients` clients at once, each on one kept-alive connection asking for `path`
    `requests` times and reading every answer to its end. Gives the failures, one line each
    (an error, or an answer other than 200), and the seconds from the start until the last
    client is done."""
    failures = []
    lock = threading.Lock()
    start = threading.Barrier(clients + 1)

    def client(number: int):
        start.wait()
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
        try:
            for _ in range(requests):
                connection.request("GET", path)
                response = connection.getresponse()
                response.read()
                if response.status != 200:
                    raise RuntimeError(f"answered {response.status}")
        except Exception as error:  # any failure is counted, whatever its kind
            with lock:
                failures.append(f"client {number}: {error!r}")
        finally:
            connection.close()

    threads = [threading.Thread(target=client, args=(n,)) for n in range(clients)]
    for thread in threads:
        thread.start()
    start.wait()
    began = time.monotonic()
    for thread in threads:
        thread.join()
    return failures, time.monotonic() - began


class SlowClient(threading.Thread):
    """A connection that sends a request's line and headers one byte every `interval` seconds
    and never ends them, until the server closes it or `give_up_after` seconds pass. Afterwards
    `closed_after` holds the seconds from its first byte to the server's close (None if it
    stayed open) and `answer` what the server sent."""

    REQUEST = b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "

    def __init__(self, port: int, interval: float, give_up_after: float):
        super().__init__(daemon=True)
        self.port, self.interval, self.give_up_after = port, interval, give_up_after
        self.closed_after = None
        self.answer = b""

    def run(self):
        try:
            s = socket.create_connection(("127.0.0.1", self.port), timeout=self.give_up_after)
        except OSError:
            return  # never let in: never closed either
        with s:
            started = time.monotonic()
            sent = 0
            while time.monotonic() - started < self.give_up_after:
                try:
                    s.sendall(self.REQUEST[sent:sent + 1] or b"a")
                except OSError:
                    break  # closed, and reset as this byte came
                sent += 1
                if select.select([s], [], [], self.interval)[0]:
                    self.read_to_the_end(s)
                    break
            else:
                return
            self.closed_after = time.monotonic() - started

    def read_to_the_end(self, s: socket.socket):
        try:
            while chunk := s.recv(65536):
                self.answer += chunk
        except OSError:
            pass  # reset after the answer: closed all the same
