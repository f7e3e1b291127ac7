// The scans of the data checks over one small project built to hold every case they tell
// apart, over every file of the outside test data, and the recasing of names.
#include "checks/CheckScans.h"
#include "checks/CheckSession.h"
#include "checks/CheckSupport_p.h"
#include "checks/NameRecasing.h"

#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "edit/RecordEdits.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/FieldList.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include "GedcomGenerator.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

// Runs the data checks over loaded or hand-built projects and compares their rows with written
// expectations or with a second run done another way. A project is read into a store, a
// DisplayContext is laid over it, and RunCheck or one of the Scan functions yields the rows;
// helpers flatten these to text lines so that a difference can be read in the failure. Later tests
// drive a CheckSession, which repairs rows and is then rolled back or committed, and compare table
// copies and store invariants around it. The recasing tests need no store and call the name
// functions directly.
const QString Fixture = rw::test::FixturePath("/checks/every-case.ged");

// A project read from a file, together with what it needs to live. The store is built from the
// context, so the context is declared first and destroyed last. A constructor can't use ASSERT
// macros, so the result of the read is kept in ok for the test to look at.
struct Loaded {
    RunContext context;
    RecordStore store{context};
    GedcomLoad load;
    bool ok = false;

    explicit Loaded(const QString& path)
    {
        GedcomReader reader(store, load, nullptr, nullptr);
        ok = reader.ReadGEDCOMFile(path);
    }
    CheckOptions options(const QString& path) const
    {
        CheckOptions o;
        o.mediaFolders.gedcomFile = path;
        return o;
    }
    Row indi(const char* id) const { return store.GetITableInd(QString::fromLatin1(id)); }
};

// Each row as "check<TAB>id<TAB>text".
QStringList Lines(DisplayContext& d, CheckId id, const CheckOptions& options)
{
    QStringList lines;
    for (const CheckRow& row : RunCheck(d, id, options))
        lines << CheckName(id) + u'\t' + row.id + u'\t' + row.text;
    return lines;
}

QStringList AllLines(DisplayContext& d, const CheckOptions& options)
{
    // The checks run in the order ValidationChecks() gives, and the expected rows are written in
    // that order, so moving a check in that list changes the result too.
    QStringList lines;
    for (const CheckId id : ValidationChecks())
        lines += Lines(d, id, options);
    return lines;
}

