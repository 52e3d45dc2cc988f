#!/usr/bin/env bash
# On a desktop whose window manager draws a frame, the stored Left, Top, Width and Height are
# the frame's: the window manager's frame extents plus the client area give them.
# Usage: window_manager_frame_test.sh <program> <send_close_request> "<left>,<top> <width>x<height>"
# (needs an X display with no window manager yet; starts openbox on it)
set -euo pipefail
program=$1
send_close_request=$2
expected=$3
source "$(dirname "$0")/../shared/program_process.sh"

start_helper openbox --sm-disable
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
start_program "$program"

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
  fail "the main window did not appear"

# The window settles once the window manager has told its frame: poll until it stops moving.
outer=""
for _ in $(seq 50); do
  sleep 0.1
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)/\1 \2 \3 \4/p')
  [ -n "${left:-}" ] || continue
  info=$(xwininfo -id "$window")
  x=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\)/\1/p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\)/\1/p' <<<"$info")
  width=$(sed -n 's/.*Width: *\([0-9]*\)/\1/p' <<<"$info")
  height=$(sed -n 's/.*Height: *\([0-9]*\)/\1/p' <<<"$info")
  outer="$((x - left)),$((y - top)) $((width + left + right))x$((height + top + bottom))"
  [ "$outer" = "$expected" ] && break
done
[ "$outer" = "$expected" ] ||
  fail "the window's frame is at $outer (extents $left $right $top $bottom), expected $expected"

"$send_close_request" "$window"
expect_exit 0 "when its window closed"
echo "PASS: the frame is at $outer, extents $left $right $top $bottom; closed with status 0"
