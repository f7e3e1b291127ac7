#!/usr/bin/env bash
# The window tests once more on a real X display of the given size, with a window manager: there
# the window checks (src/ui/base/WindowChecks.cpp) also compare each window's frame with the
# screen and with its content, which the offscreen pictures cannot show.
#   window-frames.sh WIDTHxHEIGHT BUILD_DIR [ctest arguments...]
set -euo pipefail
size=$1
build=$2
shift 2
command -v openbox >/dev/null || { echo "window-frames: openbox is not installed" >&2; exit 1; }
# Like the smoke tests: each run takes a display number of its own.
exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${size}x24" bash -c '
  build=$1
  shift
  openbox >/dev/null 2>&1 &
  wm=$!
  # The manager has taken the screen once it names its check window on the root.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
  status=0
  (cd "$build" && RW_TEST_PLATFORM=xcb ctest -L window --timeout 600 "$@") || status=$?
  kill "$wm" 2>/dev/null || true
  exit "$status"
' frames "$build" "$@"
