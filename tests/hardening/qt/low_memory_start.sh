#!/usr/bin/env bash
# The shipped program started with little memory, LIMIT_MIB under one KIND of limit: `ulimit -v`
# (v), `ulimit -d` (d) or a real memory cgroup made for it (cgroup). Within 10 s it must either
# show its window or end with a message on standard error and status 1. A window that came must
# show the line of one Add and be drawn; it is then pressed on (Add and Remove) and closed; it
# may end there with status 0, or, when the toolkit gives up on the display for want of memory,
# with status 1, never by a signal.
# Prints one line, "<outcome> <kind> <limit> <detail>", outcome one of:
#   window   the window came, showed the first Add's line, was drawn, took the presses and
#            closed with status 0
#   message  it ended with status 1 and a message on standard error (before or after its window);
#            a start refused for want of memory names the limit it ran under
#   loader   the system's loader could not map the program's libraries: its message and status
#            127, before any of the program runs
#   crash    it ended by a signal or with another status
#   hang     no window and no end within 10 s, or no end within 10 s once closed
#   broken   the window came but its box did not show the first Add's line within 20 s, or
#            was not drawn in its colour (a window left black)
#   misnamed a start refused for want of memory named another limit than the one it ran under
#   skip     no memory cgroup can be made here (needs root and a memory controller)
# Exit status 0 for window, message, loader and skip, 1 otherwise.
# Usage: low_memory_start.sh v|d|cgroup LIMIT_MIB <send_close_request> <program>
#        (needs an X display)
set -uo pipefail
kind=$1 limit=$2 send_close_request=$3
shift 3
source "$(dirname "$0")/../../shared/program_process.sh"
source "$(dirname "$0")/low_memory_private_fonts.sh"
source "$(dirname "$0")/low_memory_start_cgroup.sh"
source "$(dirname "$0")/low_memory_start_window.sh"

# How the message of a start refused under this kind of limit names it.
case $kind in
  v | d) limit_name="ulimit -$kind" ;;
  *) limit_name="the cgroup's memory" ;;
esac

outcome() {
  echo "$1 $kind $limit ${*:2}"
  [ "$1" = window ] || [ "$1" = message ] || [ "$1" = loader ] || [ "$1" = skip ]
  exit
}
# The program's end with status $1, classified; $2 says when.
classify_end() {
  local status=$1
  shift
  if [ "$status" -eq 1 ] && grep -q "Not enough memory to start" "$work/stderr" &&
    ! grep -q "left under $limit_name" "$work/stderr"; then
    outcome misnamed "$1: $(head -c 200 "$work/stderr" | tr '\n' ' ')"
  elif [ "$status" -eq 1 ] && [ -s "$work/stderr" ]; then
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

case $kind in
  v | d) start_program bash -c "ulimit -$kind $((limit * 1024)) && exec \"\$@\"" bash "$@" ;;
  cgroup)
    make_memory_cgroup $((limit << 20)) || outcome skip "no memory cgroup can be made here"
    start_program in_cgroup "$cgroup" "$@"
    ;;
esac
window=
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || ended "at start"
  window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || outcome hang "neither a window nor an end within 10 s"

first_add_shown "$window" 20 || {
  kill -0 "$pid" 2>/dev/null || ended "after the first Add"
  outcome broken "the box showed $(printf %q "$shown") after one Add"
}
box_drawn "$window" 20 || {
  kill -0 "$pid" 2>/dev/null || ended "while its window was drawn"
  outcome broken "the box is not drawn in its colour"
}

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
