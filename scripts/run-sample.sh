#!/usr/bin/env bash
# The main road as far as it goes today, on the bundled sample: import the GEDCOM file into a
# project, save it, load the project back, export it as GEDCOM 5.5.1 in UTF-8, and print what the
# project and the exported file hold; then build the report model from the project, list the
# report population around the sample's first person, and write the sample's narrative report as
# text into BUILD/sample-report (kept), printing where it is.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sample=data/samples/sample.ged
project="$out/sample.rtwv"
exported="$out/sample-5.5.1.ged"
"$build/bin/rootpress" --folders "$sample"
echo "== rwcli import $sample -> sample.rtwv"
"$build/bin/rwcli" import "$sample" "$project"
echo "== rwcli info sample.rtwv (the saved project, loaded back)"
"$build/bin/rwcli" info "$project"
echo "== rwcli export sample.rtwv -> sample-5.5.1.ged (GEDCOM 5.5.1, UTF-8)"
"$build/bin/rwcli" export "$project" "$exported" --target 4 --charset UTF-8
echo "== rwcli info sample-5.5.1.ged"
"$build/bin/rwcli" info "$exported"
echo "== rwcli model sample.rtwv (the report model, from the project)"
"$build/bin/rwcli" model "$project" --dump
echo "== rwcli population sample.rtwv --subject I1 (code, generation, section, person, flags)"
"$build/bin/rwcli" population "$project" --subject I1
echo "== rwcli report sample.rtwv --subject I1 (the narrative report, as text)"
report="$build/sample-report"
mkdir -p "$report"
options="$out/report.ini"
# Every section the report can write today: introduction, notes, sources and all branches.
printf 'doIN=1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\nRAhn=1\r\nRdAb=1\r\n' >"$options"
written=$("$build/bin/rwcli" report "$project" --subject I1 --out "$report" --options "$options")
echo "The narrative report of the sample is in: $written"
