#!/usr/bin/env bash
# The shipped program opens its window and, when the window is asked to close as a window
# manager asks, ends with exit status 0.
# Usage: close_exits_zero_test.sh <program> <send_close_request>   (needs an X display)
set -euo pipefail
program=$1
send_close_request=$2
source "$(dirname "$0")/../shared/program_process.sh"

start_program "$program"

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
  fail "the main window did not appear"
"$send_close_request" "$window"
expect_exit 0 "when its window closed"
echo "PASS: closing the window ended the program with status 0"
