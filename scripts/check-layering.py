#!/usr/bin/env python3
"""The layering check: an engine library must not reach a Qt Widgets header.

Runs the compile command of each probe source (a file that includes <QPushButton>, compiled with
what a user of one library is given) with -fsyntax-only. An engine probe must fail for want of
the header; the widget layer's probe must compile. Then looks through the engine libraries'
sources for includes spelt with a widget module's folder and for an event loop they serve (but in
OWN_EVENT_LOOPS), and through what each headless program
loads (ldd) for a widget module's shared library. Last, holds what each library links (the
--links file: "library: linked..." a line) against the link rules (--forbid=LIBRARY=LINKED, both
patterns as the shell matches names), and the headers private to some folders (--private=
HEADER=FOLDER,FOLDER...: no source under --root outside those folders includes HEADER) and the
folders that must not include another's headers (--refuse=FOLDER=OTHER: no source under
--root/FOLDER includes "OTHER/..."), and the folders that hold no writable view of the record
store (--read-only-store=FOLDER: no source under --root/FOLDER names a record table or the slot
tables other than const, or assigns to a field through the active slot). Last, the README of
each folder of src/ that has a CMakeLists.txt or a source: its "May depend on:" sentence names
every folder whose library the folder's own library links and none that it cannot reach (a
folder of sources built into the library above it: none that library cannot reach; a folder of
libraries only: none of ours) (--folders=FILE: "folder | linked folders | reached folders" a
line, written by the build). Under the folders given with --named-includes=FOLDER, a source
includes headers of ours only from its own library and from the folders its README names. No
library reaches itself through what it links (static libraries may link round in a circle).
Usage: check-layering.py compile_commands.json --engine=PROBE... --widgets=PROBE --sources=DIR...
                         --headless=PROGRAM... --links=FILE --forbid=LIBRARY=LINKED...
                         --root=SRC --private=HEADER=FOLDER,FOLDER... --refuse=FOLDER=OTHER...
                         --read-only-store=FOLDER... --folders=FILE --named-includes=FOLDER...
"""
import fnmatch
import json
import os
import re
import shlex
import subprocess
import sys

HEADER = "QPushButton"
# How gcc and clang say that an included header is not there.
NOT_FOUND = r"(: No such file or directory|' file not found)"
# The shared libraries of the Qt modules that a program without windows must not load.
WIDGET_LIBRARIES = re.compile(r"^\s*(libQt6(?:Widgets|PrintSupport)\S*)", re.MULTILINE)
# A record table or the slot tables held by a reference or pointer that is not const.
WRITABLE_TABLE = re.compile(r"(?<!const )\b(SlotTables|RecordTable<[^;{}()]*?>)\s*[&*]")
# A reference bound by auto to the active slot, not const.
WRITABLE_AUTO = re.compile(r"(?<!const )\bauto\s*&\s*\w+\s*=[^;]*\.active\(\)\s*;")
# A record or a field of one bound by a reference that is not const, from the active slot.
WRITABLE_RECORD = re.compile(r"(?<!const )\b(?:\w+Record|Text)\s*&\s*\w+\s*=[^;]*\.active\(\)")
# A field assigned through the active slot: store.active().IndiRecords[row].Sex = ..., also with
# a subscript inside the row's (IndiRecords[rows[i]]).
ACTIVE_WRITE = re.compile(r"\.active\(\)\s*\.\s*\w+\s*\[(?:[^\[\];]|\[[^\[\];]*\])*\]"
                          r"\s*\.\s*\w+\s*(?:[-+|&]?=(?!=))")
MODULE_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](QtWidgets|QtPrintSupport)/', re.MULTILINE)
# An event loop served by engine code: long work looks at its job's Stop (CheckStop) instead, on
# the worker that runs it.
EVENT_LOOP = re.compile(r"\b(processEvents|sendPostedEvents|QEventLoop)\b")
# Engine sources that serve a loop of their own thread's events: the download waits there for its
# network reply, on the worker that asked for it.
OWN_EVENT_LOOPS = ("platform/Download.cpp",)


