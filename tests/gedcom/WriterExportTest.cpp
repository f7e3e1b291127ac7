// Whole exports: checked by the independent checker in every character set, read back by our
// reader record for record, and the record texts equal to the export's lines.
#include "ReaderTestSupport.h"
#include "WriterTestSupport.h"
#include "gedcom/writer/WriteRecordText.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::test;

namespace {

// Tests here work in two steps: fillProject puts the records into the base fixture's store, then
// writeExport turns that store into a file that a test hands to the checker, to our reader or to a
// byte comparison. The order matters, since an export holds what the store has at the moment it is
// written.
class WriterExportTest : public WriterTest {
protected:
    // The folder goes away with the fixture, and GoogleTest makes a new fixture for each test, so
    // files of the same name from two tests cannot meet.
    QTemporaryDir dir;

    // A small project with the cases that break files: line breaks and "@" in values, long
    // notes, letters outside ASCII, a private note and a family with events.
    void fillProject()
    {
        // The two special letters fare differently in ASCII: "ë" falls back to "e" and "Ø" becomes
        // "?", so this one name covers both outcomes.
        const Row ada = addIndi("I1", "Zoë Ada", "Ørsted");
        const Row bo = addIndi("I2", "Bo", "Holt");
        const Row cy = addIndi("I3", "Cy", "Holt");
        t().IndiRecords[ada].Sex = "F";
        t().IndiRecords[bo].Sex = "M";
        // The arguments after the id are the husband and then the wife, so I2 comes before I1.
        const Row f = addFam("F1", "I2", "I1");
        t().FamRecords[f].ChildIds = List({"I3"});
        t().FamRecords[f].Married = 1;
        const Row marr = addEvent("MARR", "12 JUN 1870", "Leeds, England");
        t().EventRecords[marr].Asserted = FlagTrue;
        t().FamRecords[f].EventRows = RowList({marr});
        // The family names its spouses and each spouse names the family through a link row of its
        // own; the FAMS lines come from these rows, not from the family record.
        for (auto [indi, link] : {std::pair{ada, "F1"}, {bo, "F1"}}) {
            const Row l = t().FamsLinkRecords.append();
            t().FamsLinkRecords[l].FamilyId = link;
            t().IndiRecords[indi].FamsRows = RowList({l});
        }
        const Row famc = t().FamcLinkRecords.append();
        t().FamcLinkRecords[famc].FamilyId = "F1";
        t().FamcLinkRecords[famc].PediCode = 1;
        t().IndiRecords[cy].FamcRows = RowList({famc});
        const Row birth = addEvent("BIRT", "ABT 1850", "Bergen");
        // The "@" has to be doubled in the file and halved again on reading, or the round trip
        // would show a different cause.
        t().EventRecords[birth].Rare.edit().Cause = "home@farm";
        t().EventRecords[birth].Asserted = FlagTrue;
        const Row occu = addEvent("OCCU");
        // Written raw, the break would start a line without a level number, so the rest of the
        // value has to go on a continuation line.
        t().EventRecords[occu].Rare.edit().Descriptor = "Miller\r\nand baker";
        t().IndiRecords[ada].EventRows = RowList({birth, occu});

        QString longNote;
        for (int i = 0; i < 60; ++i)
            longNote += QStringLiteral("Word%1 ").arg(i);
        // The words before this make one paragraph of 410 characters, with a blank at its end. The
        // 300 letters after it have no blank to cut at and exceed one line of 255. CRLF, CR and LF
        // each occur once as a break.
        longNote += QStringLiteral("\r\n") + QString(300, u'x') + QStringLiteral("\rend\n");
        const Row shared = addNote("N1", longNote);
        // An id that ends in the list separator marks a private record: its text is written under
        // the record that uses it, not as a record of its own that others point to.
        const Row own = addNote(QStringLiteral("2") + ListSep, QStringLiteral("Ein Fuß @ Bergen"));
        t().IndiRecords[ada].NoteRows = RowList({shared, own});
        const Row s = addSource("S1", QStringLiteral("Kirkebok"));
        t().SourceRecords[s].Author = "Sogn";
        const Row cite = addCite("S1");
        t().CiteRecords[cite].Page = "p. 12";
        t().IndiRecords[bo].CiteRows = RowList({cite});
    }

