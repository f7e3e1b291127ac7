// The export driver: the file replaced only when complete, cancel and failure leaving the target
// alone, the records each target has at the end of the file, and the batch tool's entry.
#include "../core/StopChecks.h"
#include "ReaderTestSupport.h"
#include "WriterTestSupport.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/ProjectFiles.h"
#include "support/Temporaries.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using namespace rw;
using namespace rw::test;

namespace {

// Keeps the messages.
class RecordingShell : public QuietShell {
public:
    MessageResult messageBox(const QString& text, const QString& title, MessageButtons,
                             MessageIcon) override
    {
        messages << title + QStringLiteral(": ") + text;
        return MessageResult::Ok;
    }

    QStringList messages;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class WriterDriverTest : public WriterTest {
protected:
    QTemporaryDir dir;
    RecordingShell shell;
    // The export's checks of Stop, where a test presses Cancel or reports an error.
    test::StopChecks checks{run};

    WriterDriverTest() { run.setShell(shell); }

    QString path(const char* name = "out.ged") const { return dir.filePath(QLatin1String(name)); }

    ExportOutcome exportAs(int target, const QString& file, ExportCharSet set = ExportCharSet::Utf8,
                           const std::function<void(ExportJob&)>& setUp = {})
    {
        ExportJob job(store);
        job.target = target;
        job.settings.charSet = set;
        job.flags.gedExportActive = true;
        job.dates = &dates;
        if (setUp)
            setUp(job);
        return SaveGed(job, file);
    }

    QStringList exportedLines(int target, const std::function<void(ExportJob&)>& setUp = {})
    {
        const QString file = path();
        EXPECT_EQ(exportAs(target, file, ExportCharSet::Utf8, setUp).status, ExportStatus::Written);
        QByteArray bytes = ReadAll(file);
        bytes.remove(0, 3);
        return SplitWritten(QString::fromUtf8(bytes));
    }

    // The level-0 lines of an export, without their identifiers.
    static QStringList RecordTags(const QStringList& lines)
    {
        QStringList tags;
        for (const QString& line : lines) {
            if (!line.startsWith(u"0 "))
                continue;
            const QStringList words = line.split(u' ');
            const QString tag = words.value(1).startsWith(u'@') ? words.value(2) : words.value(1);
            if (tags.isEmpty() || tags.back() != tag)
                tags << tag;
        }
        return tags;
    }

    void addPeople(int individuals, int families)
    {
        for (int i = 1; i <= individuals; ++i)
            addIndi(QStringLiteral("I%1").arg(i), QStringLiteral("Given%1").arg(i), "Holt");
        for (int f = 1; f <= families; ++f)
            addFam(QStringLiteral("F%1").arg(f), QStringLiteral("I%1").arg(f));
    }
};

TEST_F(WriterDriverTest, EmptyProjectReplacesTheFileWithHeaderAndTrailer)
{
    struct Case {
        ExportCharSet set;
        QByteArray start;
    };
    const Case cases[] = {{ExportCharSet::Utf8, QByteArray("\xEF\xBB\xBF"
                                                           "0 HEAD\r\n")},
                          {ExportCharSet::Ansel, QByteArray("0 HEAD\r\n")},
                          {ExportCharSet::Ascii, QByteArray("0 HEAD\r\n")},
                          {ExportCharSet::Unicode, QByteArray("\xFF\xFE"
                                                              "0\0 \0H\0E\0A\0D\0",
                                                              14)}};
    for (const Case& k : cases) {
        WriteFile(path(), "old contents");
        EXPECT_EQ(exportAs(TargetGedcom55, path(), k.set).status, ExportStatus::Written);
        const QByteArray bytes = ReadAll(path());
        EXPECT_TRUE(bytes.startsWith(k.start)) << ExportCharSetName(k.set).toStdString();
        const QByteArray trailer = k.set == ExportCharSet::Unicode
                                       ? QByteArray("0\0 \0T\0R\0L\0R\0\r\0\n\0", 16)
                                       : QByteArray("0 TRLR\r\n");
        EXPECT_TRUE(bytes.endsWith(trailer));
        EXPECT_TRUE(TemporariesOf(path()).isEmpty());
    }
    EXPECT_TRUE(shell.messages.isEmpty());
    EXPECT_FALSE(run.flags().processActive);
}

// Cancel in the family loop: an existing file stays as it was, a new one is never made, and no
// temporary file is left either way.
TEST_F(WriterDriverTest, CancelLeavesTheTargetFileAlone)
{
    addPeople(100, 100);
    // The checks come every 64 records: the third falls among the families.
    checks.onCheck = [&](int check) {
        if (check == 3)
            run.flags().processActive = false;
    };
    WriteFile(path(), "old contents");
    EXPECT_EQ(exportAs(TargetGedcom55, path()).status, ExportStatus::Cancelled);
    EXPECT_EQ(ReadAll(path()), QByteArray("old contents"));
    EXPECT_TRUE(TemporariesOf(path()).isEmpty());
    EXPECT_EQ(shell.messages, QStringList{"Operation Canceled: GEDCOM file was not replaced."});

    shell.messages.clear();
    checks.checks = 0;
    EXPECT_EQ(exportAs(TargetGedcom55, path("new.ged")).status, ExportStatus::Cancelled);
    EXPECT_FALSE(QFile::exists(path("new.ged")));
    EXPECT_TRUE(TemporariesOf(path("new.ged")).isEmpty());
    EXPECT_EQ(shell.messages, QStringList{"Operation Canceled: Project was not exported."});
}

// An error that a writer reports lets the export run to its end, but the target stays as it
// was and the message says why.
TEST_F(WriterDriverTest, AnErrorReportedOnTheWayKeepsTheTargetFile)
{
    addPeople(100, 100);
    checks.onCheck = [&](int check) {
        if (check == 2)
            run.errorReporter().report(5, QStringLiteral("Invalid procedure call"),
                                       QStringLiteral("Test:SaveINDIRec"), 0);
    };
    WriteFile(path(), "old contents");
    const ExportOutcome outcome = exportAs(TargetGedcom55, path());
    EXPECT_EQ(outcome.status, ExportStatus::Failed);
    EXPECT_TRUE(outcome.failure.contains(u"an error was reported")) << qPrintable(outcome.failure);
    EXPECT_EQ(ReadAll(path()), QByteArray("old contents"));
    EXPECT_TRUE(TemporariesOf(path()).isEmpty());
    ASSERT_FALSE(shell.messages.isEmpty());
    EXPECT_TRUE(shell.messages.back().startsWith(u"Export Error: GEDCOM file was not replaced."))
        << qPrintable(shell.messages.back());
}

// A link planted under the name the export once wrote its new file to is never written through.
TEST_F(WriterDriverTest, ALinkBesideTheTargetIsNeverWrittenThrough)
{
    addPeople(3, 1);
    const QString victim = path("victim.txt");
    WriteFile(victim, "precious");
    ASSERT_TRUE(QFile::link(victim, path() + ".tmp"));
    EXPECT_EQ(exportAs(TargetGedcom55, path()).status, ExportStatus::Written);
    EXPECT_EQ(ReadAll(victim), QByteArray("precious"));
    EXPECT_TRUE(ReadAll(path()).contains("0 TRLR"));
    EXPECT_EQ(TemporariesOf(path()), QStringList{QStringLiteral("out.ged.tmp")});
}

TEST_F(WriterDriverTest, FileThatCannotBeReplacedIsReportedAndLeftAlone)
{
    addPeople(2, 1);
    // A folder stands where the file should go.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.ged")));
    const ExportOutcome outcome = exportAs(TargetGedcom55, path("taken.ged"));
    EXPECT_EQ(outcome.status, ExportStatus::Failed);
    EXPECT_FALSE(outcome.failure.isEmpty());
    EXPECT_TRUE(QFileInfo(path("taken.ged")).isDir());
    EXPECT_TRUE(TemporariesOf(path("taken.ged")).isEmpty());
    ASSERT_EQ(shell.messages.size(), 1);
    EXPECT_TRUE(shell.messages[0].contains(QLatin1String("GEDCOM file was not replaced.")));

    // A folder that does not exist: the temporary file cannot be made.
    shell.messages.clear();
    EXPECT_EQ(exportAs(TargetGedcom55, path("missing/out.ged")).status, ExportStatus::Failed);
    EXPECT_EQ(shell.messages.size(), 1);
}

// A file never points at a record it lacks: such pointers are left out and named, and the
// batch tool says so on its one line. A rendering shows them as stored.
TEST_F(WriterDriverTest, PointersToRecordsThatAreNotThereAreLeftOutAndNamed)
{
    const Row i1 = addIndi("I1", "Ann", "Holt");
    const Row gone = addIndi("I2", "Bo", "Holt");
    t().IndiRecords[gone].Deleted = 1;
    const Row f1 = addFam("F1", "I1", "I99");
    t().FamRecords[f1].ChildIds = List({"I98", "I2"});
    const Row famc = t().FamcLinkRecords.append();
    t().FamcLinkRecords[famc].FamilyId = "F7";
    t().IndiRecords[i1].FamcRows = RowList({famc});
    t().IndiRecords[i1].Rare.edit().AliasIds = List({"I97"});

    const QStringList lines = exportedLines(TargetGedcom55);
    for (const char* id : {"@I99@", "@I98@", "@I2@", "@F7@", "@I97@"})
        EXPECT_FALSE(lines.join(u'\n').contains(QLatin1String(id))) << id;
    EXPECT_TRUE(lines.contains("1 HUSB @I1@"));
    EXPECT_EQ(shell.messages,
              QStringList{"Export Complete: 5 links to records that are not in the project were "
                          "left out: ALIA @I97@, FAMC @F7@, WIFE @I99@, CHIL @I98@, CHIL @I2@"});

    SaveFAMRec(c, f1);
    EXPECT_TRUE(this->lines().contains("1 WIFE @I99@"));
    EXPECT_EQ(c.missingTargets.count, 0);

    ExportRequest request;
    request.target = TargetGedcom551;
    request.path = path("batch.ged");
    const ExportResult result = ExportGedcom(store, request);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.message.startsWith(u"5 links to records that are not in the project were "
                                          u"left out: ALIA @I97@"))
        << result.message.toStdString();

