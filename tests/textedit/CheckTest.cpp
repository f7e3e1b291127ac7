// The record, link, file, date and name checks on small files, and the headless front that
// prints them.
#include "TextEditSupport.h"

#include "support/TestPaths.h"
#include "textedit/BatchRepairs.h"
#include "textedit/Checks.h"
#include "textedit/LineEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace rw::textedit::test {
namespace {

const QByteArray Faulty = Lines({
    "0 HEAD",                 // 1
    "1 SUBM @U1@",            // 2
    "0 @U1@ SUBM",            // 3
    "0 @I1@ INDI",            // 4
    "1 NAME Ann /Lee/",       // 5
    "1 FAMS @f1@",            // 6: names @F1@ in other letter case
    "1 FAMC @F9@",            // 7: dead
    "1 OBJE",                 // 8
    "2 FILE media/here.jpg",  // 9: beside the GEDCOM file
    "2 FILE media/gone.jpg",  // 10
    "2 FILE media\\here.jpg", // 11: written on Windows
    "2 FILE",                 // 12: empty
    "0 @I1@ INDI",            // 13: a second @I1@
    "1 BIRT",                 // 14
    "2 DATE c.1850",          // 15
    "0 @F1@ FAM",             // 16
    "1 WIFE @I1@",            // 17
    "0 @F2@ FAM",             // 18: a child and no parents, and named by nobody
    "1 CHIL @I1@",            // 19
    "0 @I3@ INDI",            // 20
    "1 NAME Bo /Lee/",        // 21
    "2 GIVN Bob",             // 22
    "2 SURN Lee",             // 23
    "0 TRLR",                 // 24
});

struct Checked {
    TempGed temp;
    LineEditor editor;
    LinkTables links;
    Checked()
    {
        QDir(temp.dir.path()).mkpath(QStringLiteral("media"));
        temp.write("jpg", QStringLiteral("media/here.jpg"));
        EXPECT_TRUE(Open(editor, temp.write(Faulty)));
    }
    std::vector<qint64> found(CheckKind kind, NameForm form = NameForm::Full)
    {
        links.rebuild(editor.document());
        std::vector<qint64> positions;
        for (const Finding& finding : RunCheck(editor.document(), links, kind, form))
            positions.push_back(finding.position);
        return positions;
    }
};

TEST(Checks, EachCheckFindsItsLines)
{
    Checked file;
    EXPECT_EQ(file.found(CheckKind::DuplicateRecord), (std::vector<qint64>{4, 13}));
    EXPECT_EQ(file.found(CheckKind::DeadLink), (std::vector<qint64>{7}));
    EXPECT_EQ(file.found(CheckKind::UnlinkedRecord), (std::vector<qint64>{18, 20}));
    EXPECT_EQ(file.found(CheckKind::ParentlessFamily), (std::vector<qint64>{18}));
    EXPECT_EQ(file.found(CheckKind::MissingFile), (std::vector<qint64>{10, 12}));
    EXPECT_EQ(file.found(CheckKind::BadDate), (std::vector<qint64>{15}));
    EXPECT_EQ(file.found(CheckKind::BadName), (std::vector<qint64>{21}));
    EXPECT_EQ(file.found(CheckKind::BadName, NameForm::Simple), (std::vector<qint64>{21}));
}

// A link or an e-mail address used as media names no file: the missing-files check passes over
// it, whatever its letter case or its FORM.
TEST(Checks, WebAndEmailAddressesAreNoMissingFiles)
{
    TempGed temp;
    LineEditor editor;
    ASSERT_TRUE(Open(
        editor,
        temp.write(Lines({"0 HEAD", "0 @I1@ INDI", "1 OBJE", "2 FILE https://example.org/a.jpg",
                          "2 FORM URL", "2 FILE HTTP://example.org/b", "2 FILE www.example.org/c",
                          "2 FILE ann@example.org", "2 FILE mailto:ann@example.org",
                          "2 FILE media/gone.jpg", "2 FILE ann@home/gone.jpg", "0 TRLR"}))));
    LinkTables links;
    links.rebuild(editor.document());
    std::vector<qint64> positions;
    for (const Finding& finding : RunCheck(editor.document(), links, CheckKind::MissingFile))
        positions.push_back(finding.position);
    EXPECT_EQ(positions, (std::vector<qint64>{10, 11}));
}

TEST(Checks, DeletedLinesNameNothing)
{
    Checked file;
    // Once the only pointer at @I3@'s family is deleted, the family is unlinked at once, not
    // only after Apply; a record line deleted is no duplicate.
    file.editor.selectLine(file.editor.lineAt(6));
    ASSERT_TRUE(file.editor.deleteSelection());
    file.editor.selectLine(file.editor.lineAt(13));
    ASSERT_TRUE(file.editor.deleteSelection());
    EXPECT_EQ(file.found(CheckKind::UnlinkedRecord), (std::vector<qint64>{16, 18, 20}));
    EXPECT_TRUE(file.found(CheckKind::DuplicateRecord).empty());
    // A family whose only parent line is deleted keeps it until Apply.
    ASSERT_TRUE(file.editor.insert(file.editor.lineAt(18), QStringLiteral("1 CHIL @I3@")));
    file.editor.selectLine(file.editor.lineAt(17));
    ASSERT_TRUE(file.editor.deleteSelection());
    EXPECT_EQ(file.found(CheckKind::ParentlessFamily), (std::vector<qint64>{19}));
    file.editor.Apply();
    EXPECT_EQ(file.found(CheckKind::ParentlessFamily).size(), 2u);
}

TEST(Checks, NamesAgreeWithTheirPiecesInBothForms)
{
    struct Case {
        const char* name;
        std::vector<const char*> pieces;
        const char* full;   // the NAME line rebuilt from its pieces
        const char* simple; // the same in the simple form
    };
    const Case cases[] = {
        {"Ann /Lee/", {"GIVN Ann", "SURN Lee"}, "1 NAME Ann /Lee/", "1 NAME Ann /Lee/"},
        {"Ann /Lee/", {"SURN Lee"}, "1 NAME /Lee/", "1 NAME /Lee/"},
        {"Ann /Lee/", {"GIVN Ann"}, "1 NAME Ann //", "1 NAME Ann //"},
        {"Dr Ann /van Lee/ Jr",
         {"NPFX Dr", "GIVN Ann", "SPFX van", "SURN Lee", "NSFX Jr"},
         "1 NAME Dr Ann /van Lee/ Jr",
         "1 NAME Ann /Lee/"},
        {"Ann /Lee/", {"SPFX van", "SURN Lee"}, "1 NAME /van Lee/", "1 NAME /Lee/"},
        {"Ann /Lee/", {"NSFX Jr"}, "1 NAME // Jr", nullptr},
        {"Ann /Lee/", {}, nullptr, nullptr},
    };
    TempGed temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = Lines({"0 HEAD", "0 @I1@ INDI"}) + "1 NAME " + c.name + "\r\n";
        for (const char* piece : c.pieces)
            bytes += QByteArray("2 ") + piece + "\r\n";
        bytes += Lines({"0 TRLR"});
        GedDocument doc;
        ASSERT_TRUE(GedFileReader::Read(temp.write(bytes), doc));
        const LineNo name = doc.next(doc.next(doc.first()));
        for (const NameForm form : {NameForm::Full, NameForm::Simple}) {
            const char* expected = form == NameForm::Full ? c.full : c.simple;
            QString rebuilt;
            const bool disagrees = NameDisagrees(doc, name, form, nullptr, &rebuilt);
            if (!expected) {
                EXPECT_FALSE(disagrees);
                continue;
            }
            EXPECT_EQ(rebuilt, QString::fromUtf8(expected));
            EXPECT_EQ(disagrees, rebuilt != doc.constructRec(name));
        }
    }
}

