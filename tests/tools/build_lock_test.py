#!/usr/bin/python3
"""tools/build-lock on a tree of its own: a second command under the same build's lock waits
for the first to end and says so; one under another build's lock runs at once."""

import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

BUILD_LOCK = Path(__file__).resolve().parent.parent.parent / "tools" / "build-lock"


class BuildLockTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="xlist-build-lock-")
        self.tree = Path(self.temp.name)
        (self.tree / "tools").mkdir()
        shutil.copy(BUILD_LOCK, self.tree / "tools")
        self.log = self.tree / "log"
        self.log.touch()

    def tearDown(self):
        self.temp.cleanup()

    def locked(self, build: str, script: str) -> subprocess.Popen:
        return subprocess.Popen([str(self.tree / "tools" / "build-lock"), build, "sh", "-c",
                                 script], cwd=self.tree, stderr=subprocess.PIPE, text=True)

    def test_the_same_build_waits_and_another_runs_at_once(self):
        first = self.locked("web", "echo first >> log; sleep 2; echo first done >> log")
        deadline = time.monotonic() + 20
        while "first" not in self.log.read_text():
            self.assertLess(time.monotonic(), deadline, "the first command never started")
            time.sleep(0.05)
        second = self.locked("web", "echo second >> log")
        other = self.locked("linux", "echo other >> log")
        results = [(p.wait(timeout=30), p.stderr.read()) for p in (first, second, other)]
        self.assertEqual([status for status, _ in results], [0, 0, 0])
        self.assertEqual(self.log.read_text().splitlines(),
                         ["first", "other", "first done", "second"])
        self.assertIn("waiting", results[1][1])
        self.assertEqual(results[2][1], "")
        self.assertTrue((self.tree / "build" / ".lock-web").exists())


if __name__ == "__main__":
    unittest.main()
