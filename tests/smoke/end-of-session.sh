#!/usr/bin/env bash
# The editor at the end of a desktop session, on a real X display with a window manager: a
# project is opened, a given name is typed into the person panel and left unsaved, and the
# program gets SIGTERM. It must end within a few seconds, asking nothing, with status 0, and
# its recovery copy must hold the typed name. Then the same with a question open: the next
# start's load asks whether to recover the interrupted session, and SIGTERM comes while it
# asks; once the session is recovered, while a dialog is open; and with another edit, while the
# window's close asks whether to save it. Each time the program ends within seconds and the edit
# is kept (in the recovery copy, or in the project once the session was recovered).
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

# The visible window whose title matches, once it shows (a minute at the most).
wait_for_window() {
  local found
  for _ in $(seq 600); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.1
  done
  fail "no window titled \"$1\" within 60 seconds"
}
"$rootweave" "$project" >"$home/rootweave.log" 2>&1 &
pid=$!
window=$(wait_for_window "family - Rootweave")
sleep 1
xdotool windowactivate --sync "$window"
# The person panel's given-name box, where the window lays it out.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 224)) $((Y + 106)) click --repeat 3 1
sleep 0.3
typed=Zacharias
xdotool type --delay 20 "$typed"
sleep 0.5

# SIGTERM to the editor, which must end within ten seconds with status 0 and the name last typed
# in the file given (default: the recovery copy); "when" names the moment in what it says.
end_at_sigterm() {
  local when=$1 recovery=${2:-${project}rec} started status=0 elapsed
  started=$(date +%s%N)
  kill -TERM "$pid"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    xwininfo -root -tree | grep -F '"' | grep -v -F 'has no name' >&2 || true
    fail "$when: still running 10 seconds after SIGTERM"
  fi
  wait "$pid" || status=$?
  pid=
  elapsed=$((($(date +%s%N) - started) / 1000000))
  [ "$status" -eq 0 ] || fail "$when: ended with status $status after SIGTERM"
  [ -f "$recovery" ] || fail "$when: no recovery copy $recovery after ${elapsed} ms"
  "$rwcli" export "$recovery" "$home/recovered.ged" >/dev/null 2>&1 ||
    cp "$recovery" "$home/recovered.ged"
  grep -a -q "$typed" "$home/recovered.ged" ||
    iconv -f UTF-16LE -t UTF-8 "$recovery" 2>/dev/null | grep -q "$typed" ||
    fail "$when: the recovery copy does not hold the typed name"
  echo "end-of-session: $when: ended ${elapsed} ms after SIGTERM, the edit in $(basename "$recovery")"
}
# Starts the editor on the project again.
start_again() {
  "$rootweave" "$project" >>"$home/rootweave.log" 2>&1 &
  pid=$!
}

end_at_sigterm "an edit left unsaved"

# The next start asks whether to recover the interrupted session (its box is titled with the
# project's name); nobody answers.
start_again
wait_for_window "^family$" >/dev/null
sleep 1
end_at_sigterm "the recovery question open"

# Recovered (the project takes the edit), with the preferences' language dialog open.
start_again
question=$(wait_for_window "^family$")
sleep 1
xdotool windowactivate --sync "$question" key --clearmodifiers Return
window=$(wait_for_window "family - Rootweave")
sleep 1
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+r
sleep 0.5
xdotool key --clearmodifiers Return
sleep 1
dialogs=$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)
[ "$dialogs" -ge 2 ] || fail "the language dialog did not open"
end_at_sigterm "a dialog open" "$project"

# Another edit, and the window's close asks whether to save it; the session ends meanwhile.
start_again
window=$(wait_for_window "family - Rootweave")
sleep 1
xdotool windowactivate --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 224)) $((Y + 106)) click --repeat 3 1
sleep 0.3
typed=Zebedee
xdotool type --delay 20 "$typed"
sleep 0.5
xdotool key --clearmodifiers alt+F4
sleep 1
[ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -ge 2 ] ||
  fail "the close did not ask about the unsaved edit"
end_at_sigterm "the save question open"