TEST(CheckScans, EveryCheckListsExactlyItsRowsInWindowOrder)
{
    Loaded p(Fixture);
    ASSERT_TRUE(p.ok);
    DisplayContext d(p.store);
    // The texts hold the cells of a row, joined by bars. In an improbable date the last cell is
    // the range, open where an end is missing: "1820-" has no upper end and "-1840" no lower one.
    // In an event age the stored age comes before the recommended one, 42y 1m 16d before 42y 1m
    // 13d. The U+200E before a second partner is the invisible left-to-right mark, and it stays
    // even when that partner is missing, as in F5.
    const struct {
        const char* check;
        const char* id;
        const char16_t* text;
    } expected[] = {
        {"non-events", "I12", u"Christening | Nils Nie  [I12]"},
        {"non-events", "F5", u"Divorce | Nils Nie + \u200E [F5]"},
        {"date-formats", "I11", u"JAN 5 1900 | 5 JAN 1900 | Dora Datum  [I11]"},
        {"date-formats", "I11", u"05 JAN 1950 | 5 JAN 1950 | Dora Datum  [I11]"},
        {"date-formats", "I11", u"sometime soon |  | Dora Datum  [I11]"},
        {"improbable-dates", "I1", u"Christening | 1815 | Karl Berg  [I1] | 1820-1880"},
        {"improbable-dates", "I1", u"Occupation | 1890 | Karl Berg  [I1] | 1820-1880"},
        {"improbable-dates", "I1", u"Burial | 1879 | Karl Berg  [I1] | 1820-1880"},
        {"improbable-dates", "I3", u"Birth | 1820 | Otto Alt  [I3] | 1850-1950"},
        {"improbable-dates", "I4", u"Birth | 1960 | Eva Jung  [I4] | 1850-1950"},
        {"improbable-dates", "I5", u"Death | 1840 | Hans Frueh  [I5] | 1845-1945"},
        {"improbable-dates", "I6", u"Christening | 1699 | Dual Year  [I6] | 1700-"},
        {"improbable-dates", "I7", u"Christening | 50 B.C. | Gaius Antiquus  [I7] | -44-"},
        {"improbable-dates", "I8", u"Census | 10 JUN 1819 | Ada Ames  [I8] | 1820-"},
        {"improbable-dates", "F1", u"Engagement | 1852 | Karl Berg + \u200EAnna Lind [F1] | 1850"},
        {"improbable-dates", "F1", u"Divorce | 1848 | Karl Berg + \u200EAnna Lind [F1] | 1850"},
        {"improbable-dates", "F1",
         u"Residence | 1815 | Karl Berg + \u200EAnna Lind [F1] | 1825-1880"},
        {"improbable-dates", "F2", u"Marriage | 1950 | Otto Alt + \u200EEva Jung [F2] | 1960"},
        {"improbable-dates", "F3", u"Marriage | 1845 | Hans Frueh + \u200E [F3] | -1840"},
        {"event-ages", "I8", u"Residence | Ada Ames  [I8] | 42y 1m 16d | 42y 1m 13d"},
        {"event-ages", "F4", u"Marriage | Rosa Old (+ Paul Old) [F4] | 20y | 25y"},
        {"missing-files", "missing-photo.jpg", u"missing-photo.jpg | 1 | media/"},
        {"unreferenced-notes", "N2", u"N2 | A note nothing names"},
        {"unreferenced-notes", "N3", u"N3 | A note only an uncited source names"},
        {"uncited-sources", "S2", u"S2 | Uncited letters"},
        {"uncited-repositories", "R2", u"R2 | Archive of an uncited source"},
        {"uncited-repositories", "R3", u"R3 | Archive nothing names"},
        {"unreferenced-submitters", "U3", u"U3 | Nobody's Submitter"},
        {"names", "I20", u"I20 | mary smith | Mary Smith | "},
        {"names", "I21", u"I21 | Pieter van der Berg | Pieter van der Berg | NPFX"},
        {"names", "I23", u"I23 |  |  | "},
        {"names", "I24", u"I24 | ΟΔΥΣΣΕΑΣ ΠΑΠΑΣ | Οδυσσεας Παπας | "},
        {"unspecified-sex", "I17", u"I17 | Sam Blank"},
        {"unspecified-sex", "I18", u"I18 | Ula Unknown"},
        {"unspecified-sex", "I19", u"I19 | Milo Lower"},
        {"empty-families", "F12", u"F12"},
        {"unmarried-partners", "F5", u"F5 | Nils Nie + \u200E | No MARR Record"},
        {"unmarried-partners", "F6", u"F6 | Jo Same + \u200EKim Same | No MARR Record"},
        {"unmarried-partners", "F7", u"F7 | Max Solo + \u200E | No MARR Record"},
        {"unmarried-partners", "F8", u"F8 | + \u200ELeo Wife | No MARR Record"},
        {"unmarried-partners", "F9", u"F9 | Sam Blank + \u200EAnna Lind | No MARR Record"},
        {"unmarried-partners", "F10", u"F10 | Max Solo + \u200EKim Same | No MARR Record"},
        {"unmarried-partners", "F11", u"F11 | + \u200E | No MARR Record"},
        {"unmarried-partners", "F12", u"F12 | + \u200E | No MARR Record"},
        {"partnership-sexes", "F6", u"F6 | Jo Same + \u200EKim Same | Female + Female"},
        {"partnership-sexes", "F8", u"F8 | + \u200ELeo Wife | + Male"},
        {"partnership-sexes", "F9", u"F9 | Sam Blank + \u200EAnna Lind | Unknown + Female"},
        {"non-biological-children", "I25", u"Ada Adopted | Max Solo + \u200EKim Same | Adopted"},
        {"orphan-families", "F11", u"F11 | Olga Orphan"},
    };
    QStringList want;
    for (const auto& e : expected)
        want << QString::fromLatin1(e.check) + u'\t' + QString::fromLatin1(e.id) + u'\t' +
                    QString::fromUtf16(e.text);
    const QStringList got = AllLines(d, p.options(Fixture));
    EXPECT_EQ(got, want);
    // Prints the differing lines as readable text. It stops at the shorter list, so a missing or
    // extra row doesn't read past the end.
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString());
}

