#!/usr/bin/python3
"""Prints the tables of a .docx body, one a line, as a word processor lays them out: the
number of grid columns, then each row as its exact height in points and its cells, "P" for a
cell holding a picture, "T" for one holding text, "-" for an empty one, with "*n" for a cell
spanning n columns. For example: "3 | 300 P - P | 50 T - T"."""
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def cell_text(tc):
    return "".join(t.text or "" for t in tc.iter(W + "t")).strip()


def describe(tbl):
    cols = len(tbl.findall("%stblGrid/%sgridCol" % (W, W)))
    out = [str(cols)]
    for tr in tbl.findall(W + "tr"):
        height = tr.find("%strPr/%strHeight" % (W, W))
        rule = height.get(W + "hRule") if height is not None else None
        points = int(height.get(W + "val")) / 20 if height is not None else 0
        cells = []
        for tc in tr.findall(W + "tc"):
            span = tc.find("%stcPr/%sgridSpan" % (W, W))
            mark = "P" if tc.find(".//" + W + "drawing") is not None else (
                "T" if cell_text(tc) else "-")
            if span is not None:
                mark += "*" + span.get(W + "val")
            cells.append(mark)
        out.append("%s%g %s" % ("" if rule == "exact" else "~", round(points, 1), " ".join(cells)))
    return " | ".join(out)


def main(path):
    with zipfile.ZipFile(path) as z:
        body = ET.fromstring(z.read("word/document.xml")).find(W + "body")
    for tbl in body.iter(W + "tbl"):
        print(describe(tbl))


if __name__ == "__main__":
    main(sys.argv[1])