TEST(Checks, EditingANameKeepsItsPiecesInStep)
{
    Checked file;
    LineEditor& editor = file.editor;
    ASSERT_TRUE(editor.change(editor.lineAt(21), QStringLiteral("1 NAME Bob /Lees/")));
    QStringList lines = LiveLines(editor.document());
    EXPECT_EQ(lines.mid(20, 3), (QStringList{"1 NAME Bob /Lees/", "2 GIVN Bob", "2 SURN Lees"}));
    EXPECT_EQ(editor.EditSeq, 1) << "the repair belongs to the edit";
    editor.Undo();
    EXPECT_EQ(LiveLines(editor.document()).mid(20, 3),
              (QStringList{"1 NAME Bo /Lee/", "2 GIVN Bob", "2 SURN Lee"}));
    // A changed piece rebuilds the NAME.
    const LineNo givn = editor.findString(0, false, QStringLiteral("GIVN Bob"), true);
    ASSERT_TRUE(editor.change(givn, QStringLiteral("2 GIVN Robert")));
    EXPECT_TRUE(LiveLines(editor.document()).contains(u"1 NAME Robert /Lee/"));
}

TEST(Checks, TheFramesStepFirstNextAndPrevious)
{
    Checked file;
    LineEditor& editor = file.editor;
    file.links.rebuild(editor.document());
    CheckCursor cursor;
    auto find = [&](CheckKind kind, int direction) {
        return editor.listPosition(FindFinding(editor, file.links, kind, direction, cursor));
    };
    EXPECT_EQ(find(CheckKind::MissingFile, 0), 10);
    EXPECT_EQ(find(CheckKind::MissingFile, 1), 12);
    EXPECT_EQ(find(CheckKind::MissingFile, 1), 0);
    EXPECT_EQ(editor.SelStart, editor.lineAt(12)) << "nothing found leaves the view";
    EXPECT_EQ(find(CheckKind::MissingFile, -1), 10);
    editor.selectLine(editor.lineAt(11));
    EXPECT_EQ(find(CheckKind::MissingFile, 1), 12) << "from the selected line";

    EXPECT_EQ(find(CheckKind::DuplicateRecord, -1), 0) << "no previous before a first";
    EXPECT_EQ(find(CheckKind::DuplicateRecord, 1), 4);
    EXPECT_EQ(find(CheckKind::DuplicateRecord, 1), 13);
    EXPECT_EQ(find(CheckKind::DuplicateRecord, 1), 0);
    EXPECT_EQ(find(CheckKind::DuplicateRecord, -1), 4);
}

