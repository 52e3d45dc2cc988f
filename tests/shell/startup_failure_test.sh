#!/usr/bin/env bash
# The shipped program, when its main window cannot be made: one error box titled with the
# program's name, never the main window, and exit status 1 once the user closes the box.
# (Its wording is checked in process, by startup_failure_test.cpp.)
# Usage: startup_failure_test.sh <program>   (needs an X display)
set -euo pipefail
program=$1
name=$(basename "$program")
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

"$program" 2>"$work/stderr" &
pid=$!

fail() {
  echo "FAIL: $*" >&2
  echo "--- the program's standard error:" >&2
  cat "$work/stderr" >&2
  exit 1
}

box=$(timeout 20 xdotool search --sync --onlyvisible --name "^${name}\$" | head -n 1) ||
  fail "no box titled $name appeared"
if xdotool search --onlyvisible --name '^Form1$' >/dev/null; then
  fail "the main window was shown although it could not be made"
fi

# One Enter on the box closes it; a second box, or the main window's loop, would keep the
# program alive.
xdotool windowfocus --sync "$box"
xdotool key Return
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program did not end after its box was closed"
status=0
wait "$pid" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
echo "PASS: $name showed one box and exited 1"
