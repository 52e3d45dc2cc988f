# Sourced by the tests that run a shipped program as a process on a display: a scratch folder,
# the program started with its standard error kept, the program and any helper stopped and the
# folder removed on any exit, a test failed with what the program said, and its end awaited.

# $work: the scratch folder, removed on exit.
work=$(mktemp -d)
pid=
helpers=()
stop_processes() {
  kill ${pid:+"$pid"} "${helpers[@]}" 2>/dev/null || true
  if [ -n "$pid" ]; then
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_processes EXIT
trap 'exit 130' INT TERM

# start_helper COMMAND...: runs a helper the test needs beside the program (a window manager,
# say) in the background, its standard error in $work/<name>.log; stopped on exit.
start_helper() {
  "$@" 2>"$work/$(basename "$1").log" &
  helpers+=("$!")
}

# start_program COMMAND...: runs the command in the background, standard error in
# $work/stderr; $pid is its process.
start_program() {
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
  pid=
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}
