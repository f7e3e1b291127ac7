#!/bin/sh
# Bad input whose cost must grow with its size, not with its square: each file that
# scripts/hostile-input.py writes (a long note, a long line, many CONT lines, deep lines, many
# children, a long name) at a small and a large size, run through every command that reads or
# writes a project, and the processor seconds of the two sizes set against each other. A ratio
# over the sizes' ratio times SLACK (default 2) is marked SLOW and makes the exit status 1; runs
# under half a second at the large size are too short to judge and are marked "-".
#
#   bench/hostile-input.sh BUILD_DIR [KINDS [COMMANDS]]
#
# KINDS defaults to "note line cont generations children name", COMMANDS to "import export
# branches branch-export merge report host"; BUILD_DIR holds bin/rwcli and bin/rootpress. Each
# command gets 5 minutes (TIMEOUT=s) and 6 GB of address space (MEMORY=KB); one that does not end
# in time counts as SLOW, one that runs out of memory as failed.
set -eu
build_dir=${1:?usage: hostile-input.sh BUILD_DIR [KINDS [COMMANDS]]}
kinds=${2:-note line cont generations children name}
commands=${3:-import export branches branch-export merge report host}
slack=${SLACK:-2}
limit=${TIMEOUT:-300}
memory=${MEMORY:-6000000}
here=$(cd "$(dirname "$0")/.." && pwd)
rwcli=$build_dir/bin/rwcli
rootpress=$build_dir/bin/rootpress
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The two sizes of each kind: the large one is eight times the small one.
sizes() {
  case $1 in
  note | line) echo "400000 3200000" ;;
  cont) echo "4000 32000" ;;
  generations) echo "2500 20000" ;;
  children) echo "5000 40000" ;;
  name) echo "125000 1000000" ;;
  esac
}

printf 'PDEN=0\r\nPDFE=1\r\nOUTP=1\r\nSAVR=0\r\n' >"$work/pdf.ini"
fresh_home() {
  rm -rf "$work/home" "$work/out"
  mkdir -p "$work/home/.config/rootweave" "$work/home/.local/share/Rootpress - BNQ" "$work/out"
  cp "$work/pdf.ini" "$work/home/.local/share/Rootpress - BNQ/rtpsbnq.ini"
}
in_home="env -u DISPLAY -u WAYLAND_DISPLAY HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
    XDG_DATA_HOME=$work/home/.local/share"

# run COMMAND GED PROJECT INCOMING: the command's processor seconds, "timeout" or "failed" (a
# kill or a crash).
run() {
  fresh_home
  case $1 in
  import) set -- "$rwcli" import "$2" "$work/out/p.rtwv" ;;
  export) set -- "$rwcli" export "$3" "$work/out/e.ged" ;;
  branches) set -- "$rwcli" branches "$2" --root I1 ;;
  branch-export) set -- "$rwcli" branches "$2" --root I1 --export "$work/out/b.ged" ;;
  merge) set -- "$rwcli" merge "$3" "$4" --apply "$work/out/m.rtwv" ;;
  report) set -- "$rwcli" report "$2" --subject I1 --out "$work/out" --format pdf \
      --options "$work/pdf.ini" ;;
  host)
    printf '[Rootpress/RTPS_BNQ\\\\bench]\nResult=%s\n' "$work/out/book.pdf" \
        >"$work/home/.config/rootweave/registry.ini"
    set -- "$rootpress" /BNQ -Kbench "$2" '{I1}' ;;
  esac
  status=0
  ulimit -v "$memory"
  /usr/bin/time -f '%U %S' -o "$work/time" timeout "$limit" $in_home "$@" >/dev/null \
      2>"$work/err" || status=$?
  # A refusal is an answer too (its time counts); a kill or a crash is not.
  case $status in
  124) echo timeout ;;
  0 | 1 | 2) tail -1 "$work/time" | { read -r user sys; echo "$user + $sys" | bc -l; } ;;
  *) echo failed ;;
  esac
}

slow=0
printf '%-12s %-14s %9s %9s %9s %7s  %s\n' kind command small_s large_s ratio bound verdict
for kind in $kinds; do
  set -- $(sizes "$kind")
  small=$1 large=$2
  for size in "$small" "$large"; do
    python3 "$here/scripts/hostile-input.py" "$kind" "$size" "$work/$kind$size.ged"
    HOME=$work/home "$rwcli" import "$work/$kind$size.ged" "$work/$kind$size.rtwv" \
        >/dev/null 2>&1 || true
    # What a merge takes in: the same file, or for the CONT lines one that differs by a line.
    incoming=$work/$kind$size.ged
    if [ "$kind" = cont ]; then
      incoming=$work/cont-merge$size.ged
      python3 "$here/scripts/hostile-input.py" cont-merge "$size" "$incoming"
    fi
    eval "incoming$size=\$incoming"
  done
  bound=$(echo "$slack * $large / $small" | bc -l)
  for command in $commands; do
    a=$(run "$command" "$work/$kind$small.ged" "$work/$kind$small.rtwv" "$(eval echo \$incoming$small)")
    b=$(run "$command" "$work/$kind$large.ged" "$work/$kind$large.rtwv" "$(eval echo \$incoming$large)")
    verdict=ok ratio=-
    if [ "$b" = timeout ] || [ "$a" = timeout ]; then
      verdict=SLOW
    elif [ "$a" = failed ] || [ "$b" = failed ]; then
      verdict=failed
    elif [ "$(echo "$b < 0.5" | bc -l)" = 1 ]; then
      verdict=-
    else
      ratio=$(printf '%.1f' "$(echo "$b / ($a + 0.01)" | bc -l)")
      [ "$(echo "$ratio > $bound" | bc -l)" = 1 ] && verdict=SLOW
    fi
    [ "$verdict" = SLOW ] && slow=1
    printf '%-12s %-14s %9s %9s %9s %7.0f  %s\n' "$kind" "$command" "$a" "$b" "$ratio" \
        "$bound" "$verdict"
  done
done
exit "$slow"