    MissingTargets one;
    one.note(u"WIFE", u"I99");
    EXPECT_EQ(
        MissingTargetsText(one, [](const char* english) { return QString::fromLatin1(english); }),
        u"1 link to a record that is not in the project was left out: WIFE @I99@");
}

TEST_F(WriterDriverTest, RecordOrderByTarget)
{
    addPeople(1, 1);
    t().IndiRecords[1].NoteRows = RowList({addNote("N1", "A note")});
    const Row cite = addCite("S1");
    addSource("S1", "Parish book");
    t().IndiRecords[1].CiteRows = RowList({cite});
    const Row r = t().RepoRecords.append();
    t().RepoRecords[r].Id = "R1";
    t().RepoRecords[r].Name = "Archive";
    const Row m = t().MediaRecords.append();
    t().MediaRecords[m].File = "/photos/a.jpg";
    t().IndiRecords[1].MediaRows = RowList({m});

    using L = QStringList;
    EXPECT_EQ(RecordTags(exportedLines(TargetGedcom55)),
              (L{"HEAD", "SUBN", "INDI", "FAM", "SOUR", "REPO", "NOTE", "TRLR"}));
    EXPECT_EQ(RecordTags(exportedLines(TargetGedcom55Minimal)),
              (L{"HEAD", "SUBN", "INDI", "FAM", "TRLR"}));
    EXPECT_EQ(RecordTags(exportedLines(TargetFamilyHistorian)),
              (L{"HEAD", "SUBN", "INDI", "FAM", "SOUR", "REPO", "OBJE", "NOTE", "TRLR"}));
    EXPECT_EQ(RecordTags(exportedLines(TargetGedcom55Embedded)),
              (L{"HEAD", "SUBN", "INDI", "FAM", "SOUR", "REPO", "OBJE", "NOTE", "TRLR"}));
}

// Media rows of equal title, file and notes share one record, which keeps every note of the list.
TEST_F(WriterDriverTest, SharedMediaRecordsKeepTheirNotes)
{
    addPeople(2, 0);
    const QString notes = RowList({addNote("N1", "first"), addNote("N2", "second")});
    for (Row i : {1, 2}) {
        const Row m = t().MediaRecords.append();
        MediaRecord& media = t().MediaRecords[m];
        media.Title = "Farm";
        media.File = "/photos/farm.jpg";
        media.NoteRows = notes;
        t().IndiRecords[i].MediaRows = RowList({m});
    }
    MediaRecord& cut = t().MediaRecords[2];
    cut.CutOut = "Y";
    cut.Publish = "N";
    cut.CropLeft = 10, cut.CropTop = 20, cut.CropWidth = 30, cut.CropHeight = 40;
    const Row other = t().MediaRecords.append();
    t().MediaRecords[other].File = "/photos/other.png";
    t().MediaRecords[other].CutOut = "Y";
    t().MediaRecords[other].CropWidth = 5, t().MediaRecords[other].CropHeight = 5;
    t().IndiRecords[2].MediaRows += RowList({other});

    QStringList lines = exportedLines(TargetFamilyHistorian);
    qsizetype at = lines.indexOf("0 @O1@ OBJE");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at, 12),
              (QStringList{"0 @O1@ OBJE", "1 TITL Farm", "1 FORM jpg", "1 _FILE /photos/farm.jpg",
                           "1 NOTE @N1@", "1 NOTE @N2@", "1 NOTE", "2 _ASID 1",
                           "2 _AREA {20,10,59,39}", "2 _EXCL ALL", "0 @O2@ OBJE", "1 FORM png"}));
    // The cut-out counter starts again for every shared record.
    at = lines.indexOf("0 @O2@ OBJE");
    EXPECT_EQ(lines.value(at + 4), "2 _ASID 1");
    EXPECT_EQ(lines.count("1 OBJE @O1@"), 2);

    lines = exportedLines(TargetGedcom55Embedded);
    at = lines.indexOf("0 @BLOBJE_1@ OBJE");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at, 7),
              (QStringList{"0 @BLOBJE_1@ OBJE", "1 TITL Farm", "1 NOTE @N1@", "1 NOTE @N2@",
                           "1 _PUBL N", "1 _CUT Y", "1 _CUTD 10 20 30 40"}));
}

