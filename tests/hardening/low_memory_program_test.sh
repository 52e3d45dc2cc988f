#!/usr/bin/env bash
# The shipped program under a hard address-space limit, pressed with the real mouse until an
# allocation fails: the error box appears (or the message goes to standard error when not even
# the box can be made), the window stays, every line in the box is whole, and with the limit
# raised again the next Remove works and the program still ends with status 0.
# Usage: low_memory_program_test.sh <send_close_request> <command...>   (needs an X display)
# The command starts the program (its last word is the program), in this process: a launcher
# must exec it. HEADROOM is how many bytes of address space the program may still take once
# its window is up (default 4 MB).
set -euo pipefail
send_close_request=$1
shift
program_name=$(basename "${@: -1}" .exe)
headroom=${HEADROOM:-$((4 * 1024 * 1024))}
batch=200                     # clicks between looks at the program
most_clicks=200000
source "$(dirname "$0")/../shared/program_process.sh"

start_program "$@"

alive() { kill -0 "$pid" 2>/dev/null; }

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
  fail "the main window did not appear"
title=$program_name

# The middle of a button, from its place in the form's client area.
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
add_x=92 add_y=72 remove_x=92 remove_y=152

# The box's whole text, copied out through the clipboard with the keyboard.
box_text() {
  xdotool mousemove --window "$window" 300 120 click 1
  xdotool key --window "$window" ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard
}

error_box() { xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true; }

vm_size=$(($(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status") * 1024))
prlimit --pid "$pid" --as="$((vm_size + headroom)):"

clicks=0
box=
xdotool mousemove --window "$window" "$add_x" "$add_y"
while [ "$clicks" -lt "$most_clicks" ]; do
  xdotool click --repeat "$batch" --delay 1 1
  clicks=$((clicks + batch))
  alive || fail "the program died after about $clicks clicks under the limit"
  box=$(error_box)
  [ -n "$box" ] && break
  grep -q "Out of memory" "$work/stderr" && break
done
[ -n "$box" ] || grep -q "Out of memory" "$work/stderr" ||
  fail "no allocation failed in $clicks clicks"
echo "memory ran out within $clicks clicks; shown in $([ -n "$box" ] && echo "the error box" || echo "standard error")"

prlimit --pid "$pid" --as=unlimited:
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box" key Return
  timeout 10 bash -c "while xdotool search --onlyvisible --name '^${title}\$' >/dev/null; do sleep 0.1; done" ||
    fail "the error box did not close"
fi
alive || fail "the program died when the error box closed"
[ -n "$(xdotool search --onlyvisible --name '^Form1$')" ] || fail "the main window is gone"

# Every line whole: the stored empty line, then Add lines counting up by one.
box_text >"$work/before"
python3 - "$work/before" <<'PY' || fail "the box's lines are not whole"
import sys
text = open(sys.argv[1], encoding="utf-8").read()
assert text.endswith("\n"), "the last line has no line break: %r" % text[-40:]
lines = text.split("\n")[:-1]
assert lines[0] == "", lines[0]
for i, line in enumerate(lines[1:], 1):
    assert line == "There are %d items" % i, "line %d: %r" % (i, line)
print(len(lines) - 1)
PY
shown=$(( $(grep -c '' "$work/before") - 1 ))

click_at "$remove_x" "$remove_y"
sleep 0.2
box_text >"$work/after"
last=$(tail -n 1 "$work/after")
# The failed press's node may be in the ring when its line was what could not be allocated.
case "$last" in
  "There are now $((shown - 1)) items" | "There are now $shown items") ;;
  *) fail "after Remove the last line is '$last', expected the count $shown or $((shown - 1))" ;;
esac

"$send_close_request" "$window"
expect_exit 0 "when its window closed"
echo "PASS: out of memory after $shown lines was shown, the box stayed whole, Remove then said '$last'"
