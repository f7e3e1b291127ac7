#!/bin/sh
# Loads one generated GEDCOM file with our reader and with Gramps (gramps -i FILE -e OUT.gramps,
# under a temporary home folder) in the same run, and prints both times and their ratio.
#
#   bench/compare-gramps.sh BENCH_DIR [PEOPLE] [CHARSET]
#
# BENCH_DIR is a Release build with -DRW_BUILD_BENCH=ON (bench/bench_reader, bin/rwcli). PEOPLE
# defaults to 100000, CHARSET to ansel. Gramps must be installed (Debian package gramps); it is
# not one of the suite's dependencies.
set -eu
bench_dir=${1:?usage: compare-gramps.sh BENCH_DIR [PEOPLE] [CHARSET]}
people=${2:-100000}
charset=${3:-ansel}
. "$(dirname "$0")/gramps-bench-setup.sh"
gramps_bench_setup "$bench_dir" "$bench_dir" "$people" "$charset"

start=$(seconds)
RW_BENCH_GEDCOM="$file" "$reader" --benchmark_filter=File --benchmark_min_time=0 >"$work/ours.txt" 2>&1 \
    || { cat "$work/ours.txt" >&2; exit 1; }
ours=$(echo "$(seconds) - $start" | bc)

start=$(seconds)
gramps -i "$file" -e "$work/out.gramps" </dev/null >"$work/gramps.txt" 2>&1 \
    || { tail -20 "$work/gramps.txt" >&2; exit 1; }
theirs=$(echo "$(seconds) - $start" | bc)
[ -s "$work/out.gramps" ] || { echo "Gramps wrote no output" >&2; tail -20 "$work/gramps.txt" >&2; exit 1; }

echo "file: $people people, $charset, $(stat -c %s "$file") bytes"
grep '^File' "$work/ours.txt" || true
printf 'ours (whole program): %.2f s\ngramps import+export: %.2f s\nratio gramps/ours: %.1f\n' \
    "$ours" "$theirs" "$(echo "$theirs / $ours" | bc -l)"
