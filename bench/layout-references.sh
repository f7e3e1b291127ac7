#!/bin/sh
# Reference outputs of the report's page layout, for checking that a change to the layout leaves
# every report as it was. Writes into OUT_DIR:
#   text/NAME.txt        the text report of every GEDCOM file of the shared test data, and of the
#                        generated 2,000 and 100,000-person files, every section on;
#   pdf0/NAME.*          engine 0 and pdf1/NAME.* engine 1 (links on), printer/NAME.* the printed
#                        report, of kennedy, royal92, TGC55CLF and the 2,000-person file: the
#                        pages as pdftotext -layout reads them (NAME.txt) and the file through
#                        qpdf --qdf with what changes from run to run taken out (NAME.qdf).
# With PDF100K=1, also pdf0/gen100a.txt and gen100a.qdf.sha256: the engine-0 PDF of the generated
# 100,000-person file in ASCII (engine 0 refuses the UTF-8 one's letters), its qdf as a checksum
# (it is some gigabytes); some minutes more.
# Two such folders compare with diff -r.
#
#   bench/layout-references.sh BUILD_DIR BENCH_DIR OUT_DIR [TESTDATA_DIR]
#
# BUILD_DIR holds bin/rwcli; BENCH_DIR holds bench/bench_reader, which writes the generated files.
set -eu
build_dir=${1:?usage: layout-references.sh BUILD_DIR BENCH_DIR OUT_DIR [TESTDATA_DIR]}
bench_dir=${2:?usage: layout-references.sh BUILD_DIR BENCH_DIR OUT_DIR [TESTDATA_DIR]}
out=${3:?usage: layout-references.sh BUILD_DIR BENCH_DIR OUT_DIR [TESTDATA_DIR]}
testdata=${4:-$(dirname "$0")/../../shared/testdata}
rwcli=$build_dir/bin/rwcli
[ -x "$rwcli" ] || rwcli=$build_dir/apps/rwcli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/text" "$out/pdf0" "$out/pdf1" "$out/printer"

"$bench_dir/bench/bench_reader" --write="$work/gen2k.ged" --people=2000 --charset=ascii >/dev/null
"$bench_dir/bench/bench_reader" --write="$work/gen100k.ged" --people=100000 --charset=utf8 >/dev/null

sections='doIN=1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoCS=1\r\nSAVR=0\r\n'
printf "$sections" >"$work/text.ini"
printf "${sections}PDEN=0\r\nPDFE=1\r\nOUTP=1\r\n" >"$work/pdf0.ini"
printf "${sections}PDEN=1\r\nOUTP=1\r\n" >"$work/pdf1.ini"
cp "$work/text.ini" "$work/printer.ini"

# The first person of a file is the report's subject.
subject_of() {
  python3 -c '
import re, sys
data = open(sys.argv[1], "rb").read()
text = data.decode("utf-16") if data[:2] in (b"\xff\xfe", b"\xfe\xff") else data.decode("latin-1")
found = re.search(r"^0 @([^@]+)@ INDI", "\n".join(text.splitlines()), re.M)
print(found.group(1) if found else "I1")' "$1"
}

# report FILE NAME FORMAT KIND: the report's file, or nothing when the run refuses the file.
report() {
  rm -rf "$work/run"
  mkdir -p "$work/run"
  "$rwcli" report "$1" --subject "$(subject_of "$1")" --out "$work/run" --format "$3" \
      --options "$work/$4.ini" >"$work/run.out" 2>"$work/run.err" || return 0
  head -1 "$work/run.out"
}

# qpdf --qdf without what differs between two runs: dates, the document ID, subset tags.
stable_qdf() {
  qpdf --qdf --object-streams=disable "$1" - 2>/dev/null |
    stable_text || true
}

stable_text() {
  sed -e 's/D:[0-9]\{14\}[^)]*/D:DATE/g' \
      -e 's/[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9][^<]*/DATE/g' \
      -e 's/\/ID *\[ *<[0-9a-f]*> *<[0-9a-f]*> *\]/\/ID []/' \
      -e 's/\/[A-Z]\{6\}+/\/SUBSET+/g' -e 's/^%% Original object ID: .*//'
}

for ged in $(find "$testdata" -name '*.ged' | sort) "$work/gen2k.ged" "$work/gen100k.ged"; do
  name=$(basename "$ged" .ged)
  file=$(report "$ged" "$name" text text)
  if [ -n "$file" ]; then cp "$file" "$out/text/$name.txt"; else echo refused >"$out/text/$name.txt"; fi
done

for ged in "$testdata/programs/kennedy.ged" "$testdata/programs/royal92.ged" \
           "$testdata/torture/TGC55CLF.ged" "$work/gen2k.ged"; do
  name=$(basename "$ged" .ged)
  for kind in pdf0 pdf1 printer; do
    format=pdf
    [ "$kind" = printer ] && format=printer
    file=$(report "$ged" "$name" "$format" "$kind")
    if [ -z "$file" ]; then echo refused >"$out/$kind/$name.txt"; continue; fi
    pdftotext -layout "$file" "$out/$kind/$name.txt"
    stable_qdf "$file" >"$out/$kind/$name.qdf"
  done
done
if [ "${PDF100K:-0}" = 1 ]; then
  "$bench_dir/bench/bench_reader" --write="$work/gen100a.ged" --people=100000 --charset=ascii \
      >/dev/null
  file=$(report "$work/gen100a.ged" gen100a pdf pdf0)
  if [ -z "$file" ]; then
    echo refused >"$out/pdf0/gen100a.txt"
  else
    pdftotext -layout "$file" "$out/pdf0/gen100a.txt"
    stable_qdf "$file" | sha256sum >"$out/pdf0/gen100a.qdf.sha256"
  fi
fi
echo "references in $out"
