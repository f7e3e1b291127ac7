#!/usr/bin/env bash
# A program's smoke test on a real X display: starts PROGRAM ARGS... under Xvfb with a private
# home, waits until a window whose title holds TITLE is mapped, then asks the program to end
# (SIGTERM, as a desktop session does at log-out) and expects it to close its window and exit
# with status 0. Fails when no such window shows within 60 seconds or the program ends first.
#   window-smoke.sh TITLE PROGRAM [ARGS...]
set -euo pipefail
title=$1
shift
home=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# The server picks a free display itself and writes its number, followed by a newline, once it
# accepts clients: runs started together (here or by anyone else on the machine) never share one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/display" 2>"$home/xvfb.log" &
xvfb=$!
display=
for _ in $(seq 600); do
  if read -r display <"$home/display" 2>/dev/null; then break; fi
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "window-smoke: Xvfb did not start:" >&2
    cat "$home/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
[ -n "$display" ] || { echo "window-smoke: Xvfb gave no display within 60 seconds" >&2; exit 1; }
export DISPLAY=:$display

"$@" &
pid=$!
for _ in $(seq 600); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    echo "window-smoke: $1 ended before its window showed" >&2
    exit 1
  fi
  if xwininfo -root -tree | grep -F -q -- "$title"; then
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || echo "window-smoke: $1 ended with status $status" >&2
    exit "$status"
  fi
  sleep 0.1
done
echo "window-smoke: no window titled \"$title\" within 60 seconds" >&2
kill -KILL "$pid"
exit 1