TEST(CheckScans, RowsCarryWhatTheirRepairsNeed)
{
    Loaded p(Fixture);
    ASSERT_TRUE(p.ok);
    DisplayContext d(p.store);
    const SlotTables& t = p.store.active();

    const std::vector<CheckRow> ages = ScanEventAges(d, true);
    ASSERT_EQ(ages.size(), 2u);
    EXPECT_EQ(t.EventRecords[ages[0].record].Tag, u"RESI");
    EXPECT_EQ(ages[0].owner, p.indi("I8"));
    // Tells the two kinds of owner apart: false for the residence of I8, true for the marriage of
    // F4 below.
    EXPECT_FALSE(ages[0].familyOwner);
    EXPECT_EQ(ages[0].stored, "42y 1m 16d");
    EXPECT_EQ(ages[0].recommended, "42y 1m 13d");
    EXPECT_TRUE(ages[1].wifeAge);
    EXPECT_TRUE(ages[1].familyOwner);
    EXPECT_EQ(ages[1].recommended, "25y");

    // Add mode: the exact-dated event without an age, never the one before the birth.
    const std::vector<CheckRow> added = ScanEventAges(d, false);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(t.EventRecords[added[0].record].Tag, u"GRAD");
    EXPECT_EQ(added[0].recommended, "20y 4m 7d");

    const std::vector<CheckRow> dates = ScanDateFormats(d);
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_EQ(dates[0].stored, "JAN 5 1900");
    EXPECT_EQ(dates[0].recommended, "5 JAN 1900");
    EXPECT_TRUE(dates[2].recommended.isEmpty());

    const std::vector<CheckRow> improbable = ScanImprobableDates(d);
    ASSERT_FALSE(improbable.empty());
    EXPECT_EQ(improbable[0].rangeFrom, "1820");
    EXPECT_EQ(improbable[0].rangeTo, "1880");
    const auto birth = std::find_if(improbable.begin(), improbable.end(),
                                    [](const CheckRow& r) { return r.id == u"I3"; });
    ASSERT_NE(birth, improbable.end());
    EXPECT_EQ(birth->windowYear, 1950);

    const std::vector<CheckRow> names = ScanIndividualNames(d, false);
    ASSERT_EQ(names.size(), 4u);
    // The rows are I20, I21, I23 and I24. For I21 the name reads the same before and after; what
    // changes is the field that holds "van der", which particleMoved tells.
    EXPECT_EQ(names[1].recommended, "Pieter van der Berg");
    EXPECT_TRUE(names[1].particleMoved);
    EXPECT_TRUE(names[2].recommended.isEmpty()); // a missing name has no recommendation

    const std::vector<CheckRow> sexes = ScanPartnershipSexes(d);
    ASSERT_EQ(sexes.size(), 3u);
    // The husband's sex comes before the dash. F8 has no husband and gives "?-M", whereas F9 has
    // one whose sex isn't known and gives "-F", so a question mark means a missing partner and an
    // empty side an unstated sex.
    EXPECT_EQ(sexes[0].stored, "F-F");
    EXPECT_EQ(sexes[1].stored, "?-M");
    EXPECT_EQ(sexes[2].stored, "-F");
}

TEST(CheckScans, DeletedRecordsAndCaseBlindNamesAreLeftOut)
{
    Loaded p(Fixture);
    ASSERT_TRUE(p.ok);
    SlotTables& t = p.store.active();
    // The flag is set on the records by hand, which leaves their ids in place for the lookups.
    // Each one empties or shortens a list: I11 held the three date rows, I12 and F5 the
    // non-events, I25 the adopted child, I19 one of the unstated sexes and F12 the empty family.
    for (const char* id : {"I1", "I11", "I12", "I19", "I25"})
        t.IndiRecords[p.indi(id)].Deleted = FlagTrue;
    const Row f12 = p.store.GetFTableInd(u"F12");
    t.FamRecords[f12].Deleted = FlagTrue;
    t.FamRecords[p.store.GetFTableInd(u"F5")].Deleted = FlagTrue;
    DisplayContext d(p.store);
    const auto ids = [&](CheckId id) {
        QStringList out;
        for (const CheckRow& row : RunCheck(d, id, p.options(Fixture)))
            out << row.id;
        return out;
    };
    EXPECT_EQ(ids(CheckId::UnspecifiedSex), QStringList({"I17", "I18"}));
    EXPECT_TRUE(ids(CheckId::EmptyFamilies).isEmpty());
    EXPECT_TRUE(ids(CheckId::NonBiologicalChildren).isEmpty());
    EXPECT_TRUE(ids(CheckId::DateFormats).isEmpty());
    EXPECT_TRUE(ids(CheckId::NonEvents).isEmpty());
    EXPECT_FALSE(ids(CheckId::ImprobableDates).contains(u"I1"));
    // A note and a source that only a deleted individual names are unreferenced.
    EXPECT_EQ(ids(CheckId::UnreferencedNotes), QStringList({"N1", "N2", "N3"}));
    EXPECT_EQ(ids(CheckId::UncitedSources), QStringList({"S1", "S2"}));
    // R1 joins the list though no repository changed: S1 is now uncited, and a repository that
    // only uncited sources name counts as uncited itself.
    EXPECT_EQ(ids(CheckId::UncitedRepositories), QStringList({"R1", "R2", "R3"}));

    // Ignoring case, only a change beyond case makes a name non-standard.
    CheckOptions blind = p.options(Fixture);
    // I20 and I24 differ from their recommended names in case alone and drop out. I21 stays
    // because its particle belongs in another field, and I23 because it has no name.
    blind.ignoreNameCase = true;
    QStringList names;
    for (const CheckRow& row : RunCheck(d, CheckId::IndividualNames, blind))
        names << row.id;
    EXPECT_EQ(names, QStringList({"I21", "I23"}));
}