// The editor keeps its link tables between checks; after every kind of edit they must give what
// tables built afresh from the lines give.
// The tables a build on a worker thread left, waited for at most ten seconds.
const LinkTables* WaitForBuiltLinks(LineEditor& editor)
{
    QElapsedTimer clock;
    clock.start();
    const LinkTables* built = nullptr;
    while (!(built = editor.linksIfBuilt()) && clock.elapsed() < 10'000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return built;
}

TEST(Checks, KeptLinkTablesSeeEveryEdit)
{
    Checked file;
    LineEditor& editor = file.editor;
    auto at = [&](const char* text) {
        return editor.findString(0, false, QString::fromUtf8(text), true);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"nothing yet", [] {}},
        {"a pointer at no record",
         [&] { ASSERT_TRUE(editor.change(at("WIFE @I1@"), QStringLiteral("1 WIFE @I9@"))); }},
        {"a second record of an identifier",
         [&] { ASSERT_TRUE(editor.insert(at("0 TRLR"), QStringLiteral("0 @F2@ FAM"))); }},
        {"many lines that hold no link, moving the edit text",
         [&] {
             for (int i = 0; i < 300; ++i)
                 ASSERT_TRUE(editor.insert(at("0 TRLR"), QStringLiteral("0 NOTE %1").arg(i)));
         }},
        {"a record deleted with its lines",
         [&] {
             editor.selectLine(at("0 @F1@ FAM"));
             ASSERT_TRUE(editor.deleteSelection());
         }},
        {"undo", [&] { editor.Undo(); }},
        {"undo back past the notes",
         [&] {
             for (int i = 0; i < 301; ++i)
                 editor.Undo();
         }},
        {"redo", [&] { editor.Redo(); }},
        {"apply", [&] { editor.Apply(); }},
    };
    auto findings = [&](const LinkTables& links, CheckKind kind) {
        std::vector<std::pair<qint64, QString>> result;
        for (const Finding& finding : RunCheck(editor.document(), links, kind))
            result.emplace_back(finding.position, finding.text);
        return result;
    };
    // Dead pointers and unlinked records found by looking every line up, as the reference.
    auto lookedUp = [&](const LinkTables& links, CheckKind kind) {
        const GedDocument& doc = editor.document();
        std::vector<qint64> positions;
        qint64 position = 0;
        for (LineNo row = doc.first(); row; row = doc.next(row)) {
            ++position;
            if (doc.line(row).Deleted)
                continue;
            const bool found = kind == CheckKind::DeadLink
                                   ? doc.level(row) > 0 && IsLinkTag(doc.data(row)) &&
                                         !links.hasRecord(doc.data(row))
                                   : doc.level(row) == 0 && IsLinkTag(doc.tagView(row)) &&
                                         !links.isNamed(doc.tagView(row));
            if (found)
                positions.push_back(position);
        }
        return positions;
    };
    auto positionsOf = [](const std::vector<std::pair<qint64, QString>>& found) {
        std::vector<qint64> positions;
        for (const auto& finding : found)
            positions.push_back(finding.first);
        return positions;
    };
    bool changed = false;
    std::vector<std::pair<qint64, QString>> firstDeadLinks;
    for (const auto& [name, step] : steps) {
        // A build of the window's pointer label may be running when the edit comes.
        editor.linksIfBuilt();
        step();
        LinkTables fresh;
        fresh.rebuild(editor.document());
        const LinkTables* built = WaitForBuiltLinks(editor);
        ASSERT_NE(built, nullptr) << name;
        for (const CheckKind kind : AllChecks) {
            EXPECT_EQ(findings(*built, kind), findings(fresh, kind))
                << name << ", built off the thread, " << CheckName(kind).toStdString();
            const auto kept = findings(editor.links(), kind);
            EXPECT_EQ(kept, findings(fresh, kind)) << name << ", " << CheckName(kind).toStdString();
            if (kind == CheckKind::DeadLink || kind == CheckKind::UnlinkedRecord) {
                EXPECT_EQ(positionsOf(kept), lookedUp(fresh, kind))
                    << name << ", " << CheckName(kind).toStdString();
            }
            if (kind == CheckKind::DeadLink) {
                if (name == steps.front().first)
                    firstDeadLinks = kept;
                changed = changed || kept != firstDeadLinks;
            }
        }
    }
    EXPECT_TRUE(changed) << "the edits change what the checks find";
}

