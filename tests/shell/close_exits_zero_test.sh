#!/usr/bin/env bash
# The shipped program opens its window and, when the window is asked to close as a window
# manager asks, ends with exit status 0.
# Usage: close_exits_zero_test.sh <program> <send_close_request>   (needs an X display)
set -euo pipefail
program=$1
send_close_request=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

"$program" 2>"$work/stderr" &
pid=$!

fail() {
  echo "FAIL: $*" >&2
  cat "$work/stderr" >&2
  exit 1
}

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
  fail "the main window did not appear"
"$send_close_request" "$window"
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program did not end when its window closed"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
echo "PASS: closing the window ended the program with status 0"
