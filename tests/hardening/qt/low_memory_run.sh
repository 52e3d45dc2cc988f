#!/usr/bin/env bash
# One run of the shipped program with its address space limited from outside while it runs:
# the limit is lowered to what the program uses now plus HEADROOM, then Add is pressed until
# memory runs out, by WAY:
#   mouse     clicks on Add
#   space     Space on the focused Add button (Space also answers the error box, so the presses
#             go on through each message)
#   press-on  clicks; after the first message the box is closed and Add pressed on, the limit
#             kept, until the message has come three times more
# Then Remove is pressed (the limit still kept for press-on, lifted otherwise), then with the
# limit lifted Remove and Add again, and the box read.
# Prints one line, "<outcome> <way> <headroom> <detail>", outcome one of:
#   ok      the message was shown, the program is alive, every line is whole and the ring's,
#           Remove answered (or, under the limit with too little left for its line, was refused
#           as a whole and shown), and Remove and Add went on with memory back
#   crash   the program ended by a signal or ended at all
#   hang    the program stopped answering (its window not reacting within 10 s, or its box not
#           copied out within 5 minutes)
#   broken  alive, but a line is missing or not whole, or no message came
# Exit status 0 for ok, 1 otherwise.
# Usage: low_memory_run.sh WAY HEADROOM <send_close_request> <program>   (needs an X display)
set -uo pipefail
way=$1 headroom=$2 send_close_request=$3
shift 3
program_name=$(basename "${@: -1}" .exe)
batch=100
most_presses=${MOST_PRESSES:-200000}
source "$(dirname "$0")/../../shared/program_process.sh"
source "$(dirname "$0")/low_memory_private_fonts.sh"

outcome() {
  echo "$1 $way $headroom ${*:2}"
  [ "$1" = ok ]
  exit
}
alive() { kill -0 "$pid" 2>/dev/null; }
# Ends the run when the program has died, with how.
check_alive() {
  alive && return 0
  local status=0
  wait "$pid" || status=$?
  pid=
  if [ "$status" -gt 128 ]; then
    outcome crash "signal $((status - 128)) $1"
  fi
  outcome crash "exit status $status $1"
}

start_program "$@"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)
[ -n "$window" ] || { check_alive "before its window appeared"; outcome hang "no window in 20 s"; }

add_x=92 add_y=72 remove_x=92 remove_y=152
error_box() { xdotool search --onlyvisible --name "^${program_name}\$" 2>/dev/null | head -n 1; }
messages() { grep -c "Out of memory" "$work/stderr"; }
# The box's whole text into $work/box, copied out through the clipboard with the keyboard; the
# clipboard has no owner until the program has made its copy, which for 80,000 lines on a busy
# machine takes a minute or more. Empty when the program has not answered in 5 minutes.
box_text() {
  xdotool mousemove --window "$window" 300 120 click 1
  xdotool key --window "$window" ctrl+a ctrl+c
  local waited=0
  until timeout 30 xclip -o -selection clipboard >"$work/box" 2>/dev/null && [ -s "$work/box" ]; do
    check_alive "while the box was copied"
    [ "$waited" -lt 300 ] || return
    sleep 1
    waited=$((waited + 1))
  done
}
# Closes an error box that is up, if any; false when it would not close.
close_error_box() {
  local box
  box=$(error_box)
  [ -z "$box" ] && return 0
  xdotool windowfocus --sync "$box" key Return 2>/dev/null
  timeout 10 bash -c "while xdotool search --onlyvisible --name '^${program_name}\$' >/dev/null 2>&1; do sleep 0.1; done"
}

vm_size=$(($(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status") * 1024))
prlimit --pid "$pid" --as="$((vm_size + headroom)):"

# Add pressed in batches until a message has come (in a box or on standard error).
press_until_message() {
  local presses=0 shown_before
  shown_before=$(($(messages) + $1))
  xdotool mousemove --window "$window" "$add_x" "$add_y"
  while [ "$presses" -lt "$most_presses" ]; do
    if [ "$way" = space ]; then
      xdotool key --delay 1 --repeat "$batch" space 2>/dev/null
    else
      xdotool click --repeat "$batch" --delay 1 1 2>/dev/null
    fi
    presses=$((presses + batch))
    check_alive "after about $presses presses"
    if [ -n "$(error_box)" ] || [ "$(messages)" -gt "$shown_before" ]; then
      return 0
    fi
  done
  return 1
}

if [ "$way" = space ]; then
  # A click gives Add the keyboard focus (and adds the first line).
  xdotool mousemove --window "$window" "$add_x" "$add_y" click 1
fi
press_until_message 0 || outcome broken "no message in $most_presses presses"
rounds=1
if [ "$way" = press-on ]; then
  while [ "$rounds" -lt 4 ]; do
    close_error_box || { check_alive "with the error box up"; outcome hang "the error box did not close"; }
    press_until_message 1 || outcome broken "no message again after $rounds"
    rounds=$((rounds + 1))
  done
fi
sleep 0.5
check_alive "after the message"
[ "$way" = press-on ] || prlimit --pid "$pid" --as=unlimited:
close_error_box || { check_alive "with the error box up"; outcome hang "the error box did not close"; }
check_alive "when the error box closed"

click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1 2>/dev/null; }
# Remove, under the limit still for press-on: it answers, or with too little left for even its
# line it is refused as a whole, shown like a failed allocation.
refused=false
click_at "$remove_x" "$remove_y"
sleep 0.3
check_alive "at Remove"
[ -n "$(error_box)" ] && refused=true
close_error_box || outcome hang "the error box at Remove did not close"
prlimit --pid "$pid" --as=unlimited:
# With memory back, Remove and Add go on.
click_at "$remove_x" "$remove_y"
sleep 0.2
click_at "$add_x" "$add_y"
sleep 0.3
check_alive "at Remove and Add with memory back"

# Every line whole: the stored empty line, the Add lines counting up by one, the line of the
# first Remove unless it was refused, then those of the Remove and the Add with memory back.
box_text
check_alive "when the box was read"
[ -s "$work/box" ] || outcome hang "the box could not be read"
verdict=$(python3 - "$work/box" "$refused" <<'PY'
import sys
text = open(sys.argv[1], encoding="utf-8").read()
refused = sys.argv[2] == "true"
lines = text.split("\n")
if lines[-1] == "":
    lines.pop()
added = 0
while added + 1 < len(lines) and lines[added + 1] == "There are %d items" % (added + 1):
    added += 1
count = added
expected = [""] + ["There are %d items" % i for i in range(1, added + 1)]
for removes in ([] if refused else [1]) + [1]:
    count = max(count - 1, 0)
    expected.append("There are now %d items" % count)
expected.append("There are %d items" % (count + 1))
print("%d lines added" % added if lines == expected else
      "broken: the last lines are %r, expected %r" % (lines[-3:], expected[-3:]))
PY
)
case "$verdict" in broken*) outcome broken "$verdict" ;; esac

"$send_close_request" "$window"
timeout 10 tail --pid="$pid" -f /dev/null || outcome hang "did not end when its window closed"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || outcome crash "exit status $status when its window closed"
outcome ok "$verdict, $rounds messages, the first Remove $($refused && echo refused || echo answered)"