// A media object's citations: under the link in the own dialect, under the shared record for
// Family Historian, and named in the export's notice by every target whose links have no place
// for them (each object once, however many links it has).
TEST_F(WriterDriverTest, MediaCitationsAreKeptOrTheirLossIsTold)
{
    addPeople(2, 0);
    addSource("S1", "Parish book");
    const Row m = t().MediaRecords.append();
    t().MediaRecords[m].File = "/photos/farm.jpg";
    t().MediaRecords[m].CiteRows = RowList({addCite("S1"), addCite("S1")});
    t().CiteRecords[2].Page = "p. 4";
    for (Row i : {1, 2})
        t().IndiRecords[i].MediaRows = RowList({m});

    const QString file = path();
    for (int target = TargetRootweave; target <= TargetDisgen; ++target) {
        SCOPED_TRACE(target);
        const ExportOutcome outcome = exportAs(target, file);
        ASSERT_EQ(outcome.status, ExportStatus::Written);
        const QString text = QString::fromUtf8(ReadAll(file));
        const bool kept = target == TargetRootweave || target == TargetFamilyHistorian;
        EXPECT_EQ(text.contains(u"PAGE p. 4"), kept);
        // The minimal target writes no media at all.
        EXPECT_EQ(outcome.notices,
                  kept || target == TargetGedcom55Minimal
                      ? QStringList{}
                      : QStringList{"2 citations of media objects were left out: the target "
                                    "has no place for them: farm.jpg"});
    }
}

