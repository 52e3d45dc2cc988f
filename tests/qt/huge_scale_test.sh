#!/usr/bin/env bash
# The shipped program at a scale its screen cannot hold (QT_SCALE_FACTOR=1000): its window is
# kept within two screens each way, with its corner on the screen, and it closes on request
# with status 0.
# Usage: huge_scale_test.sh <program> <send_close_request>   (needs an X display)
set -euo pipefail
program=$1 send_close_request=$2
source "$(dirname "$0")/../shared/program_process.sh"

QT_SCALE_FACTOR=1000 start_program "$program"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
  fail "no window in 20 s"
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
[ "$WIDTH" -le $((2 * screen_width)) ] && [ "$HEIGHT" -le $((2 * screen_height)) ] ||
  fail "a window of ${WIDTH}x${HEIGHT} on a screen of ${screen_width}x${screen_height}"
[ "$X" -lt "$screen_width" ] && [ "$Y" -lt "$screen_height" ] ||
  fail "the window's corner at $X,$Y, off a screen of ${screen_width}x${screen_height}"
"$send_close_request" "$window"
expect_exit 0 "when asked to close"
echo "PASS: a window of ${WIDTH}x${HEIGHT} at $X,$Y on ${screen_width}x${screen_height}, closed with status 0"
