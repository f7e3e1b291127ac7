#!/usr/bin/env python3
"""Every report of every test-data file on every target, written and compared.

  report-outputs.py write BUILD OUT   runs BUILD/bin/rwcli report on each GEDCOM file of the
                                      shared test data, on each target, into OUT/<file>/<target>
  report-outputs.py compare REF NEW   compares two such folders file by file and lists what
                                      differs; the status is 1 when anything does

A change that should not change the reports is checked by writing the outputs before it and
after it. What differs from one run to the next is left out of the comparison: the dates and the
identifier of a PDF, the times of the entries of a Word package.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTDATA = os.path.join(ROOT, "..", "shared", "testdata")

SECTIONS = ("doIN=1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoPA=1\r\ndoDE=1\r\n"
            "doFT=1\r\ndoII=1\r\ndoIP=1\r\ndoID=1\r\ndoIO=1\r\ndoIC=1\r\ndoIA=1\r\ndoRP=1\r\n"
            "doFD=1\r\ndoMS=1\r\ndoNT=1\r\ndoRN=1\r\ndoCS=1\r\n")
# target name: (the --format word, the lines added to the options)
TARGETS = {
    "text": ("text", ""),
    "printer": ("printer", ""),
    "pdf-own": ("pdf", "PDEN=0\r\nOUTP=0\r\n"),
    "pdf-own-links": ("pdf", "PDEN=0\r\nOUTP=1\r\n"),
    "pdf-painter": ("pdf", "PDEN=1\r\nOUTP=1\r\n"),
    "html": ("html", "OUTP=4\r\n"),
    "html-frames": ("html", "OUTP=5\r\nHTME=2\r\n"),
    "docx": ("docx", ""),
}


def gedcom_files():
    found = []
    for base, _, names in os.walk(TESTDATA):
        for name in names:
            if name.lower().endswith(".ged"):
                found.append(os.path.join(base, name))
    return sorted(found)


def subject_of(rwcli, path, env):
    """The first parent of a child, else the first partner or child of a family."""
    run = subprocess.run([rwcli, "model", path, "--dump"], capture_output=True, env=env)
    for line in run.stdout.decode("utf-8", "replace").splitlines():
        fields = line.split("\t")
        if len(fields) >= 6 and fields[5] != "-":
            for parent in fields[5].split(" ")[0].split(":")[-1].split("+"):
                if parent != "-":
                    return parent
    with open(path, "rb") as f:
        match = re.search(rb"^1 (?:HUSB|WIFE|CHIL) @([^@]+)@", f.read(), re.MULTILINE)
    return match.group(1).decode("latin-1") if match else None


def write(build, out):
    rwcli = os.path.join(os.path.abspath(build), "bin", "rwcli")
    home = tempfile.mkdtemp(prefix="report-outputs-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               QT_QPA_PLATFORM="offscreen")
    jobs = []
    for path in gedcom_files():
        subject = subject_of(rwcli, path, env)
        if not subject:
            print("no subject found, skipped: " + os.path.relpath(path, TESTDATA), file=sys.stderr)
            continue
        for target, (fmt, lines) in TARGETS.items():
            jobs.append((path, subject, target, fmt, lines))
    if not jobs:
        print("no report to write: rwcli found no subject in any test-data file", file=sys.stderr)
        shutil.rmtree(home, ignore_errors=True)
        return 1

    def run(job):
        path, subject, target, fmt, lines = job
        name = os.path.relpath(path, TESTDATA).replace("/", "_")
        folder = os.path.join(out, name, target)
        os.makedirs(folder, exist_ok=True)
        options = os.path.join(home, "%s-%s.ini" % (name, target))
        with open(options, "w", newline="") as f:
            f.write(SECTIONS + lines)
        # Each run its own home: the model cache of one run is not another's.
        own = dict(env)
        own["HOME"] = tempfile.mkdtemp(dir=home)
        for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            own[key] = os.path.join(own["HOME"], key)
        ran = subprocess.run([rwcli, "report", path, "--subject", subject, "--out", folder,
                              "--format", fmt, "--options", options],
                             capture_output=True, env=own)
        with open(os.path.join(folder, "status.txt"), "w") as f:
            f.write("%d\n" % ran.returncode)
        with open(os.path.join(folder, "stderr.txt"), "wb") as f:
            told = ran.stderr.replace(folder.encode(), b"OUT").replace(own["HOME"].encode(), b"HOME")
            f.write(re.sub(rb"[^\n]*\r", b"", told))
        return "%s %s %d" % (name, target, ran.returncode)

    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        for line in pool.map(run, jobs):
            print(line, flush=True)
    shutil.rmtree(home, ignore_errors=True)
    return 0


PDF_VARYING = [re.compile(rb"/(CreationDate|ModDate) ?\([^)]*\)"),
               re.compile(rb"/ID ?\[[^\]]*\]"),
               re.compile(rb"(?<=/)[A-Z]{6}(?=\+)"),  # the tag of a font subset
               re.compile(rb"<(\w+:\w*Date)>[^<]*</\1>")]  # the dates of the metadata
# A progress line (a caption, with its percentage): shown by the clock, not by the report.
PROGRESS = re.compile(rb"^.*\.\.\.( \d+%)?\n", re.MULTILINE)
XML_VARYING = re.compile(rb"<dcterms:(created|modified)[^>]*>[^<]*</dcterms:\1>")


def normal(path):
    """The bytes of a file with what varies between runs taken out; a package by its entries."""
    if path.endswith(".pdf") and os.sep + "printer" + os.sep in path:
        # Qt's print engine writes its fonts in an order of its own each time: the pages are
        # compared as a reader sees them.
        text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True).stdout
        return [("", text)]
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith(".pdf"):
        for pattern in PDF_VARYING:
            data = pattern.sub(b"", data)
        return [("", data)]
    if path.endswith("stderr.txt"):
        return [("", PROGRESS.sub(b"", data))]
    if path.endswith(".docx"):
        with zipfile.ZipFile(path) as package:
            return [(info.filename, XML_VARYING.sub(b"", package.read(info)))
                    for info in package.infolist()]
    return [("", data)]


def listing(folder):
    files = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            files[os.path.relpath(path, folder)] = path
    return files


def compare(ref, new):
    a, b = listing(ref), listing(new)
    faults = []
    for rel in sorted(set(a) | set(b)):
        if rel not in a:
            faults.append("only in the new outputs: " + rel)
        elif rel not in b:
            faults.append("missing from the new outputs: " + rel)
        elif normal(a[rel]) != normal(b[rel]):
            faults.append("differs: " + rel)
    for fault in faults:
        print(fault)
    print("%d files compared, %d differ" % (len(a), len(faults)))
    return 1 if faults or not a else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "write":
        return write(argv[2], argv[3])
    if len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
