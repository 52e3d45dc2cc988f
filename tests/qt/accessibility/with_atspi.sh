#!/usr/bin/env bash
# Runs a command with a private D-Bus session bus, on which the AT-SPI accessibility bus and
# its registry start on first use, as on a desktop with a screen reader. Whatever the command
# leaves running under that session (the program, the accessibility bus and registry) is
# stopped afterwards, also when the command fails or is interrupted. The command's exit status
# is passed on. Usage: with_atspi.sh COMMAND [ARGS...]   (needs an X display)
set -euo pipefail
[ $# -gt 0 ] || {
  echo "usage: with_atspi.sh COMMAND [ARGS...]" >&2
  exit 2
}
command -v dbus-run-session >/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] || {
  echo "with_atspi.sh: dbus or at-spi2-core is missing (run tools/install-deps)" >&2
  exit 1
}

runtime=$(mktemp -d)
chmod 700 "$runtime"
# Every process of this session inherits the mark, which finds the ones left over.
export XLIST_ATSPI_SESSION=$runtime XDG_RUNTIME_DIR=$runtime

stop_session() {
  local pids=() environ pid
  for environ in /proc/[0-9]*/environ; do
    if grep -qzx "XLIST_ATSPI_SESSION=$runtime" "$environ" 2>/dev/null; then
      pid=${environ#/proc/}
      pid=${pid%/environ}
      [ "$pid" = "$$" ] || pids+=("$pid")
    fi
  done
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
  rm -rf "$runtime"
}
trap stop_session EXIT
trap 'exit 130' INT TERM

status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
