#!/usr/bin/env python3
"""Write an interface language's string and layout files from a UTF-8 table, and back.

The table is the translator's working copy, UTF-8, one text a line:

  English text<TAB>translation
  English text<TAB>English text<TAB>why it stays as in English
  [Window]Control.Tip<TAB>translation      one layout entry, where the caption of that
                                           control wants another word than the same text
                                           elsewhere

Lines starting with "#" and blank lines are comments. Texts are written as they are shown: a
double quote once (the string file doubles it), a line break of a layout caption as "[CR]".
Every text of English_us.str and every caption and tool tip of English_us.gui is looked up in
the table by its English text; a text whose translation is the English itself needs its reason
(unless it holds no letter, as "%"), which goes into tests/data/interface-languages/<Base>.same.txt.

  interface-language.py write Deutsch TABLE.tsv   write Deutsch.str, Deutsch.gui, Deutsch.same.txt
  interface-language.py extract Deutsch           print the table of the files as they stand;
                                                  texts still missing come with an empty
                                                  translation, to be filled in
  interface-language.py missing Deutsch           print the English texts Deutsch lacks

`write` refuses a table that lacks a text, drops a placeholder (%1, [CR]) or an accelerator
("&"), changes the spaces around a text, or leaves a text in English without a reason.
"""

import argparse
import os
import re
import sys

BELL = "\u0007"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = os.path.join(ROOT, "data", "Languages", "Interface")
SAME_FOLDER = os.path.join(ROOT, "tests", "data", "interface-languages")
ENGLISH = "English_us"
PLACEHOLDER = re.compile(r"%\d+|\[CR\]", re.IGNORECASE)
ENDINGS = ("...", ":", "?", ".", "(")
FEW_SUFFIX = " (few)"


