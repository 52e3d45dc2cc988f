#!/usr/bin/env bash
# The display going away under the shipped program: the toolkit ends the process from inside
# its event loop (exit(1)), and the program must end with status 1, not a crash in its exit
# handlers (no window may be destroyed there).
# Usage: display_lost_test.sh <program>   (on a private X server, which it kills)
set -euo pipefail
if [ -z "${XLIST_X_SERVER_PID:-}" ]; then
  exec "$(dirname "$0")/../../../tools/with-display" --private "$0" "$@"
fi
source "$(dirname "$0")/../../shared/program_process.sh"
start_program "$1"
timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null ||
  fail "the main window did not appear"
kill -9 "$XLIST_X_SERVER_PID"
expect_exit 1 "when its display went away"
grep -q "X11 connection broke" "$work/stderr" || fail "the toolkit said nothing about the display"
echo "PASS: the display went away and the program ended with status 1"
