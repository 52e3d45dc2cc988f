#!/usr/bin/env bash
# Runs a command in a Wayland session of its own: a headless compositor on a private socket,
# with no X display in reach and no platform forced, so a Qt program takes the Wayland way by
# itself, as in a user's Wayland session. The compositor is
# stopped afterwards, also when the command fails or is interrupted; the command's exit status
# is passed on. --scale gives the output an integer scale, as a high-resolution screen has it.
# Usage: with_weston.sh [--scale N] COMMAND [ARGS...]
set -euo pipefail
scale=1
if [ "${1:-}" = --scale ]; then
  scale=$2
  shift 2
fi
[ $# -gt 0 ] || {
  echo "usage: with_weston.sh [--scale N] COMMAND [ARGS...]" >&2
  exit 2
}
command -v weston >/dev/null || {
  echo "with_weston.sh: weston is missing (run tools/install-deps)" >&2
  exit 1
}

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=xlist-wayland
weston_pid=
stop() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 130' INT TERM

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --no-config \
  --idle-time=0 --width=1280 --height=1024 --scale="$scale" >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
  echo "with_weston.sh: the compositor did not start within 10 s:" >&2
  cat "$runtime/weston.log" >&2
  exit 1
fi

status=0
env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  XDG_SESSION_TYPE=wayland "$@" || status=$?
exit "$status"
