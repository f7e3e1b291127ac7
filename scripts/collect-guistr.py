#!/usr/bin/env python3
"""Collect every text the code passes to GuiStr (or a gui() helper) as a literal, for translators.

The interface string files (".str") are UTF-16LE with a byte-order mark; each entry line is
"English"<U+0007>"translation" with inner double quotes written twice, and lines without U+0007
are comments.

  collect-guistr.py --list                  print the texts found, one a line
  collect-guistr.py --template OUT.str      write an English template (each text its own
                                            translation)
  collect-guistr.py --check FILE.str        print the texts FILE lacks; exit 1 when any
  collect-guistr.py --update FILE.str       append the texts FILE lacks, keeping its entries

Sources are read from the folders given with --src (default: src and apps beside this script).
--looked-up DIR (repeatable) adds the texts the window tests looked up at run time, which
`make gui-layout` writes to DIR (one percent-encoded text a line): the texts that reach GuiStr
from tables and values.
The classes' one-argument helpers gui("...") and guiStr("...") and Notice("...") count as GuiStr
calls.
Counted texts, CountedText(text, n, "one", "many"), CountedForm(...) and the helpers
counted(n, "one", "many"), give both literal forms and the form for 2-4 of those languages that
have one, the plural followed by " (few)".
Only calls whose whole argument is a string literal are collected: GuiStr("..."),
GuiStr(QStringLiteral("...")), GuiStr(u"..."), GuiStr(QLatin1String("...")) and the like, and
both texts of a choice between two literals, GuiStr(cond ? QStringLiteral("a") : "b");
texts built at run time must be added to the string file by hand.
"""

import argparse
import os
import re
import sys
import urllib.parse

BELL = "\u0007"
HEADER = ("Rootweave interface strings: English (US)\r\n"
          "Each entry: \"English text\" BEL \"translation\"; a double quote inside is written twice.\r\n")
SOURCE_SUFFIXES = (".cpp", ".h")
# GuiStr itself, the one-argument gui()/guiStr() helpers the classes wrap it in, and the English
# text of a Notice (core/Notice.h), which is looked up when the notice is shown.
CALL = re.compile(r"\b(?:GuiStr|gui|guiStr|tr|tr_|Notice)\s*\(")
WRAPPER = re.compile(r"\s*(QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|"
                     r"QString::fromLatin1|QStringView|u8|u)?\s*")
LITERAL = re.compile(r'\s*(?:u8|u|L)?"((?:[^"\\\n]|\\.)*)"')
# Counted texts: their literal arguments are the forms for one and for other counts.
COUNTED = re.compile(r"\b(?:CountedText|CountedForm|counted)\s*\(")
FEW_SUFFIX = " (few)"
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "a": BELL, "0": "\0"}


def unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        nxt = body[i + 1]
        if nxt in "uU":
            width = 4 if nxt == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif nxt == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        else:
            out.append(ESCAPES.get(nxt, nxt))
            i += 2
    return "".join(out)


def literal_at(text, pos):
    """A literal expression at pos (wrapped or bare, adjacent pieces joined): (text, end) or None."""
    m = WRAPPER.match(text, pos)
    wrapped = bool(m.group(1)) and m.group(1) not in ("u", "u8")
    pos = m.end()
    if m.group(1) in ("u", "u8"):
        pos = m.start(1)  # the prefix belongs to the literal
    if wrapped:
        if not text.startswith("(", pos):
            return None
        pos += 1
    parts = []
    while True:
        lm = LITERAL.match(text, pos)
        if not lm:
            break
        parts.append(unescape(lm.group(1)))
        pos = lm.end()
    if not parts:
        return None
    if wrapped:
        close = re.match(r"\s*\)", text[pos:])
        if not close:
            return None
        pos += close.end()
    return "".join(parts), pos


def closes_call(text, pos):
    return re.match(r"\s*\)", text[pos:]) is not None


def top_level(text, pos):
    """Each character from pos on at the depth of pos, with its position, up to the bracket that
    closes that depth; string literals are passed over whole."""
    depth = 0
    while pos < len(text):
        c = text[pos]
        if c == '"':
            lm = LITERAL.match(text, pos)
            pos = lm.end() if lm else pos + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return
            depth -= 1
        elif depth == 0:
            yield pos, c
        pos += 1


def condition_end(text, pos):
    """Where the "?" of a condition that starts at pos stands, at the argument's own depth."""
    for at, c in top_level(text, pos):
        if c in ",;":
            return None
        if c == "?":
            return at
    return None


