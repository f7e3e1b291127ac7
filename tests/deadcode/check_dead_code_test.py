#!/usr/bin/env python3
"""The dead-code check on a small build of its own: a program, a library and a test, compiled
as the suite's build compiles them (optimised, with debugging information).

    check_dead_code_test.py CHECK_SCRIPT CXX
"""
import os
import subprocess
import sys
import tempfile

LIBRARY = """
static int helper(int a) { return a + 1; }
int used(int a) { return helper(a) * 2; }
int dead(int a) { return a * 3; }
int inlinedOnly(int a) { int s = 0; for (int i = 0; i < a; ++i) s += i * a; return s; }
int viaInline(int a) { return inlinedOnly(a) + 5; }
int testOnly(int a) { return a * 7; }
int forTheProgramsLibrary(int a) { return a * 11; }
struct Shape { virtual ~Shape(); virtual int sides() const; };
Shape::~Shape() = default;
int Shape::sides() const { return 0; }
Shape* makeShape() { return new Shape; }
"""
PROGRAM = """
int used(int); int viaInline(int); struct Shape; Shape* makeShape();
int main(int c, char**) { return used(c) + viaInline(c) + (makeShape() != nullptr); }
"""
# A library of the program's own beside it, reaching the library only from what it keeps local.
PROGRAM_LIBRARY = """
int forTheProgramsLibrary(int);
namespace { struct Run { virtual ~Run() { forTheProgramsLibrary(1); } }; }
static Run* kept = new Run;
"""
TEST = "int testOnly(int);\nint main(int c, char**) { return testOnly(c); }\n"


def compile_into(cxx, build, folder, name, text):
    os.makedirs(os.path.join(build, folder), exist_ok=True)
    source = os.path.join(build, folder, name + ".cpp")
    with open(source, "w") as f:
        f.write(text)
    subprocess.run([cxx, "-O2", "-g", "-c", source, "-o", source + ".o"], check=True)


def main():
    check, cxx = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as build:
        compile_into(cxx, build, "src/lib/CMakeFiles/lib.dir", "lib", LIBRARY)
        compile_into(cxx, build, "apps/prog/CMakeFiles/prog.dir", "main", PROGRAM)
        compile_into(cxx, build, "apps/prog/CMakeFiles/prog_work.dir", "work", PROGRAM_LIBRARY)
        compile_into(cxx, build, "tests/lib/CMakeFiles/lib_tests.dir", "test", TEST)

        def run(*extra):
            r = subprocess.run(
                [sys.executable, check, build, "--programs", "prog", *extra],
                capture_output=True,
                text=True,
            )
            return r.returncode, r.stdout.splitlines(), r.stderr

        code, listed, said = run()
        names = [line.split(": ", 1)[1] for line in listed]
        if code != 1 or names != ["dead(int)"]:
            failures.append(f"only dead(int) is listed, and the check fails: {code} {names}")
        if "1 more only tests call" not in said:
            failures.append(f"testOnly(int) is counted as called by tests alone: {said}")
        with open(os.path.join(build, "allow"), "w") as f:
            f.write("# let it pass\ndead(int)\n")
        code, listed, _ = run("--allow", os.path.join(build, "allow"))
        if code != 0 or listed:
            failures.append(f"the allow-list lets dead(int) pass: {code} {listed}")
        # With a tests-only list, a function only tests call fails unless the list names it, and
        # an entry that names no such function fails too.
        allow = ("--allow", os.path.join(build, "allow"))
        kept = os.path.join(build, "kept")
        for text, expected in [
            ("", ["testOnly(int)"]),
            ("# a test's reference\ntestOnly(int)\n", []),
            ("testOnly(int)\nused(int)\n", ["used(int)"]),
        ]:
            with open(kept, "w") as f:
                f.write(text)
            code, listed, _ = run(*allow, "--tests-only", kept)
            named = [line.split(": ", 1)[1].split("  (")[0] for line in listed]
            if named != expected or code != (1 if expected else 0):
                failures.append(f"tests-only list {text!r}: {code} {listed}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
