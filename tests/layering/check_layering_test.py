#!/usr/bin/env python3
"""The layering check's own test: on a small tree of folders, each rule of scripts/check-layering.py
finds the fault it is there for and passes the same code written as it should be, so that a rule
that stops matching fails here and not in silence.
Usage: check_layering_test.py scripts/check-layering.py"""
import importlib.util
import os
import sys
import tempfile
import unittest

CHECK = None


def load_check(path):
    spec = importlib.util.spec_from_file_location("check_layering", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def write(root, path, text=""):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class Tree(unittest.TestCase):
    """A src/ of four libraries (core; store over core; edit over store, so reaching core; maps,
    over core only), a folder of sources built into edit's library, and a folder that only holds
    libraries."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = os.path.join(self.dir.name, "src")
        for folder, depends in (("core", "nothing of ours"), ("store", "core"),
                                ("edit", "store, core (through store)"), ("maps", "core")):
            write(self.root, folder + "/CMakeLists.txt")
            write(self.root, folder + "/Thing.h")
            write(self.root, folder + "/README.md",
                  "# %s\n\nMay depend on: %s.\n" % (folder, depends))
        write(self.root, "edit/parts/Part.cpp")
        write(self.root, "edit/parts/README.md", "# edit/parts\n\nMay depend on: store, core.\n")
        write(self.root, "ui/CMakeLists.txt")
        write(self.root, "ui/README.md", "# ui\n\nMay depend on: nothing itself.\n")
        self.folders = os.path.join(self.dir.name, "folders.txt")
        write(self.dir.name, "folders.txt",
              "core | |\nstore | core | core\nedit | store | store core\nmaps | core | core\n")

    def readme_faults(self):
        return CHECK.readme_faults(self.root, self.folders)

    def test_readmes_that_say_what_the_build_allows_pass(self):
        self.assertEqual(self.readme_faults(), [])

    def test_readmes_that_say_otherwise_fail(self):
        cases = [
            ("a library's README leaves out what it links", "edit/README.md",
             "May depend on: core.\n", "does not name store"),
            ("a library's README names what it cannot reach", "store/README.md",
             "May depend on: core, maps.\n", "names maps"),
            ("a library's folder without a README", "store/README.md", None, "has no README"),
            ("a README without the sentence", "core/README.md", "# core\n", "says nothing"),
            ("a folder of sources names what its library cannot reach", "edit/parts/README.md",
             "May depend on: store, maps.\n", "names maps"),
            ("a folder of sources without a README", "edit/parts/README.md", None,
             "has no README"),
            ("a folder of libraries names a library", "ui/README.md",
             "May depend on: store.\n", "holds no library"),
        ]
        for what, path, text, expected in cases:
            with self.subTest(what):
                self.setUp()
                if text is None:
                    os.remove(os.path.join(self.root, path))
                else:
                    write(self.root, path, text)
                faults = self.readme_faults()
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])

    def test_an_include_from_a_folder_the_readme_does_not_name_fails(self):
        cases = [
            ("its own library's header", "edit/Edit.cpp", '#include "edit/Thing.h"', None),
            ("a folder the README names", "edit/Edit.cpp", '#include "store/Thing.h"', None),
            ("a header not of ours", "edit/Edit.cpp", '#include "QtCore/QString"', None),
            ("a folder reached but not named", "edit/Edit.cpp", '#include "core/Thing.h"',
             "does not name core"),
            ("its library's header, from a folder of sources", "edit/parts/Part.cpp",
             '#include "edit/Thing.h"', None),
            ("a folder of sources, a folder its README does not name", "edit/parts/Part.cpp",
             '#include "maps/Thing.h"', "does not name maps"),
        ]
        for what, path, line, expected in cases:
            with self.subTest(what):
                self.setUp()
                write(self.root, "edit/README.md", "# edit\n\nMay depend on: store.\n")
                write(self.root, path, line + "\n")
                faults = CHECK.named_include_faults(self.root, self.folders, "edit")
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(expected, faults[0])
        # Folders outside the one given are not held to their READMEs.
        self.setUp()
        write(self.root, "maps/Map.cpp", '#include "store/Thing.h"\n')
        self.assertEqual(CHECK.named_include_faults(self.root, self.folders, "edit"), [])

    def test_a_window_holding_a_writable_view_of_the_store_fails(self):
        cases = [
            ("SlotTables& t = store.active();", 1),
            ("auto& t = store.active();", 1),
            ("IndiRecord& person = store.active().IndiRecords[row];", 1),
            ("RecordTable<NameRecord>* names = &t.NameRecords;", 1),
            ("store.active().IndiRecords[row].Sex = 1;", 1),
            ("store.active().IndiRecords[row].Flags |= 2;", 1),
            ("store.active().CiteTextRecords[texts[size_t(at)]].Text = text;", 1),
            ("const SlotTables& t = store.active();", 0),
            ("const auto& t = store.active();", 0),
            ("const RecordTable<NameRecord>& names = t.NameRecords;", 0),
            ("if (store.active().IndiRecords[row].Sex == 1) {}", 0),
            ("if (store.active().IndiRecords[rows[i]].Sex == 1) {}", 0),
        ]
        for line, expected in cases:
            with self.subTest(line):
                write(self.root, "ui/weave/Window.cpp", "void f()\n{\n    %s\n}\n" % line)
                faults = CHECK.writable_store_faults(self.root, "ui")
                self.assertEqual(len(faults), expected, faults)
                if expected:
                    self.assertIn("Window.cpp:3:", faults[0])

    def test_a_back_end_including_the_report_engine_fails(self):
        write(self.root, "output/Page.cpp",
              '#include "core/ReportMarks.h"\n#include "output/Page.h"\n')
        self.assertEqual(CHECK.refused_include_faults(self.root, "output=report"), [])
        write(self.root, "output/html/Site.cpp", '#include "report/text/ReportMarks.h"\n')
        faults = CHECK.refused_include_faults(self.root, "output=report")
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("report/text/ReportMarks.h", faults[0])

    def test_a_private_header_included_elsewhere_fails(self):
        rule = "core/ReportMarks.h=report,output"
        write(self.root, "report/text/Sentence.cpp", '#include "core/ReportMarks.h"\n')
        write(self.root, "output/Page.cpp", '#include "core/ReportMarks.h"\n')
        self.assertEqual(CHECK.private_include_faults(self.root, rule), [])
        write(self.root, "store/Text.cpp", '#include "core/ReportMarks.h"\n')
        faults = CHECK.private_include_faults(self.root, rule)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("store/Text.cpp", faults[0])
        # A place with a file's ending names that file alone, not its folder.
        rule = "ui/Main.h=ui/Main.cpp,ui/commands"
        write(self.root, "ui/Main.cpp", '#include "ui/Main.h"\n')
        write(self.root, "ui/commands/Menu.cpp", '#include "ui/Main.h"\n')
        self.assertEqual(CHECK.private_include_faults(self.root, rule), [])
        write(self.root, "ui/Dialog.cpp", '#include "ui/Main.h"\n')
        faults = CHECK.private_include_faults(self.root, rule)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("ui/Dialog.cpp", faults[0])

    def test_engine_code_serving_an_event_loop_fails(self):
        write(self.root, "store/Loop.cpp",
              "// Not processEvents: CheckStop.\nvoid f(RunContext& c) { CheckStop(c); }\n")
        write(self.root, "platform/Download.cpp", "QEventLoop events;\n")
        folders = [os.path.join(self.root, f) for f in ("store", "platform")]
        self.assertEqual(CHECK.engine_source_faults(folders), [])
        write(self.root, "store/Loop.cpp", "void f() {\n    QCoreApplication::processEvents();\n}\n")
        faults = CHECK.engine_source_faults(folders)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("Loop.cpp:2: processEvents", faults[0])

    def test_a_forbidden_link_fails(self):
        links = {"rw_output_html": ["rw_output", "rw_core"], "rw_output_pdf": ["rw_report_text"]}
        faults = CHECK.link_faults(links, ["rw_output*=rw_report_*"])
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("rw_output_pdf links rw_report_text", faults[0])

    def test_libraries_linking_round_in_a_circle_fail(self):
        links = {"rw_ui_weave_base": ["rw_core"], "rw_ui_weave_notes": ["rw_ui_weave_base"]}
        self.assertEqual(CHECK.cycle_faults(links), [])
        links["rw_ui_weave_base"] += ["rw_ui_weave_notes", "rw_ui_weave_base"]
        links["rw_ui_weave_notes"] += ["rw_ui_weave_notes"]
        faults = CHECK.cycle_faults(links)
        self.assertEqual(len(faults), 2, faults)
        self.assertIn("rw_ui_weave_base reaches itself", faults[0])


if __name__ == "__main__":
    CHECK = load_check(sys.argv.pop(1))
    unittest.main(verbosity=1)
