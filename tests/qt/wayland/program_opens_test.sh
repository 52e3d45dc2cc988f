#!/usr/bin/env bash
# The shipped program in a Wayland session (run it under with_weston.sh): it speaks Wayland,
# opens its window titled Form1 at the stored outer size and puts a picture in it, drawn at the
# output's scale (2 on a 192-dpi screen): the stored size in the session's units, that many
# times more pixels. What the program asks of the compositor is read from the Wayland library's
# own trace. Usage: program_opens_test.sh <program> <width>x<height> [scale]
set -euo pipefail
program=$1
size=$2
scale=${3:-1}
width=${size%x*}
height=${size#*x}
source "$(dirname "$0")/../../shared/program_process.sh"

start_program env WAYLAND_DEBUG=client "$program"

# The program's own messages, not the trace around them.
fail() {
  echo "FAIL: $*" >&2
  grep -v '^\[' "$work/stderr" >&2 || true
  exit 1
}

# Each request the window must have made, as the trace shows it.
expected=(
  'xdg_toplevel@[0-9]+\.set_title\("Form1"\)'
  "xdg_surface@[0-9]+\\.set_window_geometry\\(0, 0, $width, $height\\)"
  "wl_shm_pool@[0-9]+\\.create_buffer\\(new id wl_buffer@[0-9]+, 0, $((width * scale)), $((height * scale)),"
  'wl_surface@[0-9]+\.attach\(wl_buffer@[0-9]+'
)
[ "$scale" -eq 1 ] || expected+=("wl_surface@[0-9]+\\.set_buffer_scale\\($scale\\)")
for request in "${expected[@]}"; do
  for _ in $(seq 200); do
    grep -Eq -- "-> $request" "$work/stderr" && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before asking for $request"
    sleep 0.1
  done
  grep -Eq -- "-> $request" "$work/stderr" || fail "no $request within 20 s"
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after opening its window"
echo "PASS: the program opened its $width x $height window Form1 on the Wayland compositor, drawn at scale $scale"
