/*
 * Checks the labels that stand for people and families, and the years of birth, death and marriage
 * shown with them. Names are put together from the parts of a person's name row, and family labels
 * from the two partners looked up by id. The years come from values cached in the event records:
 * GetBirtDeatYears fills that cache and leaves its results in the display context, while
 * ReadBirthDeathYears writes to variables of the caller. Several tests therefore depend on which
 * of the two runs first.
 */
#include "display/RecordLabels.h"

#include "DisplayFixture.h"
#include "core/ProgramError.h"
#include "store/DatedEvents.h"
#include "store/RefLists.h"

using namespace rw;
using namespace rw::testing;

namespace {

// Held as a QString so that it can be joined to the plain literals in the expected texts.
const QString Lrm = QString(LRMark);

class RecordLabels : public DisplayTest {
protected:
    // Present in every test as I5. The nickname is filled so that it would show up if a label took
    // it in.
    Row karl = addPerson("I5", {"Dr", "Karl", "", "Berg", "Jr", "Kalle"});
};

TEST_F(RecordLabels, NamePartsInEachForm)
{
    // The reversed form puts surname and suffix before the comma, then prefix and given name. The
    // capital form raises only the part before the comma and adds the mark after it. An id follows
    // after two spaces.
    EXPECT_EQ(GetName(d, karl, IdMode::Never), "Dr Karl Berg Jr");
    EXPECT_EQ(GetNameRev(d, karl, IdMode::Never), "Berg Jr, Dr Karl");
    EXPECT_EQ(GetNameRevCap(d, karl, IdMode::Never), "BERG JR, " + Lrm + "Dr Karl");
    EXPECT_EQ(GetName(d, karl, IdMode::Always), "Dr Karl Berg Jr  [I5]");
    EXPECT_EQ(GetNameRev(d, karl, IdMode::Always), "Berg Jr, Dr Karl  [I5]");

    // With only one side filled there is no comma and no mark, and a given name alone isn't raised
    // to capitals.
    const Row onlySurname = addPerson("I6", {"", "", "von", "Berg"});
    EXPECT_EQ(GetNameRev(d, onlySurname, IdMode::Never), "von Berg");
    EXPECT_EQ(GetNameRevCap(d, onlySurname, IdMode::Never), "VON BERG");
    const Row onlyGiven = addPerson("I7", {"", "Anna"});
    EXPECT_EQ(GetNameRevCap(d, onlyGiven, IdMode::Never), "Anna");
    // This person has a name row whose parts are all empty, so the id is still shown. A person
    // without any name row gives an empty label, as the next test checks.
    const Row emptyName = addPerson("I8", {});
    EXPECT_EQ(GetName(d, emptyName, IdMode::Always), " [I8]");
}

TEST_F(RecordLabels, NoNameGivesNothingEvenWithTheId)
{
    const Row unnamed = addIndi("I9");
    for (IdMode mode : {IdMode::Never, IdMode::ByPreference, IdMode::Always}) {
        EXPECT_EQ(GetName(d, unnamed, mode), "");
        EXPECT_EQ(GetNameRev(d, unnamed, mode), "");
        EXPECT_EQ(GetNameRevCap(d, unnamed, mode), "");
    }
}

TEST_F(RecordLabels, IdShownByModeAndPreference)
{
    // Never and Always decide by themselves. The preference counts only for ByPreference, and
    // there only IdsForAllReferences shows the id.
    struct Case {
        qint16 preference;
        IdMode mode;
        bool shown;
    } cases[] = {
        {IdsForCurrentRecord, IdMode::ByPreference, false},
        {IdsForAllReferences, IdMode::ByPreference, true},
        {IdsNever, IdMode::ByPreference, false},
        {IdsForAllReferences, IdMode::Never, false},
        {IdsNever, IdMode::Always, true},
    };
    for (const Case& c : cases) {
        d.options.ShowIdsMode = c.preference;
        EXPECT_EQ(GetName(d, karl, c.mode).endsWith("[I5]"), c.shown)
            << c.preference << " " << int(c.mode);
    }
}

TEST_F(RecordLabels, FamilyLabelsKeepThePartnerOrderAndTheMark)
{
    const Row anna = addPerson("I2", {"", "Anna", "", "Lind"});
    (void)anna;
    // The "her" forms swap the partners but keep the mark after the plus sign. The family's id is
    // added once at the end after a single space, and the partners' own ids are left out.
    const Row both = addFam("F1", "I5", "I2");
    EXPECT_EQ(GetFamName(d, both, IdMode::Never), "Dr Karl Berg Jr + " + Lrm + "Anna Lind");
    EXPECT_EQ(GetHerFamName(d, both, IdMode::Never), "Anna Lind + " + Lrm + "Dr Karl Berg Jr");
    EXPECT_EQ(GetFamNameRev(d, both, IdMode::Never), "Berg Jr, Dr Karl + " + Lrm + "Lind, Anna");
    EXPECT_EQ(GetHerFamNameRev(d, both, IdMode::Always),
              "Lind, Anna + " + Lrm + "Berg Jr, Dr Karl [F1]");

    const Row wifeOnly = addFam("F2", "", "I2");
    // The plus sign and the mark stay when a partner is missing, so the side on which the other
    // one stands still tells who it is.
    EXPECT_EQ(GetFamName(d, wifeOnly, IdMode::Never), "+ " + Lrm + "Anna Lind");
    const Row husbandOnly = addFam("F3", "I5", "");
    EXPECT_EQ(GetFamName(d, husbandOnly, IdMode::Never), "Dr Karl Berg Jr + " + Lrm);
    const Row nobody = addFam("F4", "", "");
    EXPECT_EQ(GetHerFamName(d, nobody, IdMode::Never), "+ " + Lrm);
    EXPECT_EQ(GetFamName(d, 0, IdMode::Always), "");

    // A partner id that names nobody shows nobody, not the edit dialogs' work copy in row 0.
    t().IndiRecords.row0().NameRows = List({QString::number(addName({"", "Stale"}))});
    const Row dangling = addFam("F5", "I404", "I2");
    EXPECT_EQ(GetFamName(d, dangling, IdMode::Never), "+ " + Lrm + "Anna Lind");
    EXPECT_EQ(GetHusbandNameRec(d, dangling), 0);
}

TEST_F(RecordLabels, PartnerNameRowsAndLatinName)
{
    const Row father = addPerson("I2", {"", "Jose", "", "Garcia Lopez"});
    const Row mother = addPerson("I3", {"", "Maria", "", "Perez Diaz"});
    const Row fam = addFam("F1", "I2", "I3");
    const Row fatherName = GetHusbandNameRec(d, fam);
    const Row motherName = GetWifeNameRec(d, fam);
    // The list starts with a separator, so the first name row begins one character in.
    EXPECT_EQ(fatherName, ListEntryRow(t().IndiRecords[father].NameRows.view().mid(1)));
    EXPECT_EQ(motherName, ListEntryRow(t().IndiRecords[mother].NameRows.view().mid(1)));
    // Takes the first word of each surname, the father's first: "Garcia Lopez" and "Perez Diaz"
    // give "Garcia Perez".
    EXPECT_EQ(LatinName(d, fatherName, motherName), "Garcia Perez");
    t().NameRecords[motherName].Surname = Text();
    EXPECT_EQ(LatinName(d, fatherName, motherName), "Garcia");
    EXPECT_EQ(GetWifeNameRec(d, addFam("F2", "I2", "")), 0);
}

TEST(IDPart, ReadsTheLastBrackets)
{
    // Only the last pair of brackets counts, so "[a]" in the middle is ignored. A missing closing
    // bracket or an empty pair gives an empty id.
    EXPECT_EQ(IDPart("Karl Berg  [I12]"), "I12");
    EXPECT_EQ(IDPart("Note [a] about [I7]"), "I7");
    EXPECT_EQ(IDPart("Karl [I12"), "");
    EXPECT_EQ(IDPart("Karl Berg"), "");
    EXPECT_EQ(IDPart("Karl []"), "");
    EXPECT_EQ(IDPart(""), "");
}

TEST_F(RecordLabels, BirthAndDeathYears)
{
    // A dual year gives its first year and a B.C. year a minus sign. A month alone has no year and
    // gives an empty text.
    struct Case {
        const char* birth;
        const char* birthYear;
    } cases[] = {
        {"12 MAR 1850", "1850"}, {"1750/51", "1750"},  {"44 B.C.", "-44"},          {"JAN", ""},
        {"a few words", ""},     {"ABT 1850", "1850"}, {"@#DJULIAN@ 1700", "1700"},
    };
    for (const Case& c : cases) {
        const Row p = addPerson("I" + QString::number(t().IndiRecords.count() + 1), {"", "A"});
        addIndiEvent(p, "DEAT", "1 JAN 1900");
        // A date read before leaves its parts behind; an unreadable birth must not take them.
        addIndiEvent(p, "BIRT", c.birth);
        GetBirtDeatYears(d, p);
        EXPECT_EQ(d.BirthYearText, c.birthYear) << c.birth;
        EXPECT_EQ(d.DeathYearText, "1900") << c.birth;
    }
}

TEST_F(RecordLabels, TheLastDatedBirthWinsAndTheCacheIsRead)
{
    const Row p = addPerson("I2", {"", "A"});
    addIndiEvent(p, "BIRT", "1850");
    // A birth without a date is passed over, so it neither wins nor ends the search.
    addIndiEvent(p, "BIRT", "");
    const Row later = addIndiEvent(p, "BIRT", "ABT 1852");
    GetBirtDeatYears(d, p);
    EXPECT_EQ(d.BirthYearText, "1852");
    // Working out the year also filled the shown date, since both are cached together.
    EXPECT_EQ(t().EventRecords[later].DisplayDate, "About 1852");
    // The cache is read, not the date: a filled cache stands until it is cleared.
    t().EventRecords[later].DateKey = "1853";
    GetBirtDeatYears(d, p);
    EXPECT_EQ(d.BirthYearText, "1853");
    // A cached year that is no whole number is cleared here but not by the marriage year.
    t().EventRecords[later].DateKey = "18x3";
    GetBirtDeatYears(d, p);
    EXPECT_EQ(d.BirthYearText, "");
}

TEST_F(RecordLabels, MarriageYear)
{
    const Row fam = addFam("F1", "", "");
    EXPECT_EQ(GetMarriageYear(d, fam), "");
    const Row noYear = addFamEvent(fam, "MARR", "JAN");
    (void)noYear;
    addFamEvent(fam, "DIV", "1900");
    // The marriage is there but has no year, which gives "0", while the family without any
    // marriage gave an empty text. The divorce of 1900 isn't taken instead.
    EXPECT_EQ(GetMarriageYear(d, fam), "0");
    // Once a marriage with a date follows, its year is used in place of the "0".
    const Row dated = addFamEvent(fam, "MARR", "5 JUN 1875");
    EXPECT_EQ(GetMarriageYear(d, fam), "1875");
    t().EventRecords[dated].DateKey = "18x5";
    EXPECT_EQ(GetMarriageYear(d, fam), "18x5");
}

TEST_F(RecordLabels, YearsReadOnAnyThreadAreTheCachedOnes)
{
    const Row dated = addPerson("I2", {"", "A"});
    addIndiEvent(dated, "BIRT", "1850");
    const Row death = addIndiEvent(dated, "DEAT", "BEF 1901");
    addIndiEvent(dated, "DEAT", "");
    const Row undated = addPerson("I3", {"", "B"});
    addIndiEvent(undated, "BIRT", "");
    const Row unreadable = addPerson("I4", {"", "C"});
    addIndiEvent(unreadable, "BIRT", "1850");
    addIndiEvent(unreadable, "BIRT", "SPRING");
    for (const Row p : {dated, undated, unreadable, karl}) {
        // Both start with a text that is no year, so an output left unwritten would be noticed,
        // above all for karl, who has no events.
        QString birth = "x", death = "x";
        // Must run before GetBirtDeatYears, while the cache is still empty, so that it has to work
        // out the years by itself.
        ReadBirthDeathYears(d, p, birth, death);
        GetBirtDeatYears(d, p);
        EXPECT_EQ(birth, d.BirthYearText) << p;
        EXPECT_EQ(death, d.DeathYearText) << p;
    }
    // Here death is the event row again, not the text inside the loop. The key was filled for BEF
    // 1901, and the later death without a date didn't displace it.
    EXPECT_EQ(d.active().EventRecords[death].DateKey, "1901");
    // A cache filled before is what both read.
    t().EventRecords[death].DateKey = "1902";
    QString birth, year;
    ReadBirthDeathYears(d, dated, birth, year);
    EXPECT_EQ(year, "1902");
}

TEST_F(RecordLabels, ADamagedEventListIsReportedByTheListsAndPassedOverByTheChecks)
{
    const Row p = addPerson("I2", {"", "A"});
    const Row birth = addIndiEvent(p, "BIRT", "1850");
    // The good birth stands before the damaged entry, and even so no year is shown: one bad entry
    // makes the whole list fail, with one report.
    t().IndiRecords[p].EventRows = List({QString::number(birth), "x"});
    GetBirtDeatYears(d, p);
    EXPECT_EQ(d.BirthYearText, "");
    EXPECT_EQ(ctx.errorReporter().errorsSeen(), 1u);
    // The first is no number, the second a row past the end of the table.
    for (const char* damage : {"x", "999"}) {
        t().IndiRecords[p].EventRows = List({QString::number(birth), damage});
        QString year, death;
        // The same damage is an error for the reader of the years, but with PassedOver the search
        // skips the entry and still finds the birth before it.
        EXPECT_THROW(ReadBirthDeathYears(d, p, year, death), ProgramError) << damage;
        EXPECT_EQ(LastDatedBirthDeath(t(), p, DamagedEntry::PassedOver).birth, birth) << damage;
    }
    // Row 0 is the work copy, never a listed event.
    t().IndiRecords[p].EventRows = List({QString::number(birth), "0"});
    // Dated and placed last in the list, row 0 would win as the latest birth if it were counted.
    t().EventRecords.row0().Tag = "BIRT";
    t().EventRecords.row0().Date = "1700";
    for (DamagedEntry damaged : {DamagedEntry::Fails, DamagedEntry::PassedOver})
        EXPECT_EQ(LastDatedBirthDeath(t(), p, damaged).birth, birth);
}

TEST_F(RecordLabels, LabelsOfTheActiveSlot)
{
    store.setActiveSlot(1);
    // The same id as Karl in the other slot, so a label taken from the wrong slot would show the
    // wrong name.
    const Row incoming = addPerson("I5", {"", "Incoming"});
    EXPECT_EQ(GetName(d, incoming, IdMode::Never), "Incoming");
    store.setActiveSlot(0);
    EXPECT_EQ(GetName(d, karl, IdMode::Never), "Dr Karl Berg Jr");
}

} // namespace