// A tree with dates of every kind, ages right and wrong, and partners of several families: the
// event and name scans give the same rows on several threads as on one.
TEST(CheckScans, SharesOnThreadsGiveTheRowsOfOneThread)
{
    RunContext context;
    RecordStore store(context);
    SlotTables& t = store.active();
    const char* const dates[] = {"5 JAN 1900",        "JAN 5 1900", "ABT 1850",
                                 "1700/01",           "44 B.C.",    "05 MAR 1920",
                                 "BET 1800 AND 1810", "(spring)",   "1 FEB 1890"};
    const char* const tags[] = {"BIRT", "CHR", "OCCU", "DEAT", "BURI", "RESI", "DIV"};
    const Row people = 3000;
    for (Row i = 1; i <= people; ++i) {
        const Row r = t.IndiRecords.append();
        t.IndiRecords[r].Id = QStringLiteral("I%1").arg(i);
        store.AddToITable(t.IndiRecords[r].Id.view(), r);
        for (int k = 0; k < 4; ++k) {
            const Row e = t.EventRecords.append();
            EventRecord& ev = t.EventRecords[e];
            // Steps through 7 tags and 9 dates at different paces, so that the two combine in many
            // ways. Person 1 gets CHR with 1700/01, OCCU with 44 B.C., DEAT with 05 MAR 1920 and
            // BURI with the BET range.
            ev.Tag = tags[(i + k) % 7];
            ev.Date = dates[(i * 3 + k) % 9];
            ev.OwnerId = t.IndiRecords[r].Id;
            // An event is unasserted when i + k is a multiple of 11, as for person 8's last event;
            // these give the non-event scan its rows.
            ev.Asserted = (i + k) % 11 ? FlagTrue : FlagFalse;
            if (k == 2)
                ev.Rare.edit().Age = QStringLiteral("%1y").arg(i % 40);
            t.IndiRecords[r].EventRows.append(ListSep + QString::number(e));
        }
        const Row n = t.NameRecords.append();
        const char* const given[] = {"anna", "Erik", "MARIA", ""};
        t.NameRecords[n].Given = given[i % 4];
        t.NameRecords[n].Surname = i % 5 ? "van Berg" : "Holm";
        t.NameRecords[n].Owner = ListSep + QStringLiteral("I%1").arg(r);
        t.IndiRecords[r].NameRows = ListSep + QString::number(n);
    }
    // Family f joins persons f and f + 1, so the families form a chain: person 2 is the wife in F1
    // and the husband in F2. The last family is F1499, and persons 2 to 1499 have two families
    // each.
    for (Row f = 1; f < people / 2; ++f) {
        const Row r = t.FamRecords.append();
        FamRecord& fam = t.FamRecords[r];
        fam.Id = QStringLiteral("F%1").arg(f);
        store.AddToFTable(fam.Id.view(), r);
        fam.HusbandId = QStringLiteral("I%1").arg(f);
        fam.WifeId = QStringLiteral("I%1").arg(f + 1);
        for (const Row partner : {f, f + 1}) {
            const Row link = t.FamsLinkRecords.append();
            t.FamsLinkRecords[link].FamilyId = fam.Id;
            t.IndiRecords[partner].FamsRows.append(ListSep + QString::number(link));
        }
        const Row e = t.EventRecords.append();
        t.EventRecords[e].Tag = f % 3 ? "MARR" : "ENGA";
        t.EventRecords[e].Date = dates[f % 9];
        t.EventRecords[e].OwnerId = fam.Id;
        t.EventRecords[e].IsFamilyEvent = FlagTrue;
        t.EventRecords[e].Rare.edit().Age = QStringLiteral("20y");
        fam.EventRows = ListSep + QString::number(e);
    }
    DisplayContext d(store);
    const auto texts = [](const std::vector<CheckRow>& rows) {
        QStringList out;
        for (const CheckRow& r : rows)
            out << QString::number(r.record) + u'\t' + r.text + u'\t' + r.recommended;
        return out;
    };
    // One thread is in the list as a control: two runs with the same count must agree before the
    // others say anything about sharing.
    for (const int threads : {1, 3, 7}) {
        SCOPED_TRACE(threads);
        const QStringList improbable = texts(ScanImprobableDates(d, threads));
        EXPECT_EQ(improbable, texts(ScanImprobableDates(d, 1)));
        EXPECT_FALSE(improbable.isEmpty());
        EXPECT_EQ(texts(ScanEventAges(d, true, threads)), texts(ScanEventAges(d, true, 1)));
        EXPECT_EQ(texts(ScanEventAges(d, false, threads)), texts(ScanEventAges(d, false, 1)));
        EXPECT_EQ(texts(ScanDateFormats(d, threads)), texts(ScanDateFormats(d, 1)));
        EXPECT_EQ(texts(ScanNonEvents(d, threads)), texts(ScanNonEvents(d, 1)));
        EXPECT_EQ(texts(ScanIndividualNames(d, false, threads)),
                  texts(ScanIndividualNames(d, false, 1)));
    }
    // Two empty lists would compare equal, so the scans have to find something here for the
    // comparisons above to mean anything.
    EXPECT_FALSE(ScanEventAges(d, true, 4).empty());
    EXPECT_FALSE(ScanDateFormats(d, 4).empty());
    EXPECT_FALSE(ScanNonEvents(d, 4).empty());
    EXPECT_FALSE(ScanIndividualNames(d, false, 4).empty());
}

// Each row with what its repair needs, as "check<TAB>record<TAB>id<TAB>text<TAB>stored<TAB>
// recommended".
QString RowLine(CheckId id, const CheckRow& row)
{
    return QStringList{CheckName(id),  QString::number(row.record), row.id, row.text, row.stored,
                       row.recommended}
        .join(u'\t');
}

