#!/usr/bin/python3
"""Checks a .docx file as the readers of Word documents need it: the zip passes `unzip -t`,
every XML part passes `xmllint --noout`, every relationship id that a part uses resolves in
its relationships, every internal target exists, and every part has a content type. With
--text, prints the paragraphs as python-docx reads them (body, then headers and footers),
one a line; with --rows, the rows of the body's tables as python-docx reads them, the cells'
first paragraphs parted by " | ", one row a line. Exit status 0 when the file is sound; the faults are printed otherwise."""
import posixpath
import re
import subprocess
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships"
CT_NS = "http://schemas.openxmlformats.org/package/2006/content-types"


def rels_name(part):
    folder, name = posixpath.split(part)
    return posixpath.join(folder, "_rels", name + ".rels")


def check(path):
    faults = []
    test = subprocess.run(["unzip", "-tq", path], capture_output=True, text=True)
    if test.returncode != 0:
        return ["unzip -t: " + test.stdout + test.stderr]
    with zipfile.ZipFile(path) as z, tempfile.TemporaryDirectory() as tmp:
        names = set(z.namelist())
        for name in sorted(names):
            if name.endswith(".xml") or name.endswith(".rels"):
                z.extract(name, tmp)
                lint = subprocess.run(["xmllint", "--noout", posixpath.join(tmp, name)],
                                      capture_output=True, text=True)
                if lint.returncode != 0:
                    faults.append("xmllint %s: %s" % (name, lint.stderr.strip()[:300]))
        if faults:
            return faults
        types = ET.fromstring(z.read("[Content_Types].xml"))
        defaults = {d.get("Extension").lower() for d in types.findall("{%s}Default" % CT_NS)}
        overrides = {o.get("PartName") for o in types.findall("{%s}Override" % CT_NS)}
        for name in names:
            if name.endswith("/"):
                continue
            ext = name.rsplit(".", 1)[-1].lower()
            if name != "[Content_Types].xml" and "/" + name not in overrides and ext not in defaults:
                faults.append("no content type: " + name)
        for o in overrides:
            if o[1:] not in names:
                faults.append("content type of a missing part: " + o)
        if "_rels/.rels" not in names:
            faults.append("no package relationships")
        for name in sorted(names):
            if name.endswith(".rels") or not name.endswith(".xml"):
                continue
            rel_file = rels_name(name)
            ids = {}
            if rel_file in names:
                for r in ET.fromstring(z.read(rel_file)).findall("{%s}Relationship" % PKG_REL_NS):
                    ids[r.get("Id")] = r
                    if r.get("TargetMode") == "External":
                        continue
                    target = posixpath.normpath(posixpath.join(posixpath.dirname(name), r.get("Target")))
                    if target not in names:
                        faults.append("%s: %s leads to the missing %s" % (name, r.get("Id"), target))
            text = z.read(name).decode("utf-8")
            for used in re.findall(r'\br:(?:id|embed|link)="([^"]*)"', text):
                if used not in ids:
                    faults.append("%s: relationship %s does not resolve" % (name, used))
    return faults


W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def text_of(paragraph):
    # python-docx's own text leaves out the runs of links: every text and tab of the paragraph.
    out = []
    for e in paragraph._p.iter():
        if e.tag == W + "t" and e.text:
            out.append(e.text)
        elif e.tag == W + "tab" and e.getparent().tag == W + "r":
            out.append("\t")
    return "".join(out)


def body_paragraphs(d):
    # The body's paragraphs in their order, those in the cells of its tables too (python-docx's
    # own list leaves the tables out); a cell's paragraphs follow the cells before it.
    from docx.table import Table
    from docx.text.paragraph import Paragraph
    out = []
    for e in d.element.body.iterchildren():
        if e.tag == W + "p":
            out.append(Paragraph(e, d))
        elif e.tag == W + "tbl":
            for row in Table(e, d).rows:
                for cell in row.cells:
                    out.extend(cell.paragraphs)
    return out


def paragraphs(path):
    import docx
    d = docx.Document(path)
    lines = [text_of(p) for p in body_paragraphs(d)]
    for s in d.sections:
        for part in (s.header, s.footer, s.first_page_header, s.first_page_footer,
                     s.even_page_header, s.even_page_footer):
            if not part.is_linked_to_previous:
                lines += [text_of(p) for p in part.paragraphs]
    return lines


def rows(path):
    import docx
    d = docx.Document(path)
    return [" | ".join(text_of(c.paragraphs[0]) if c.paragraphs else "" for c in row.cells)
            for table in d.tables for row in table.rows]


def main():
    args = sys.argv[1:]
    show = "--text" in args
    show_rows = "--rows" in args
    files = [a for a in args if a not in ("--text", "--rows")]
    status = 0
    for f in files:
        faults = check(f)
        for fault in faults:
            print("%s: %s" % (f, fault))
        if faults:
            status = 1
        else:
            for line in (paragraphs(f) if show else []) + (rows(f) if show_rows else []):
                print(line)
    return status


if __name__ == "__main__":
    sys.exit(main())
