#!/usr/bin/env python3
"""Functions of ours that nothing calls.

Reads the object files of a build (their symbol and relocation tables), draws which function or
table refers to which, and walks from the programs' main() and static initialisers, then from
the tests' and benchmarks' as well. A function of src/ that neither walk reaches, nor an inlined
copy of it in its own file, is dead: it is listed, and the check fails, unless the allow-list
names it (what only sanitizer builds call, or a call the PDF writer offers whole). What only
the tests reach is counted, and listed with --verbose; given --tests-only FILE, a function only
tests reach fails the check unless that list names it with its reason (a test's reference, a
library's whole surface, a feature not yet wired), and so does an entry of the list that names
no such function any more.

The walk is cautious where the objects cannot tell: a call to a function of the same file
without external linkage leaves no relocation, so such functions count as reached; so does
anything a relocation reaches from outside a named symbol (an anonymous table). A function
whose inlined copies the compiler folded away whole leaves no trace at all; should one ever be
listed, the allow-list takes it.

    check-dead-code.py BUILD_DIR [--allow FILE] [--tests-only FILE] [--programs a,b,...]
                       [--verbose]
"""
import argparse
import bisect
import os
import re
import struct
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

# Sections whose relocations keep nothing alive: unwinding and debugging tables.
IGNORED_SECTIONS = re.compile(r"^\.(eh_frame|debug|gcc_except_table|note|comment|group|stack)")


# What the language may call without a word in the source: destructors (and their thunks), and
# the copying and moving members a class declares so that it can be copied or moved.
SPECIAL_MEMBER = re.compile(
    r"::~|^(non-)?virtual thunk to |::(\w+)::\2\((\w+::)*\2( const)?&&?\)$"
    r"|::operator=\((\w+::)*\w+( const)?&&?\)$"
)


class ObjectFile:
    """What the walk needs of one object file: its references, what it keeps reached whenever
    it is linked, and the functions with external linkage it defines."""

    def __init__(self, path):
        self.path = path
        self.edges = {}  # function or table -> names it refers to
        self.always = set()
        self.functions = set()


def read_object(path):
    """The object's references, read straight from its ELF tables (its debugging sections,
    most of the file, are never read)."""
    obj = ObjectFile(path)
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x7fELF" or data[4] != 2:
        return obj
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shnum, shstrndx = struct.unpack_from("<HH", data, 0x3C)
    headers = [struct.unpack_from("<IIQQQQIIQQ", data, shoff + 64 * k) for k in range(shnum)]

    def text_at(table, offset):
        start = headers[table][4] + offset
        return data[start : data.index(b"\0", start)].decode("latin-1")

    names = [text_at(shstrndx, h[0]) for h in headers]
    symtab = next((k for k, h in enumerate(headers) if h[1] == 2), None)
    if symtab is None:
        return obj
    strtab = headers[symtab][6]
    symbols = []  # (name, bind, type, section, value, size)
    by_section = {}
    offset, size = headers[symtab][4], headers[symtab][5]
    for st_name, info, _, shndx, value, sym_size in struct.iter_unpack(
        "<IBBHQQ", data[offset : offset + size]
    ):
        name = text_at(strtab, st_name) if st_name else ""
        bind, kind = info >> 4, info & 0xF
        symbols.append((name, bind, kind))
        if kind not in (1, 2) or not name or not 0 < shndx < 0xFF00:
            continue
        # Every program and test has its main(): each is its own; so is what has no external
        # linkage, which counts as reached.
        n = (path, name) if bind == 0 or name == "main" else name
        by_section.setdefault(shndx, []).append((value, sym_size, n))
        if bind == 0:
            obj.always.add(n)
        elif bind == 1 and kind == 2 and name != "main":
            obj.functions.add(name)
    # Names at one place are one function (a constructor's complete and base forms): reaching
    # one reaches all.
    for syms in by_section.values():
        at = {}
        for value, sym_size, n in syms:
            if isinstance(n, str):
                at.setdefault((value, sym_size), []).append(n)
        for same in at.values():
            for n in same[1:]:
                obj.edges.setdefault(same[0], set()).add(n)
                obj.edges.setdefault(n, set()).add(same[0])
    for h in headers:
        if h[1] != 4 or h[7] >= shnum or IGNORED_SECTIONS.match(names[h[7]]):
            continue
        section = names[h[7]]
        # .init_array and its kind run before main(): what they name is reached.
        starts = section.startswith((".init_array", ".ctors", ".preinit_array"))
        syms = sorted(by_section.get(h[7], []), key=lambda s: s[:2])
        offsets = [s[0] for s in syms]
        for r_offset, r_info, _ in struct.iter_unpack("<QQq", data[h[4] : h[4] + h[5]]):
            target, bind, kind = symbols[r_info >> 32]
            if bind == 0 or kind == 3 or not target:
                continue  # this file's own: what has no external linkage is reached anyway
            owner = None
            # Aliases start at one place: look at a few.
            k = bisect.bisect_right(offsets, r_offset) - 1
            for value, sym_size, n in syms[max(k - 3, 0) : k + 1]:
                if value <= r_offset < value + max(sym_size, 1):
                    owner = n
            if starts or owner is None:
                obj.always.add(target)
            else:
                obj.edges.setdefault(owner, set()).add(target)
    return obj