    // WriteAllRecords leaves its text pending in the writer, and encodePending turns it into bytes
    // behind the byte order mark already in the buffer. The counts in stats are not looked at
    // here.
    QString writeExport(const QString& name, ExportCharSet charSet, int target)
    {
        GedcomWriter writer(charSet);
        WriteContext ctx(store, writer, run.errorReporter());
        ctx.target = target;
        ctx.dates = &dates;
        // Sets an export to file apart from a mere rendering; the note writer, for one, marks the
        // notes it has pointed at only while this is on.
        ctx.writingFile = true;
        const QString path = dir.filePath(name);
        WriteAllRecords(ctx, path);
        QByteArray bytes = ExportByteOrderMark(charSet);
        EncodeStats stats;
        writer.encodePending(bytes, stats, CodePage());
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT macros return without a value and so need a void
        // function. The QFile is closed by its destructor on return, so the caller can read the
        // path at once.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The names as a plain UTF-8 file, the checker's reference.
    QString referenceFile()
    {
        const QString path = dir.filePath(QStringLiteral("reference.ged"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // These names repeat those of fillProject; change both together, or the comparison of
        // names fails.
        file.write(QStringLiteral("0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Zoë Ada /Ørsted/\r\n"
                                  "0 @I2@ INDI\r\n1 NAME Bo /Holt/\r\n0 @I3@ INDI\r\n"
                                  "1 NAME Cy /Holt/\r\n0 TRLR\r\n")
                       .toUtf8());
        return path;
    }
};

TEST_F(WriterExportTest, EveryCharacterSetPassesTheIndependentCheck)
{
    RW_NEEDS_TOOLS();
    const QString checker = rw::test::ToolPath("/gedcheck.py");
    fillProject();
    const QString reference = referenceFile();
    // Every set for standard GEDCOM 5.5; the targets with their own line forms in UTF-8.
    const std::pair<ExportCharSet, int> runs[] = {
        {ExportCharSet::Ascii, TargetGedcom55},    {ExportCharSet::Ansel, TargetGedcom55},
        {ExportCharSet::Ansi, TargetGedcom55},     {ExportCharSet::Unicode, TargetGedcom55},
        {ExportCharSet::Utf8, TargetRootweave},    {ExportCharSet::Utf8, TargetGedcom551},
        {ExportCharSet::Utf8, TargetFamilyTreeGsp}};
    for (const auto& [set, target] : runs) {
        {
            // The target is part of the name because UTF-8 is written for three targets.
            const QString path =
                writeExport(QStringLiteral("out-%1-%2.ged").arg(ExportCharSetName(set)).arg(target),
                            set, target);
            // Names with letters outside the set are compared only in the sets that hold them.
            const bool exactNames = set == ExportCharSet::Utf8 || set == ExportCharSet::Unicode;
            QProcess check;
            // Where names cannot be compared, the export is passed as its own reference: its names
            // then agree with themselves and the checks of form remain.
            check.start(QStringLiteral("python3"), {checker, exactNames ? reference : path, path});
            // Also false when python3 cannot be started, so the exit code below is read only from
            // a check that has run to its end.
            ASSERT_TRUE(check.waitForFinished(30000));
            EXPECT_EQ(check.exitCode(), 0)
                << ExportCharSetName(set).toStdString() << " target " << target << ": "
                << check.readAllStandardOutput().toStdString();
        }
    }
}

TEST_F(WriterExportTest, AsciiAndAnselFilesHoldTheirOwnBytes)
{
    fillProject();
    QFile ascii(writeExport(QStringLiteral("ascii.ged"), ExportCharSet::Ascii, 1));
    ASSERT_TRUE(ascii.open(QIODevice::ReadOnly));
    const QByteArray bytes = ascii.readAll();
    // Plain char may be signed: a byte such as 0xE8 would then be negative and pass as less than
    // 0x80 without the cast.
    for (char b : bytes)
        ASSERT_LT(uchar(b), 0x80);
    EXPECT_TRUE(bytes.contains("1 NAME Zoe Ada /?rsted/"));
    EXPECT_TRUE(bytes.contains("1 CHAR ASCII"));

    QFile ansel(writeExport(QStringLiteral("ansel.ged"), ExportCharSet::Ansel, 1));
    ASSERT_TRUE(ansel.open(QIODevice::ReadOnly));
    const QByteArray anselBytes = ansel.readAll();
    EXPECT_TRUE(anselBytes.startsWith("0 HEAD\r\n"));
    // ANSEL puts the mark before its letter, so "ë" is E8 followed by "e", while "Ø" is the single
    // byte A2. The literal is split because a hex escape would take the "e" as another digit.
    EXPECT_TRUE(anselBytes.contains("1 NAME Zo\xE8"
                                    "e Ada /\xA2rsted/"));
}

// Files of other programs, read by our reader and exported again, pass the independent check
// with every name kept.
TEST_F(WriterExportTest, ImportedFilesExportWellFormed)
{
    RW_NEEDS_TOOLS();
    RW_NEEDS_TESTDATA();
    const QString checker = rw::test::ToolPath("/gedcheck.py");
    const QString data = rw::test::TestdataPath();
    const char* files[] = {"programs/kennedy.ged", "programs/gramps-sample.ged",
                           "programs/Harry_Potter.ged", "programs/royal92.ged",
                           "eichmann/ALLGED.GED"};
    for (const char* name : files) {
        const QString source = data + u'/' + QString::fromLatin1(name);
        // A sample that is not in the test data is passed over, so the test also succeeds with
        // fewer files.
        if (!QFile::exists(source))
            continue;
        // A new reader for each file keeps the records of one sample out of the export of the
        // next.
        ReaderRun reader;
        ASSERT_TRUE(reader.read(source)) << name;
        for (int target : {TargetGedcom551}) {
            GedcomWriter writer(ExportCharSet::Utf8);
            WriteContext ctx(reader.store, writer, reader.context.errorReporter());
            ctx.target = target;
            ctx.writingFile = true;
            // The name holds the target and not the sample, so a later sample overwrites this
            // file; that is fine as the check below finishes first.
            const QString path = dir.filePath(QStringLiteral("import-%1.ged").arg(target));
            WriteAllRecords(ctx, path);
            QByteArray bytes = ExportByteOrderMark(ExportCharSet::Utf8);
            EncodeStats stats;
            writer.encodePending(bytes, stats, CodePage());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            // The QFile lives to the end of the loop body, so without this the checker could start
            // while bytes still sit in its buffer.
            file.close();
            QProcess check;
            // The file that was read is the reference, so a name lost in reading shows up as well
            // as one lost in writing.
            check.start(QStringLiteral("python3"), {checker, source, path});
            ASSERT_TRUE(check.waitForFinished(30000));
            EXPECT_EQ(check.exitCode(), 0) << name << " target " << target << ": "
                                           << check.readAllStandardOutput().toStdString();
        }
    }
}

// Exported in the own dialect and read back, every record renders as it did.
TEST_F(WriterExportTest, OwnDialectExportReadsBackRecordForRecord)
{
    fillProject();
    const QString path = writeExport(QStringLiteral("round.ged"), ExportCharSet::Utf8, 0);
    ReaderRun reader;
    ASSERT_TRUE(reader.read(path)) << reader.refusal.toStdString();

    RenderContext before(store, run.errorReporter());
    RenderContext after(reader.store, reader.context.errorReporter());
    // Both contexts share the date settings, so a difference between two texts comes from the
    // records.
    before.dates = after.dates = &dates;
    // Renders row r of both stores and compares the texts. This relies on records coming back in
    // the order they were written, as a row is matched by its number. Rows count from 1.
    auto compare = [&](auto render, Row count, Row countAfter, const char* kind) {
        EXPECT_EQ(countAfter, count) << kind;
        for (Row r = 1; r <= count; ++r) {
            render(before, r);
            render(after, r);
            EXPECT_EQ(after.buffers.element(HoldKind::Parts, 0).toStdString(),
                      before.buffers.element(HoldKind::Parts, 0).toStdString())
                << kind << " " << r;
        }
    };
    // The three adapters copy their result into the Parts buffer, so that compare can look in one
    // place whatever the kind of record.
    auto indi = [](RenderContext& r, Row row) {
        HoldINDIRec(r, 0, row, 0);
        r.buffers.element(HoldKind::Parts, 0) = r.buffers.element(HoldKind::Individual, 0);
    };
    auto fam = [](RenderContext& r, Row row) {
        HoldFAMRec(r, 0, row, 0);
        r.buffers.element(HoldKind::Parts, 0) = r.buffers.element(HoldKind::Family, 0);
    };
    auto source = [](RenderContext& r, Row row) {
        HoldSOURRec(r, 0, row, 0);
        r.buffers.element(HoldKind::Parts, 0) = r.buffers.element(HoldKind::Source, 0);
    };
    compare(indi, t().IndiRecords.count(), reader.slot().IndiRecords.count(), "INDI");
    compare(fam, t().FamRecords.count(), reader.slot().FamRecords.count(), "FAM");
    compare(source, t().SourceRecords.count(), reader.slot().SourceRecords.count(), "SOUR");
}

// The renderers run the export's writers: a record's text is the export's lines for it.
TEST_F(WriterExportTest, RecordTextsEqualTheExportLines)
{
    fillProject();
    const QStringList exported = SplitWritten(exportText());
    RenderContext render(store, run.errorReporter());
    render.dates = &dates;
    for (Row r = 1; r <= t().IndiRecords.count(); ++r) {
        HoldINDIRec(render, 0, r, 0);
        const QStringList text = SplitWritten(render.buffers.element(HoldKind::Individual, 0));
        ASSERT_FALSE(text.isEmpty());
        // The first line, such as "0 @I1@ INDI", marks where the record starts in the export; as
        // many lines as the text has are then compared from there.
        const qsizetype at = exported.indexOf(text.front());
        // indexOf gives -1 for a line it does not find, which must not reach mid as a position.
        ASSERT_GE(at, 0);
        EXPECT_EQ(exported.mid(at, text.size()), text) << r;
    }
    // Rendering again gives the same text; another element keeps its own.
    HoldFAMRec(render, 0, 1, 1);
    const QString first = render.buffers.element(HoldKind::Family, 1);
    HoldFAMRec(render, 0, 1, 1);
    EXPECT_EQ(render.buffers.element(HoldKind::Family, 1), first);
    // The last argument chose element 1 in both calls, so element 0 of the family buffer is still
    // untouched.
    EXPECT_TRUE(render.buffers.element(HoldKind::Family, 0).isEmpty());

    const quint64 errors = run.errorReporter().errorsSeen();
    // The same source row renders into element 0 in the round trip above; with element 3 the call
    // reports one error and returns.
    HoldSOURRec(render, 0, 1, 3);
    EXPECT_EQ(run.errorReporter().errorsSeen(), errors + 1);
}

TEST_F(WriterExportTest, MergeRenderingsMapTheirSubRecords)
{
    fillProject();
    RenderContext render(store, run.errorReporter());
    render.dates = &dates;
    // In this mode the rendering also notes on which line each sub-record starts, and it leaves
    // out the RIN line that a plain rendering ends with.
    render.flags.mergeAnalysisMode = true;
    HoldFAMRec(render, 0, 1, 0);
    const QStringList text = SplitWritten(render.buffers.element(HoldKind::Family, 0));
    const MergeLineMaps& maps = render.lineMaps[0];
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(maps.chil.size(), 1u);
    // Line numbers in the maps count from 1 and the list from 0, hence the minus one; value()
    // gives an empty string for a line out of range, so a wrong map fails the comparison instead
    // of ending the run.
    EXPECT_EQ(text.value(int(maps.chil[0].line) - 1), QStringLiteral("1 CHIL @I3@"));
    ASSERT_EQ(maps.events.size(), 1u);
    EXPECT_EQ(maps.events[0].year, 1870);
    EXPECT_EQ(text.value(int(maps.events[0].line) - 1), QStringLiteral("1 MARR Y"));
    EXPECT_FALSE(text.join(u'\n').contains(QStringLiteral("RIN")));
}

} // namespace
