#!/usr/bin/env bash
# A program's smoke test on a real X display: starts PROGRAM ARGS... under Xvfb with a private
# home, waits until a window whose title holds TITLE is mapped, then asks the program to end
# (SIGTERM, as a desktop session does at log-out) and expects it to close its window and exit
# with status 0. Fails when no such window shows within 30 seconds or the program ends first.
#   window-smoke.sh TITLE PROGRAM [ARGS...]
set -euo pipefail
title=$1
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/runtime SMOKE_TITLE=$title
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# xvfb-run -a takes the first free display from its start number; two runs starting together
# from the same number can pick the same one, so each run starts from a number of its own.
exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24" bash -c '
  "$@" &
  pid=$!
  for _ in $(seq 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || true
      echo "window-smoke: $1 ended before its window showed" >&2
      exit 1
    fi
    if xwininfo -root -tree | grep -F -q -- "$SMOKE_TITLE"; then
      kill -TERM "$pid"
      status=0
      wait "$pid" || status=$?
      [ "$status" -eq 0 ] || echo "window-smoke: $1 ended with status $status" >&2
      exit "$status"
    fi
    sleep 0.1
  done
  echo "window-smoke: no window titled \"$SMOKE_TITLE\" within 30 seconds" >&2
  kill -KILL "$pid"
  exit 1
' smoke "$@"