def reach(edges, roots):
    seen = set(roots)
    todo = list(roots)
    while todo:
        node = todo.pop()
        for nxt in edges.get(node, ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


def inlined_names(path):
    """Linkage names of the functions that have an inlined copy inside this object."""
    # Only the lines that name an entry, a linkage name or the entry another completes.
    proc = subprocess.Popen(
        "readelf --debug-dump=info '%s' | grep -E 'Abbrev Number: [0-9]+ \\(|linkage_name|"
        "DW_AT_(specification|abstract_origin)'" % path,
        shell=True,
        stdout=subprocess.PIPE,
        stderr=subprocess.DEVNULL,
        text=True,
    )
    names = {}  # DIE offset -> linkage name
    completes = {}  # DIE offset -> DIE it completes
    origins = set()
    current = None
    for line in proc.stdout:
        m = re.match(r"\s*<\d+><([0-9a-f]+)>: Abbrev Number: \d+ \((\w+)\)", line)
        if m:
            current = (int(m.group(1), 16), m.group(2))
            continue
        if current is None:
            continue
        m = re.search(r"DW_AT_(linkage_name|MIPS_linkage_name)\s*:.*?:\s*(\S+)\s*$", line)
        if m:
            names[current[0]] = m.group(2)
            continue
        m = re.search(r"DW_AT_(specification|abstract_origin)\s*:\s*<0x([0-9a-f]+)>", line)
        if m:
            target = int(m.group(2), 16)
            if current[1] == "DW_TAG_inlined_subroutine":
                origins.add(target)
            else:
                completes[current[0]] = target
    proc.wait()
    found = set()
    for die in origins:
        seen = 0
        while die not in names and die in completes and seen < 8:
            die = completes[die]
            seen += 1
        if die in names:
            found.add(names[die])
    return found


def demangle(names):
    if not names:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True)
    return dict(zip(names, out.stdout.splitlines()))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--allow", help="demangled names (or prefixes ending in *), one a line")
    ap.add_argument("--tests-only", help="the same for functions kept though only tests call them")
    ap.add_argument("--programs", default="rootweave,rootpress,rwcli,scrivlet")
    ap.add_argument("--verbose", action="store_true", help="also list what only tests call")
    args = ap.parse_args()
    build = os.path.abspath(args.build)

    paths = []
    for top in ("src", "apps", "tests", "bench", "fuzz"):
        for root, _, files in os.walk(os.path.join(build, top)):
            paths += [os.path.join(root, f) for f in files if f.endswith(".o")]
    with ProcessPoolExecutor(min(os.cpu_count() or 4, 8)) as pool:
        objects = list(pool.map(read_object, sorted(paths), chunksize=8))
    edges = {}
    for obj in objects:
        for owner, targets in obj.edges.items():
            edges.setdefault(owner, set()).update(targets)
    programs = set(args.programs.split(","))

    # A program's folder under apps/ holds the program and the libraries only it links (the
    # editor's embedded report, the command line's commands): all of it is the program's.
    def in_program(path):
        top, folder = (os.path.relpath(path, build).split(os.sep) + [""])[:2]
        return top not in ("tests", "bench", "fuzz") and (top != "apps" or folder in programs)

    def walk(linked):
        roots = set()
        for obj in objects:
            if linked(obj.path):
                roots |= obj.always
                roots.add((obj.path, "main"))
        return reach(edges, roots)

    reached = walk(in_program)
    reached_by_tests = walk(lambda path: True)
    src = os.path.join(build, "src") + os.sep
    candidates = {}
    for obj in objects:
        if obj.path.startswith(src) and obj.functions - reached:
            candidates[obj.path] = obj.functions - reached

    # A function whose every call was inlined leaves no relocation; its file's debugging
    # information still holds the inlined copies.
    with ProcessPoolExecutor(min(os.cpu_count() or 4, 8)) as pool:
        inlined = dict(zip(candidates, pool.map(inlined_names, candidates)))
    dead = {}
    for path, names in candidates.items():
        for name in names - inlined[path]:
            dead[name] = path
    pretty = demangle(sorted(dead))
    allowed = read_names(args.allow)
    kept = read_names(args.tests_only)
    kept_used = set()

    def named_in(text, names):
        return [a for a in names if text == a or (a.endswith("*") and text.startswith(a[:-1]))]

    failures, tests_only, unlisted = [], [], []
    for name, path in sorted(dead.items(), key=lambda kv: (kv[1], pretty.get(kv[0], kv[0]))):
        text = pretty.get(name, name)
        if SPECIAL_MEMBER.search(text) or named_in(text, allowed):
            continue
        line = f"{os.path.relpath(path, build)}: {text}"
        if name not in reached_by_tests:
            failures.append(line)
            continue
        tests_only.append(line)
        keeping = named_in(text, kept)
        kept_used.update(keeping)
        if args.tests_only is not None and not keeping:
            unlisted.append(line)
    if args.verbose:
        for line in tests_only:
            print(line + "  (tests only)")
    for line in failures:
        print(line)
    for line in unlisted:
        print(line + "  (only tests call it: call it from a program, remove it with its test,"
              " or name it with its reason in the tests-only list)")
    stale = [a for a in kept if a not in kept_used]
    for entry in stale:
        print(f"{args.tests_only}: {entry}  (no function only tests call: take the entry out)")
    print(
        f"{len(failures)} functions nothing calls; {len(tests_only)} more only tests call"
        + ("" if args.verbose else " (--verbose lists them)")
        + (f", {len(unlisted)} of them unlisted" if args.tests_only is not None else ""),
        file=sys.stderr,
    )
    return 1 if failures or unlisted or stale else 0


def read_names(path):
    """The names of a list file: one a line, a line starting with # a comment."""
    if not path:
        return []
    with open(path, encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


if __name__ == "__main__":
    sys.exit(main())
