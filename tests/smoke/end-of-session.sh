#!/usr/bin/env bash
# The editor at the end of a desktop session, on a real X display with a window manager: a
# project is opened, a given name is typed into the person panel and left unsaved, and the
# program gets SIGTERM. It must end within a few seconds, asking nothing, with status 0, and
# its recovery copy must hold the typed name.
#   end-of-session.sh ROOTWEAVE RWCLI GEDCOM
set -euo pipefail
rootweave=$1
rwcli=$2
gedcom=$3
home=$(mktemp -d)
xvfb=
wm=
pid=
cleanup() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$home"
}
trap cleanup EXIT
fail() {
  echo "end-of-session: $*" >&2
  exit 1
}
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM SESSION_MANAGER

mkdir "$home/project"
project=$home/project/family.rtwv
"$rwcli" import "$gedcom" "$project" >/dev/null 2>&1 || fail "the project was not imported"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$home/display" 2>"$home/xvfb.log" &
xvfb=$!
display=
for _ in $(seq 600); do
  if read -r display <"$home/display" 2>/dev/null; then break; fi
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$home/xvfb.log")"
  sleep 0.1
done
[ -n "$display" ] || fail "Xvfb gave no display within 60 seconds"
export DISPLAY=:$display
openbox >/dev/null 2>&1 &
wm=$!

"$rootweave" "$project" >"$home/rootweave.log" 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "family - Rootweave" | head -1) ||
  fail "no window titled \"family - Rootweave\" within 60 seconds"
sleep 1
xdotool windowactivate --sync "$window"
# The person panel's given-name box, where the window lays it out.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 224)) $((Y + 106)) click --repeat 3 1
sleep 0.3
xdotool type --delay 20 "Zacharias"
sleep 0.5

started=$(date +%s%N)
kill -TERM "$pid"
status=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  xwininfo -root -tree | grep -F '"' | grep -v -F 'has no name' >&2 || true
  fail "still running 10 seconds after SIGTERM"
fi
wait "$pid" || status=$?
pid=
elapsed=$((($(date +%s%N) - started) / 1000000))
[ "$status" -eq 0 ] || fail "ended with status $status after SIGTERM"
recovery=${project}rec
[ -f "$recovery" ] || fail "no recovery copy $recovery after ${elapsed} ms"
"$rwcli" export "$recovery" "$home/recovered.ged" >/dev/null 2>&1 ||
  cp "$recovery" "$home/recovered.ged"
grep -a -q "Zacharias" "$home/recovered.ged" ||
  iconv -f UTF-16LE -t UTF-8 "$recovery" 2>/dev/null | grep -q "Zacharias" ||
  fail "the recovery copy does not hold the typed name"
echo "end-of-session: ended ${elapsed} ms after SIGTERM, the edit in its recovery copy"
