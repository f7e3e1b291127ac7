// The removals of the unreferenced-record and empty-family checks: nothing changes until they
// are applied, and once applied the project keeps no pointer to a removed record, so its
// invariants hold and an export leaves nothing out.
#include "checks/CheckScans.h"
#include "edit/RecordRemovals.h"

#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "edit/RecordEdits.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/StoreChecks.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

// Loads the same fixture into a new store for each test, then takes records through the whole
// removal: a check lists them by id, mark() notes them by row, and apply() removes them together
// and reports what went. The result is judged by the store's invariants and by the text of an
// export, where a leftover pointer would show. Members are built in declaration order, so the
// context comes before the store, and the store before the display context and the editing object
// made from it.
class Removals : public ::testing::Test {
protected:
    void SetUp() override
    {
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/checks/removals.ged")));
    }

    QStringList listed(CheckId check)
    {
        QStringList ids;
        for (const CheckRow& row : RunCheck(d, check, {}))
            ids << row.id;
        return ids;
    }
    // Turns an id of the fixture into the row that mark() takes. Submitters are found by walking
    // their table from row 1, the other kinds through the store's own lookups; a submitter id that
    // matches nothing gives 0.
    Row row(RemovedKind kind, const char* id)
    {
        const QString key = QString::fromLatin1(id);
        SlotTables& t = store.active();
        switch (kind) {
        case RemovedKind::Note:
            return store.GetNTableInd(key);
        case RemovedKind::Source:
            return store.GetSTableInd(key);
        case RemovedKind::Repository:
            return store.GetRTableInd(key);
        case RemovedKind::Family:
            return store.GetFTableInd(key);
        case RemovedKind::Submitter:
            for (Row r = 1; r <= t.SubmRecords.count(); ++r)
                if (t.SubmRecords[r].Id.view() == key)
                    return r;
        }
        return 0;
    }
    // The exported file, and what the export left out.
    QString exported(QStringList& notices)
    {
        ExportRequest request;
        request.path = dir.filePath("out.ged");
        request.charSet = QStringLiteral("UTF-8");
        const ExportResult result = ExportGedcom(store, request);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        notices = result.notices;
        QFile file(request.path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    ::testing::AssertionResult consistent() { return rw::testing::StoreConsistent(store); }

    QTemporaryDir dir;
    RunContext context;
    RecordStore store{context};
    DisplayContext d{store};
    ProjectState project;
    RecordEditing edits{store, project};
    RecordRemovals removals;
};

TEST_F(Removals, TheChecksListWhatNothingLiveNames)
{
    EXPECT_EQ(listed(CheckId::UnreferencedNotes), (QStringList{"N1", "N2"}));
    EXPECT_EQ(listed(CheckId::UncitedSources), (QStringList{"S1"}));
    EXPECT_EQ(listed(CheckId::UncitedRepositories), (QStringList{"R1"}));
    EXPECT_EQ(listed(CheckId::EmptyFamilies), (QStringList{"F9"}));
    ASSERT_TRUE(consistent());
}

TEST_F(Removals, MarksChangeNothingUntilApplied)
{
    EXPECT_TRUE(removals.mark(store, RemovedKind::Source, row(RemovedKind::Source, "S1")));
    // A record can be marked once: the second mark of S1 returns false, as does a mark for note
    // row 999.
    EXPECT_FALSE(removals.mark(store, RemovedKind::Source, row(RemovedKind::Source, "S1")));
    EXPECT_FALSE(removals.mark(store, RemovedKind::Note, 999));
    EXPECT_TRUE(removals.mark(store, RemovedKind::Family, row(RemovedKind::Family, "F9")));
    // A window's Cancel simply drops its marks: the project is as it was.
    EXPECT_EQ(listed(CheckId::UncitedSources), (QStringList{"S1"}));
    // The family is marked by now, yet its Deleted flag and the project's DataChanged stay unset
    // until apply().
    EXPECT_FALSE(store.active().FamRecords[row(RemovedKind::Family, "F9")].Deleted);
    EXPECT_FALSE(project.DataChanged);
}

TEST_F(Removals, AnUncitedSourceTakesItsPointersAlongAndLeavesNoneBehind)
{
    // Both rows are looked up ahead of the removal: afterwards the id S1 is empty and its lookup
    // gives 0, while the row number still reaches the emptied record.
    const Row s1 = row(RemovedKind::Source, "S1");
    const Row n1 = row(RemovedKind::Note, "N1");
    ASSERT_TRUE(removals.mark(store, RemovedKind::Source, s1));
    const RecordRemovals::Applied applied = removals.apply(store, project, edits);

    // The removed row is told as a list text with the separator in front of the number, and the
    // same text must close the source change list below.
    EXPECT_EQ(applied.sources, ListSep + QString::number(s1));
    EXPECT_TRUE(store.active().SourceRecords[s1].Id.isEmpty());
    EXPECT_EQ(store.GetSTableInd(u"S1"), 0);
    EXPECT_TRUE(store.changes().SourceChangeList.view().endsWith(applied.sources));
    EXPECT_TRUE(store.changes().flag(ChangeKind::Sources));
    EXPECT_TRUE(project.DataChanged && project.RecoverChanged);
    // The note it named stays, no longer named by it; the repository citation went with it.
    EXPECT_EQ(store.active().NoteRecords[n1].Id.view(), u"N1");
    EXPECT_TRUE(consistent());
    QStringList notices;
    const QString gedcom = exported(notices);
    EXPECT_EQ(notices, QStringList());
    EXPECT_FALSE(gedcom.contains(u"@S1@"));
    // The call number belonged to the source's repository citation, so its absence shows that the
    // citation went along with the source.
    EXPECT_FALSE(gedcom.contains(u"CALN 123"));
    EXPECT_TRUE(gedcom.contains(u"0 @N1@ NOTE"));
}

TEST_F(Removals, ANoteRemovedLeavesNoPointerInTheUncitedSourceThatKeepsIt)
{
    // The source that names the note is itself uncited, but stays: its pointer must go.
    ASSERT_TRUE(removals.mark(store, RemovedKind::Note, row(RemovedKind::Note, "N1")));
    ASSERT_TRUE(removals.mark(store, RemovedKind::Repository, row(RemovedKind::Repository, "R1")));
    removals.apply(store, project, edits);
    EXPECT_TRUE(consistent());
    QStringList notices;
    const QString gedcom = exported(notices);
    EXPECT_EQ(notices, QStringList());
    EXPECT_TRUE(gedcom.contains(u"0 @S1@ SOUR"));
    EXPECT_FALSE(gedcom.contains(u"@N1@"));
    EXPECT_FALSE(gedcom.contains(u"@R1@"));
}

TEST_F(Removals, EveryListedRecordRemovedAtOnceKeepsTheProjectWhole)
{
    const std::pair<RemovedKind, const char*> marks[] = {
        {RemovedKind::Note, "N1"},      {RemovedKind::Note, "N2"},
        {RemovedKind::Source, "S1"},    {RemovedKind::Repository, "R1"},
        {RemovedKind::Submitter, "U1"}, {RemovedKind::Family, "F9"}};
    // Each row is looked up and marked while every record is still there; the removals happen
    // together in apply(), so records of this list that name one another must not trip it up.
    for (const auto& [kind, id] : marks)
        ASSERT_TRUE(removals.mark(store, kind, row(kind, id))) << id;
    const RecordRemovals::Applied applied = removals.apply(store, project, edits);
    // Families are reported by id, unlike the sources, which are reported by row.
    EXPECT_EQ(applied.families, QStringList{"F9"});
    EXPECT_TRUE(removals.empty());
    EXPECT_TRUE(consistent());

    QStringList notices;
    const QString gedcom = exported(notices);
    EXPECT_EQ(notices, QStringList());
    for (const char* gone : {"@N1@", "@N2@", "@S1@", "@R1@", "@U1@", "@F9@"})
        EXPECT_FALSE(gedcom.contains(QString::fromLatin1(gone))) << gone;
    // Every pointer left names a record of the file.
    const QRegularExpression pointer(QStringLiteral("^\\d+ (?:@[^@]+@ )?\\w+ (@[^@]+@)$"),
                                     QRegularExpression::MultilineOption);
    // A line such as "1 NOTE @N1@" captures "@N1@", and the file must then hold "0 @N1@ " as the
    // start of a record. A record's own line, "0 @N1@ NOTE", is not matched, because its pointer
    // is not the last word.
    for (const auto& match : pointer.globalMatch(gedcom))
        EXPECT_TRUE(gedcom.contains("0 " + match.captured(1) + " "))
            << match.captured(1).toStdString();
    // What stays listed: the note of the removed empty family, now named by nothing live.
    EXPECT_EQ(listed(CheckId::UnreferencedNotes), (QStringList{"N3"}));
    EXPECT_EQ(listed(CheckId::UncitedSources), QStringList());
}

} // namespace
