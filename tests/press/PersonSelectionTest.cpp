// The subject table, its two lists and the word search over it, on a small model with a
// prefixed surname, an unknown surname, a lower-case id and persons without dates.
#include "core/Strings.h"
#include "press/FindIndividual.h"
#include "press/SubjectTable.h"
#include "report/options/ReportSettingsFile.h"

#include "dates/PrintQString.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Builds one entry from UTF-8 literals in the order surname, given names, id, span of years,
// stored surname. The last two may be left out, as for persons without dates.
SubjectEntry P(const char* surname, const char* given, const char* id, const char* span = "",
               const char* stored = "")
{
    // The counter is static and runs on across the tests of the program, so the last field differs
    // between entries, but its value depends on what ran before. Nothing here compares it.
    static qint32 next = 0;
    return {QString::fromUtf8(surname), QString::fromUtf8(given),  QString::fromUtf8(id),
            QString::fromUtf8(span),    QString::fromUtf8(stored), ++next};
}

// The entries are out of order on purpose, so that the tests see the sort at work. The ids carry
// the numbers 7, 12, 3, 2, 40, 5 and 20, which the preselection test relies on.
std::vector<SubjectEntry> Fixture()
{
    return {
        P("Zane", "Ada", "I7", "1900-1980"),  P("Berg, van den", "Jan", "I12", "", "van den Berg"),
        P(" Unknown", "Mary", "i3"),          P("Abbot", "Tom", "F2", "1850-"),
        P("Ånström", "Eva", "I40"),           P("Abbot", "Ann", "I5", "1852-1900"),
        P("Berg", "Carl", "I20", "1901-1970")};
}

// Each test gets a freshly built table. The same text order serves the build and the later surname
// lookups.
class PersonSelection : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may index the table
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(table.build(Fixture(), order)); }
    QStringList texts(const std::vector<qsizetype>& rows) const
    {
        QStringList out;
        for (const qsizetype r : rows)
            out << FirstNameItemText(table.person(r));
        return out;
    }
    TextOrder order{QStringLiteral("en_US")};
    SelectionTable table;
};

TEST_F(PersonSelection, EntriesAreBuiltAndSortedByCollation)
{
    // A left-to-right mark (U+200E) stands before the given names, and two blanks before the
    // brace. Both are part of the text and must match exactly.
    EXPECT_EQ(SelectionEntryText(P("Hall", "Ada", "I12", "1900-1980")),
              QStringLiteral("Hall, \u200EAda  {I12} 1900-1980"));
    // A comma inside the given names does not cut them short, and an empty span still leaves the
    // blank after the brace.
    EXPECT_EQ(FirstNameItemText(P("Hall", "Ada, Jr.", "I12")), QStringLiteral("Ada, Jr.  {I12} "));
    QStringList ids;
    for (qsizetype r = 0; r < table.count(); ++r)
        ids << table.person(r).id;
    // Blank and punctuation first; the prefix behind its comma; Å with the A's in English.
    EXPECT_EQ(ids, (QStringList{"i3", "I5", "F2", "I40", "I20", "I12", "I7"}));
    // Seven persons give six items because the two Abbots share one. The blank that leads "
    // Unknown" is kept, which is what puts it first.
    EXPECT_EQ(table.surnameItems(),
              (QStringList{" Unknown", "Abbot", "Ånström", "Berg", "Berg, van den", "Zane"}));
    EXPECT_EQ(SurnameListForm(QStringLiteral("a,  b,  c")), QStringLiteral("a, b, c"));
}

TEST_F(PersonSelection, FirstNameListsBySurname)
{
    // The rows come in table order, so Ann precedes Tom although the fixture lists Tom first.
    EXPECT_EQ(texts(table.rowsOfSurname(QStringLiteral("Abbot"), order)),
              (QStringList{"Ann  {I5} 1852-1900", "Tom  {F2} 1850-"}));
    EXPECT_TRUE(table.rowsOfSurname(QStringLiteral("Nobody"), order).empty());
}

