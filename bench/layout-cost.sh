#!/bin/sh
# What laying the report out on pages adds to the report run: the 100,000-person report of
# "rwcli report FILE --subject I1 --format text --options INI" (every section on), against the
# same run laid out as the PDF of engine 0 (bench_report_layout's BM_ReportRun/1: the PDF
# writer's own width tables, nothing drawn, no file written). Each is run three times and the
# best taken, the load average beside it; with CALLGRIND=1 the instructions of DoReport of both
# are counted as well (repeatable whatever the load; some minutes).
#
#   bench/layout-cost.sh BUILD_DIR BENCH_DIR [GEDCOM]
#
# BUILD_DIR holds bin/rwcli, BENCH_DIR bench/bench_report_layout and bench/bench_reader (a
# Release build with -DRW_BUILD_BENCH=ON may be both). GEDCOM defaults to the generated file of
# "bench_reader --write=FILE --people=100000 --charset=utf8".
set -eu
build_dir=${1:?usage: layout-cost.sh BUILD_DIR BENCH_DIR [GEDCOM]}
bench_dir=${2:?usage: layout-cost.sh BUILD_DIR BENCH_DIR [GEDCOM]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ged=${3:-}
if [ -z "$ged" ]; then
  ged=$work/gen100k.ged
  "$bench_dir/bench/bench_reader" --write="$ged" --people=100000 --charset=utf8 >/dev/null
fi
bench=$bench_dir/bench/bench_report_layout
printf 'doIN=1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoCS=1\r\nSAVR=0\r\n' >"$work/all.ini"

load() { cut -d' ' -f1 /proc/loadavg; }
# The smaller of two numbers.
least() { echo "if ($1 < $2) $1 else $2" | bc -l; }

# The whole text run of the report command: wall and user seconds.
cli_wall=999 cli_user=999 cli_load=
for i in 1 2 3; do
  cli_load="$cli_load $(load)"
  /usr/bin/time -f '%e %U' -o "$work/time" "$build_dir/bin/rwcli" report "$ged" --subject I1 \
      --out "$work/out" --format text --options "$work/all.ini" >/dev/null 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  read -r wall user <"$work/time"
  cli_wall=$(least "$wall" "$cli_wall")
  cli_user=$(least "$user" "$cli_user")
done

# DoReport alone, text (/0) and pages (/1), interleaved.
text_wall=999 text_cpu=999 page_wall=999 page_cpu=999 bench_load=
# A counter of the benchmark's line, its "k" and "M" multiplied out.
counter() {
  sed -n "s/.* $1=\([0-9.e+-]*[kM]*\).*/\1/p" "$work/bench" |
    sed -e 's/\(.*\)k$/\1 * 1000/' -e 's/\(.*\)M$/\1 * 1000000/' | bc -l
}
for i in 1 2 3; do
  for kind in 0 1; do
    bench_load="$bench_load $(load)"
    "$bench" --ged="$ged" --benchmark_filter="BM_ReportRun/$kind/" >"$work/bench" 2>/dev/null
    if [ "$kind" = 0 ]; then
      text_wall=$(least "$(counter run_wall_s)" "$text_wall")
      text_cpu=$(least "$(counter run_cpu_s)" "$text_cpu")
    else
      page_wall=$(least "$(counter run_wall_s)" "$page_wall")
      page_cpu=$(least "$(counter run_cpu_s)" "$page_cpu")
      pages=$(counter pages)
    fi
  done
done

echo "file: $ged"
printf 'rwcli report, text, whole program: %.2f s wall, %.2f s user (best of 3; load%s)\n' \
    "$cli_wall" "$cli_user" "$cli_load"
printf 'DoReport to text:              %.3f s wall, %.3f s cpu\n' "$text_wall" "$text_cpu"
printf 'DoReport on PDF pages (%.0f):  %.3f s wall, %.3f s cpu (best of 3; load%s)\n' \
    "$pages" "$page_wall" "$page_cpu" "$bench_load"
added=$(echo "$page_wall - $text_wall" | bc -l)
printf 'layout adds %.2f s to a text run of %.2f s (%.0f%%); cpu %.2f s to %.2f s (%.0f%%)\n' \
    "$added" "$cli_wall" "$(echo "100 * $added / $cli_wall" | bc -l)" \
    "$(echo "$page_cpu - $text_cpu" | bc -l)" "$cli_user" \
    "$(echo "100 * ($page_cpu - $text_cpu) / $cli_user" | bc -l)"

if [ "${CALLGRIND:-0}" = 1 ]; then
  for kind in 0 1; do
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.$kind" \
        --toggle-collect='rw::DoReport(*' "$bench" --ged="$ged" \
        --benchmark_filter="BM_ReportRun/$kind/" >/dev/null 2>&1
  done
  text_ir=$(sed -n 's/^totals: *//p' "$work/cg.0")
  page_ir=$(sed -n 's/^totals: *//p' "$work/cg.1")
  printf 'instructions of DoReport: text %.3f G, pages %.3f G, layout %.3f G\n' \
      "$(echo "$text_ir / 1000000000" | bc -l)" "$(echo "$page_ir / 1000000000" | bc -l)" \
      "$(echo "($page_ir - $text_ir) / 1000000000" | bc -l)"
fi
