#!/usr/bin/env python3
"""Bring the interface layout files (".gui") up to date with the windows the tests open.

  collect-guilayout.py --merge DIR [--gui FILE]    add the controls collected in DIR to the
                                                   English layout file (default English_us.gui)
  collect-guilayout.py --translate BASE [BASE...]  give BASE.gui every control of English_us.gui
                                                   that it lacks, captioned with BASE.str's
                                                   translation of the English caption
  collect-guilayout.py --check DIR [--gui FILE]    print the collected controls FILE lacks;
                                                   exit 1 when any

`make gui-layout` runs the window tests with RW_LAYOUT_COLLECT_DIR=DIR, which makes every window a
test shows write "<window>.txt" there (one "key<TAB>value" a line, "[CR]" for a line break), and
then merges. A control's English caption is the text it showed when that text is one of
English_us.str (so the same text in every test); a control that showed several such texts, or
only texts the string file lacks (names, numbers, texts built at run time), gets an empty value,
which leaves it as the window builds it. Lines already in the file keep their place; a collected
caption replaces an old one only when it is not empty.

Layout files are UTF-16LE with a byte-order mark and CR LF line ends; "#" starts a comment, so a
caption holding "#" is written empty.
"""

import argparse
import collections
import os
import sys

BELL = "\u0007"
HERE = os.path.dirname(os.path.abspath(__file__))
INTERFACE = os.path.join(os.path.dirname(HERE), "data", "Languages", "Interface")
ENGLISH = "English_us"


def read_text(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xff\xfe"):
        return data[2:len(data) // 2 * 2].decode("utf-16-le", errors="replace")
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8")
    return data.decode("cp1252", errors="replace")


def write_utf16(path, lines):
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + "".join(line + "\r\n" for line in lines).encode("utf-16-le"))


def split_lines(text):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [line[:-1] if line.endswith("\r") else line for line in lines]


def string_table(path):
    """English text -> translation of a string file, the first entry of a text winning."""
    table = {}
    if not os.path.exists(path):
        return table
    for line in split_lines(read_text(path)):
        p = line.find(BELL)
        if p < 0:
            continue
        english = line[1:p - 1].replace('""', '"')
        table.setdefault(english, line[p + 2:-1].replace('""', '"'))
    return table


class Layout:
    """A layout file as its lines, with where each window's section ends."""

    def __init__(self, path):
        self.path = path
        self.lines = split_lines(read_text(path)) if os.path.exists(path) else []

    def sections(self):
        """window (folded) -> (name as written, {key folded: (key, value)}, index after last line)"""
        found = collections.OrderedDict()
        current = None
        for i, line in enumerate(self.lines):
            stripped = line.strip()
            if stripped.startswith("[") and "]" in stripped:
                name = stripped[1:stripped.index("]")].strip()
                current = found.setdefault(name.lower(), [name, {}, i + 1])
                current[2] = i + 1
                continue
            eq = line.find("=")
            if current is None or eq <= 0:
                continue
            key = line[:eq].strip()
            if key:
                value = line[eq + 1:].split("#")[0].rstrip(" \t") if "#" in line[eq + 1:] \
                    else line[eq + 1:]
                current[1].setdefault(key.lower(), (key, value))
                current[2] = i + 1
        return found

    def add(self, window, entries):
        """Adds "key=value" lines to the window's section, creating it at the end."""
        if not entries:
            return
        new = ["%s=%s" % (key, value) for key, value in entries]
        section = self.sections().get(window.lower())
        if section is None:
            if self.lines and self.lines[-1].strip():
                self.lines.append("")
            self.lines += ["[%s]" % window] + new
        else:
            at = section[2]
            self.lines[at:at] = new

    def set(self, window, key, value):
        section = self.sections()[window.lower()]
        for i in range(len(self.lines)):
            line = self.lines[i]
            eq = line.find("=")
            if eq > 0 and line[:eq].strip().lower() == key.lower() and \
                    self.owner(i) == section[0].lower():
                self.lines[i] = "%s=%s" % (line[:eq].strip(), value)
                return

    def owner(self, index):
        for i in range(index, -1, -1):
            stripped = self.lines[i].strip()
            if stripped.startswith("[") and "]" in stripped:
                return stripped[1:stripped.index("]")].strip().lower()
        return None

    def save(self):
        write_utf16(self.path, self.lines)


def collected(folder):
    """window -> ordered {key: [values shown]} from the collection folder."""
    windows = collections.OrderedDict()
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        keys = windows.setdefault(name[:-4], collections.OrderedDict())
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f.read().split("\n"):
                if "\t" not in line:
                    continue
                key, value = line.split("\t", 1)
                values = keys.setdefault(key, [])
                if value not in values:
                    values.append(value)
    return windows


def english_caption(values, english_texts):
    known = [v for v in values if v in english_texts]
    if len(known) != 1 or "#" in known[0]:
        return ""
    return known[0]


def merge(folder, gui):
    english_texts = set(string_table(os.path.join(INTERFACE, ENGLISH + ".str")))
    layout = Layout(gui)
    added = changed = 0
    for window, keys in collected(folder).items():
        section = layout.sections().get(window.lower())
        present = section[1] if section else {}
        new = []
        for key, values in keys.items():
            caption = english_caption(values, english_texts)
            if key.lower() not in present:
                new.append((key, caption))
            elif caption and present[key.lower()][1] != caption:
                layout.set(window, key, caption)
                changed += 1
        layout.add(window, new)
        added += len(new)
    layout.save()
    print("%d control(s) added to %s, %d caption(s) changed" % (added, gui, changed))


def check(folder, gui):
    sections = Layout(gui).sections()
    missing = 0
    for window, keys in collected(folder).items():
        present = sections.get(window.lower(), [None, {}])[1]
        for key in keys:
            if key.lower() not in present:
                print("[%s] %s" % (window, key))
                missing += 1
    return 1 if missing else 0


def translate(base, folder):
    english = Layout(os.path.join(folder, ENGLISH + ".gui")).sections()
    table = string_table(os.path.join(folder, base + ".str"))
    layout = Layout(os.path.join(folder, base + ".gui"))
    if not layout.lines:
        layout.lines = ["; Rootweave interface layout: " + base,
                        "; One section per window; keys are control names (\"Name(i)\" for an "
                        "element of a control", "; array), a key followed by .Tip sets the tool "
                        "tip. [CR] in a value is a line break.", ""]
    sections = layout.sections()
    added = untranslated = 0
    for folded, (window, keys, _) in english.items():
        present = sections.get(folded, [None, {}])[1]
        new = []
        for key_folded, (key, value) in keys.items():
            if key_folded in present:
                continue
            if not value:
                new.append((key, ""))
            elif value in table and "#" not in table[value]:
                new.append((key, table[value]))
            else:
                untranslated += 1
        layout.add(window, new)
        added += len(new)
    layout.save()
    print("%s.gui: %d control(s) added; %d left for you (their English caption is not in %s.str)"
          % (base, added, untranslated, base))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--merge", metavar="DIR")
    mode.add_argument("--check", metavar="DIR")
    mode.add_argument("--translate", metavar="BASE", nargs="+")
    parser.add_argument("--gui", default=os.path.join(INTERFACE, ENGLISH + ".gui"))
    parser.add_argument("--folder", default=INTERFACE, help="the language files' folder")
    args = parser.parse_args()
    if args.merge:
        merge(args.merge, args.gui)
    elif args.check:
        return check(args.check, args.gui)
    else:
        for base in args.translate:
            translate(base, args.folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