// A build of the link tables off the window's thread: nothing while it runs, an edit stops it
// before the lines change under it, and the tables that come are those of the edited lines.
TEST(Checks, LinkTablesBuiltOffTheThreadFollowAnEditThatStoppedThem)
{
    QByteArray big = Lines({"0 HEAD"});
    for (int i = 1; i <= 40'000; ++i)
        big += QStringLiteral("0 @I%1@ INDI\r\n1 NAME A /B%1/\r\n1 FAMS @F%1@\r\n"
                              "0 @F%1@ FAM\r\n1 HUSB @I%1@\r\n")
                   .arg(i)
                   .toLatin1();
    big += Lines({"0 TRLR"});
    TempGed temp;
    LineEditor editor;
    ASSERT_TRUE(Open(editor, temp.write(big)));
    const LineNo last = editor.findString(0, false, QStringLiteral("HUSB @I40000@"), true);
    ASSERT_NE(last, 0);

    EXPECT_EQ(editor.linksIfBuilt(), nullptr); // started, not there yet
    ASSERT_TRUE(editor.change(last, QStringLiteral("1 HUSB @I99999@")));
    const LinkTables* built = WaitForBuiltLinks(editor);
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->deadLinks().size(), 1u);
    EXPECT_EQ(editor.document().constructRec(built->deadLinks().front()), "1 HUSB @I99999@");
    EXPECT_EQ(built->records().size(), 80'000u);
    EXPECT_EQ(editor.linksIfBuilt(), built); // kept until the next edit

    // A raised stop flag ends a build early, which then says so.
    LinkTables stopped;
    std::atomic<bool> stop{true};
    EXPECT_FALSE(stopped.rebuild(editor.document(), &stop));
    stop = false;
    EXPECT_TRUE(stopped.rebuild(editor.document(), &stop));
    EXPECT_EQ(stopped.deadLinks(), built->deadLinks());
}

QString RunScrivlet(const QStringList& arguments, int* status)
{
    QProcess process;
    process.start(rw::test::ScrivletProgramPath(), arguments);
    process.waitForFinished(60000);
    *status = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

TEST(Checks, TheHeadlessFrontPrintsEveryFindingOneALine)
{
    Checked file;
    int status = -1;
    const QString out =
        RunScrivlet({QStringLiteral("--check"), file.editor.document().fileName()}, &status);
    EXPECT_EQ(status, 1);
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines.contains(u"7\tdead-link\t1 FAMC @F9@"));
    EXPECT_TRUE(lines.contains(u"15\tbad-date\t2 DATE c.1850 (suggested: 2 DATE ABT 1850)"));

    const QString clean = file.temp.write(Lines({"0 HEAD", "0 TRLR"}), QStringLiteral("ok.ged"));
    EXPECT_EQ(RunScrivlet({QStringLiteral("--check"), clean}, &status), QString());
    EXPECT_EQ(status, 0);

    const QString missing = file.temp.dir.filePath(QStringLiteral("none.ged"));
    const QString error = RunScrivlet({QStringLiteral("--check"), missing}, &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(error.count(u'\n'), 1);
    EXPECT_TRUE(error.startsWith(QStringLiteral("scrivlet: ") + missing + QStringLiteral(": ")))
        << error.toStdString();
}

// The batch repairs: every finding changed or deleted in one undo step, a stop keeping what was
// done so far in that step.
TEST(Checks, BatchRepairsMakeOneUndoStep)
{
    const BatchControl never;
    {
        Checked file;
        LineEditor& editor = file.editor;
        const QStringList before = LiveLines(editor.document());
        const QString here = QStringLiteral("2 FILE media/here.jpg");
        std::vector<int> told;
        const FixCount fixed =
            FixAll(editor, MissingFileFindings(editor.document(), here),
                   {[] { return false; }, [&](int percent) { told.push_back(percent); }});
        EXPECT_EQ(fixed.changed, 2);
        EXPECT_EQ(fixed.refused, 0);
        EXPECT_EQ(LiveLines(editor.document()).count(here), 3);
        EXPECT_TRUE(file.found(CheckKind::MissingFile).empty());
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_FALSE(told.empty());
        EXPECT_LE(told.back(), 100);
        editor.Undo();
        EXPECT_EQ(LiveLines(editor.document()), before);
        EXPECT_FALSE(editor.canUndo());

        // Stopped once the first finding is changed: that change stays, and goes in one step.
        const FixCount stopped =
            FixAll(editor, MissingFileFindings(editor.document(), here),
                   {[&] { return LiveLines(editor.document()).count(here) > 1; }, {}});
        EXPECT_EQ(stopped.changed, 1);
        EXPECT_EQ(file.found(CheckKind::MissingFile).size(), 1u);
        editor.Undo();
        EXPECT_EQ(LiveLines(editor.document()), before);
    }
    {
        Checked file;
        LineEditor& editor = file.editor;
        const QStringList before = LiveLines(editor.document());
        EXPECT_EQ(DeleteAllFindings(editor, CheckKind::DeadLink, NameForm::Full, never), 1);
        EXPECT_FALSE(LiveLines(editor.document()).contains(u"1 FAMC @F9@"));
        // The OBJE lines hold four FILE lines: each goes with its deeper lines (none).
        EXPECT_EQ(DeleteAllMatching(editor, QStringLiteral("FILE"), true, never), 4);
        EXPECT_EQ(LiveLines(editor.document()).size(), before.size() - 5);
        editor.Undo();
        editor.Undo();
        EXPECT_EQ(LiveLines(editor.document()), before);
    }
}

// The searches of the dates, names and missing-files frames walk from the selection, and their
// Fix All walks the file once (a batch of thousands of fixes took a minute on a large file when
// each fix ran the whole check again): both against the slow reference that runs the whole check at
// every step and takes the finding after the selection's place in the list, on a file with
// deleted and edited lines, findings side by side, a date with no repair and a replacement that
// is itself missing.
TEST(Checks, WalkingSearchesAndFixAllAgreeWithTheWholeCheckAtEveryStep)
{
    const QByteArray text = Lines({
        "0 HEAD",           "0 @I1@ INDI",
        "1 NAME Ann /Lea/", "2 GIVN Ann",
        "2 SURN Lee",       "1 BIRT",
        "2 DATE c.1850",    "2 DATE abt 1851",
        "2 DATE sometime",  "1 OBJE",
        "2 FILE gone1.jpg", "2 FILE gone2.jpg",
        "2 FILE here.jpg",  "0 @I2@ INDI",
        "1 NAME Bo /Ray/",  "2 NPFX Dr",
        "2 GIVN Bob",       "2 SURN Ray",
        "1 NAME Cy /Ray/",  "2 GIVN Cyril",
        "1 DEAT",           "2 DATE 1 JANUARY 1900",
        "1 OBJE",           "2 FILE gone3.jpg",
        "0 @I3@ INDI",      "1 NAME Di /Fox/",
        "2 GIVN Diana",     "2 SURN Fox",
        "1 BIRT",           "2 DATE 31 FEB 1900",
        "0 TRLR",
    });
    struct Case {
        const char* name;
        CheckKind kind;
        NameForm form;
    };
    const Case cases[] = {
        {"dates", CheckKind::BadDate, NameForm::Full},
        {"names, full form", CheckKind::BadName, NameForm::Full},
        {"names, simple form", CheckKind::BadName, NameForm::Simple},
        {"missing files", CheckKind::MissingFile, NameForm::Full},
    };
    const QString replacement = QStringLiteral("2 FILE still-gone.jpg");
    TempGed temp;
    temp.write("jpg", QStringLiteral("here.jpg"));
    const QString path = temp.write(text);
    // Before each case: the third person's NAME edited (a made row in the list) and the second
    // person's OBJE deleted, a finding under it.
    auto prepare = [&](LineEditor& editor) {
        ASSERT_TRUE(Open(editor, path));
        ASSERT_TRUE(editor.change(editor.lineAt(26), QStringLiteral("1 NAME Dian /Fox/")));
        editor.selectLine(editor.lineAt(23));
        ASSERT_TRUE(editor.deleteSelection());
    };
    const LinkTables none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineEditor fast, slow;
        prepare(fast);
        prepare(slow);
        auto isFinding = [&](LineEditor& editor) {
            const GedDocument& doc = editor.document();
            return c.kind == CheckKind::BadDate   ? DateFindings(doc)
                   : c.kind == CheckKind::BadName ? NameFindings(doc, c.form)
                                                  : MissingFileFindings(doc, replacement);
        };
        // The reference's search: the whole check, then the first finding past the selection.
        auto referenceSearch = [&](LineEditor& editor, int direction) -> LineNo {
            const std::vector<Finding> all = RunCheck(editor.document(), none, c.kind, c.form);
            const LineNo from = editor.SelStart ? editor.SelStart : editor.CurrentLine;
            const qint64 start = direction == 0 || !from ? 0 : editor.listPosition(from);
            LineNo found = 0;
            for (const Finding& finding : all) {
                if (direction >= 0 && finding.position > start)
                    return finding.row;
                if (direction < 0 && finding.position < start)
                    found = finding.row;
            }
            return found;
        };
        // Every search from every line, in each direction.
        CheckCursor cursor;
        for (qint64 place = 1; place <= fast.listLength(); ++place) {
            for (const int direction : {0, 1, -1}) {
                fast.selectLine(fast.lineAt(place));
                const LineNo expected = referenceSearch(fast, direction);
                fast.selectLine(fast.lineAt(place));
                EXPECT_EQ(FindFinding(fast, none, c.kind, direction, cursor, c.form), expected)
                    << "from place " << place << ", direction " << direction;
            }
        }
        fast.SetSelect(fast.SelStart, false);

        // The batch asks about each line once, not again at every finding.
        qint64 asked = 0;
        const FixCount fixed =
            FixAll(fast,
                   [&, test = isFinding(fast)](LineNo row, QString& line, QString& proposal) {
                       ++asked;
                       return test(row, line, proposal);
                   },
                   {});
        EXPECT_LE(asked, fast.listLength());
        // The reference: Fix at each finding in turn, in one step as the batch makes.
        FixCount expected;
        slow.beginBatch();
        QString line, proposal;
        for (LineNo row = referenceSearch(slow, 0); row; row = referenceSearch(slow, 1)) {
            slow.selectLine(row);
            ASSERT_TRUE(isFinding(slow)(row, line, proposal));
            if (line == proposal)
                continue;
            if (slow.replace(line, proposal, true))
                ++expected.changed;
            else
                ++expected.refused;
        }
        slow.endBatch();
        EXPECT_GT(fixed.changed, 0);
        EXPECT_EQ(fixed.changed, expected.changed);
        EXPECT_EQ(fixed.refused, expected.refused);
        EXPECT_EQ(LiveLines(fast.document()), LiveLines(slow.document()));
        EXPECT_EQ(fast.EditSeq, slow.EditSeq);
        fast.Undo();
        slow.Undo();
        EXPECT_EQ(LiveLines(fast.document()), LiveLines(slow.document()));
    }
}

} // namespace
} // namespace rw::textedit::test
