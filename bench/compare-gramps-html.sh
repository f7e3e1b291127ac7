#!/bin/sh
# The web site of one generated GEDCOM file, by our report program and by Gramps in the same run:
# "rwcli report --format html" (every section it writes on: narrative, ancestry and descendant
# charts, family trees, notes, sources) against Gramps' narrated web site (navwebpage) of the
# same file, imported beforehand into a family tree under a temporary home folder (the import
# is not timed). Prints both times, the files each wrote and the ratio.
#
#   bench/compare-gramps-html.sh BUILD_DIR BENCH_DIR [PEOPLE]
#
# BUILD_DIR holds bin/rwcli (a Release build is fairest); BENCH_DIR holds bench/bench_reader,
# which writes the generated file. PEOPLE defaults to 100000. Gramps must be installed (Debian
# package gramps; RW_BENCH_GRAMPS=1 scripts/install-deps.sh installs it).
set -eu
build_dir=${1:?usage: compare-gramps-html.sh BUILD_DIR BENCH_DIR [PEOPLE]}
bench_dir=${2:?usage: compare-gramps-html.sh BUILD_DIR BENCH_DIR [PEOPLE]}
people=${3:-100000}
. "$(dirname "$0")/gramps-bench-setup.sh"
gramps_bench_setup "$build_dir" "$bench_dir" "$people" utf8
mkdir -p "$work/ours"
printf 'doIN=1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoCS=1\r\ndoPA=1\r\ndoDE=1\r\ndoFT=1\r\n' \
    >"$work/all.ini"

start=$(seconds)
"$rwcli" report "$file" --subject I1 --out "$work/ours" --format html --options "$work/all.ini" \
    >"$work/ours.txt" 2>&1 || { cat "$work/ours.txt" >&2; exit 1; }
ours=$(echo "$(seconds) - $start" | bc)

gramps_import
start=$(seconds)
gramps -O bench -a report -p "name=navwebpage,target=$work/gramps" \
    </dev/null >"$work/gramps.log" 2>&1 || { tail -20 "$work/gramps.log" >&2; exit 1; }
theirs=$(echo "$(seconds) - $start" | bc)

echo "file: $people people, $(stat -c %s "$file") bytes; load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf 'ours (rwcli report --format html): %.2f s, %d files\n' "$ours" \
    "$(find "$work/ours" -type f | wc -l)"
printf 'gramps narrated web site: %.2f s, %d files\nratio gramps/ours: %.1f\n' "$theirs" \
    "$(find "$work/gramps" -type f | wc -l)" "$(echo "$theirs / $ours" | bc -l)"
