#!/bin/sh
# Whether two PDF files hold the same document, for checking that a speed step changed nothing:
# their objects as qpdf writes them in QDF form (unpacked, streams inflated, numbered in the
# order they are met) and their text as pdftotext reads it. The dates of writing are left out,
# and so is the version line, which object streams raise; the versions are shown when they
# differ. Exit status 0 when both agree.
#
#   bench/pdf-same.sh A.pdf B.pdf
set -eu
a=${1:?usage: pdf-same.sh A.pdf B.pdf}
b=${2:?usage: pdf-same.sh A.pdf B.pdf}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

normalise() {
  qpdf --qdf --static-id --object-streams=disable --decode-level=generalized "$1" "$work/qdf.pdf" || true
  # Dates of writing, the QDF's own offsets and the version line.
  sed -e '1d' -e '/CreationDate/d' -e '/ModDate/d' -e '/xmp:CreateDate/d' \
      -e '/xmp:ModifyDate/d' -e '/xmp:MetadataDate/d' -e '/^%% Original object ID/d' \
      -e '/^[0-9]\{10\} [0-9]\{5\} [nf]/d' -e '/^startxref/,$d' "$work/qdf.pdf" >"$2"
}

status=0
normalise "$a" "$work/a.qdf"
normalise "$b" "$work/b.qdf"
if ! cmp -s "$work/a.qdf" "$work/b.qdf"; then
  echo "objects differ:"
  diff -a "$work/a.qdf" "$work/b.qdf" | head -20
  status=1
fi
pdftotext -layout "$a" "$work/a.txt"
pdftotext -layout "$b" "$work/b.txt"
if ! cmp -s "$work/a.txt" "$work/b.txt"; then
  echo "text differs:"
  diff "$work/a.txt" "$work/b.txt" | head -20
  status=1
fi
va=$(head -c 8 "$a")
vb=$(head -c 8 "$b")
[ "$va" = "$vb" ] || echo "versions: $va, $vb"
[ "$status" = 0 ] && echo "same document ($(qpdf --show-npages "$a") pages)"
exit "$status"
