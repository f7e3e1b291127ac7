// The merge in progress across the merge menu's commands: a new merge writes its files only
// once it is matched (a failed or stopped one keeps the merge before it), the flags are derived
// from the scores once and never again, Resume after a reopening restores the tables, the
// report's Cancel drops exactly what it should, and the project's saves and loads follow the
// merge through the hooks.
#include "merge/MergeSession.h"
#include "edit/MergeEdits.h"
#include "edit/StoreInvariants.h"
#include "gedcom/writer/GedcomExport.h"
#include "merge/BatchConfirmation.h"
#include "merge/Confirmation.h"
#include "merge/PendingUpdates.h"
#include "merge/SlotRecords.h"
#include "store/ProjectFiles.h"
#include "support/MergeFixture.h"
#include "support/MergeSessionFixture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <utility>

using namespace rw;
using MergeFixture = rw::testing::MergeSessionFixture;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The row of an incoming record by its identifier as the file writes it.
Row IncomingRow(MergeFixture& f, MergeKind kind, const char* id)
{
    for (Row r = 1; r <= f.session.tables().count(kind); ++r)
        if (WithoutPrefix(RecordId(f.store.slot(1), kind, r), f.session.data().MergeIdPrefix) ==
            QLatin1String(id))
            return r;
    return 0;
}

// The project in another run of the program: read again from its GEDCOM file, with a merge
// session of its own over the merge files the first run left.
struct AnotherRun {
    RunContext context;
    RecordStore store{context};
    ProjectState project;
    MergeSession session{context, store, project};

    explicit AnotherRun(const MergeFixture& f) : project(f.project)
    {
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(store, load);
        read = reader.ReadGEDCOMFile(f.dir.filePath(QStringLiteral("project.ged")));
        store.setActiveSlot(0);
    }
    bool read = false;
};

TEST(MergeSession, NewMergeWritesItsFilesWithTheFlagsDerivedOnce)
{
    MergeFixture f;
    const MergeOutcome started = f.start();
    ASSERT_TRUE(started.ok) << started.message.toStdString();
    EXPECT_TRUE(f.session.inProgress());
    EXPECT_TRUE(QFile::exists(f.session.comparisonFile()));
    EXPECT_TRUE(f.session.flags().MergeDatasetLoaded);
    EXPECT_TRUE(f.session.flags().MergeDataLoaded);
    EXPECT_FALSE(f.session.flags().MergeAnalysisMode);
    EXPECT_EQ(f.store.ActiveSlot(), 0);
    const MatchTables& t = f.session.tables();
    ASSERT_EQ(t.count(MergeKind::Indi), 4);
    const MatchRow& john = t.row(MergeKind::Indi, IncomingRow(f, MergeKind::Indi, "P1"));
    EXPECT_EQ(john.ShownScore, 100);
    EXPECT_EQ(john.MatchFlag, 1);
    EXPECT_EQ(john.ConfirmFlag, 1);
    const MatchRow& william = t.row(MergeKind::Indi, IncomingRow(f, MergeKind::Indi, "P4"));
    EXPECT_EQ(william.ProjectRow, 0);
    EXPECT_EQ(william.MatchFlag, -1);
    EXPECT_EQ(william.ConfirmFlag, 1);
    EXPECT_EQ(f.session.flags().MergeRowsLeft, t.rowsLeft());
}

TEST(MergeSession, AFailedOrStoppedStartKeepsTheMergeInProgress)
{
    MergeFixture f;
    ASSERT_TRUE(f.start().ok);
    const QByteArray dataset = Bytes(f.session.datasetFile());
    const QByteArray comparison = Bytes(f.session.comparisonFile());
    ASSERT_FALSE(dataset.isEmpty());

    // Not GEDCOM at all.
    const MergeOutcome refused = f.startIncoming("this is no GEDCOM file\n");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.message.isEmpty());
    // Stopped during the matching.
    MergeJob job;
    job.cancel();
    ProjectProgress progress;
    const MergeOutcome stopped = f.session.startNew(
        f.write(QStringLiteral("incoming.ged"), rw::testing::MergeIncomingGedcom), {}, job,
        progress);
    EXPECT_TRUE(stopped.cancelled);

    EXPECT_EQ(Bytes(f.session.datasetFile()), dataset);
    EXPECT_EQ(Bytes(f.session.comparisonFile()), comparison);
    // Nothing in memory is trusted: Resume reads the files again and has the merge back.
    EXPECT_FALSE(f.session.flags().MergeDatasetLoaded);
    EXPECT_FALSE(f.session.flags().MergeDataLoaded);
    ASSERT_TRUE(f.session.resume(progress).ok);
    EXPECT_EQ(f.session.tables().count(MergeKind::Indi), 4);
    EXPECT_EQ(f.store.ActiveSlot(), 0);
}

