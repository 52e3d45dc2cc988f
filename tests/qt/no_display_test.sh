#!/usr/bin/env bash
# Without a display the program says so in one line on standard error and exits 1: no abort,
# no core dump, no second line. One row per way of having no display.
# Usage: no_display_test.sh <program>
set -uo pipefail
program=$1
name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# what is wrong | the environment it runs in | what the line must say
cases=(
  "nothing to connect to|env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|there is no display"
  "a display with no server|env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711|could not connect to display :4711"
  "a platform plugin that is missing|env QT_QPA_PLATFORM=no-such-platform|no-such-platform"
)

failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r what environment expected <<<"$row"
  status=0
  (cd "$work" && ulimit -c unlimited && $environment "$program") >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
  lines=$(wc -l <"$work/stderr")
  line=$(head -n 1 "$work/stderr")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [[ $line != "$name: "*"$expected"* ]] ||
    compgen -G "$work/core*" >/dev/null; then
    echo "FAIL ($what): status $status, $lines lines on standard error:" >&2
    cat "$work/stderr" >&2
    failures=$((failures + 1))
  else
    echo "PASS ($what): $line"
  fi
  rm -f "$work"/core*
done
exit $((failures > 0))
