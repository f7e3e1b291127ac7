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
    const auto never = [] { return false; };
    {
        Checked file;
        LineEditor& editor = file.editor;
        const QStringList before = LiveLines(editor.document());
        CheckCursor cursor;
        const FixCount fixed = FixAll(
            editor, MissingFileFindings(editor, cursor, QStringLiteral("2 FILE media/here.jpg")),
            never);
        EXPECT_EQ(fixed.changed, 2);
        EXPECT_EQ(fixed.refused, 0);
        EXPECT_EQ(LiveLines(editor.document()).count(u"2 FILE media/here.jpg"), 3);
        EXPECT_TRUE(file.found(CheckKind::MissingFile).empty());
        editor.Undo();
        EXPECT_EQ(LiveLines(editor.document()), before);
        EXPECT_FALSE(editor.canUndo());

        // Stopped after the first finding: the one change stays, and goes in one step.
        int asked = 0;
        const FixCount stopped = FixAll(
            editor, MissingFileFindings(editor, cursor, QStringLiteral("2 FILE media/here.jpg")),
            [&] { return ++asked > 1; });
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

} // namespace
} // namespace rw::textedit::test
