#!/bin/sh
# The report run on the connected family (bench_reader --shape=connected: a subject with 12 to 14
# generations of ancestors, their brothers and sisters, descendant lines 7 to 11 generations
# deep, dates, places, occupations, notes and citations) at each size, on each target, every
# section on: "rwcli report FILE --subject I1 --format F". Each run three times (RUNS=n), the
# best user and wall seconds taken, with the peak resident size, the microseconds a person and
# the load average beside them; the size of what was written.
#
#   bench/report-speed.sh BUILD_DIR BENCH_DIR [SIZES [TARGETS]]
#
# SIZES defaults to "50000 100000 500000", TARGETS to "text pdf html docx"; pdfz is the PDF with
# compression on, pdf1 the PDF of engine 1, printer the printed report. BUILD_DIR holds bin/rwcli,
# BENCH_DIR bench/bench_reader. With CALLGRIND=1 the instructions of each run are counted once
# as well (some minutes at 50,000).
set -eu
build_dir=${1:?usage: report-speed.sh BUILD_DIR BENCH_DIR [SIZES [TARGETS]]}
bench_dir=${2:?usage: report-speed.sh BUILD_DIR BENCH_DIR [SIZES [TARGETS]]}
sizes=${3:-50000 100000 500000}
targets=${4:-text pdf html docx}
runs=${RUNS:-3}
rwcli=$build_dir/bin/rwcli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sections='doIN=1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoCS=1\r\ndoPA=1\r\ndoDE=1\r\n'
sections="${sections}doFT=1\r\ndoII=1\r\ndoIP=1\r\ndoIO=1\r\ndoID=1\r\nSAVR=0\r\n"
printf "$sections" >"$work/text.ini"
cp "$work/text.ini" "$work/html.ini"
cp "$work/text.ini" "$work/docx.ini"
cp "$work/text.ini" "$work/printer.ini"
printf "${sections}PDEN=0\r\nPDFE=1\r\nOUTP=1\r\n" >"$work/pdf.ini"
printf "${sections}PDEN=0\r\nPDFE=1\r\nOUTP=1\r\nPDFC=1\r\n" >"$work/pdfz.ini"
printf "${sections}PDEN=1\r\nOUTP=1\r\n" >"$work/pdf1.ini"

load() { cut -d' ' -f1 /proc/loadavg; }
least() { echo "if ($1 < $2) $1 else $2" | bc -l; }

printf '%-8s %-8s %9s %9s %9s %8s %10s  %s\n' persons target user_s wall_s us/person peak_MB \
    out_MB load
for size in $sizes; do
  ged=$work/connected$size.ged
  "$bench_dir/bench/bench_reader" --write="$ged" --people="$size" --shape=connected >/dev/null
  persons=$(grep -c '^0 @I[0-9]*@ INDI' "$ged")
  for target in $targets; do
    format=$target
    case $target in pdfz|pdf1) format=pdf ;; esac
    best_user=999999 best_wall=999999 peak=0 loads=
    i=0
    while [ "$i" -lt "$runs" ]; do
      i=$((i + 1))
      rm -rf "$work/out"
      loads="$loads $(load)"
      /usr/bin/time -f '%e %U %M' -o "$work/time" "$rwcli" report "$ged" --subject I1 \
          --out "$work/out" --format "$format" --options "$work/$target.ini" \
          >"$work/run.out" 2>"$work/run.err" || { cat "$work/run.err" >&2; exit 1; }
      read -r wall user mem <"$work/time"
      best_user=$(least "$user" "$best_user")
      best_wall=$(least "$wall" "$best_wall")
      [ "$mem" -gt "$peak" ] && peak=$mem
    done
    written=$(du -sk "$work/out" | cut -f1)
    printf '%-8s %-8s %9.2f %9.2f %9.1f %8d %10.1f %s\n' "$persons" "$target" "$best_user" \
        "$best_wall" "$(echo "1000000 * $best_user / $persons" | bc -l)" "$((peak / 1024))" \
        "$(echo "$written / 1024" | bc -l)" "$loads"
    if [ "${CALLGRIND:-0}" = 1 ]; then
      rm -rf "$work/out"
      valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$rwcli" report "$ged" \
          --subject I1 --out "$work/out" --format "$format" --options "$work/$target.ini" \
          >/dev/null 2>&1
      printf '%-8s %-8s instructions %.3f G\n' "$persons" "$target" \
          "$(echo "$(sed -n 's/^totals: *//p' "$work/cg") / 1000000000" | bc -l)"
    fi
  done
done
