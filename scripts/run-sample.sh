#!/usr/bin/env bash
# The main road as far as it goes today, on the bundled sample.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$build/bin/rootpress" --folders data/samples/sample.ged
