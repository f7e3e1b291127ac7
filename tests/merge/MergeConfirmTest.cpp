// The last steps of a merge before and at the apply: the family effects of losing an
// individual's match (they must be exactly what the re-check after the change dissolves), the
// list of pending updates with its scores and alternatives, the user's alternative choices kept
// across rebuilds of the list, and an apply that writes exactly the confirmed part.
#include "merge/ApplyMerge.h"
#include "merge/Confirmation.h"
#include "merge/MergeImpact.h"
#include "merge/PendingUpdates.h"
#include "support/MergeDecisions.h"
#include "support/MergeFixture.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include "display/DisplayContext.h"

#include <gtest/gtest.h>

#include <set>

using namespace rw;
using namespace rw::testing;

namespace {

const QString Testdata = rw::test::TestdataPath();

// The project once more, Peter with an occupation, and a new grandchild.
const char* const IncomingRecords = "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n"
                                    "2 DATE 1 JAN 1900\n2 PLAC Leeds\n1 FAMS @F1@\n"
                                    "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n1 BIRT\n"
                                    "2 DATE 5 MAY 1902\n2 PLAC York\n1 FAMS @F1@\n"
                                    "0 @I3@ INDI\n1 NAME Peter /Smith/\n1 SEX M\n1 BIRT\n"
                                    "2 DATE 3 MAR 1930\n2 PLAC Leeds\n1 OCCU Miner\n"
                                    "1 FAMC @F1@\n"
                                    "0 @I4@ INDI\n1 NAME Quentin /Zabrowski/\n1 SEX M\n1 BIRT\n"
                                    "2 DATE 1960\n"
                                    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n"
                                    "2 DATE 1925\n"
                                    "0 @N1@ NOTE Kept\tin the\n1 CONT family bible\n"
                                    "0 @S1@ SOUR\n1 TITL Parish register of Leeds\n"
                                    "0 @R1@ REPO\n1 NAME Leeds archive\n";

struct Merge : MergeFixture {
    DisplayContext display{store};

    explicit Merge(const char* incoming = IncomingRecords)
    {
        EXPECT_TRUE(run(GedcomFile(SmithProject), GedcomFile(incoming)));
        data.tables.DeriveGridFlags();
    }
    MatchRow& row(MergeKind kind, const char* id)
    {
        return data.tables.row(kind, incomingRow(kind, QString::fromLatin1(id)));
    }
    Row in(MergeKind kind, const char* id) { return incomingRow(kind, QString::fromLatin1(id)); }
    Row proj(MergeKind kind, const char* id) { return projectRow(kind, QString::fromLatin1(id)); }
    void matchConfirmed(MergeKind kind, const char* id, const char* pid, qint16 score = 95)
    {
        MatchConfirmed(store, data, kind, id, pid, score);
    }
    std::vector<PendingUpdate> pending(FamilyNameOrder order = FamilyNameOrder::HusbandFirst,
                                       const AlternativeChoices& choices = {})
    {
        return LoadPendingUpdates(display, data, order, choices);
    }
};

// The families an individual's lost match would dissolve, worked out the slow way: take the
// match away and let the re-check run.
std::set<Row> DissolvedWithout(MergeFixture& m, Row indi)
{
    const MatchTables kept = m.data.tables;
    m.data.tables.row(MergeKind::Indi, indi).ProjectRow = 0;
    UnmatchNewSpouseFams(m.store, m.data);
    std::set<Row> lost;
    for (Row f = 1; f <= m.data.tables.count(MergeKind::Fam); ++f)
        if (kept.row(MergeKind::Fam, f).ProjectRow > 0 &&
            m.data.tables.row(MergeKind::Fam, f).ProjectRow == 0)
            lost.insert(f);
    m.data.tables = kept;
    return lost;
}

} // namespace