def read_utf16(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xff\xfe"):
        data = data[2:]
    return data[:len(data) // 2 * 2].decode("utf-16-le")


def write_utf16(path, lines):
    data = "\ufeff" + "".join(line + "\r\n" for line in lines)
    with open(path, "wb") as f:
        f.write(data.encode("utf-16-le"))


def split_lines(text):
    return [line[:-1] if line.endswith("\r") else line for line in text.split("\n")]


def read_string_file(path):
    """The entries of a string file in file order: (English, translation), quotes single."""
    entries = []
    if not os.path.isfile(path):
        return entries
    for line in split_lines(read_utf16(path)):
        p = line.find(BELL)
        if p < 2 or p > len(line) - 3:
            continue
        entries.append((line[1:p - 1].replace('""', '"'), line[p + 2:-1].replace('""', '"')))
    return entries


def read_layout(path):
    """The layout file as lines: ("section", name), ("entry", section, key, value), ("other", line)."""
    items = []
    if not os.path.isfile(path):
        return items
    section = None
    for line in split_lines(read_utf16(path)):
        stripped = line.strip()
        if stripped.startswith("[") and "]" in stripped:
            section = stripped[1:stripped.index("]")].strip()
            items.append(("section", section))
            continue
        eq = line.find("=")
        if section is None or eq <= 0 or stripped.startswith(";"):
            items.append(("other", line))
            continue
        items.append(("entry", section, line[:eq].strip(), line[eq + 1:]))
    return items


def layout_key(section, key):
    return "[%s]%s" % (section, key)


def english_texts():
    """Every English text to translate, in order, once each: string file first, then captions."""
    seen, texts = set(), []
    for english, _ in read_string_file(os.path.join(FOLDER, ENGLISH + ".str")):
        if english not in seen:
            seen.add(english)
            texts.append(english)
    for item in read_layout(os.path.join(FOLDER, ENGLISH + ".gui")):
        if item[0] == "entry" and item[3] and item[3] not in seen:
            seen.add(item[3])
            texts.append(item[3])
    return texts


def read_table(path):
    table, reasons = {}, {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip("\r")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) not in (2, 3):
                sys.exit("%s:%d: expected English<TAB>translation[<TAB>reason]" % (path, number))
            english, translation = fields[0], fields[1]
            if english in table:
                sys.exit("%s:%d: %r is in the table twice" % (path, number, english))
            table[english] = translation
            if len(fields) == 3:
                reasons[english] = fields[2].strip()
    return table, reasons


def has_letter(text):
    return any(c.isalpha() for c in text)


def problems_of(english, translation, reason):
    found = []
    if sorted(PLACEHOLDER.findall(english.upper())) != sorted(PLACEHOLDER.findall(translation.upper())):
        found.append("placeholders differ")
    if "&" in english and "&" not in translation:
        found.append("accelerator '&' lost")
    # The form for 2-4 of a counted text is keyed by its plural and " (few)": its spaces are
    # the plural's.
    if english.endswith(FEW_SUFFIX):
        english = english[:-len(FEW_SUFFIX)]
    lead = len(english) - len(english.lstrip(" "))
    trail = len(english) - len(english.rstrip(" "))
    if translation and (len(translation) - len(translation.lstrip(" ")) != lead
                        or len(translation) - len(translation.rstrip(" ")) != trail):
        found.append("leading or trailing spaces differ")
    if translation == english and not reason and has_letter(english):
        found.append("left in English without a reason")
    for end in ENDINGS:
        if english.rstrip().endswith(end) and not translation.rstrip().endswith(end):
            found.append("the ending %r is lost" % end)
            break
    return found


def language_table(base):
    """The table of a language's files as they stand, with reasons from its .same.txt."""
    rows, seen = [], set()
    for english, translation in read_string_file(os.path.join(FOLDER, base + ".str")):
        if english not in seen:
            seen.add(english)
            rows.append((english, translation))
    translated = dict(rows)
    english_layout = read_layout(os.path.join(FOLDER, ENGLISH + ".gui"))
    language_layout = {(i[1].lower(), i[2].lower()): i[3]
                       for i in read_layout(os.path.join(FOLDER, base + ".gui")) if i[0] == "entry"}
    overrides = []
    for item in english_layout:
        if item[0] != "entry" or not item[3]:
            continue
        value = language_layout.get((item[1].lower(), item[2].lower()))
        if value is None:
            continue
        if item[3] not in translated:
            translated[item[3]] = value
            rows.append((item[3], value))
        elif translated[item[3]] != value:
            overrides.append((layout_key(item[1], item[2]), value))
    reasons = {}
    same_path = os.path.join(SAME_FOLDER, base + ".same.txt")
    if os.path.isfile(same_path):
        with open(same_path, encoding="utf-8") as f:
            for line in f:
                if "\t" in line:
                    english, reason = line.rstrip("\n").split("\t", 1)
                    reasons[english] = reason
    return rows, overrides, reasons


def command_write(base, table_path):
    table, reasons = read_table(table_path)
    errors = []
    for english in english_texts():
        if english not in table:
            errors.append("missing: %r" % english)
            continue
        for problem in problems_of(english, table[english], reasons.get(english)):
            errors.append("%s: %r -> %r" % (problem, english, table[english]))
    english_layout = read_layout(os.path.join(FOLDER, ENGLISH + ".gui"))
    for item in english_layout:
        if item[0] == "entry":
            value = table.get(layout_key(item[1], item[2]), table.get(item[3], ""))
            if "#" in value:
                errors.append("a layout caption cannot hold '#': %r" % value)
    if errors:
        sys.stderr.write("\n".join(errors) + "\n")
        sys.exit("%d problems; nothing written" % len(errors))

    lines = ["Rootweave interface strings: %s" % base,
             "Each entry: \"English text\" BEL \"translation\"; a double quote inside is written twice."]
    for english, _ in read_string_file(os.path.join(FOLDER, ENGLISH + ".str")):
        lines.append('"%s"%s"%s"' % (english.replace('"', '""'), BELL,
                                     table[english].replace('"', '""')))
    write_utf16(os.path.join(FOLDER, base + ".str"), lines)

    layout = ["; Rootweave interface layout: %s" % base]
    past_header = False
    for item in english_layout:
        if item[0] == "other":
            if past_header or not item[1].startswith(";"):
                layout.append(item[1])
        elif item[0] == "section":
            past_header = True
            layout.append("[%s]" % item[1])
        else:
            past_header = True
            value = table.get(layout_key(item[1], item[2]), table.get(item[3], "")) if item[3] else ""
            layout.append("%s=%s" % (item[2], value))
    while layout and not layout[-1].strip():
        layout.pop()
    write_utf16(os.path.join(FOLDER, base + ".gui"), layout)

    same = sorted({e for e in english_texts() if table[e] == e and has_letter(e)})
    os.makedirs(SAME_FOLDER, exist_ok=True)
    with open(os.path.join(SAME_FOLDER, base + ".same.txt"), "w", encoding="utf-8", newline="\n") as f:
        for english in same:
            f.write("%s\t%s\n" % (english, reasons[english]))
    print("%s: %d texts, %d kept in English" % (base, len(english_texts()), len(same)))


def command_extract(base):
    rows, overrides, reasons = language_table(base)
    have = {english for english, _ in rows}
    out = sys.stdout
    out.write("# %s: English<TAB>translation[<TAB>reason when kept in English]\n" % base)
    for english, translation in rows:
        if english not in set(english_texts()):
            continue
        reason = reasons.get(english) if translation == english else None
        out.write("%s\t%s%s\n" % (english, translation, "\t" + reason if reason else ""))
    for key, value in overrides:
        out.write("%s\t%s\n" % (key, value))
    missing = [e for e in english_texts() if e not in have]
    if missing:
        out.write("# Still to translate:\n")
        for english in missing:
            out.write("%s\t\n" % english)


def command_missing(base):
    rows, _, _ = language_table(base)
    have = {english for english, _ in rows}
    missing = [e for e in english_texts() if e not in have]
    for english in missing:
        print(english)
    return 1 if missing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    write = sub.add_parser("write")
    write.add_argument("base")
    write.add_argument("table")
    sub.add_parser("extract").add_argument("base")
    sub.add_parser("missing").add_argument("base")
    args = parser.parse_args()
    if args.command == "write":
        command_write(args.base, args.table)
        return 0
    if args.command == "extract":
        command_extract(args.base)
        return 0
    return command_missing(args.base)


if __name__ == "__main__":
    sys.exit(main())
