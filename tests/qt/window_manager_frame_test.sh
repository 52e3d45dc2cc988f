#!/usr/bin/env bash
# On a desktop whose window manager draws a frame, the stored Left, Top, Width and Height are
# the frame's: the window manager's frame extents plus the client area give 258, 202, 435 x 300.
# Usage: window_manager_frame_test.sh <program> <send_close_request>   (needs an X display with
# no window manager yet; starts openbox on it)
set -euo pipefail
program=$1
send_close_request=$2
work=$(mktemp -d)
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

openbox --sm-disable 2>"$work/wm.log" &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$program" 2>"$work/stderr" &
pid=$!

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
  [ "$outer" = "258,202 435x300" ] && break
done
[ "$outer" = "258,202 435x300" ] ||
  fail "the window's frame is at $outer (extents $left $right $top $bottom), expected 258,202 435x300"

"$send_close_request" "$window"
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program did not end when its window closed"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
echo "PASS: the frame is at $outer, extents $left $right $top $bottom; closed with status 0"