// The value of a standard event goes out where the target has a place for it; elsewhere the
// export says how many it left out, once, in the one message of the export.
TEST_F(WriterDriverTest, EventValuesATargetCannotTakeAreCountedOnce)
{
    addPeople(3, 0);
    for (Row i = 1; i <= 3; ++i) {
        const Row death = addEvent("DEAT", "1901");
        t().EventRecords[death].Rare.edit().Descriptor = "Whitesides Cemetery";
        t().EventRecords[death].Asserted = FlagTrue;
        t().IndiRecords[i].EventRows = RowList({death});
    }
    const QString file = path();
    for (int target = TargetRootweave; target <= TargetDisgen; ++target) {
        SCOPED_TRACE(target);
        shell.messages.clear();
        const ExportOutcome outcome = exportAs(target, file);
        ASSERT_EQ(outcome.status, ExportStatus::Written);
        const bool kept = target == TargetRootweave || target == TargetLegacy ||
                          target == TargetRootsMagic || target == TargetFamilyTreeMaker;
        const QString text = QString::fromUtf8(ReadAll(file));
        EXPECT_EQ(text.count(u"1 DEAT Whitesides Cemetery"), kept ? 3 : 0);
        const QStringList told = kept ? QStringList{}
                                      : QStringList{"3 event values were left out: the target "
                                                    "has no place for them: DEAT Whitesides "
                                                    "Cemetery ..."};
        EXPECT_EQ(outcome.notices, told);
        EXPECT_EQ(shell.messages.size(), told.size());
    }
}

