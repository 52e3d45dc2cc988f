#!/usr/bin/env bash
# The start with little memory (low_memory_start.sh) under each limit given, each on its own
# private X server, JOBS at a time (default 4). A limit is KIND:MIB or KIND:FROM-TO (every MiB
# of the range), KIND one of v (`ulimit -v`), d (`ulimit -d`) and cgroup (a memory cgroup).
# Prints every start's line and a count of outcomes; fails when any start crashed, hung or
# showed a broken window, and is skipped (status 77) when every start was.
# Usage: low_memory_starts.sh KIND:LIMIT... -- <send_close_request> <program>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
starts=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  kind=${1%%:*} limit=${1#*:}
  for mib in $(seq "${limit%-*}" "${limit#*-}"); do
    starts+=("$kind $mib")
  done
  shift
done
shift # --
results=$(mktemp)
trap 'rm -f "$results"' EXIT
printf '%s\n' "${starts[@]}" | xargs -P "${JOBS:-4}" -L 1 sh -c \
  'exec "$0/../../../tools/with-display" --private "$0/low_memory_start.sh" "$3" "$4" "$1" "$2" 2>/dev/null' \
  "$here" "$@" >"$results"
sort -k2,2 -k3,3n "$results"
echo
awk '{ n[$1 " " $2]++ } END { for (o in n) printf "%-16s %d\n", o, n[o] }' "$results" | sort
grep -qv '^\(window\|message\|loader\|skip\) ' "$results" && exit 1
grep -qv '^skip ' "$results" || exit 77
