#!/usr/bin/env bash
# The shipped program, when its main window cannot be made: one error box titled with the
# program's name, never the main window, and exit status 1 once the user closes the box.
# (Its wording is checked in process, by startup_failure_test.cpp.)
# Usage: startup_failure_test.sh <program>   (needs an X display)
set -euo pipefail
program=$1
name=$(basename "$program")
source "$(dirname "$0")/../shared/program_process.sh"

start_program "$program"

box=$(timeout 20 xdotool search --sync --onlyvisible --name "^${name}\$" | head -n 1) ||
  fail "no box titled $name appeared"
if xdotool search --onlyvisible --name '^Form1$' >/dev/null; then
  fail "the main window was shown although it could not be made"
fi

# One Enter on the box closes it; a second box, or the main window's loop, would keep the
# program alive.
xdotool windowfocus --sync "$box"
xdotool key Return
expect_exit 1 "after its box was closed"
echo "PASS: $name showed one box and exited 1"