def syntax_only(command):
    """The compile command, checking syntax only and writing nothing."""
    words = shlex.split(command)
    if os.path.basename(words[0]).startswith("ccache"):
        words = words[1:]
    kept = []
    skip = False
    for word in words:
        if skip:
            skip = False
            continue
        if word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if word in ("-MD", "-MMD", "-c"):
            continue
        kept.append(word)
    return kept + ["-fsyntax-only"]


def reaches_widgets(entry):
    """True when the probe compiles, False when the header is not found; raises otherwise."""
    run = subprocess.run(syntax_only(entry["command"]), cwd=entry["directory"],
                         capture_output=True, text=True)
    if run.returncode == 0:
        return True
    if re.search(HEADER + NOT_FOUND, run.stderr):
        return False
    raise RuntimeError("the probe %s failed for another reason:\n%s" % (entry["file"], run.stderr))


def library_of(probe):
    return os.path.splitext(os.path.basename(probe))[0]


def read_links(path):
    """Each library's links, from the file the build wrote."""
    links = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            library, _, linked = line.partition(":")
            if library.strip():
                links[library.strip()] = linked.split()
    return links


def link_faults(links, rules):
    """A line for each library that reaches what a rule forbids it."""
    faults = []
    for rule in rules:
        library, _, forbidden = rule.partition("=")
        for name in sorted(links):
            if not fnmatch.fnmatchcase(name, library):
                continue
            for linked in links[name]:
                if fnmatch.fnmatchcase(linked, forbidden):
                    faults.append("%s links %s: the rule %s forbids it" % (name, linked, rule))
    return faults


def cycle_faults(links):
    """A line for each library that reaches itself through what it links: static libraries may
    link round in a circle, the layers may not."""
    return ["%s reaches itself through what it links: the libraries form a cycle" % name
            for name in sorted(links) if name in links[name]]


def sources_under(folder):
    """Each .h and .cpp file under folder, with its text."""
    for base, _, files in os.walk(folder):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield path, f.read()


def private_include_faults(root, rule):
    """A line for each source under root, outside the rule's folders and files, that includes
    its header (HEADER=PLACE,PLACE...: a place with a file's ending names that file alone)."""
    header, _, allowed = rule.partition("=")
    places = [f for f in allowed.split(",") if f]
    files = {os.path.join(root, f) for f in places if f.endswith((".h", ".cpp"))}
    folders = [os.path.join(root, f) + os.sep for f in places if not f.endswith((".h", ".cpp"))]
    include = re.compile(r'^\s*#\s*include\s*[<"]%s[>"]' % re.escape(header), re.MULTILINE)
    faults = []
    for path, text in sources_under(root):
        if path in files or any(path.startswith(f) for f in folders):
            continue
        if include.search(text):
            under = " and ".join(f if f.endswith((".h", ".cpp")) else f + "/" for f in places)
            faults.append("%s includes %s, which only %s may include" % (path, header, under))
    return faults


def refused_include_faults(root, rule):
    """A line for each source under the rule's folder that includes a header of the folder it
    must not reach (FOLDER=REFUSED: nothing under root/FOLDER includes "REFUSED/...")."""
    folder, _, refused = rule.partition("=")
    include = re.compile(r'^\s*#\s*include\s*[<"](%s/[^>"]*)[>"]' % re.escape(refused),
                         re.MULTILINE)
    faults = []
    for path, text in sources_under(os.path.join(root, folder)):
        for match in include.finditer(text):
            faults.append("%s includes %s: nothing under %s/ may include a header of %s/"
                          % (path, match.group(1), folder, refused))
    return faults


