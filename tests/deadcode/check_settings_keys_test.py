#!/usr/bin/env python3
"""The settings check on a small tree of its own: the three tables, a Preferences window that
shows every key, and a program that reads some of them.

    check_settings_keys_test.py CHECK_SCRIPT
"""
import os
import subprocess
import sys
import tempfile

FILES = {
    "src/report/options/ReportOptionKeys.cpp": """
const ReportOptionKey Keys[] = {
    key({"READ", OPT(ReadOption), Zero}),
    key({"SHOW", OPT(ShownOnly), Zero}),
    key({"SETS", OPT(OnlyAssigned), Zero}),
    key({"CUC0", "Colours(0)", customColour(0)}),
};
""",
    # The Preferences read every option to show it: that is no use of it.
    "src/press/PreferencesForm.cpp": """
void fill(const ReportOptions& o) { show(o.ReadOption, o.ShownOnly, o.OnlyAssigned, o.Colours); }
""",
    "src/report/run/Run.cpp": """
// o.ShownOnly in a comment is no read, nor is "o.ShownOnly" in a text.
void run(ReportOptions& o) { o.OnlyAssigned = 1; if (o.ReadOption == 1) o.OnlyAssigned = 2;
    take(&ReportOptions::Colours); log("o.ShownOnly"); }
""",
    "src/store/EditorSettings.cpp": """
const Key Keys[] = {
    {"EDIT", &S::EditorOption, false, std::nullopt, 1, K::Check, 2, 0},
    {"GONE", &S::NeverRead, false, std::nullopt, 1, K::Check, 2, 0},
};
""",
    "src/ui/weave/main/Window.cpp": "void show(EditorSettings& s) { paint(s.EditorOption); }\n",
    "src/textedit/ScrivletSettings.h": """
struct ScrivletSettings {
    QString fileName;          // FILE: the file open last
    WindowPlacement placement; // WINL, WINT
    int caseSensitive = 0;     // CASE
};
""",
    "src/ui/scrivlet/ScrivletWindow.cpp": "void open(const ScrivletSettings& s) { go(s.fileName, "
    "s.placement.left); }\n",
}


def main():
    check = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as root:
        for path, text in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)

        def run(allow_text=None):
            args = [sys.executable, check, root]
            if allow_text is not None:
                allow = os.path.join(root, "allow")
                with open(allow, "w") as f:
                    f.write(allow_text)
                args += ["--allow", allow]
            r = subprocess.run(args, capture_output=True, text=True)
            return r.returncode, [line.split(":")[0] for line in r.stdout.splitlines()]

        code, listed = run()
        expected = ["rootpress SHOW", "rootpress SETS", "rootweave GONE", "scrivlet CASE"]
        if code != 1 or listed != expected:
            failures.append(f"the unread keys are listed and fail the check: {code} {listed}")
        reasons = "# shown for the user's record\nrootpress SHOW\nrootpress SETS\n" \
                  "rootweave GONE\nscrivlet CASE\n"
        code, listed = run(reasons)
        if code != 0 or listed:
            failures.append(f"the allow-list lets them pass: {code} {listed}")
        code, listed = run(reasons + "\n# now read\nrootpress READ\n\n# gone\nrootpress NONE\n")
        if code != 1 or listed != ["allow-list line 8", "allow-list line 11"]:
            failures.append(f"a read key and a key of no table on the list fail: {code} {listed}")
        code, _ = run("rootpress SHOW\n")
        if code == 0:
            failures.append("an allowed key without its reason fails")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