// The display caches of the events, which the scans only read.
QStringList EventCaches(const SlotTables& t)
{
    QStringList out;
    for (Row e = 1; e <= t.EventRecords.count(); ++e)
        out << t.EventRecords[e].DisplayDate.toString() + u'|' +
                   t.EventRecords[e].DateKey.toString();
    return out;
}

TEST(CheckScans, ChecksSideBySideGiveTheRowsOfOneAfterAnother)
{
    QStringList files = rw::test::TestdataGedcomFiles();
    // The generated file goes last, as the row count at the end of the loop picks it out by
    // files.back(). The fixture and this file are covered even when the outside data gives no
    // names.
    files << Fixture << bench::GeneratedGedcomFile(10'000);
    std::vector<CheckId> ids = ValidationChecks();
    ids.push_back(CheckId::AddAges);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        Loaded p(file);
        ASSERT_TRUE(p.ok);
        DisplayContext d(p.store);
        const CheckOptions options = p.options(file);
        // Copied before any scan has run. The side-by-side run comes first, so a scan that wrote
        // to an event's cache would show in the comparison after it rather than be hidden by an
        // earlier run.
        const QStringList caches = EventCaches(p.store.active());
        QStringList sideBySide;
        std::vector<CheckId> told;
        // The callback appends to two plain lists without a lock, so it relies on being called by
        // one thread at a time. The told list then checks that the results come in the order the
        // checks were asked for, not in the order they finish.
        RunChecksSideBySide(d, ids, options, [&](CheckId id, std::vector<CheckRow>&& rows) {
            told.push_back(id);
            for (const CheckRow& row : rows)
                sideBySide << RowLine(id, row);
        });
        EXPECT_EQ(EventCaches(p.store.active()), caches);
        QStringList oneByOne;
        for (const CheckId id : ids)
            for (const CheckRow& row : RunCheck(d, id, options))
                oneByOne << RowLine(id, row);
        EXPECT_EQ(told, ids);
        EXPECT_EQ(sideBySide, oneByOne);
        if (file == files.back()) { // the generated tree has rows for several checks
            EXPECT_GT(oneByOne.size(), 1000);
        }
    }
}

// A switch of language while a check's window is open: the rows keep their order and what the
// repairs made of them, in the words of the new language.
TEST(CheckScans, RephrasedRowsKeepTheirOrderAndRepairs)
{
    // Stands in for another language by putting brackets round each text it is asked for, so a
    // text that skipped the lookup shows at once. It is declared before the project and is
    // therefore destroyed after the context that uses it.
    struct Bracketed final : TextLookup {
        QString GuiStr(const QString& english) const override { return u'[' + english + u']'; }
    } other;
    Loaded p(Fixture);
    ASSERT_TRUE(p.ok);
    DisplayContext d(p.store);
    const auto rescan = [&] { return RunCheck(d, CheckId::UnmarriedPartners); };
    CheckSession session(d, CheckId::UnmarriedPartners, rescan(), rescan);
    ASSERT_GE(session.rows().size(), 3u);
    ASSERT_TRUE(session.act(CheckAction::Married, 1).acted); // the row leaves the list
    // Rows count from 1. Marking F5 as married took it off the list, so the same number now means
    // F6, which stays in the list with its new state.
    ASSERT_TRUE(session.act(CheckAction::NotMarried, 1).acted);
    const auto shown = [&session] {
        QStringList cells;
        for (const CheckRow& row : session.rows())
            cells << row.id + u' ' + RowCells(session.plan(), row).value(2);
        return cells;
    };
    const QStringList english = shown();
    ASSERT_TRUE(english.first().endsWith(u" Not Married")) << english.first().toStdString();
    EXPECT_TRUE(english.last().endsWith(u" No MARR Record")) << english.last().toStdString();

    p.context.setTextLookup(other);
    session.rephrase();
    QStringList expected;
    // Splits at the first space, so "F6 Not Married" becomes "F6 [Not Married]": the id keeps its
    // form and the state is bracketed as a whole.
    for (const QString& row : english)
        expected << row.section(u' ', 0, 0) + QStringLiteral(" [") + row.section(u' ', 1) + u']';
    EXPECT_EQ(shown(), expected);
}

TEST(CheckScans, CheckNamesRoundTripAndTheRunHasSixteen)
{
    EXPECT_EQ(ValidationChecks().size(), 16u);
    for (int i = 0; i < int(CheckId::Count); ++i)
        EXPECT_EQ(CheckNamed(CheckName(CheckId(i))), CheckId(i));
    EXPECT_FALSE(CheckNamed(QStringLiteral("nonsense")));
}

