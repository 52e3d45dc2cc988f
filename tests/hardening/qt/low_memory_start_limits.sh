#!/usr/bin/env bash
# Starts under memory limits that a watch or the start's headroom check could misjudge:
#   - the program with a damaged form description under `ulimit -v` 4 GiB, and under a cgroup
#     limit of 4 GiB: its error box stays up for HOLD seconds (default 8, past any deadline a
#     start could have), and the program ends with status 1 once the box is closed;
#   - the program under a cgroup limit 20 MiB above its usage, less than a start needs: it ends
#     at once (within 5 s) with the start's message naming the cgroup's limit, no window shown.
# The 4 GiB cgroup is a real memory cgroup made for the program where one can be made, else a
# fixture tree like the 20 MiB one's. Those are mounted over /sys/fs/cgroup in a mount
# namespace of the program's own (the kernel does not enforce them: the program only reads
# them). Without root the cgroup cases are skipped (status 77).
# Usage: low_memory_start_limits.sh <damaged-form program> <program>   (needs an X display)
set -euo pipefail
damaged=$1 program=$2
hold=${HOLD:-8}
source "$(dirname "$0")/../../shared/program_process.sh"
source "$(dirname "$0")/low_memory_private_fonts.sh"
source "$(dirname "$0")/low_memory_start_cgroup.sh"

# The process's memory group as /proc/self/cgroup names it, v1's memory controller's first:
# "<files> <group>", or nothing when the process is in no group a fixture could stand in for.
cgroup_fixture_group() {
  local line
  line=$(grep -E '^[0-9]+:([^:]*,)?memory(,[^:]*)?:' /proc/self/cgroup | head -n 1) &&
    { echo "v1 ${line#*:*:}"; return; }
  line=$(grep '^0::' /proc/self/cgroup | head -n 1) && [ "${line#0::}" != / ] &&
    echo "v2 ${line#0::}"
}
can_mount_fixture() {
  [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null && [ -n "$(cgroup_fixture_group)" ]
}
# under_cgroup LIMIT_BYTES COMMAND...: runs the command with a fixture tree over
# /sys/fs/cgroup that gives the process's group LIMIT_BYTES with nothing used.
under_cgroup() {
  local limit=$1 version group
  shift
  read -r version group <<<"$(cgroup_fixture_group)"
  unshare -m bash -c '
    set -e
    mount -t tmpfs fixture /sys/fs/cgroup
    if [ "$1" = v1 ]; then
      mkdir -p "/sys/fs/cgroup/memory$2"
      echo "$3" >"/sys/fs/cgroup/memory$2/memory.limit_in_bytes"
      echo 0 >"/sys/fs/cgroup/memory$2/memory.usage_in_bytes"
    else
      mkdir -p "/sys/fs/cgroup$2"
      echo "$3" >"/sys/fs/cgroup$2/memory.max"
      echo 0 >"/sys/fs/cgroup$2/memory.current"
    fi
    shift 3
    exec "$@"' bash "$version" "$group" "$limit" "$@"
}

name=$(basename "$damaged")
# The damaged description's box, kept until it is closed.
box_kept() {
  local what=$1 box
  shift
  start_program "$@"
  box=$(timeout 20 xdotool search --sync --onlyvisible --name "^${name}\$" | head -n 1) ||
    fail "$what: no box titled $name appeared"
  sleep "$hold"
  kill -0 "$pid" 2>/dev/null || fail "$what: the box went away by itself within $hold s"
  xdotool search --onlyvisible --name "^${name}\$" >/dev/null || fail "$what: the box is gone"
  xdotool windowfocus --sync "$box" key Return
  expect_exit 1 "after its box was closed"
  echo "PASS: $what: the box stayed $hold s, status 1 when closed"
}
box_kept "ulimit -v 4 GiB" bash -c 'ulimit -v 4194304 && exec "$0"' "$damaged"
can_mount_fixture || { echo "SKIP: no mount namespace with a cgroup fixture (needs root)"; exit 77; }
if make_memory_cgroup $((4 << 30)); then
  box_kept "a $cgroup_version memory cgroup of 4 GiB" in_cgroup "$cgroup" "$damaged"
else
  box_kept "a fixture cgroup limit of 4 GiB" under_cgroup $((4 << 30)) "$damaged"
fi

start_program under_cgroup $((20 << 20)) "$program"
timeout 5 tail --pid="$pid" -f /dev/null || fail "a start with 20 MiB did not end within 5 s"
expect_exit 1 "with 20 MiB"
grep -q "Not enough memory to start: 20 MiB left under the cgroup's memory" "$work/stderr" ||
  fail "a start with 20 MiB did not say why"
echo "PASS: a start with 20 MiB under a cgroup limit: $(head -n 1 "$work/stderr")"