// A surname written in two letter cases is one item, shown as first met, and its first-name
// list holds the persons of both.
TEST(SelectionTable, ASurnameInTwoLetterCasesIsListedOnce)
{
    SelectionTable table;
    const TextOrder order{QStringLiteral("en_US")};
    ASSERT_TRUE(table.build({P("Gascoigne", "Ann", "I1"), P("GASCOIGNE", "Bob", "I2"),
                             P("Gascoigne", "Carl", "I3"), P("Hall", "Dan", "I4")},
                            order));
    // The size is asserted, not just expected, because the next lines index both items.
    ASSERT_EQ(table.surnameItems().size(), 2) << table.surnameItems().join(u',').toStdString();
    EXPECT_EQ(table.surnameItems()[1], u"Hall");
    const QString gascoigne = table.surnameItems()[0];
    // Compared without regard to case, so the test holds whichever of the two spellings the sort
    // brings first.
    EXPECT_EQ(gascoigne.compare(u"gascoigne", Qt::CaseInsensitive), 0);
    const std::vector<qsizetype> rows = table.rowsOfSurname(gascoigne, order);
    EXPECT_EQ(rows.size(), 3u);
    for (const qsizetype row : rows)
        EXPECT_EQ(table.surnameItemOfRow(row), 0);
}

TEST_F(PersonSelection, StoredSubjectIsPreselectedElseTheSmallestNumber)
{
    // An id that is not found, or an empty one, falls back to the smallest number whatever its
    // letter: F2 wins with 2 over i3 with 3. The found flag tells this fallback from a real match.
    struct Case {
        const char* stored;
        const char* chosen;
        bool found;
    } cases[] = {
        {"I12", "I12", true}, {"i3", "i3", true}, {"I3", "i3", true}, // case does not hide it
        {"i12", "I12", true}, {"", "F2", false},  {"X99", "F2", false},
    };
    for (const Case& c : cases) {
        const Preselection p = table.preselect(QString::fromUtf8(c.stored));
        EXPECT_EQ(p.id, QString::fromUtf8(c.chosen)) << c.stored;
        EXPECT_EQ(p.storedFound, c.found) << c.stored;
    }
    // A tie on the number: the first in table order; no digits anywhere: the first row.
    SelectionTable tie;
    // Both ids have the number 2. Adams sorts before Young, so I2 is chosen although P2 was handed
    // in first.
    ASSERT_TRUE(tie.build({P("Young", "A", "P2"), P("Adams", "B", "I2")}, order));
    EXPECT_EQ(tie.preselect({}).id, QStringLiteral("I2"));
    SelectionTable letters;
    ASSERT_TRUE(letters.build({P("Young", "A", "X"), P("Adams", "B", "Y")}, order));
    EXPECT_EQ(letters.preselect({}).id, QStringLiteral("Y"));
    // An empty table has no row to fall back to and answers -1.
    EXPECT_EQ(SelectionTable().preselect(QStringLiteral("I1")).row, -1);
}

TEST(ExtractIndi, IdsOfEntriesAndBareIds)
{
    // With braces, the id runs from the last opening to the last closing one, so "{a{b}c}" gives
    // "b}c". Without braces the trimmed text itself is the id. An unpaired or reversed brace gives
    // nothing. The number joins the digits of the id, so F3a4 gives 34, and the years behind the
    // brace do not count.
    struct Case {
        const char* text;
        const char* id;
        double number;
    } cases[] = {
        {"Hall, Ada  {I12} 1900-1980", "I12", 12},
        {" I12 ", "I12", 12},
        {"Hall {I12 no brace", "", 0},
        {"{}", "", 0},
        {"a}b{c", "", 0},
        {"{a{b}c}", "b}c", 0},
        {"I0012", "I0012", 12},
        {"F3a4", "F3a4", 34},
        {"x {X} y", "X", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractINDI(QString::fromUtf8(c.text)), QString::fromUtf8(c.id)) << c.text;
        EXPECT_EQ(NumericExtractINDI(QString::fromUtf8(c.text)), c.number) << c.text;
    }
}

TEST_F(PersonSelection, RecoveryFindsTheSubjectOfACopyByItsName)
{
    // The file name is read as surname, given names and id joined by "_", with the folder and the
    // ending left aside. An id that exists is not enough: I7 with the wrong given names brings
    // nothing back.
    struct Case {
        const char* file;
        const char* id; // empty: nothing brought back
    } cases[] = {
        {"/c/Configuration Files/Abbot_Ann_I5.ini", "I5"},
        {"Zane_Ada_I7.ini", "I7"},
        {"Zane_Eve_I7.ini", ""},          // the entry does not hold the given names
        {"van den Berg_Jan_I12.ini", ""}, // the list shows the prefix behind a comma
        {"Abbot_Ann_Mary_I5.ini", ""},    // a "_" in the given names splits wrongly
        {"Abbot_I5.ini", ""},             // too few parts
    };
    for (const Case& c : cases) {
        // The result may hold no row, so it is tested before it is used. The null string then
        // compares equal to the empty expected id.
        const auto row = RecoverableSubjectRow(table, QString::fromUtf8(c.file));
        EXPECT_EQ(row ? table.person(*row).id : QString(), QString::fromUtf8(c.id)) << c.file;
    }
}

