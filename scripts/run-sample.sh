#!/usr/bin/env bash
# The main road as far as it goes today, on the bundled sample: import the GEDCOM file into a
# project, save it, load the project back and print what it holds.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sample=data/samples/sample.ged
project="$out/sample.rtwv"
"$build/bin/rootpress" --folders "$sample"
echo "== rwcli import $sample -> sample.rtwv"
"$build/bin/rwcli" import "$sample" "$project"
echo "== rwcli info sample.rtwv (the saved project, loaded back)"
"$build/bin/rwcli" info "$project"
