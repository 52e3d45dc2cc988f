# Sourced by the tests that run a shipped program as a process on an X display: starts it with
# its standard error kept, stops it and cleans up on any exit, fails a test with what the
# program said, and waits for its end.

# start_program COMMAND...: runs the command in the background; $pid is its process and $work
# a scratch folder removed on exit.
start_program() {
  work=$(mktemp -d)
  trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
  "$@" 2>"$work/stderr" &
  pid=$!
}

fail() {
  echo "FAIL: $*" >&2
  echo "--- the program's standard error:" >&2
  cat "$work/stderr" >&2
  exit 1
}

# expect_exit STATUS WHEN: the program must end within 10 s (WHEN says after what) with STATUS.
expect_exit() {
  timeout 10 tail --pid="$pid" -f /dev/null || fail "the program did not end $2"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}
