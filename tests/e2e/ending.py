"""What the test tools start ends with them, however they end: a SIGTERM (CTest's time-out, a
parent's kill) unwinds the tool like an exception, so every `with` block stops what it started;
a child that must not outlive the tool even when the tool is killed outright asks the kernel to
end it with its parent."""

import ctypes
import signal
import sys

_PR_SET_PDEATHSIG = 1


def end_on_terminate():
    """SIGTERM and SIGHUP raise SystemExit in the main thread, so clean-ups run."""
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda number, _frame: sys.exit(128 + number))


def dies_with_parent():
    """For Popen's preexec_fn: the child gets SIGKILL when the process that started it ends."""
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