TEST(MergeSession, ResumeInAnotherRunRestoresTheTablesAndTheIncomingData)
{
    MergeFixture f;
    ASSERT_TRUE(f.start().ok);
    MatchTables& t = f.session.tables();
    t.row(MergeKind::Indi, 2).ConfirmFlag = -1;
    t.row(MergeKind::Fam, 1).MatchFlag = 0;
    f.session.markDataChanged();
    ProjectProgress progress;
    ASSERT_TRUE(f.session.saveDue(progress).ok);
    EXPECT_FALSE(f.session.flags().MergeDataSaveDue);
    const MatchTables before = t;

    // Another run: the same project, the merge from its files.
    AnotherRun run(f);
    ASSERT_TRUE(run.read);
    RecordStore& store = run.store;
    MergeSession& again = run.session;
    ASSERT_TRUE(again.inProgress());
    const MergeOutcome resumed = again.resume(progress);
    ASSERT_TRUE(resumed.ok) << resumed.message.toStdString();
    EXPECT_TRUE(again.tables() == before);
    EXPECT_EQ(RecordCount(store.slot(1), MergeKind::Indi), 4);
    EXPECT_EQ(RecordId(store.slot(1), MergeKind::Indi, 1).toString(),
              RecordId(f.store.slot(1), MergeKind::Indi, 1).toString());
    EXPECT_EQ(store.ActiveSlot(), 0);
}

enum class Road { Editor, Batch };

// The project a merge's confirmation and apply leave, exported; the lines that tell when it was
// written left out. The editor's road is the confirmation window's, applied as it opens; the
// batch road derives the report's first flags itself and confirms with nobody there.
QString MergedExport(RecordStore& store, MergeData& data, ProjectState& project, Road road)
{
    if (road == Road::Batch) {
        data.tables.DeriveGridFlags();
        const std::vector<TakenAlong> apart = ConfirmWithoutUser(store, data);
        EXPECT_TRUE(apart.empty())
            << KindTag(apart.front().kind).toStdString() << ' ' << apart.front().row;
    } else {
        ConfirmMergeDependencies(store, data);
        ResolveAlternatives(data, {});
    }
    const ApplyResult applied = ApplyMerge(store, project, data, {});
    EXPECT_TRUE(applied.ok) << applied.message.toStdString();
    store.setActiveSlot(0);
    for (const StoreFinding& f : CheckStoreInvariants(store))
        ADD_FAILURE() << (StoreFaultName(f.fault) + u' ' + f.text).toStdString();
    QTemporaryDir dir;
    ExportRequest request;
    request.path = dir.filePath(QStringLiteral("merged.ged"));
    EXPECT_TRUE(ExportGedcom(store, request).ok);
    QStringList lines = QString::fromUtf8(Bytes(request.path)).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& l) {
        return l.startsWith(u"2 DATE") || l.startsWith(u"3 TIME") || l.startsWith(u"2 TIME") ||
               l.startsWith(u"1 DATE") || l.startsWith(u"1 FILE");
    });
    return lines.join(u'\n');
}

// The project as a relative's copy of it has it a month later: a child more in a family, a
// name spelt otherwise and a birth year moved, each at the place given.
QByteArray RelativesCopy(QByteArray text, const QByteArray& family, const QByteArray& name,
                         const QByteArray& otherName, const QByteArray& birth,
                         const QByteArray& otherBirth)
{
    const QByteArray child = "0 @I9999@ INDI\n1 NAME Wilhelm /Kolb/\n1 SEX M\n1 BIRT\n2 DATE 3 "
                             "MAR 1884\n1 FAMC @" +
                             family + "@\n";
    const qsizetype at = text.indexOf("0 @" + family + "@ FAM\n");
    EXPECT_GE(at, 0);
    text.insert(text.indexOf("\n0 ", at) + 1, "1 CHIL @I9999@\n");
    text.insert(text.indexOf("0 TRLR"), child);
    EXPECT_TRUE(text.contains(name) && text.contains(birth));
    return text.replace(name, otherName).replace(birth, otherBirth);
}