TEST(MergeImpact, FamilyEffectsOfALostMatch)
{
    struct Case {
        const char* what;
        std::function<void(Merge&)> setUp;
        const char* who;
        bool familyListed;
    };
    const Case cases[] = {
        {"husband", {}, "I1", true},
        {"wife", {}, "I2", true},
        {"a child only", {}, "I3", false},
        {"the project husband deleted",
         [](Merge& m) { m.store.slot(0).IndiRecords[m.proj(MergeKind::Indi, "I1")].Deleted = -1; },
         "I1", false},
        {"the family unmatched", [](Merge& m) { m.row(MergeKind::Fam, "F1").ProjectRow = 0; }, "I1",
         false},
        {"the family applied", [](Merge& m) { m.row(MergeKind::Fam, "F1").Done = -1; }, "I1",
         false},
        {"the wife already new", [](Merge& m) { m.row(MergeKind::Indi, "I2").ProjectRow = 0; },
         "I1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Merge m;
        ASSERT_GT(m.row(MergeKind::Fam, "F1").ProjectRow, 0);
        if (c.setUp)
            c.setUp(m);
        const MatchTables before = m.data.tables;
        ImpactTable rows;
        GetFamImpact(m.store, m.data, m.in(MergeKind::Indi, c.who), rows);
        EXPECT_EQ(m.data.tables, before); // nothing changed, not even for a moment left behind
        const Row f = m.in(MergeKind::Fam, "F1"), pf = m.proj(MergeKind::Fam, "F1");
        if (c.familyListed)
            EXPECT_EQ(rows, (ImpactTable{{-1, MergeKind::Fam, f, pf}, {0, MergeKind::Fam, f, 0}}));
        else
            EXPECT_TRUE(rows.empty());
    }
}

// On a real file with a fifth of its matches taken away, the effects listed for every
// individual are exactly the family matches the re-check dissolves once its match is gone.
TEST(MergeImpact, ListsExactlyWhatTheRecheckDissolves)
{
    RW_NEEDS_TESTDATA();
    QFile file(Testdata + QStringLiteral("/programs/kennedy.ged"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kennedy = file.readAll();
    MergeFixture m;
    ASSERT_TRUE(m.run(kennedy, kennedy));
    for (Row i = 5; i <= m.data.tables.count(MergeKind::Indi); i += 5)
        m.data.tables.row(MergeKind::Indi, i).ProjectRow = 0;
    UnmatchNewSpouseFams(m.store, m.data);
    qsizetype listed = 0;
    for (Row i = 1; i <= m.data.tables.count(MergeKind::Indi); ++i) {
        if (m.data.tables.row(MergeKind::Indi, i).ProjectRow == 0)
            continue;
        ImpactTable rows;
        GetFamImpact(m.store, m.data, i, rows);
        std::set<Row> families;
        for (size_t k = 0; k < rows.size(); k += 2) {
            EXPECT_EQ(rows[k].State, -1);
            EXPECT_EQ(rows[k + 1], (ImpactRow{0, MergeKind::Fam, rows[k].MergeRow, 0}));
            families.insert(rows[k].MergeRow);
        }
        EXPECT_EQ(families, DissolvedWithout(m, i)) << "individual row " << i;
        listed += qsizetype(families.size());
    }
    EXPECT_GT(listed, 20); // the file has enough married people to make this mean something
}

TEST(MergeImpact, RemovalAndAlternativeRowsAndWhenToAsk)
{
    Merge m;
    const Row john = m.in(MergeKind::Indi, "I1"), mary = m.in(MergeKind::Indi, "I2");
    const Row pJohn = m.proj(MergeKind::Indi, "I1"), pMary = m.proj(MergeKind::Indi, "I2");
    const Row f = m.in(MergeKind::Fam, "F1"), pf = m.proj(MergeKind::Fam, "F1");
    const Row peter = m.in(MergeKind::Indi, "I3");

    const ImpactTable removal = ImpactOfRemoval(m.store, m.data, john);
    EXPECT_EQ(removal, (ImpactTable{{1, MergeKind::Indi, john, 0},
                                    {-1, MergeKind::Indi, john, pJohn},
                                    {-1, MergeKind::Fam, f, pf},
                                    {0, MergeKind::Fam, f, 0}}));
    EXPECT_TRUE(ImpactNeedsQuestion(removal, ImpactMode::Removal));
    EXPECT_FALSE(ImpactNeedsQuestion(ImpactOfRemoval(m.store, m.data, peter), ImpactMode::Removal));

    // Mary's project record chosen for John: Mary loses it, and with it the family.
    const ImpactTable taken = ImpactOfAlternative(m.store, m.data, MergeKind::Indi, john, pMary);
    EXPECT_EQ(taken, (ImpactTable{{1, MergeKind::Indi, john, pMary},
                                  {-1, MergeKind::Indi, mary, pMary},
                                  {0, MergeKind::Indi, mary, 0},
                                  {-1, MergeKind::Fam, f, pf},
                                  {0, MergeKind::Fam, f, 0}}));
    // A candidate nobody holds: only the change itself, no question.
    m.data.marks.hit(MergeKind::Indi, pMary) = 0;
    const ImpactTable free = ImpactOfAlternative(m.store, m.data, MergeKind::Indi, john, pMary);
    EXPECT_EQ(free.size(), 1u);
    EXPECT_FALSE(ImpactNeedsQuestion(free, ImpactMode::Alternative));
    // A family whose chosen project family is held by another: that one is displaced.
    const ImpactTable family = ImpactOfAlternative(m.store, m.data, MergeKind::Fam, f, pf);
    EXPECT_EQ(family.size(), 1u) << "the family holds its own candidate";
}

TEST(PendingUpdates, ListsTheLockedRowsWithTheirScores)
{
    Merge m;
    // Quentin is new; Mary's match was rejected by the user, so she comes in as new as well.
    m.row(MergeKind::Indi, "I2").MatchFlag = -1;
    m.row(MergeKind::Indi, "I2").ConfirmFlag = 1;
    ConfirmMergeDependencies(m.store, m.data);
    // A row not locked never shows, whatever its confirmation.
    m.row(MergeKind::Repo, "R1").LockFlag = 0;
    m.row(MergeKind::Repo, "R1").LockRef.clear();
    m.row(MergeKind::Source, "S1").Done = -1;

    const std::vector<PendingUpdate> rows = m.pending();
    auto find = [&](MergeKind kind, const char* id) -> const PendingUpdate* {
        for (const PendingUpdate& r : rows)
            if (r.kind == kind && r.incoming == m.in(kind, id))
                return &r;
        return nullptr;
    };
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_FALSE(find(MergeKind::Repo, "R1"));
    EXPECT_FALSE(find(MergeKind::Source, "S1"));

    const PendingUpdate* john = find(MergeKind::Indi, "I1");
    ASSERT_TRUE(john);
    EXPECT_EQ(john->score, 100); // 95 and the same text on both sides
    EXPECT_EQ(john->mergeText, QStringLiteral("Smith, John  [#I1]"));
    EXPECT_EQ(john->projectText, QStringLiteral("Smith, John  [I1]"));
    EXPECT_TRUE(john->confirmed);
    const PendingUpdate* peter = find(MergeKind::Indi, "I3");
    ASSERT_TRUE(peter);
    EXPECT_EQ(m.row(MergeKind::Indi, "I3").Score, 95);
    EXPECT_EQ(peter->score, 95) << "the occupation differs";
    for (const char* id : {"I2", "I4"}) {
        const PendingUpdate* fresh = find(MergeKind::Indi, id);
        ASSERT_TRUE(fresh) << id;
        EXPECT_EQ(fresh->project, 0);
        EXPECT_TRUE(fresh->projectText.isEmpty());
        EXPECT_EQ(fresh->score, 0);
    }
    const PendingUpdate* note = find(MergeKind::Note, "N1");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->mergeText, QStringLiteral("Kept in the family bible"));
    // Highest score first, new records last.
    for (size_t k = 1; k < rows.size(); ++k)
        EXPECT_GE(rows[k - 1].score, rows[k].score);
    EXPECT_EQ(rows.back().score, 0);

    EXPECT_EQ(PendingUpdatesCaption(m.context, 0), QStringLiteral("0 updates"));
    EXPECT_EQ(PendingUpdatesCaption(m.context, 1), QStringLiteral("1 update"));
    EXPECT_EQ(PendingUpdatesCaption(m.context, 12), QStringLiteral("12 updates"));
}

// John's family comes with a new wife where the project family has one: the family can only come
// in as new, and John, who belongs to it, is offered as new beside his matched record.
struct AlternativesMerge : Merge {
    AlternativesMerge() : Merge(SmithWithSusan)
    {
        matchConfirmed(MergeKind::Indi, "I1", "I1");
        matchConfirmed(MergeKind::Fam, "F1", "F1", 60);
        // Susan is nobody of the project (the matching paired her with Mary by her role).
        ConfirmedAsNew(store, data, MergeKind::Indi, "I9");
        ConfirmMergeDependencies(store, data);
    }
    const PendingUpdate& find(const std::vector<PendingUpdate>& rows, MergeKind kind)
    {
        for (const PendingUpdate& r : rows)
            if (r.kind == kind && r.alternative != AlternativeMark::None)
                return r;
        ADD_FAILURE() << "no alternative";
        return rows.front();
    }
};

TEST(PendingUpdates, AlternativesSwitchAndSurviveAReload)
{
    AlternativesMerge m;
    AlternativeChoices choices;
    std::vector<PendingUpdate> rows = m.pending(FamilyNameOrder::HusbandFirst, choices);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(CountAlternatives(rows), 2);
    PendingUpdate& family = const_cast<PendingUpdate&>(m.find(rows, MergeKind::Fam));
    EXPECT_EQ(family.alternative, AlternativeMark::FamNew);
    EXPECT_TRUE(family.mergeText.startsWith(QStringLiteral("Smith, John")));
    EXPECT_FALSE(SwitchAlternative(family, choices)) << "a family cannot be switched";

    PendingUpdate& john = const_cast<PendingUpdate&>(m.find(rows, MergeKind::Indi));
    ASSERT_TRUE(SwitchAlternative(john, choices));
    EXPECT_EQ(john.alternative, AlternativeMark::IndiUpdate);
    EXPECT_EQ(CountAlternatives(rows), 1);
    ASSERT_TRUE(SwitchAlternative(john, choices));
    EXPECT_EQ(john.alternative, AlternativeMark::IndiNew);
    EXPECT_TRUE(choices.isEmpty());
    const QString johnLock = m.row(MergeKind::Indi, "I1").LockRef;
    EXPECT_TRUE(johnLock.contains(CandidateSep)) << "switching changes the list only";

    // The name order switched: the family names the wife first, John keeps the user's choice.
    ASSERT_TRUE(SwitchAlternative(john, choices));
    rows = m.pending(FamilyNameOrder::WifeFirst, choices);
    EXPECT_TRUE(m.find(rows, MergeKind::Fam).mergeText.startsWith(QStringLiteral("Green, Susan")));
    EXPECT_EQ(m.find(rows, MergeKind::Indi).alternative, AlternativeMark::IndiUpdate);
    EXPECT_EQ(CountAlternatives(rows), 1);
    EXPECT_EQ(m.row(MergeKind::Indi, "I1").LockRef, johnLock);
}

// Apply Updates with John switched to update his record: John's project record takes the
// incoming data, the family and Susan come in as new records, nothing else changes.
TEST(PendingUpdates, TheApplyWritesTheSettledChoices)
{
    AlternativesMerge m;
    AlternativeChoices choices;
    choices.setUpdatesMatch(m.in(MergeKind::Indi, "I1"), true);
    const QString familyLock = m.row(MergeKind::Fam, "F1").LockRef;
    ResolveAlternatives(m.data, choices);
    EXPECT_EQ(m.row(MergeKind::Indi, "I1").LockRef, QStringLiteral("I1"));
    EXPECT_EQ(m.row(MergeKind::Fam, "F1").LockRef,
              familyLock.mid(familyLock.lastIndexOf(CandidateSep)));

    const Row indis = m.store.slot(0).IndiRecords.count();
    const Row families = m.store.slot(0).FamRecords.count();
    const ApplyResult applied = ApplyMergeToProject(m.store, m.data, {});
    ASSERT_TRUE(applied.ok) << applied.message.toStdString();
    EXPECT_EQ(applied.applied, 3);
    EXPECT_EQ(m.store.slot(0).IndiRecords.count(), indis + 1);   // Susan
    EXPECT_EQ(m.store.slot(0).FamRecords.count(), families + 1); // the new family
    EXPECT_NE(m.row(MergeKind::Indi, "I1").Done, 0);
    m.data.tables.ClearMergeLocks();
    EXPECT_TRUE(m.pending().empty());
}
