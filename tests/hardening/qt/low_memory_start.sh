#!/usr/bin/env bash
# The shipped program started with little memory (`ulimit -v` LIMIT_MIB): within 10 s it must
# either show its window or end with a message on standard error and status 1. A window that
# came is then pressed (Add and Remove) and closed; it may end there with status 0, or, when the
# toolkit gives up on the display for want of memory, with status 1, never by a signal.
# Prints one line, "<outcome> <limit> <detail>", outcome one of:
#   window   the window came, took the presses and closed with status 0
#   message  it ended with status 1 and a message on standard error (before or after its window)
#   loader   the system's loader could not map the program's libraries: its message and status
#            127, before any of the program runs
#   crash    it ended by a signal or with another status
#   hang     no window and no end within 10 s, or no end within 10 s once closed
# Exit status 0 for window, message and loader, 1 otherwise.
# Usage: low_memory_start.sh LIMIT_MIB <send_close_request> <program>   (needs an X display)
set -uo pipefail
limit=$1 send_close_request=$2
shift 2
source "$(dirname "$0")/../../shared/program_process.sh"
source "$(dirname "$0")/low_memory_private_fonts.sh"

outcome() {
  echo "$1 $limit ${*:2}"
  [ "$1" = window ] || [ "$1" = message ] || [ "$1" = loader ]
  exit
}
# The program's end with status $1, classified; $2 says when.
classify_end() {
  local status=$1
  shift
  if [ "$status" -eq 1 ] && [ -s "$work/stderr" ]; then
    outcome message "$1: $(head -c 200 "$work/stderr" | tr '\n' ' ')"
  elif [ "$status" -eq 127 ] && grep -q "error while loading shared libraries" "$work/stderr"; then
    outcome loader "$1: $(head -c 200 "$work/stderr")"
  elif [ "$status" -gt 128 ]; then
    outcome crash "signal $((status - 128)) $1"
  fi
  outcome crash "exit status $status $1"
}
ended() {
  local status=0
  wait "$pid" || status=$?
  pid=
  classify_end "$status" "$1"
}

start_program bash -c "ulimit -v $((limit * 1024)) && exec \"\$@\"" bash "$@"
window=
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || ended "at start"
  window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || outcome hang "neither a window nor an end within 10 s"

# Add pressed until memory runs out or 3000 times, each message answered, then Remove.
program_name=$(basename "${@: -1}" .exe)
for _ in 1 2 3 4 5 6; do
  xdotool mousemove --window "$window" 92 72 click --repeat 500 --delay 1 1 2>/dev/null
  kill -0 "$pid" 2>/dev/null || ended "while Add was pressed"
  box=$(xdotool search --onlyvisible --name "^${program_name}\$" 2>/dev/null | head -n 1)
  [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return 2>/dev/null
done
xdotool mousemove --window "$window" 92 152 click 1 2>/dev/null
sleep 0.3
kill -0 "$pid" 2>/dev/null || ended "after Remove"
"$send_close_request" "$window" 2>/dev/null
timeout 10 tail --pid="$pid" -f /dev/null || outcome hang "no end within 10 s of closing"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] && outcome window "closed with status 0"
classify_end "$status" "after its window came"
