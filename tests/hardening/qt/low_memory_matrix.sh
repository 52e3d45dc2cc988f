#!/usr/bin/env bash
# The outside-limit run (low_memory_run.sh) over a spread of headrooms and every way of
# pressing, each run on its own private X server, JOBS at a time. Prints every run's line, then
# a table of outcomes per way; fails when any run was not ok.
# Usage: low_memory_matrix.sh [--random N] [--seed S] HEADROOM... -- <send_close_request> <program>
# HEADROOM in bytes; --random adds N headrooms drawn evenly on a log scale from 256 KiB to 32 MiB.
# WAYS (default "mouse space press-on") and JOBS (default 4) come from the environment.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
random=0 seed=$RANDOM
headrooms=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case "$1" in
    --random) random=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) headrooms+=("$1"); shift ;;
  esac
done
shift # --
if [ "$random" -gt 0 ]; then
  echo "random headrooms from seed $seed"
  mapfile -t -O "${#headrooms[@]}" headrooms < <(python3 -c "
import random, sys
r = random.Random($seed)
for _ in range($random):
    print(int(2 ** r.uniform(18, 25)))")
fi

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for way in ${WAYS:-mouse space press-on}; do
  for headroom in "${headrooms[@]}"; do
    printf '%s %s\n' "$way" "$headroom"
  done
done | xargs -P "${JOBS:-4}" -L 1 sh -c \
  'exec "$0/../../../tools/with-display" --private "$0/low_memory_run.sh" "$3" "$4" "$1" "$2" 2>/dev/null' \
  "$here" "$@" >"$results"
sort -k2,2 -k3,3n "$results"
echo
printf '%-10s %5s %5s %5s %5s %7s\n' way runs ok crash hang broken
awk '{ runs[$2]++; n[$2, $1]++ }
     END { for (w in runs) printf "%-10s %5d %5d %5d %5d %7d\n", w, runs[w], n[w, "ok"], n[w, "crash"], n[w, "hang"], n[w, "broken"] }' \
  "$results" | sort
! grep -qv '^ *ok ' "$results"
