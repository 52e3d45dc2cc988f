#!/usr/bin/env bash
# The display going away under the shipped program: the toolkit ends the process from inside
# its event loop (exit(1)), and the program must end with status 1, not a crash in its exit
# handlers (no window may be destroyed there).
# Usage: display_lost_test.sh <program>   (starts an X server of its own and kills it)
set -euo pipefail
source "$(dirname "$0")/../../shared/program_process.sh"
fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
helpers+=("$!")
read -r -t 30 display_number <"$fifo" || fail "Xvfb did not start"
export DISPLAY=":$display_number"
start_program "$1"
timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null ||
  fail "the main window did not appear"
kill -9 "${helpers[0]}"
expect_exit 1 "when its display went away"
grep -q "X11 connection broke" "$work/stderr" || fail "the toolkit said nothing about the display"
echo "PASS: the display went away and the program ended with status 1"