// Letters a character set cannot hold are written as "?" and counted in one message; the sets
// that hold every letter say nothing.
TEST_F(WriterDriverTest, LettersACharacterSetCannotHoldAreToldOnce)
{
    addIndi("I1", QStringLiteral("Łucja Ōta"), QStringLiteral("Dvořák"));
    const struct {
        ExportCharSet set;
        int lost;
    } cases[] = {{ExportCharSet::Ansi, 6},  // on the NAME, GIVN and SURN lines
                 {ExportCharSet::Ascii, 8}, // and the letters without their marks
                 {ExportCharSet::Utf8, 0},
                 {ExportCharSet::Unicode, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ExportCharSetName(c.set).toStdString());
        shell.messages.clear();
        ASSERT_EQ(exportAs(TargetGedcom55, path(), c.set).status, ExportStatus::Written);
        const QStringList told =
            c.lost == 0 ? QStringList{}
                        : QStringList{QStringLiteral("Export Complete: %1 characters could not be "
                                                     "written in the character set %2 and were "
                                                     "replaced. Export in UTF-8 to keep them.")
                                          .arg(c.lost)
                                          .arg(ExportCharSetName(c.set))};
        EXPECT_EQ(shell.messages, told);
    }
}

// Preserved lines that no writer gave back: numbered notes at the end, an empty group taking its
// number; none in a branch export.
TEST_F(WriterDriverTest, UnplacedPreservedLinesBecomeNumberedNotes)
{
    addPeople(1, 0);
    for (const auto& [origin, text] :
         {std::pair<const char*, const char*>{"", "1 _X a"}, {"", ""}, {"PAF", "1 _Y b"}}) {
        const Row g = t().TagRecords.append();
        t().TagRecords[g].Origin = origin;
        t().TagRecords[g].Lines = text;
        t().TagRecords[g].Written = FlagTrue; // a stale flag of an earlier export
    }
    QStringList lines = exportedLines(TargetGedcom55);
    const qsizetype at = lines.indexOf("0 @RTWV_UNK_TAG_1@ NOTE");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at, 6),
              (QStringList{"0 @RTWV_UNK_TAG_1@ NOTE", "1 CONT 1 _X a", "0 @RTWV_UNK_TAG_3@ NOTE",
                           "1 CONT [PAF]", "1 CONT 1 _Y b", "0 TRLR"}));

    BranchMembers branch;
    branch.individuals.insert(u"I1", 1);
    lines = exportedLines(TargetGedcom55, [&](ExportJob& job) {
        job.flags.branchExportActive = true;
        job.branch = &branch;
    });
    EXPECT_FALSE(lines.join(u'\n').contains(QLatin1String("RTWV_UNK_TAG")));
    EXPECT_EQ(shell.messages, QStringList{"Export Complete: 1 individual exported."});
}

