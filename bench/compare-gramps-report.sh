#!/bin/sh
# The whole narrative report of one generated GEDCOM file, by our report program and by Gramps
# in the same run: "rwcli report" (descendants of the root and ancestors of the subject, every
# section it writes on) against Gramps' detailed descendant report of the same file, imported
# beforehand into a family tree under a temporary home folder (the import is not timed; Gramps
# gives the root its own identifier, I0001). Both write FORMAT: text (the default) or pdf (ours
# on the suite's own PDF writer, PDF engine 0, fonts embedded). Prints both times, our peak
# memory and the ratio. GRAMPS_OPTIONS adds options to Gramps' report (",gen=40": every
# generation, where its default stops after ten). GRAMPS_TIMEOUT (seconds) stops Gramps after
# that long: the ratio is then a bound ("Gramps did not finish in 300 s: ours below 1/60").
#
#   bench/compare-gramps-report.sh BUILD_DIR BENCH_DIR [PEOPLE [FORMAT]]
#
# BUILD_DIR holds bin/rwcli (a Release build is fairest); BENCH_DIR holds bench/bench_reader,
# which writes the generated file. PEOPLE defaults to 100000. Gramps must be installed (Debian
# package gramps; RW_BENCH_GRAMPS=1 scripts/install-deps.sh installs it); it is not one of the
# suite's dependencies.
set -eu
build_dir=${1:?usage: compare-gramps-report.sh BUILD_DIR BENCH_DIR [PEOPLE [FORMAT]]}
bench_dir=${2:?usage: compare-gramps-report.sh BUILD_DIR BENCH_DIR [PEOPLE [FORMAT]]}
people=${3:-100000}
format=${4:-text}
case $format in
  text) theirs_format=txt ;;
  pdf) theirs_format=pdf ;;
  *) echo "FORMAT is text or pdf, not $format" >&2; exit 1 ;;
esac
# The suite's PDF writer shows single-byte text only (Western or Central European), and the
# generated names mix letters of both: the PDF comparison takes the file without accents.
charset=utf8
[ "$format" = pdf ] && charset=ascii
. "$(dirname "$0")/gramps-bench-setup.sh"
gramps_bench_setup "$build_dir" "$bench_dir" "$people" "$charset"
printf 'doIN=1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoCS=1\r\n' >"$work/all.ini"
[ "$format" = pdf ] && printf 'PDEN=0\r\nPDFE=1\r\nOUTP=1\r\n' >>"$work/all.ini"

start=$(seconds)
/usr/bin/time -f '%M' -o "$work/ours.mem" "$rwcli" report "$file" --subject I1 --out "$work/ours" \
    --options "$work/all.ini" --format "$format" \
    >"$work/ours.txt" 2>"$work/ours.err" || { cat "$work/ours.err" >&2; exit 1; }
ours=$(echo "$(seconds) - $start" | bc)
if [ "$format" = pdf ]; then
  qpdf --check "$(head -1 "$work/ours.txt")" >"$work/check.txt" 2>&1 \
    || { echo "our PDF does not pass qpdf --check" >&2; tail -5 "$work/check.txt" >&2; exit 1; }
fi

gramps_import
limit=${GRAMPS_TIMEOUT:-0}
status=0
start=$(seconds)
timeout "$limit" gramps -O bench -a report -p "name=det_descendant_report,off=$theirs_format,of=$work/gramps.$theirs_format,pid=I0001${GRAMPS_OPTIONS:-}" \
    </dev/null >"$work/gramps.log" 2>&1 || status=$?
theirs=$(echo "$(seconds) - $start" | bc)
finished=yes
if [ "$status" = 124 ] && [ "$limit" != 0 ]; then
  finished=no
elif [ "$status" != 0 ]; then
  tail -20 "$work/gramps.log" >&2; exit 1
elif [ ! -s "$work/gramps.$theirs_format" ]; then
  echo "Gramps wrote no report" >&2; tail -20 "$work/gramps.log" >&2; exit 1
fi

echo "file: $people people, $(stat -c %s "$file") bytes, both reports as $format"
printf 'ours (rwcli report, whole program): %.2f s, peak %d MiB\n' "$ours" \
    "$(($(cat "$work/ours.mem") / 1024))"
if [ "$finished" = no ]; then
  printf 'gramps detailed descendant report: did not finish in %s s\nratio: ours below 1/%.0f\n' \
      "$limit" "$(echo "$limit / $ours" | bc -l)"
  exit 0
fi
printf 'gramps detailed descendant report: %.2f s\nratio gramps/ours: %.1f\n' \
    "$theirs" "$(echo "$theirs / $ours" | bc -l)"
if [ "$format" = pdf ]; then
  echo "pages: ours $(qpdf --show-npages "$(head -1 "$work/ours.txt")"), gramps $(qpdf --show-npages "$work/gramps.pdf")"
fi