// The editor's merge and the batch tool's give one project for the same files: the same
// records, identifiers, record numbers and links, and a store that keeps its invariants. Beside
// the fixture (another program's file, and this program's copy of it, whose record numbers come
// from its own rows), relative's copies of the project: their family is the project's own, the
// new child joins it on both roads, and a son spelt otherwise marries as himself.
TEST(MergeSession, TheEditorsMergeGivesTheProjectOfTheBatchMerge)
{
    const QByteArray plain = rw::testing::MergeIncomingGedcom;
    struct Case {
        const char* what;
        QByteArray project, incoming;
        int newFamilies = -1, newChildLinks = -1; // what a relative's copy adds
    };
    const QByteArray project = rw::testing::MergeProjectGedcom;
    // Thomas, spelt otherwise, marries in the copy: his parents' family vouches for him.
    const QByteArray married =
        QByteArray(project)
            .replace("1 NAME Thomas /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1875\n1 FAMC @F1@\n",
                     "1 NAME Tom /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1875\n1 FAMC @F1@\n1 FAMS "
                     "@F9@\n")
            .replace("0 TRLR", "0 @I8@ INDI\n1 NAME Ann /Taylor/\n1 SEX F\n1 FAMS @F9@\n0 @F9@ "
                               "FAM\n1 HUSB @I3@\n1 WIFE @I8@\n1 MARR\n2 DATE 1899\n0 TRLR");
    // Mary's place as Thomas's mother is Ann's in the copy: John and Thomas, whom the project
    // has father and son, vouch for each other, and the copy's family joins them beside the
    // project's, which keeps Mary.
    const QByteArray anotherWife =
        QByteArray(project)
            .replace("1 NAME Mary /Jones/\n1 SEX F\n1 BIRT\n2 DATE 1852\n1 FAMS @F1@\n",
                     "1 NAME Mary /Jones/\n1 SEX F\n1 BIRT\n2 DATE 1852\n")
            .replace("1 WIFE @I2@\n", "1 WIFE @I8@\n")
            .replace("0 TRLR", "0 @I8@ INDI\n1 NAME Ann /Taylor/\n1 SEX F\n1 FAMS @F1@\n0 TRLR");
    std::vector<Case> cases{
        {"another program's file", project, plain},
        {"a copy of this program's", project,
         QByteArray(plain).replace("0 @P4@ INDI\n", "0 @P4@ INDI\n1 RIN RTWV_I1\n")},
        {"a relative's copy", project,
         RelativesCopy(project, "F1", "Thomas /Smith/", "Tom /Smith/", "2 DATE 1852",
                       "2 DATE 1853"),
         0, 1},
        {"a relative's copy with a marriage", project, married, 1, 0},
        {"a relative's copy with another wife", project, anotherWife, 1, 1}};
    if (!rw::test::TestdataPath().isEmpty()) {
        QFile real(rw::test::TestdataPath("/programs/bullinger.ged"));
        if (real.open(QIODevice::ReadOnly)) {
            const QByteArray text = real.readAll();
            cases.push_back({"a relative's copy of a real file", text,
                             RelativesCopy(text, "F0338", "Karolina Frederike /Weydmann/",
                                           "Carolina Frederike /Weydmann/", "2 DATE 24 FEB 1875",
                                           "2 DATE 24 FEB 1876"),
                             0, 1});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MergeFixture f;
        ASSERT_TRUE(f.readProject(c.project.constData()));
        ASSERT_TRUE(f.startIncoming(c.incoming.constData()).ok);
        AnotherRun editor(f);
        ASSERT_TRUE(editor.read);
        ProjectProgress progress;
        ASSERT_TRUE(editor.session.resume(progress).ok);
        const QString editorRoad =
            MergedExport(editor.store, editor.session.data(), editor.project, Road::Editor);

        RunContext batchContext;
        RecordStore batch{batchContext};
        MergeData data;
        ASSERT_TRUE(rw::testing::RunMerge(batch, data, c.project, c.incoming));
        ProjectState batchProject;
        const QString batchRoad = MergedExport(batch, data, batchProject, Road::Batch);
        EXPECT_EQ(editorRoad.toStdString(), batchRoad.toStdString());
        if (c.newFamilies >= 0) {
            // No family twice, and no one with a second parent family: what is new is the
            // copy's own.
            const QString before = QString::fromUtf8(c.project);
            EXPECT_EQ(batchRoad.count(QStringLiteral(" FAM\n")),
                      before.count(QStringLiteral(" FAM\n")) + c.newFamilies);
            EXPECT_EQ(batchRoad.count(QStringLiteral("1 FAMC ")),
                      before.count(QStringLiteral("1 FAMC ")) + c.newChildLinks);
        } else {
            EXPECT_TRUE(editorRoad.contains(u"William /Brown/"));
            EXPECT_EQ(editorRoad.count(u"1 RIN RTWV_I1\n"), 1);
        }
    }
}

TEST(MergeSession, RematchUnalteredKeepsTheChosenRowsAndTheirFlags)
{
    MergeFixture f;
    ASSERT_TRUE(f.start().ok);
    const Row john = IncomingRow(f, MergeKind::Indi, "P1");
    MatchRow& chosen = f.session.tables().row(MergeKind::Indi, john);
    chosen.ChoiceMark = 1;
    chosen.ConfirmFlag = 0; // the user took back the confirmation of a 100 pair
    const Row mary = IncomingRow(f, MergeKind::Indi, "P2");
    f.session.tables().row(MergeKind::Indi, mary).ConfirmFlag = -1;
    f.session.markDataChanged();
    MergeJob job;
    ProjectProgress progress;
    ASSERT_TRUE(f.session.rematch(true, {}, job, progress).ok);
    EXPECT_EQ(f.session.tables().row(MergeKind::Indi, john).ConfirmFlag, 0);
    EXPECT_EQ(f.session.tables().row(MergeKind::Indi, john).ChoiceMark, 1);
    EXPECT_FALSE(f.session.flags().RematchMode);
    EXPECT_FALSE(f.session.flags().RematchUnalteredMode);
    // Rematch All resets every row and derives its flags again.
    ASSERT_TRUE(f.session.rematch(false, {}, job, progress).ok);
    EXPECT_EQ(f.session.tables().row(MergeKind::Indi, john).ConfirmFlag, 1);
}

TEST(MergeSession, ReportCancelDropsUnsavedChangesUnlessARecordWasRewritten)
{
    struct Case {
        bool rewritten, datasetDue, dataDue;
        bool datasetLoaded, dataLoaded, datasetDueAfter, dataDueAfter;
    };
    const Case cases[] = {
        {false, false, false, true, true, false, false},
        {false, true, false, false, true, false, false},
        {false, false, true, true, false, false, false},
        {false, true, true, false, false, false, false},
        {true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        MergeFixture f;
        ASSERT_TRUE(f.start().ok);
        f.session.reportOpened();
        if (c.datasetDue)
            f.session.markDatasetChanged();
        if (c.dataDue)
            f.session.markDataChanged();
        if (c.rewritten)
            f.session.markRecordRewritten();
        f.session.reportCancelled();
        const MergeFlags& flags = f.session.flags();
        EXPECT_EQ(flags.MergeDatasetLoaded, c.datasetLoaded);
        EXPECT_EQ(flags.MergeDataLoaded, c.dataLoaded);
        EXPECT_EQ(flags.MergeDatasetSaveDue, c.datasetDueAfter);
        EXPECT_EQ(flags.MergeDataSaveDue, c.dataDueAfter);
        EXPECT_FALSE(flags.MergeRecordRewritten);
    }
}

TEST(MergeSession, SavingDueDataWritesTheIncomingRecordsToo)
{
    MergeFixture f;
    ASSERT_TRUE(f.start().ok);
    const QByteArray dataset = Bytes(f.session.datasetFile());
    f.store.slot(1).IndiRecords[1].Sex = QStringLiteral("F");
    f.session.markRecordRewritten();
    ProjectProgress progress;
    ASSERT_TRUE(f.session.saveDue(progress).ok);
    EXPECT_NE(Bytes(f.session.datasetFile()), dataset);
    EXPECT_FALSE(f.session.flags().MergeDatasetSaveDue);
}

TEST(MergeSession, ProjectSavesAndLoadsFollowTheMergeThroughTheHooks)
{
    MergeFixture f;
    ASSERT_TRUE(f.start().ok);
    ProjectHooks hooks;
    f.session.installHooks(hooks);
    ASSERT_TRUE(hooks.MergeIsFinished);
    EXPECT_FALSE(hooks.MergeIsFinished());
    f.session.tables().row(MergeKind::Indi, 1).Applied = -1;
    hooks.ClearAppliedSinceSave();
    EXPECT_EQ(f.session.tables().row(MergeKind::Indi, 1).Applied, 0);

    // A load of the project: nothing of the merge is in memory any more, and a save leaves the
    // files alone.
    const QByteArray comparison = Bytes(f.session.comparisonFile());
    hooks.LoadMergeDoneData(ProjectProgress{});
    EXPECT_FALSE(f.session.flags().MergeDataLoaded);
    EXPECT_FALSE(hooks.MergeIsFinished());
    hooks.SaveMergeData(ProjectProgress{});
    hooks.SaveMergeDoneData(ProjectProgress{});
    EXPECT_EQ(Bytes(f.session.comparisonFile()), comparison);
    EXPECT_FALSE(QFile::exists(f.session.historyFile()));

    // Resumed, every row done: the merge is finished.
    ProjectProgress progress;
    ASSERT_TRUE(f.session.resume(progress).ok);
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= f.session.tables().count(kind); ++r)
            f.session.tables().row(kind, r).Done = -1;
    EXPECT_TRUE(hooks.MergeIsFinished());
}

std::string Joined(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

// What the progress window shows, one line per caption or step: "caption | step" when the
// window comes up, the step alone when it changes under the same caption.
struct ShownProgress {
    QStringList lines;
    ProjectProgress progress;
    ShownProgress()
    {
        progress.stage = [this](const QString& caption, const QString& step) {
            lines << caption + QStringLiteral(" | ") + step;
        };
        progress.progress = [this](const QString& text, qint64, qint64) {
            if (!text.isEmpty() && (lines.isEmpty() || !lines.back().endsWith(text)))
                lines << text;
        };
    }
    // The lines shown since the last call, one a line.
    std::string take() { return std::exchange(lines, {}).join(u'\n').toStdString(); }
};

// Each step of a merge names itself in the progress window: the matching's stages, the files
// it writes and reads, and under a rematch the caption of the kind of rematch.
TEST(MergeSession, TheProgressWindowNamesEachStepOfAMerge)
{
    MergeFixture f;
    ASSERT_TRUE(f.readProject());
    ShownProgress shown;
    MergeJob job(shown.progress);
    ASSERT_TRUE(
        f.session
            .startNew(f.write(QStringLiteral("incoming.ged"), rw::testing::MergeIncomingGedcom), {},
                      job, shown.progress)
            .ok);
    EXPECT_EQ(shown.take(),
              Joined({"Preparing merge analysis...", "Matching repositories...",
                      "Matching sources...", "Matching notes...", "Matching submitters...",
                      "Checking relationships...", "Matching individuals...",
                      "Matching families...", "Cross-checking individuals and families...",
                      "Aligning merge record data...", "Assessing project data impacts...",
                      "family | Saving merge data...", "family | Saving merge data..."}));

    // The project's save writes the history and the comparison file in its own window.
    ProjectHooks hooks;
    f.session.installHooks(hooks);
    hooks.SaveMergeDoneData(shown.progress);
    hooks.SaveMergeData(shown.progress);
    EXPECT_EQ(shown.take(),
              Joined({"Saving merge history data...", "family | Saving merge data..."}));

    // Another run: the project's load reads the history, Resume the dataset and the tables.
    AnotherRun run(f);
    ASSERT_TRUE(run.read);
    MergeSession& again = run.session;
    ProjectHooks loaded;
    again.installHooks(loaded);
    loaded.LoadMergeDoneData(shown.progress);
    ASSERT_TRUE(again.resume(shown.progress).ok);
    EXPECT_EQ(shown.take(),
              Joined({"Loading merge history data...", "Merging... | Loading merge project data...",
                      "family | Loading merge comparison data..."}));

    // A rematch says which one it is.
    for (bool unaltered : {false, true}) {
        SCOPED_TRACE(unaltered ? "unaltered" : "all");
        again.projectOpened();
        MergeJob rematching(shown.progress);
        ASSERT_TRUE(again.rematch(unaltered, {}, rematching, shown.progress).ok);
        const QStringList lines = std::exchange(shown.lines, {});
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], "Rematching Merge Data... | Loading merge project data...");
        EXPECT_EQ(lines[1], "Rematching Merge Data... | Loading merge comparison data...");
        EXPECT_EQ(lines[2], (unaltered ? QStringLiteral("Re-linking Individuals and Families...")
                                       : QStringLiteral("Rematching Merge Data...")) +
                                QStringLiteral(" | Preparing merge analysis..."));
        EXPECT_EQ(lines.back(), "family | Saving merge data...");
    }
}

TEST(MergeSession, CancelDeletesTheMergeFiles)
{
    MergeFixture f;
    ASSERT_TRUE(f.start().ok);
    f.session.cancelMerge();
    EXPECT_FALSE(f.session.inProgress());
    EXPECT_FALSE(QFile::exists(f.session.comparisonFile()));
    EXPECT_FALSE(f.session.flags().MergeDataLoaded);
    ProjectProgress progress;
    EXPECT_FALSE(f.session.resume(progress).ok);
}

} // namespace
