#!/usr/bin/env bash
# The start with little memory (low_memory_start.sh) under each `ulimit -v` limit given, each on
# its own private X server, JOBS at a time (default 4). Prints every start's line and a count of
# outcomes; fails when any start crashed or hung.
# Usage: low_memory_starts.sh LIMIT_MIB... -- <send_close_request> <program>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
limits=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  limits+=("$1")
  shift
done
shift # --
results=$(mktemp)
trap 'rm -f "$results"' EXIT
printf '%s\n' "${limits[@]}" | xargs -P "${JOBS:-4}" -L 1 sh -c \
  'exec "$0/../../../tools/with-display" --private "$0/low_memory_start.sh" "$3" "$1" "$2" 2>/dev/null' \
  "$here" "$@" >"$results"
sort -k2,2n "$results"
echo
awk '{ n[$1]++ } END { for (o in n) printf "%-8s %d\n", o, n[o] }' "$results" | sort
! grep -qv '^\(window\|message\|loader\) ' "$results"
