# Sourced by the start scripts after program_process.sh: real cgroups for the program, each made
# below the group the test runs in (so every limit above it still holds) and removed on exit.
# Needs root and the controller: v1's hierarchy at /sys/fs/cgroup/<controller>, or v2's at
# /sys/fs/cgroup with the controller enabled for its children.

cgroups_made=()
remove_cgroups() {
  local group left
  for group in "${cgroups_made[@]}"; do
    # What the program left running in its group (the session bus it starts for itself on a
    # desktop that has none) ends with the test; a group is busy for a moment after its last
    # process went.
    for _ in $(seq 50); do
      left=$(cat "$group/cgroup.procs" 2>/dev/null)
      # shellcheck disable=SC2086 # one process id a word
      [ -n "$left" ] && kill $left 2>/dev/null
      rmdir "$group" 2>/dev/null && break
      sleep 0.1
    done
  done
  cgroups_made=()
}
trap 'stop_processes; remove_cgroups' EXIT

# make_cgroup CONTROLLER: makes a group with that controller; $cgroup is its folder and
# $cgroup_version v1 or v2. False when none can be made here.
make_cgroup() {
  local line parent=
  [ "$(id -u)" -eq 0 ] || return 1
  line=$(grep -E "^[0-9]+:([^:]*,)?$1(,[^:]*)?:" /proc/self/cgroup | head -n 1)
  if [ -n "$line" ] && [ -w "/sys/fs/cgroup/$1${line#*:*:}" ]; then
    parent=/sys/fs/cgroup/$1${line#*:*:} cgroup_version=v1
  else
    line=$(grep '^0::' /proc/self/cgroup | head -n 1)
    grep -qw "$1" "/sys/fs/cgroup${line#0::}/cgroup.subtree_control" 2>/dev/null &&
      parent=/sys/fs/cgroup${line#0::} cgroup_version=v2
  fi
  [ -n "$parent" ] && cgroup=$(mktemp -d "$parent/xlist-test.XXXXXX") || return 1
  cgroups_made+=("$cgroup")
}

# make_memory_cgroup LIMIT_BYTES: a group, $cgroup, whose memory is limited to LIMIT_BYTES.
make_memory_cgroup() {
  make_cgroup memory || return 1
  if [ "$cgroup_version" = v1 ]; then
    echo "$1" >"$cgroup/memory.limit_in_bytes"
  else
    echo "$1" >"$cgroup/memory.max"
  fi
}

# make_cpu_cgroup QUOTA_US PERIOD_US: a group, $cgroup, whose processes run at most QUOTA_US
# of each PERIOD_US on one CPU.
make_cpu_cgroup() {
  make_cgroup cpu || return 1
  if [ "$cgroup_version" = v1 ]; then
    echo "$2" >"$cgroup/cpu.cfs_period_us" && echo "$1" >"$cgroup/cpu.cfs_quota_us"
  else
    echo "$1 $2" >"$cgroup/cpu.max"
  fi
}

# in_cgroup GROUP COMMAND...: runs the command inside the group.
in_cgroup() {
  echo "$BASHPID" >"$1/cgroup.procs"
  shift
  exec "$@"
}
