#!/usr/bin/env python3
"""The tables of an HTML page as a browser builds them, as JSON: a list of tables, each a list
of rows, each a list of cells {"borders": letters of the sides drawn ("T", "B", "L", "R"; small
letters dashed), "box": true for a cell bordered all round, "text": the cell's text with its
blanks collapsed, "span": [colspan, rowspan]}.

Usage: page_structure.py PAGE
"""
import json
import re
import sys

import html5lib

NS = "{http://www.w3.org/1999/xhtml}"


def borders(style):
    if re.search(r"(^|;)\s*border-style:\s*solid", style):
        return "TBLR"
    drawn = ""
    for side, letter in (("top", "T"), ("bottom", "B"), ("left", "L"), ("right", "R")):
        m = re.search(r"border-%s(?:-style)?:\s*(?:1px\s+)?(solid|dashed)" % side, style)
        if m:
            drawn += letter if m.group(1) == "solid" else letter.lower()
    return drawn


def main(path):
    raw = open(path, "rb").read()
    if raw.startswith(b"\xff\xfe"):
        text = raw[2:].decode("utf-16-le")
    elif raw.startswith(b"\xef\xbb\xbf"):
        text = raw[3:].decode("utf-8")
    else:
        text = raw.decode("cp1252")
    doc = html5lib.parse(text)
    tables = []
    for table in doc.iter(NS + "table"):
        rows = []
        for tr in table.iter(NS + "tr"):
            cells = []
            for td in tr.findall(NS + "td"):
                b = borders(td.get("style", ""))
                cells.append({"borders": b, "box": b == "TBLR",
                              "text": " ".join("".join(td.itertext()).split()),
                              "span": [int(td.get("colspan", 1)), int(td.get("rowspan", 1))]})
            rows.append(cells)
        tables.append(rows)
    json.dump(tables, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