TEST_F(PersonSelection, FindListsHitsInTableOrderForAllOrAnyWords)
{
    // Runs one search and turns the hit rows into ids, so the expectations also pin the order of
    // the hits.
    const auto ids = [&](const char* text, bool any) {
        const FindOutcome out = FindIndividuals(table, QString::fromUtf8(text), any);
        QStringList list;
        for (const qsizetype r : out.rows)
            list << table.person(r).id;
        return list;
    };
    EXPECT_EQ(ids("abbot ann", false), QStringList{"I5"});
    EXPECT_EQ(ids("  ABBOT   ann ", false), QStringList{"I5"});
    // With any word enough, Tom Abbot (F2) joins through "abbot" alone.
    EXPECT_EQ(ids("abbot ann", true), (QStringList{"I5", "F2"}));
    EXPECT_EQ(ids("i12", false), QStringList{"I12"});
    // A word matches inside the entry text, dates included: "19" hits 1852-1900, 1901-1970 and
    // 1900-1980.
    EXPECT_EQ(ids("19", false), (QStringList{"I5", "I20", "I7"}));
    EXPECT_EQ(ids("", true).size(), 7);
    EXPECT_EQ(FindIndividuals(table, QStringLiteral("nobody"), false).kind,
              FindOutcome::NothingFound);

    FindMemory memory;
    memory.searched(QStringLiteral(" ann"), FindIndividuals(table, QStringLiteral(" ann"), false));
    EXPECT_EQ(memory.LastFindText, QStringLiteral(" ann")); // kept untrimmed for the replay
    // A search without hits clears the remembered text, so a failed word is not replayed.
    memory.searched(QStringLiteral("zz"), FindIndividuals(table, QStringLiteral("zz"), false));
    EXPECT_TRUE(memory.LastFindText.isEmpty());
}

TEST(FindIndividual, StopsAfterTenThousandHits)
{
    TextOrder order(QStringLiteral("en_US"));
    // Tried on both sides of the limit: exactly MaxFindResults hits are all returned, and one more
    // gives TooMany with no rows at all.
    for (const int persons : {MaxFindResults, MaxFindResults + 1}) {
        std::vector<SubjectEntry> list;
        for (int i = 0; i < persons; ++i)
            list.push_back({QStringLiteral("Smith"), QStringLiteral("P%1").arg(i),
                            QStringLiteral("I%1").arg(i)});
        SelectionTable table;
        ASSERT_TRUE(table.build(std::move(list), order));
        const FindOutcome out = FindIndividuals(table, QStringLiteral("smith"), false);
        EXPECT_EQ(out.kind, persons > MaxFindResults ? FindOutcome::TooMany : FindOutcome::Found);
        EXPECT_EQ(qsizetype(out.rows.size()), persons > MaxFindResults ? 0 : persons);
    }
}

// The build names its steps after the first as they begin; a Cancel at any of them leaves the
// table empty.
TEST(SelectionTable, TheBuildNamesItsStepsAndACancelAtAnyLeavesItEmpty)
{
    TextOrder order;
    QStringList told;
    SelectionTable table;
    // The callback gets a null step when there is progress but no new step to name, so null is
    // checked before the text is made. Returning true lets the build go on.
    ASSERT_TRUE(table.build(Fixture(), order, [&told](const char* step, qint64, qint64) {
        if (step)
            told << QLatin1String(step);
        return true;
    }));
    EXPECT_EQ(told, (QStringList{"Sorting subject names", "Identifying subject"}));
    // The empty text stands for a call with a null step, so the first round cancels before a step
    // is named. The other two cancel as the named step begins.
    for (const char* at : {"", "Sorting subject names", "Identifying subject"}) {
        SCOPED_TRACE(at);
        SelectionTable cancelled;
        EXPECT_FALSE(cancelled.build(Fixture(), order, [at](const char* step, qint64, qint64) {
            return QLatin1String(step ? step : "") != QLatin1String(at);
        }));
        EXPECT_TRUE(cancelled.isEmpty());
    }
}

} // namespace
} // namespace rw
