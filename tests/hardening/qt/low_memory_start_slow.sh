#!/usr/bin/env bash
# A start under a memory limit (`ulimit -v` 4 GiB) on a machine made slow comes up: no watch
# takes a start that is slow for one that cannot end. Slowed two ways:
#   - its X server stopped (SIGSTOP) from before the program starts until STALL seconds
#     (default 10) later: the start waits on a display that does not answer;
#   - the program in a cpu cgroup of its own that gives it 0.3 % of one CPU: its start, some
#     30 ms of CPU, takes seconds. Skipped (status 77) where no cpu cgroup can be made (needs
#     root).
# Each time the window must come up, show the first Add's line, be drawn, and end with status 0
# once closed. Every wait is for a condition, with bounds far past what a slowed start takes.
# Usage: low_memory_start_slow.sh <send_close_request> <program>
#        (run by tools/with-display --private, which gives XLIST_X_SERVER_PID)
set -euo pipefail
send_close_request=$1 program=$2
stall=${STALL:-10}
server=${XLIST_X_SERVER_PID:?run it under tools/with-display --private: it stops that private X server a while}
source "$(dirname "$0")/../../shared/program_process.sh"
source "$(dirname "$0")/low_memory_private_fonts.sh"
source "$(dirname "$0")/low_memory_start_cgroup.sh"
source "$(dirname "$0")/low_memory_start_window.sh"
trap 'kill -CONT "$server" 2>/dev/null; stop_processes; remove_cgroups' EXIT

limited=(bash -c 'ulimit -v 4194304 && exec "$0"' "$program")

# comes_up WHAT: the program started last comes up within 120 s and works, then is closed.
comes_up() {
  local window=
  for _ in $(seq 240); do
    kill -0 "$pid" 2>/dev/null || fail "$1: the program ended before its window came up"
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || fail "$1: no window within 120 s"
  first_add_shown "$window" 60 || fail "$1: the box showed $(printf %q "$shown") after one Add"
  box_drawn "$window" 60 || fail "$1: the box is not drawn in its colour"
  "$send_close_request" "$window"
  timeout 120 tail --pid="$pid" -f /dev/null || fail "$1: no end within 120 s of closing"
  expect_exit 0 "once closed"
  echo "PASS: $1: the window came up and worked"
}

kill -STOP "$server"
start_program "${limited[@]}"
sleep "$stall"
kill -CONT "$server"
kill -0 "$pid" 2>/dev/null || fail "the program ended while its display did not answer"
comes_up "a display that did not answer for $stall s"

make_cpu_cgroup 3000 1000000 || { echo "SKIP: no cpu cgroup can be made here (needs root)"; exit 77; }
start_program in_cgroup "$cgroup" "${limited[@]}"
comes_up "0.3 % of one CPU"