def writable_store_faults(root, folder):
    """A line for each writable view of the record store in a source under root/folder."""
    faults = []
    for path, text in sources_under(os.path.join(root, folder)):
        for pattern in (WRITABLE_TABLE, WRITABLE_AUTO, WRITABLE_RECORD, ACTIVE_WRITE):
            for match in pattern.finditer(text):
                line = text.count("\n", 0, match.start()) + 1
                faults.append("%s:%d: %s: the sources under %s/ read the record store through "
                              "const tables and change it through src/edit"
                              % (path, line, match.group(0).strip(), folder))
    return faults


def readme_dependencies(path):
    """The folders of ours a README's "May depend on:" sentence names, or None without one."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find("May depend on:")
    if start < 0:
        return None
    sentence = text[start + len("May depend on:"):]
    end = re.search(r"\.(\s|$)|\n\s*\n", sentence)
    sentence = sentence[:end.start()] if end else sentence
    sentence = re.sub(r"\([^)]*\)", " ", sentence)
    words = re.split(r",|;|\band\b", " ".join(sentence.split()))
    return {w.strip() for w in words if w.strip()}


def read_folder_lines(path):
    """Each library folder's linked folders and the folders it reaches, from the file the build
    wrote ("folder | linked folders | reached folders" a line)."""
    linked, reached = {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            folder, _, rest = line.partition("|")
            direct, _, through = rest.partition("|")
            if folder.strip():
                linked[folder.strip()] = set(direct.split())
                reached[folder.strip()] = set(direct.split()) | set(through.split())
    return linked, reached


def library_of_folder(folder, libraries):
    """The library folder whose sources folder holds: itself, else the nearest folder above it
    that is one; None for a folder outside every library."""
    while folder and folder != ".":
        if folder in libraries:
            return folder
        folder = os.path.dirname(folder)
    return None


def readme_faults(root, path):
    """A line for each src folder whose README is missing, has no "May depend on:" sentence or
    names what the build does not allow. Every folder with a CMakeLists.txt or a source file has a
    README. A library's folder names every folder its library links itself and none that the
    library cannot reach; a folder of sources built into the library of a folder above it names
    none that library cannot reach; a folder that only holds libraries in its sub-folders names
    none of ours."""
    linked, reached = read_folder_lines(path)
    faults = []
    for base, _, files in sorted(os.walk(root)):
        if base == root:
            continue
        sources = any(name.endswith((".h", ".cpp")) for name in files)
        if "CMakeLists.txt" not in files and not sources:
            continue
        folder = os.path.relpath(base, root)
        readme = os.path.join(base, "README.md")
        if not os.path.exists(readme):
            faults.append("%s has no README.md" % base)
            continue
        named = readme_dependencies(readme)
        if named is None:
            faults.append("%s says nothing of what it may depend on (\"May depend on: ...\")"
                          % readme)
            continue
        ours = named & set(linked)
        library = folder if folder in linked else None
        if library is None and "CMakeLists.txt" not in files:
            library = library_of_folder(os.path.dirname(folder), linked)
        if library is None:
            for extra in sorted(ours):
                faults.append("%s names %s, but %s/ holds no library of its own"
                              % (readme, extra, folder))
            continue
        # A library's sources may include their own library's headers.
        for extra in sorted(ours - reached[library] - {library}):
            faults.append("%s names %s, which the build does not let %s/ use"
                          % (readme, extra, folder))
        if library == folder:
            for missing in sorted(linked[folder] - ours):
                faults.append("%s does not name %s, which %s/ links" % (readme, missing, folder))
    return faults


def named_include_faults(root, path, under):
    """A line for each include, in a source of a folder under root/under, of a header of ours
    from a folder that the folder's README does not name in "May depend on:" (its own library's
    headers excepted). A folder names a library's folder, or a folder of headers of its own."""
    linked, _ = read_folder_lines(path)
    include = re.compile(r'^\s*#\s*include\s*"(([^"]+)/[^/"]+)"', re.MULTILINE)
    faults = []
    for base, _, files in sorted(os.walk(os.path.join(root, under))):
        readme = os.path.join(base, "README.md")
        named = readme_dependencies(readme) if os.path.exists(readme) else None
        if named is None:
            continue  # readme_faults tells of a missing README or sentence
        folder = os.path.relpath(base, root)
        own = library_of_folder(folder, linked)
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in include.finditer(text):
                header, header_folder = match.group(1), match.group(2)
                if not os.path.isdir(os.path.join(root, header_folder)):
                    continue  # not ours
                library = library_of_folder(header_folder, linked) or header_folder
                if library == own or library in named or header_folder in named:
                    continue
                faults.append("%s includes %s, but %s does not name %s in what %s/ may depend on"
                              % (os.path.join(base, name), header, readme, library, folder))
    return faults


