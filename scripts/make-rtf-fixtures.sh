#!/bin/bash
# Writes the RTF reader's LibreOffice fixtures (tests/fixtures/rtf/lo-*.rtf): small documents
# written here as HTML, saved as RTF by LibreOffice Writer. Character backgrounds are saved as
# highlighting, as Word does it. Only the RTF files are kept; run again after a change here and
# check the golden mark-up texts beside them.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/rtf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/profile/user"
cat >"$work/profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Filter/Microsoft/Export"><prop oor:name="CharBackgroundToHighlighting" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
XCU
page() { printf '<html><head><meta charset="utf-8"></head><body>\n%s\n</body></html>\n' "$1" >"$work/$2.html"; }

page '<p>Plain <b>bold</b> <i>italic</i> <u>underline</u> <s>strike</s> H<sub>2</sub>O x<sup>2</sup> <b><i>both</i></b>.</p>
<p>Second paragraph.</p>' lo-formats
page '<p>Children:</p>
<ul><li>Anna, born 1801</li><li>Karl, <b>born</b> 1803</li></ul>
<p>After the list.</p>' lo-list
page '<p align="center">Centred title</p>
<p align="right">Right-aligned line</p>
<p>Left again.</p>' lo-alignment
page '<p>He was a quiet man. <span style="background: #ffa6a6">He owed money.</span> <span style="background: #f8d0ee">His brother was jailed.</span> He died in <span style="background: #ffff00">1870</span>.</p>' lo-highlight
page '<p>Name in Hebrew: <span dir="rtl" lang="he">שלום עליכם</span>, in Greek: <span lang="el">Αθηνά Παπαδοπούλου</span>.</p>' lo-scripts
python3 - "$work/lo-picture.html" <<'PY'
import base64, struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
rows = b''.join(b'\x00' + bytes([200, 30, 30]) * 4 for _ in range(4))
png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 4, 4, 8, 2, 0, 0, 0)) +
       chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
with open(sys.argv[1], 'w') as f:
    f.write('<html><head><meta charset="utf-8"></head><body><p>Before the picture <img src="data:image/png;base64,'
            + base64.b64encode(png).decode() + '" width="16" height="16"> after the picture.</p></body></html>\n')
PY
for html in "$work"/*.html; do
  soffice -env:UserInstallation="file://$work/profile" --headless --infilter="HTML (StarWriter)" \
    --convert-to "rtf:Rich Text Format" --outdir "$out" "$html" >/dev/null 2>&1
done
ls "$out"/lo-*.rtf
