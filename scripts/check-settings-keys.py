#!/usr/bin/env python3
"""Settings that nothing reads.

Every key of the three programs' settings files names a member of their settings value: the
report settings ("rtps.ini", the key table of src/report/options/ReportOptionKeys.cpp, into
`ReportOptions`), the editor's ("rtwv.ini", the table of src/store/EditorSettings.cpp, into
`EditorSettings`) and the line editor's ("scrivlet.ini", the keys named in the comments of
`ScrivletSettings`). A key is live when its member is read somewhere in src/ or apps/ outside
the code that stores and edits the settings: the settings files' own readers and writers, and
the Preferences windows, which show and change each option through its key. A read is the
member's name after "." or "->" (or taken as "&Type::member") that is not the left side of a
plain assignment. A key whose member is read nowhere else is listed, and the check fails, unless
the allow-list names the key with its reason; an allow-list entry for a key that is read, or
that no table has, fails the check too.

    check-settings-keys.py SOURCE_ROOT [--allow FILE]
"""
import argparse
import os
import re
import sys

# Each settings table: the program, the file holding the keys, how a key and its member are
# found there, and the paths (files, or folders ending in "/") of the code that stores or edits
# the settings, whose references do not count as reads.
TABLES = [
    {
        "program": "rootpress",
        "table": "src/report/options/ReportOptionKeys.cpp",
        "row": re.compile(
            r'key\(\{"(?P<key>[^"]{4})",\s*(?:OPT\((?P<member>\w+)\)'
            r'|"(?P<element>\w+)\(\d+\)")'
        ),
        "settings_code": [
            "src/report/options/",
            "src/press/PreferencesForm.",
            "src/press/PreferencesTable.",
            "src/ui/press/PreferencesDialog.",
        ],
    },
    {
        "program": "rootweave",
        "table": "src/store/EditorSettings.cpp",
        "row": re.compile(r'\{"(?P<key>[^"]{4})",\s*&S::(?P<member>\w+)'),
        "settings_code": [
            "src/store/EditorSettings.",
            "src/weave/EditorPreferences.",
            "src/ui/weave/preferences/",
        ],
    },
    {
        "program": "scrivlet",
        "table": "src/textedit/ScrivletSettings.h",
        # A member and the keys its comment names: "int caseSensitive = 0; // CASE".
        "row": re.compile(r"\b(?P<member>\w+)(?:\s*=[^;]*)?;\s*//\s*(?P<keys>[A-Z]{4}(?:,\s*[A-Z]{4})*)\b"),
        "settings_code": ["src/textedit/ScrivletSettings."],
    },
]

SOURCE_SUFFIXES = (".cpp", ".h")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def table_keys(root, table):
    """(key, member) pairs of one table, in its order."""
    with open(os.path.join(root, table["table"]), encoding="utf-8") as f:
        text = f.read()
    pairs = []
    for m in table["row"].finditer(text):
        found = m.groupdict()
        member = found.get("member") or found.get("element")
        keys = found.get("keys")
        for key in re.findall(r"[A-Z]{4}", keys) if keys else [found["key"]]:
            pairs.append((key, member))
    return pairs


def source_files(root):
    for top in ("src", "apps"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/"), path


def code_text(path):
    """The file's code: comments and string literals blanked out."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return STRING.sub('""', COMMENT.sub(" ", text))


# A member read: "x.member", "x->member" or "&T::member", not the left side of an assignment.
MEMBER_READ = re.compile(r"(?:\.|->|::)\s*(\w+)\b(?!\s*=[^=])")


def members_read(text):
    return set(MEMBER_READ.findall(text))


def read_allow_list(path):
    """Allowed keys, "program KEY", each with the comment block above it as its reason."""
    allowed = {}
    if not path:
        return allowed
    reason = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if line.startswith("#"):
                reason.append(line)
            elif not line:
                reason = []
            else:
                parts = line.split()
                if len(parts) != 2:
                    sys.exit(f"{path}:{number}: expected \"program KEY\", found {line!r}")
                if not reason:
                    sys.exit(f"{path}:{number}: {line} has no reason above it")
                allowed[tuple(parts)] = number
    return allowed


def unread_keys(root):
    """(program, key, member) of every key whose member nothing outside the settings code reads,
    and the set of (program, key) of every key of the tables."""
    files = [(rel, members_read(code_text(path))) for rel, path in source_files(root)]
    unread, every = [], set()
    for table in TABLES:
        read = set().union(*(members for rel, members in files
                             if not any(rel.startswith(p) for p in table["settings_code"])))
        for key, member in table_keys(root, table):
            every.add((table["program"], key))
            if member not in read:
                unread.append((table["program"], key, member))
    return unread, every


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    ap.add_argument("--allow", help='allowed keys, "program KEY" a line, a reason above each')
    args = ap.parse_args()
    allowed = read_allow_list(args.allow)
    unread, every = unread_keys(os.path.abspath(args.root))
    failures = []
    for program, key, member in unread:
        if (program, key) not in allowed:
            failures.append(f"{program} {key}: {member} is stored and offered but read nowhere")
    unread_pairs = {(p, k) for p, k, _ in unread}
    for entry, number in sorted(allowed.items(), key=lambda e: e[1]):
        if entry not in every:
            failures.append(f"allow-list line {number}: {' '.join(entry)} is no key of a table")
        elif entry not in unread_pairs:
            failures.append(f"allow-list line {number}: {' '.join(entry)} is read now; "
                            "take it off the list")
    for line in failures:
        print(line)
    print(f"{len(every)} settings keys, {len(unread)} unread, {len(allowed)} allowed",
          file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
