#!/bin/sh
# Loads one generated GEDCOM file with our reader and with Gramps (gramps -i FILE -e OUT.gramps,
# under a temporary home folder) in the same run, and prints both times and their ratio.
#
#   bench/compare-gramps.sh BENCH_DIR [PEOPLE] [CHARSET]
#
# BENCH_DIR is a Release build with -DRW_BUILD_BENCH=ON (it holds bench/bench_reader). PEOPLE
# defaults to 100000, CHARSET to ansel. Gramps must be installed (Debian package gramps); it is
# not one of the suite's dependencies.
set -eu
bench_dir=${1:?usage: compare-gramps.sh BENCH_DIR [PEOPLE] [CHARSET]}
people=${2:-100000}
charset=${3:-ansel}
reader="$bench_dir/bench/bench_reader"
[ -x "$reader" ] || { echo "no $reader: build the benchmarks first" >&2; exit 1; }
command -v gramps >/dev/null || { echo "gramps is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/people-$people-$charset.ged"
"$reader" --write="$file" --people="$people" --charset="$charset"

seconds() { date +%s.%N; }

start=$(seconds)
RW_BENCH_GEDCOM="$file" "$reader" --benchmark_filter=File --benchmark_min_time=0 >"$work/ours.txt" 2>&1 \
    || { cat "$work/ours.txt" >&2; exit 1; }
ours=$(echo "$(seconds) - $start" | bc)

mkdir -p "$work/home"
start=$(seconds)
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" \
    gramps -i "$file" -e "$work/out.gramps" </dev/null >"$work/gramps.txt" 2>&1 \
    || { tail -20 "$work/gramps.txt" >&2; exit 1; }
theirs=$(echo "$(seconds) - $start" | bc)
[ -s "$work/out.gramps" ] || { echo "Gramps wrote no output" >&2; tail -20 "$work/gramps.txt" >&2; exit 1; }

echo "file: $people people, $charset, $(stat -c %s "$file") bytes"
grep '^File' "$work/ours.txt" || true
printf 'ours (whole program): %.2f s\ngramps import+export: %.2f s\nratio gramps/ours: %.1f\n' \
    "$ours" "$theirs" "$(echo "$theirs / $ours" | bc -l)"