def engine_source_faults(folders):
    """The engine libraries' sources (their folders given): none includes a widget module's
    header, and none serves an event loop but those of OWN_EVENT_LOOPS."""
    faults = []
    for folder in folders:
        for base, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in MODULE_INCLUDE.finditer(text):
                    faults.append("%s includes a %s header" % (path, match.group(1)))
                if path.replace(os.sep, "/").endswith(OWN_EVENT_LOOPS):
                    continue
                for number, line in enumerate(text.splitlines(), 1):
                    match = EVENT_LOOP.search(line.split("//", 1)[0])
                    if match:
                        faults.append("%s:%d: %s: the engine serves no event loop; a long loop "
                                      "calls CheckStop" % (path, number, match.group(1)))
    return faults


def main(argv):
    commands = {os.path.realpath(e["file"]): e for e in json.load(open(argv[1]))}
    engine = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--engine=")]
    widgets = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--widgets=")]
    folders = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--sources=")]
    headless = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--headless=")]
    link_files = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--links=")]
    rules = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--forbid=")]
    roots = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--root=")]
    private = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--private=")]
    refused = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--refuse=")]
    read_only = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--read-only-store=")]
    folder_files = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--folders=")]
    named_includes = [a.split("=", 1)[1] for a in argv[2:] if a.startswith("--named-includes=")]
    faults = []
    for probe in engine + widgets:
        entry = commands.get(os.path.realpath(probe))
        if entry is None:
            faults.append("no compile command for %s (configure again)" % probe)
            continue
        try:
            reached = reaches_widgets(entry)
        except RuntimeError as e:
            faults.append(str(e))
            continue
        if probe in engine and reached:
            faults.append("%s reaches <%s>: an engine library must not link Qt Widgets or a "
                          "module that brings it (Qt Print Support), not even through a library "
                          "it links publicly" % (library_of(probe), HEADER))
        if probe in widgets and not reached:
            faults.append("%s does not reach <%s>: the check cannot see widgets any more"
                          % (library_of(probe), HEADER))
    faults.extend(engine_source_faults(folders))
    for program in headless:
        run = subprocess.run(["ldd", program], capture_output=True, text=True)
        if run.returncode != 0:
            faults.append("ldd %s failed:\n%s" % (program, run.stderr))
            continue
        for match in WIDGET_LIBRARIES.finditer(run.stdout):
            faults.append("%s loads %s: a program without windows reaches the printer back end "
                          "through the report program only" % (os.path.basename(program),
                                                               match.group(1)))
    for path in link_files:
        links = read_links(path)
        faults.extend(link_faults(links, rules))
        faults.extend(cycle_faults(links))
    for root in roots:
        for rule in private:
            faults.extend(private_include_faults(root, rule))
        for rule in refused:
            faults.extend(refused_include_faults(root, rule))
        for folder in read_only:
            faults.extend(writable_store_faults(root, folder))
        for path in folder_files:
            faults.extend(readme_faults(root, path))
            for under in named_includes:
                faults.extend(named_include_faults(root, path, under))
    for fault in faults:
        print(fault)
    print("%d engine libraries, %d programs, %d link rules, %d private headers, %d refused, "
          "%d read-only and %d named-include folders checked, %d faults"
          % (len(engine), len(headless), len(rules), len(private), len(refused), len(read_only),
             len(named_includes), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