TEST_F(WriterDriverTest, PlaceDefinitionsForLegacyAndRootsMagic)
{
    ReaderRun reader;
    ASSERT_TRUE(reader.read(rw::test::FixturePath("/gedcom/export/project.ged")));
    auto definitions = [&](int target, qint16 combine) {
        ExportJob job(reader.store);
        job.target = target;
        job.settings.addrWithPlac = combine;
        const QString file = path();
        EXPECT_EQ(SaveGed(job, file).status, ExportStatus::Written);
        const QStringList lines = SplitWritten(QString::fromUtf8(ReadAll(file).mid(3)));
        const qsizetype from = lines.indexOf(QRegularExpression(QStringLiteral("0 _PLAC.*")));
        return from < 0 ? QStringList() : lines.mid(from, lines.size() - from - 1);
    };
    EXPECT_EQ(definitions(TargetLegacy, 0),
              (QStringList{"0 _PLAC_DEFN", "1 PLAC Bergen, Norway", "2 MAP", "3 LATI N60.3913",
                           "3 LONG E5.3221", "0 _PLAC_DEFN", "1 PLAC London, England", "2 MAP",
                           "3 LATI N51.5074", "3 LONG W0.1278"}));
    // Combined with addresses, only the places the exported events used, as they used them.
    EXPECT_EQ(
        definitions(TargetRootsMagic, 1),
        (QStringList{"0 _PLAC Bergen, Norway", "1 MAP", "2 LATI N60.3913", "2 LONG E5.3221",
                     "0 _PLAC London, England", "1 MAP", "2 LATI N51.5074", "2 LONG W0.1278"}));
    EXPECT_TRUE(definitions(TargetGedcom551, 0).isEmpty());
}

TEST_F(WriterDriverTest, RebuildRepairsPlacesOfTheOlderForm)
{
    struct Case {
        const char* stored;
        bool decimalComma;
        const char *place, *latitude, *longitude;
    };
    const Case cases[] = {
        {"London\x07 51.5 : -0.12", false, "London", "51.5", "-0.12"},
        {"London\x07 51,5 : -0,12", true, "London", "51.5", "-0.12"},
        {"London\x07 no colon", false, "London\x07 no colon", "old", "old"},
        {"London", false, "London", "old", "old"},
    };
    for (const Case& k : cases) {
        const Row p = t().PlaceDetailRecords.append();
        PlaceDetailRecord& place = t().PlaceDetailRecords[p];
        place.Place = QString::fromLatin1(k.stored);
        place.Latitude = place.Longitude = "old";
        run.flags().decimalComma = k.decimalComma;
        CheckPlaceLatLongFormat(c, p);
        EXPECT_EQ(place.Place.toString(), QString::fromLatin1(k.place)) << k.stored;
        EXPECT_EQ(place.Latitude.toString(), QString::fromLatin1(k.latitude)) << k.stored;
        EXPECT_EQ(place.Longitude.toString(), QString::fromLatin1(k.longitude)) << k.stored;
    }
}

} // namespace

namespace {

// The rebuild exports the project in the own dialect, reads it back and saves it; neither of the
// temporary files stays.
TEST(WriterRebuild, ProjectComesBackWholeAndIsSaved)
{
    ReaderRun project;
    ASSERT_TRUE(project.read(rw::test::FixturePath("/gedcom/export/project.ged")));
    const Row individuals = project.slot().IndiRecords.count();
    const QString firstNote = project.slot().NoteRecords[1].Text.toString();
    ProjectState state;
    state.ProjectFile = project.dir.filePath(QStringLiteral("tree.rtwv"));
    state.ProjectFolder = project.dir.path() + u'/';
    state.ProjectBaseName = QStringLiteral("tree");
    state.ProjectEncoding = 3;
    ProjectProgress progress;
    ProjectHooks hooks;
    ProjectFiles files{project.context, project.store, state, progress, hooks};
    project.context.flags().processActive = true;

    EXPECT_EQ(RebuildProject(files), RebuildEnd::Rebuilt);
    EXPECT_TRUE(QFile::exists(state.ProjectFile));
    EXPECT_TRUE(TemporariesOf(state.ProjectFile).isEmpty());
    EXPECT_FALSE(state.RebuildActive);
    EXPECT_FALSE(state.DataChanged);
    EXPECT_EQ(project.slot().IndiRecords.count(), individuals);
    EXPECT_EQ(project.slot().NoteRecords[1].Text.toString(), firstNote);
}

} // namespace
