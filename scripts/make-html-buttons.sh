#!/usr/bin/env bash
# Draws the button pictures of the HTML site into "data/HTML Templates", and the person panel's
# blank pictures ("unknown.gif", "man.gif", "woman.gif") into data (their output is committed;
# run this again only when a caption or a picture changes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$root/scripts/make-html-buttons.cpp" -o "$work/make-html-buttons" \
  $(pkg-config --cflags --libs Qt6Gui) -lfreeimage
mkdir -p "$root/data/HTML Templates"
QT_QPA_PLATFORM=offscreen "$work/make-html-buttons" "$root/data/HTML Templates" "$root/data"
