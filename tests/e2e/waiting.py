"""The one bounded wait of the test tools (the X driver, the browser engines and the page tests;
the benchmarks may import it too, with tests/ on PYTHONPATH)."""

import time


def wait_until(what: str, timeout: float, probe, interval: float = 0.05,
               error: type[Exception] = TimeoutError):
    """Calls probe until it gives something true and returns that; raises `error` after timeout
    seconds. A probe that knows its answer cannot come (the program or browser ended) raises at
    once instead of returning false."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise error(f"{what}: not within {timeout:g} s")
        time.sleep(interval)