TEST(CheckScans, TagSetsFindWhatTheListSearchFinds)
{
    const QStringView tags = u" BIRT CHR DEAT NMR X LONGTAG ";
    const checks::TagSet set(tags);
    const char16_t* const asked[] = {u"BIRT", u"CHR",   u"NMR",   u"X",    u"LONGTAG", u"DEAT",
                                     u"BIR",  u"IRT",   u"BIRTH", u"CH",   u"LONG",    u"ONGTAG",
                                     u"",     u" BIRT", u"BI T",  u"bIRT", u"T DE",    u"R D"};
    // The set must answer as the list search does even for odd questions: a part of a tag, an
    // empty text, a tag with a blank before it, or "R D", which does occur in the list as text
    // across CHR and DEAT.
    for (const char16_t* tag : asked)
        EXPECT_EQ(set.contains(QStringView(tag)), checks::TagIn(tags, QStringView(tag)))
            << QString::fromUtf16(tag).toStdString();
    EXPECT_TRUE(set.contains(u"LONGTAG"));
    // The length is given so that the view runs past the null character; a text of four with a
    // null in it must not pass for BIRT.
    EXPECT_FALSE(set.contains(QStringView(u"BI\0T", 4)));
}

TEST(NameRecasing, WordsCapitalisedWithTheMacAndMcRules)
{
    // The mode decides how Mc is treated: mcdonald gives McDonald in mode 2 and Mcdonald in mode
    // 1. For Mac the input's own case counts: MACDONALD becomes MacDonald, but macdonald becomes
    // Macdonald. Place matters as well, since mcx alone gives Mcx and after another word McX,
    // while mcbride after a hyphen gets no inner capital. Blanks at the ends are dropped and
    // blanks between words are kept.
    const struct {
        const char16_t* text;
        int mode;
        const char16_t* recased;
    } cases[] = {
        {u"o'brien", 1, u"O'Brien"},
        {u"JEAN-PAUL", 1, u"Jean-Paul"},
        {u"smith (jr)", 1, u"Smith (Jr)"},
        {u"a.b.c", 1, u"A.B.C"},
        {u"mcdonald", 2, u"McDonald"},
        {u"mcdonald", 1, u"Mcdonald"},
        {u"MCDONALD", 2, u"McDonald"},
        {u"mcx", 2, u"Mcx"},
        {u"macdonald", 1, u"Macdonald"},
        {u"MACDONALD", 1, u"MacDonald"},
        {u"ANNE MACLEOD", 1, u"Anne MacLeod"},
        {u"anne macleod", 1, u"Anne Macleod"},
        {u"PETER SMITH-MACKAY", 1, u"Peter Smith-MacKay"},
        {u"jones-mcbride", 2, u"Jones-Mcbride"},
        {u"al mcx", 2, u"Al McX"},
        {u"  smith ", 1, u"Smith"},
        {u"anna  maria", 1, u"Anna  Maria"},
        // A sigma inside a word stays medial; only the last letter takes the final form.
        {u"ΟΔΥΣΣΕΑΣ", 1, u"Οδυσσεας"},
        {u"ΣΟΦΙΑ ΠΑΠΑΣ", 1, u"Σοφια Παπας"},
        {u"", 1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReCase(QStringView(c.text), c.mode), QStringView(c.recased))
            << QString::fromUtf16(c.text).toStdString();
    // The two small sigmas are easily confused in the table, so they are checked by code point:
    // U+03C2 is the final form and U+03C3, at the fourth letter, the medial one.
    EXPECT_EQ(ReCase(u"ΟΔΥΣΣΕΑΣ", 1).back(), QChar(0x03C2));
    EXPECT_EQ(ReCase(u"ΟΔΥΣΣΕΑΣ", 1)[3], QChar(0x03C3));
}

TEST(NameRecasing, ParticlesMoveOnlyBeforeASurname)
{
    // Particles at the front of a surname go into the prefix field in lower case. With "van" there
    // already, "Van Gogh" gives "van" and "Gogh" without doubling the word, and "de" with "la
    // Fontaine" gives "de la". A surname that is nothing but a particle stays a surname: "della"
    // becomes "Della". Lowering an existing prefix, as for Beethoven, doesn't count as a move. Of
    // the suffixes here iii and viii go to capitals, while xi becomes Xi.
    const struct {
        const char* surnamePrefix;
        const char* surname;
        const char* suffix;
        const char* wantPrefix;
        const char* wantSurname;
        const char* wantSuffix;
        bool moved;
    } cases[] = {
        {"", "van der Berg", "", "van der", "Berg", "", true},
        {"van", "Van Gogh", "", "van", "Gogh", "", true},
        {"de", "la Fontaine", "", "de la", "Fontaine", "", true},
        {"Van", "Beethoven", "", "van", "Beethoven", "", false},
        {"", "Li", "", "", "Li", "", false},
        {"", "Van", "", "", "Van", "", false},
        {"", "della", "", "", "Della", "", false},
        {"", "smith", "iii", "", "Smith", "III", false},
        {"", "smith", "viii", "", "Smith", "VIII", false},
        {"", "smith", "xi", "", "Smith", "Xi", false},
    };
    for (const auto& c : cases) {
        NameRecord name;
        name.Rare.edit().SurnamePrefix = c.surnamePrefix;
        name.Surname = c.surname;
        name.Rare.edit().Suffix = c.suffix;
        const RecasedName r = RecaseNameParts(name);
        EXPECT_EQ(r.surnamePrefix, QLatin1StringView(c.wantPrefix)) << c.surname;
        EXPECT_EQ(r.surname, QLatin1StringView(c.wantSurname)) << c.surname;
        EXPECT_EQ(r.suffix, QLatin1StringView(c.wantSuffix)) << c.surname;
        EXPECT_EQ(r.particleMoved, c.moved) << c.surname;
    }
    // The result is the length of the particles without the blank that follows: "van der" is 7
    // characters, its inner blank included. A particle must end where a word ends, so vanderbilt
    // gives 0.
    EXPECT_EQ(KnownNamePrefix(u"van der berg"), 7);
    EXPECT_EQ(KnownNamePrefix(u"vanderbilt"), 0);
}

TEST(NameRecasing, NamesToldStandardAreThoseRecasingGivesBack)
{
    // The lists hold 27 given names, 15 surnames and 3 of each other part, 10935 combinations in
    // all. Among the given names are letters that trip up simple case changes: a dotted capital I,
    // the single character ǅ in its title form, and a letter outside the basic plane, which takes
    // two UTF-16 units.
    const char16_t* const given[] = {
        u"Anna",       u"anna",      u"ANNA",      u"Anna Maria", u"Anna  Maria",   u" Anna",
        u"Anna ",      u"Jean-Paul", u"Jean-paul", u"O'Brien",    u"McDonald",      u"Mcdonald",
        u"Al Mcx",     u"MacLeod",   u"Macleod",   u"Åsa",        u"ÅSA",           u"Σοφια",
        u"ΣΟΦΙΑ",      u"Οδυσσεας",  u"İlker",     u"ǅuro",       u"\U0001D504nna", u"A.B.C",
        u"Smith (Jr)", u"1st",       u""};
    const char16_t* const surnames[] = {
        u"Berg",   u"berg",    u"van der Berg", u"Van Gogh", u"Van",
        u"Li",     u"della",   u"Della",        u"Müller",   u"MÜLLER",
        u"O'Neil", u"Mcbride", u"Smith-MacKay", u"Παπας",    u""};
    const char16_t* const prefixes[] = {u"", u"Dr", u"dr"};
    const char16_t* const surnamePrefixes[] = {u"", u"van", u"Van"};
    const char16_t* const suffixes[] = {u"", u"Jr", u"Ii"};
    int standard = 0;
    for (const char16_t* g : given)
        for (const char16_t* s : surnames)
            for (const char16_t* p : prefixes)
                for (const char16_t* sp : surnamePrefixes)
                    for (const char16_t* x : suffixes) {
                        NameRecord name;
                        name.Given = QStringView(g);
                        name.Surname = QStringView(s);
                        name.Rare.edit().Prefix = QStringView(p);
                        name.Rare.edit().SurnamePrefix = QStringView(sp);
                        name.Rare.edit().Suffix = QStringView(x);
                        // The promise runs one way. A name told standard must come back unchanged,
                        // but InStandardCase may say no to a name that recasing would leave alone,
                        // so those it refuses are passed over.
                        if (!InStandardCase(name))
                            continue;
                        ++standard;
                        const RecasedName r = RecaseNameParts(name);
                        const QStringList was{name.Rare->Prefix.toString(), name.Given.toString(),
                                              name.Rare->SurnamePrefix.toString(),
                                              name.Surname.toString(),
                                              name.Rare->Suffix.toString()};
                        EXPECT_EQ(
                            (QStringList{r.prefix, r.given, r.surnamePrefix, r.surname, r.suffix}),
                            was)
                            << was.join(u'/').toStdString();
                        EXPECT_FALSE(r.particleMoved);
                    }
    // The common forms are told without recasing.
    const auto told = [](const char16_t* given, const char16_t* surname) {
        NameRecord name;
        name.Given = QStringView(given);
        name.Surname = QStringView(surname);
        return InStandardCase(name);
    };
    EXPECT_TRUE(told(u"Anna Maria", u"Berg"));
    EXPECT_TRUE(told(u"Jean-Paul", u"O'Neil"));
    EXPECT_TRUE(told(u"Åsa", u"Müller"));
    EXPECT_TRUE(told(u"Σοφια", u"Παπας"));
    // Guards against an InStandardCase that says no to nearly everything, with which the loop
    // would pass without comparing much.
    EXPECT_GT(standard, 100);
}

// The tables the check windows change, as a text per table that differs from a copy.
struct TablesCopy {
    std::vector<EventRecord> events;
    std::vector<IndiRecord> indis;
    std::vector<FamRecord> fams;
    std::vector<NameRecord> names;
    std::vector<NoteRecord> notes;
    std::vector<SourceRecord> sources;
    std::vector<RepoRecord> repos;
    std::vector<SubmRecord> submitters;
    std::vector<MediaRecord> media;

    template <class R> static std::vector<R> Copy(const RecordTable<R>& table)
    {
        std::vector<R> out;
        for (Row r = 1; r <= table.count(); ++r)
            out.push_back(table[r]);
        return out;
    }
    template <class R>
    static void Compare(const char* name, const RecordTable<R>& table, const std::vector<R>& was,
                        QStringList& out)
    {
        // The counts are compared first, and the loop runs only while they agree, so a table that
        // has grown doesn't read past the end of the copy. Row r is at index r - 1, as rows count
        // from 1. The name is added once, however many rows differ.
        bool same = table.count() == Row(was.size());
        for (Row r = 1; same && r <= table.count(); ++r)
            same = FieldsEqual(table[r], was[size_t(r - 1)], 0);
        if (!same)
            out << QString::fromLatin1(name);
    }
    explicit TablesCopy(const SlotTables& t)
        : events(Copy(t.EventRecords)), indis(Copy(t.IndiRecords)), fams(Copy(t.FamRecords)),
          names(Copy(t.NameRecords)), notes(Copy(t.NoteRecords)), sources(Copy(t.SourceRecords)),
          repos(Copy(t.RepoRecords)), submitters(Copy(t.SubmRecords)), media(Copy(t.MediaRecords))
    {
    }
    QStringList changed(const SlotTables& t) const
    {
        QStringList out;
        Compare("events", t.EventRecords, events, out);
        Compare("individuals", t.IndiRecords, indis, out);
        Compare("families", t.FamRecords, fams, out);
        Compare("names", t.NameRecords, names, out);
        Compare("notes", t.NoteRecords, notes, out);
        Compare("sources", t.SourceRecords, sources, out);
        Compare("repositories", t.RepoRecords, repos, out);
        Compare("submitters", t.SubmRecords, submitters, out);
        Compare("media", t.MediaRecords, media, out);
        return out;
    }
};

// Every repair the check's window offers, on every row it lists (at most a few dozen a button).
void RepairEverything(CheckSession& session)
{
    for (const CheckButtonPlan& button : session.plan().buttons) {
        // The actions named here are passed over; whatever else a plan offers falls to the default
        // and is carried out, so a new kind of action counts as a repair unless it is listed.
        switch (button.action) {
        case CheckAction::Edit:
        case CheckAction::AddToDo:
        case CheckAction::ViewIndividual:
        case CheckAction::ViewFamily:
        case CheckAction::GoTo:
        case CheckAction::References:
        case CheckAction::Browse:
            continue;
        default:
            break;
        }
        // Acts on the first row again and again. A repair that takes its row off the list brings
        // the next one up, while one that leaves it there could go on without end, so 40 tries are
        // the limit. A button that is no longer enabled, or an act that does nothing, ends the
        // loop sooner.
        for (int tries = 0; tries < 40 && session.enabled(button.action, 1); ++tries)
            if (!session.act(button.action, 1).acted)
                break;
    }
}

QStringList Findings(RecordStore& store)
{
    QStringList out;
    for (const StoreFinding& f : CheckStoreInvariants(store))
        out << StoreFaultName(f.fault);
    // With repeats dropped, the findings say which kinds of fault there are and not how many.
    out.removeDuplicates();
    return out;
}

// Every check over every outside file; its repairs leave the store as consistent as
// they found it, and Cancel gives every record back.
TEST(CheckScans, EveryTestdataFileIsScannedByEveryCheck)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = rw::test::TestdataGedcomFiles();
    for (const QString& file : files) {
        Loaded p(file);
        DisplayContext d(p.store);
        for (const CheckId id : ValidationChecks()) {
            for (const CheckRow& row : RunCheck(d, id, p.options(file)))
                EXPECT_FALSE(row.text.isEmpty()) << file.toStdString();
        }
        RunCheck(d, CheckId::AddAges, p.options(file));

        // Outside files may have faults of their own, so the kinds found before any repair are the
        // measure, and later on just a new kind fails the test.
        const QStringList found = Findings(p.store);
        ProjectState project;
        RecordEditing editing(p.store, project);
        for (int c = 0; c < int(CheckId::Count); ++c) {
            const CheckId id = CheckId(c);
            const std::string where = file.toStdString() + " " + CheckName(id).toStdString();
            const auto rescan = [&] { return RunCheck(d, id, p.options(file)); };
            // The scan fills display caches: the copy is taken after it.
            std::vector<CheckRow> rows = rescan();
            // Taken anew for each check, because the session confirmed at the end of the previous
            // round may have changed the store.
            const TablesCopy before(p.store.active());
            CheckSession cancelled(d, id, std::move(rows), rescan);
            RepairEverything(cancelled);
            cancelled.rollback();
            EXPECT_EQ(before.changed(p.store.active()), QStringList()) << where;

            // Follows the rollback on the same store, so it starts from the records as the first
            // session found them; its changes then stay for the checks that come after.
            CheckSession confirmed(d, id, rescan(), rescan);
            RepairEverything(confirmed);
            confirmed.commit(project, editing);
            for (const QString& fault : Findings(p.store))
                EXPECT_TRUE(found.contains(fault)) << where << ": " << fault.toStdString();
        }
    }
}

} // namespace