def literal_arguments(text, pos):
    """The texts a GuiStr argument can be: one literal, or both literals of "cond ? a : b"."""
    whole = literal_at(text, pos)
    if whole is not None:
        return [whole[0]] if closes_call(text, whole[1]) else []
    question = condition_end(text, pos)
    if question is None:
        return []
    first = literal_at(text, question + 1)
    if first is None:
        return []
    colon = re.match(r"\s*:", text[first[1]:])
    if not colon:
        return []
    second = literal_at(text, first[1] + colon.end())
    if second is None or not closes_call(text, second[1]):
        return []
    return [first[0], second[0]]


def argument_starts(text, pos):
    """Where each argument of the call whose "(" ends before pos starts."""
    return [pos] + [at + 1 for at, c in top_level(text, pos) if c == ","]


def counted_forms(text, pos):
    """The forms of a counted text: its literal arguments, and the plural's few form."""
    forms = []
    for start in argument_starts(text, pos):
        whole = literal_at(text, start)
        if whole is not None and re.match(r"\s*[,)]", text[whole[1]:]):
            forms.append(whole[0])
    if len(forms) >= 2:
        forms.append(forms[-1] + FEW_SUFFIX)
    return forms


def strip_comments(source):
    source = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), source, flags=re.S)
    return "\n".join(line for line in source.split("\n") if not line.lstrip().startswith("//"))


def collect(folders):
    found = []
    seen = set()
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                    source = strip_comments(f.read())
                calls = [(m.start(), literal_arguments(source, m.end()))
                         for m in CALL.finditer(source)]
                calls += [(m.start(), counted_forms(source, m.end()))
                          for m in COUNTED.finditer(source)]
                for _, texts in sorted(calls, key=lambda call: call[0]):
                    for text in texts:
                        if "\n" in text:
                            print("skipped, a string file cannot hold a line break: %r" % text,
                                  file=sys.stderr)
                        elif text not in seen:
                            seen.add(text)
                            found.append(text)
    return found


def looked_up(folders):
    """The texts the tests looked up, in sorted order; none with a line break or no letter."""
    texts = set()
    for folder in folders:
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".txt"):
                continue
            with open(os.path.join(folder, name), encoding="ascii") as f:
                for line in f.read().split("\n"):
                    text = urllib.parse.unquote(line, encoding="utf-8", errors="replace")
                    # A message made with a test's temporary path is not a text of the code.
                    if text and not any(c in text for c in "\n\r" + BELL) and \
                            any(c.isalpha() for c in text) and "/tmp/" not in text:
                        texts.add(text)
    return sorted(texts)


def read_string_file(path):
    """The English texts of a string file, quotes reduced, in file order."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8")
    else:
        if data.startswith(b"\xff\xfe"):
            data = data[2:]
        text = data[:len(data) // 2 * 2].decode("utf-16-le", errors="replace")
    texts = []
    for line in text.split("\n"):
        line = line[:-1] if line.endswith("\r") else line
        p = line.find(BELL)
        if p < 0:
            continue
        texts.append(line[1:p - 1].replace('""', '"'))
    return texts


def entry_line(text):
    quoted = text.replace('"', '""')
    return '"%s"%s"%s"\r\n' % (quoted, BELL, quoted)


def write_utf16(path, text, append=False):
    data = text.encode("utf-16-le")
    if append:
        with open(path, "rb") as f:
            old = f.read()
        if old and not old.endswith("\n".encode("utf-16-le")):
            data = "\r\n".encode("utf-16-le") + data
        with open(path, "ab") as f:
            f.write(data)
    else:
        with open(path, "wb") as f:
            f.write(b"\xff\xfe" + data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    top = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--src", action="append", help="source folder to scan (repeatable)")
    parser.add_argument("--looked-up", action="append", default=[], metavar="DIR",
                        help="folder of texts the tests looked up (repeatable)")
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--list", action="store_true")
    mode.add_argument("--template", metavar="OUT")
    mode.add_argument("--check", metavar="FILE")
    mode.add_argument("--update", metavar="FILE")
    args = parser.parse_args()

    folders = args.src or [os.path.join(top, "src"), os.path.join(top, "apps")]
    texts = collect([f for f in folders if os.path.isdir(f)])
    seen = set(texts)
    texts += [t for t in looked_up(args.looked_up) if t not in seen]

    if args.list:
        for text in texts:
            print(text)
        return 0
    if args.template:
        write_utf16(args.template, HEADER + "".join(entry_line(t) for t in texts))
        return 0
    path = args.check or args.update
    present = set(read_string_file(path))
    missing = [t for t in texts if t not in present]
    if args.check:
        for text in missing:
            print(text)
        return 1 if missing else 0
    if missing:
        write_utf16(path, "".join(entry_line(t) for t in missing), append=True)
    print("%d text(s) added to %s" % (len(missing), path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
