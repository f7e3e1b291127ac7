#!/usr/bin/env python3
"""Checks a folder of HTML pages as a browser would read it.

Every .htm/.html page must parse without a single error (html5lib, strict), start with a
DOCTYPE, name the charset its bytes are written in, hold each id once, and hold nothing that
runs: no script, style or object element, no event attribute, no javascript: address.
Every href and src must resolve: a relative reference to a file of the folder, and its
"#anchor" to an id (or name) on that page; outside links must be http, https or mailto, and a
picture not copied into the folder a file: URL of a file that exists.

Usage: check_site.py FOLDER... [--parse-only] [--reachable] [--text EXPECTED ...]
With --parse-only the pages are checked but not their links (a page written alone).
With --reachable, every page must also be reached from index.html by following links and frames.
With --links-only the pages are not parsed: their ids and links are read as our writer writes
them (double-quoted attributes), which is quick on a site of many megabytes.
With --text, each EXPECTED string must occur as text of some page (the data as the reader sees
it, after entity decoding). Prints one line per fault; exit status 1 when there is any.
"""
import html
import os
import re
import sys
import urllib.parse

import html5lib

FORBIDDEN = {"script", "style", "object", "embed", "iframe", "applet", "form", "input",
             "base", "svg", "math", "link", "meta-refresh"}


def decode(raw):
    if raw.startswith(b"\xff\xfe"):
        return raw[2:].decode("utf-16-le"), "utf-16"
    if raw.startswith(b"\xef\xbb\xbf"):
        return raw[3:].decode("utf-8"), "utf-8"
    return raw.decode("cp1252", errors="strict"), None


def declared_charset(doc):
    for meta in doc.iter("{http://www.w3.org/1999/xhtml}meta"):
        content = meta.get("content", "")
        if "charset=" in content:
            return content.split("charset=", 1)[1].strip().lower()
        if meta.get("charset"):
            return meta.get("charset").lower()
    return None


def local(tag):
    return tag.split("}", 1)[-1] if isinstance(tag, str) else ""


ATTRIBUTE = re.compile(r'<(\w+)\b([^>]*)>')
VALUE = re.compile(r'\b(id|name|href|src)="([^"]*)"')


def quick_ids_and_links(text):
    ids = {}
    links = []
    for element in ATTRIBUTE.finditer(text):
        tag = element.group(1).lower()
        for key, value in VALUE.findall(element.group(2)):
            value = html.unescape(value)
            if key in ("id", "name"):
                ids[value] = True
            else:
                links.append((tag, key, value))
    return ids, links


def reachable_pages(pages):
    seen = {"index.html"}
    todo = ["index.html"]
    while todo:
        for _tag, _key, value in pages[todo.pop()][1]:
            url = urllib.parse.urlsplit(value)
            target = urllib.parse.unquote(url.path)
            if not url.scheme and target in pages and target not in seen:
                seen.add(target)
                todo.append(target)
    return seen


def check_folder(folder, argv):
    expected = argv[argv.index("--text") + 1:] if "--text" in argv else []
    parse_only = "--parse-only" in argv
    faults = []
    pages = {}
    texts = []
    for name in sorted(os.listdir(folder)):
        if not (name.endswith(".htm") or name.endswith(".html")):
            continue
        raw = open(os.path.join(folder, name), "rb").read()
        try:
            text, bom = decode(raw)
        except UnicodeDecodeError as error:
            faults.append(f"{name}: bytes do not decode: {error}")
            continue
        if "--links-only" in argv:
            pages[name] = quick_ids_and_links(text)
            continue
        if not text.lstrip().lower().startswith("<!doctype html"):
            faults.append(f"{name}: no DOCTYPE")
        parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=True)
        try:
            doc = parser.parse(text)
        except Exception as error:  # html5lib raises ParseError with the position
            line = text.count("\n", 0, 0)
            faults.append(f"{name}: parse error: {error}")
            doc = html5lib.HTMLParser(namespaceHTMLElements=True).parse(text)
        charset = declared_charset(doc)
        actual = bom or "windows-1252"
        if charset is None:
            faults.append(f"{name}: no charset declared")
        elif bom and charset != bom:
            faults.append(f"{name}: declares {charset} but is written in {bom}")
        elif not bom and not charset.startswith("windows-125"):
            faults.append(f"{name}: declares {charset} but has no byte-order mark")
        ids = {}
        links = []
        for element in doc.iter():
            tag = local(element.tag)
            if tag in FORBIDDEN:
                faults.append(f"{name}: holds a <{tag}> element")
            for attribute, value in element.attrib.items():
                key = local(attribute).lower()
                if key.startswith("on"):
                    faults.append(f"{name}: <{tag}> carries the event attribute {key}")
                if key in ("id", "name") and tag in ("a", "p", "td", "table", "div", "span") \
                        or key == "id":
                    if key == "id":
                        if value in ids:
                            faults.append(f"{name}: the id {value!r} is used twice")
                        ids[value] = True
                    else:
                        ids.setdefault(value, True)
                if key in ("href", "src"):
                    links.append((tag, key, value))
        pages[name] = (ids, links)
        texts.append("".join(doc.itertext()))
    if "index.html" not in pages and not parse_only:
        faults.append("no index.html")
    for name, (ids, links) in ([] if parse_only else pages.items()):
        for tag, key, value in links:
            url = urllib.parse.urlsplit(value)
            if url.scheme == "file" and tag == "img" and key == "src":
                # A picture the site shows from where it lies, not copied into the folder.
                if not os.path.isfile(urllib.parse.unquote(url.path)):
                    faults.append(f"{name}: <img src={value!r}> names no file")
                continue
            if url.scheme:
                if url.scheme not in ("http", "https", "mailto"):
                    faults.append(f"{name}: <{tag} {key}={value!r}> has the scheme {url.scheme}")
                continue
            target = urllib.parse.unquote(url.path) or name
            if "/" in target or target.startswith(".."):
                faults.append(f"{name}: {value!r} leaves the folder")
                continue
            if not os.path.isfile(os.path.join(folder, target)):
                faults.append(f"{name}: {value!r} names no file of the folder")
                continue
            if url.fragment:
                if target not in pages:
                    faults.append(f"{name}: {value!r} points into a file that is not a page")
                elif urllib.parse.unquote(url.fragment) not in pages[target][0]:
                    faults.append(f"{name}: {value!r}: {target} has no anchor {url.fragment}")
    if "--reachable" in argv and "index.html" in pages:
        for name in sorted(set(pages) - reachable_pages(pages)):
            faults.append(f"{name}: no link of the site leads to it")
    alltext = "\n".join(texts)
    for want in expected:
        if want not in alltext:
            faults.append(f"the text {want!r} is on no page")
    return faults


def main(argv):
    options = argv.index("--text") if "--text" in argv else len(argv)
    folders = [a for a in argv[1:options] if not a.startswith("--")]
    faulty = False
    for folder in folders:
        for fault in check_folder(folder, argv):
            print(f"{folder}: {fault}" if len(folders) > 1 else fault)
            faulty = True
    return 1 if faulty else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
