#!/usr/bin/env python3
"""Compares the index pages of a site with the index sections of the text report of the same
file: each page must list the section's lines (headings and entries) in the same order, with
the same words, and each entry that the text report numbers must link the persons of its
cross-references, in the same order.

Usage: index_entries.py TEXT_REPORT SITE_FOLDER PAGE=HEADING ...
TEXT_REPORT is the plain-text report (UTF-16 or UTF-8); HEADING is the section's title as the
text report prints it ("INDEX OF DATES"). Prints one line per fault; exit status 1 when there is
any.
"""
import html
import os
import re
import sys

TITLE = re.compile(r"^\d+\. [^a-z]+$")
REF = re.compile(r"\[\u200e?([0-9;/* \u200e]*)\]")
# A name's full stop, one reference and the sentence's full stop: the page, which shows no
# numbers, closes the sentence with the name's.
STOPPED_REF = re.compile(r"(\.\[\u200e?[0-9/* \u200e]*\])\.")
BLOCK = re.compile(r"</?(?:p|br|tr|table|dl|dd)\b[^>]*>", re.I)
TAG = re.compile(r"<[^>]*>")
CELL_END = re.compile(r"</td>", re.I)  # the cells of a row are shown apart
REPEATED = re.compile(r"^((?:\d+ ){1,2})[^,]*, ")
PERSON = re.compile(r'href="[^"#]*#I(\d+)"')


def read(path):
    raw = open(path, "rb").read()
    if raw.startswith(b"\xff\xfe"):
        return raw[2:].decode("utf-16-le")
    if raw.startswith(b"\xef\xbb\xbf"):
        return raw[3:].decode("utf-8")
    return raw.decode("cp1252")


def words(text):
    """The words of a line; a full stop at its end aside (the HTML index of individuals ends
    its entries without one)."""
    return " ".join(text.replace("\u200e", "").replace("\xa0", " ").split()).removesuffix(".")


def text_section(lines, heading):
    """The (words, numbers) of the lines of the section's last title (the first may be the
    contents' entry) up to the next title."""
    starts = [i for i, line in enumerate(lines)
              if TITLE.match(line.strip()) and line.strip().split(". ", 1)[1] == heading]
    if not starts:
        return None
    rows = []
    for line in lines[starts[-1] + 1:]:
        line = line.strip()
        if TITLE.match(line):
            break
        if not line or set(line) == {"-"}:
            continue
        numbers = []
        for ref in REF.findall(line):
            numbers += [n.split("/")[0] for n in re.split(r"[;\s\u200e]+", ref)
                        if n and not n.startswith("*")]  # "*3": a relationship path
        rows.append((words(REF.sub("", STOPPED_REF.sub(r"\1", line))), numbers))
    return rows


def page_section(page):
    """The (words, numbers) of the blocks of the page after its centred title."""
    body = page.split("</u></p>", 1)[-1].split("</body>", 1)[0]
    rows = []
    for block in BLOCK.split(body):
        shown = words(html.unescape(TAG.sub("", CELL_END.sub(" ", block))))
        if shown:
            rows.append((shown, PERSON.findall(block)))
    return rows


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    lines = read(argv[0]).splitlines()
    faults = []
    for pair in argv[2:]:
        name, heading = pair.split("=", 1)
        expected = text_section(lines, heading)
        path = os.path.join(argv[1], name)
        if expected is None:
            faults.append(f"{heading}: no such section in the text report")
            continue
        if not os.path.exists(path):
            faults.append(f"{name}: no such page")
            continue
        shown = page_section(read(path))
        for k in range(max(len(expected), len(shown))):
            want = expected[k] if k < len(expected) else None
            got = shown[k] if k < len(shown) else None
            if want and got and not want[1]:
                got = (got[0], [])  # the page may link a name the text report does not number
            if want and got and "..." in want[0] and "..." not in got[0]:
                # the text report shows a repeated surname as "...", the page in full
                got = (REPEATED.sub(r"\1...", got[0], count=1), got[1])
            if want != got:
                faults.append(f"{name} line {k + 1}: text report {want!r}, page {got!r}")
                break
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
