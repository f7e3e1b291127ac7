// The record list: lines built from the record tables, the heading sorts (names in locale order,
// years as years), type-ahead and a partner's new name carried into the family lines; and the
// visit histories behind "Previous" and "Next".
#include "weave/RecordList.h"
#include "weave/VisitHistory.h"

#include "display/DisplayFixture.h"
#include "edit/EditNotice.h"
#include "platform/NaturalOrder.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::DisplayTest;

class RecordList : public DisplayTest {
protected:
    RecordListState state;
    Collator order{QStringLiteral("en_US")};

    Row person(const QString& id, const testing::NameParts& name, const QString& birth = {},
               const QString& death = {})
    {
        const Row r = addPerson(id, name);
        if (!birth.isEmpty())
            addIndiEvent(r, "BIRT", birth);
        if (!death.isEmpty())
            addIndiEvent(r, "DEAT", death);
        return r;
    }

    // The ids of the individuals' lines in order.
    QStringList ids(ListKind kind = ListKind::Individuals) const
    {
        QStringList out;
        const auto& lines = ListLines(store, kind);
        for (size_t i = 1; i < lines.size(); ++i)
            out << lines[i].IndiId.toString();
        return out;
    }

    void sortBy(int column, ListKind kind = ListKind::Individuals)
    {
        state.GridSortRequest = SortRequestAfterClick(state.GridSortRequest, column);
        SortRecordList(store, state, kind, state.GridSortRequest, order);
    }

    // Every line can be found again under its id.
    void expectLookupsMatch(ListKind kind) const
    {
        const auto& lines = ListLines(store, kind);
        for (Row r = 1; r < Row(lines.size()); ++r)
            EXPECT_EQ(ListLineOf(store, kind, lines[size_t(r)].IndiId.view()), r);
    }
};

TEST_F(RecordList, LinesHoldTheNamePartsAndYearsOfEachLivePerson)
{
    person("I1", {"Dr", "Anna Maria", "van", "Berg", "Jr"}, "12 MAR 1850", "1901");
    person("I2", {"", "", "", "", ""});
    const Row gone = person("I3", {"", "Karl", "", "Adler", ""});
    t().IndiRecords[gone].Deleted = FlagTrue;
    ASSERT_TRUE(LoadIndiList(d, state));

    ASSERT_EQ(ListLineCount(store, ListKind::Individuals), 2);
    // The nameless person sorts first (an empty surname), then Berg.
    const IndLisRow& berg = store.IndLisRows[2];
    EXPECT_EQ(berg.GivenText.toString(), "Dr Anna Maria");
    EXPECT_EQ(berg.SurnameText.toString(), "Berg Jr, van");
    EXPECT_EQ(berg.BirthYear.toString(), "1850");
    EXPECT_EQ(berg.DeathYear.toString(), "1901");
    EXPECT_EQ(ListCell(berg, ListKind::Individuals, 1), u"Berg Jr, van");
    EXPECT_EQ(ListCell(berg, ListKind::Individuals, 2), u"Dr Anna Maria");
    EXPECT_EQ(store.GetIndLisTableInd(u"I3"), 0);
    expectLookupsMatch(ListKind::Individuals);
    EXPECT_EQ(state.ListSortColumn, 1);
}

TEST_F(RecordList, FamilyLinesNamePartnersSurnameFirstWithTheMarriageYear)
{
    person("I1", {"", "Karl", "", "Berg", ""});
    person("I2", {"", "Anna", "", "Adler", ""});
    const Row fam = addFam("F1", "I1", "I2");
    addFamEvent(fam, "MARR", "ABT 1875");
    addFam("F2", "", "I2");
    ASSERT_TRUE(LoadFamList(d, state));

    EXPECT_EQ(ids(ListKind::Families), (QStringList{"F2", "F1"})); // no husband sorts first
    const IndLisRow& line = store.FamLisRows[2];
    EXPECT_EQ(line.GivenText.toString(), "BERG, " + QString(LRMark) + "Karl");
    EXPECT_EQ(line.SurnameText.toString(), "ADLER, " + QString(LRMark) + "Anna");
    EXPECT_EQ(line.BirthYear.toString(), "1875");
    EXPECT_TRUE(line.DeathYear.isEmpty());
}

TEST_F(RecordList, HeadingSortsOrderNamesByLocaleAndYearsByValue)
{
    person("I1", {"", "Anna", "", "smith", ""}, "1850");
    person("I2", {"", "Bert", "", "Smith", ""}, "950");
    person("I3", {"", "Carl", "", "Ångström", ""}, "");
    person("I4", {"", "Dora", "", "", ""}, "1700");
    person("I5", {"", "", "", "Zorn", ""}, "44 B.C.");
    ASSERT_TRUE(LoadIndiList(d, state));

    struct Case {
        int column;
        QStringList order;
    };
    // Clicks in sequence: a second click on a heading reverses its order.
    const Case clicks[] = {
        {1, {"I4", "I3", "I1", "I2", "I5"}}, // surname (empty first), case ignored, Å as A
        {1, {"I5", "I2", "I1", "I3", "I4"}}, // descending
        {2, {"I5", "I1", "I2", "I3", "I4"}}, // given names, empty first
        {3, {"I3", "I5", "I2", "I4", "I1"}}, // birth: none, 44 BC, 950, 1700, 1850
        {3, {"I1", "I4", "I2", "I5", "I3"}},
    };
    for (const Case& c : clicks) {
        sortBy(c.column);
        EXPECT_EQ(ids(), c.order) << "column " << c.column << " request " << state.GridSortRequest;
        EXPECT_EQ(state.ListSortColumn, c.column);
        expectLookupsMatch(ListKind::Individuals);
    }
    // Right of the last column nothing is sorted.
    const QStringList before = ids();
    sortBy(0);
    EXPECT_EQ(state.GridSortRequest, 0);
    EXPECT_EQ(ids(), before);
}

// The order of a heading sort worked out the slow way: every pair of lines compared field by
// field with the collator, years as numbers, ties kept in their order.
QStringList ReferenceOrder(const std::vector<IndLisRow>& lines, int request, const Collator& order)
{
    std::vector<const IndLisRow*> rows;
    for (size_t i = 1; i < lines.size(); ++i)
        rows.push_back(&lines[i]);
    const auto orSpace = [](const Text& t) { return t.isEmpty() ? QString(" ") : t.toString(); };
    const auto year = [](const Text& t) {
        bool ok = false;
        const int y = t.view().toInt(&ok);
        return ok ? qint64(y) : std::numeric_limits<qint64>::min();
    };
    const auto compare = [&](const IndLisRow& a, const IndLisRow& b) {
        const auto names = [&](const QString& x, const QString& y) {
            return order.compareIgnoringCase(x, y);
        };
        const auto years = [](qint64 x, qint64 y) { return x < y ? -1 : x > y ? 1 : 0; };
        int c = 0;
        switch (std::abs(request)) {
        case 1:
            if ((c = names(orSpace(a.SurnameText), orSpace(b.SurnameText))) == 0 &&
                (c = names(a.GivenText.toString(), b.GivenText.toString())) == 0)
                c = years(year(a.BirthYear), year(b.BirthYear));
            break;
        case 2:
            if ((c = names(orSpace(a.GivenText), orSpace(b.GivenText))) == 0 &&
                (c = names(a.SurnameText.toString(), b.SurnameText.toString())) == 0)
                c = years(year(a.BirthYear), year(b.BirthYear));
            break;
        default: {
            const bool birth = std::abs(request) == 3;
            if ((c = years(year(birth ? a.BirthYear : a.DeathYear),
                           year(birth ? b.BirthYear : b.DeathYear))) == 0 &&
                (c = names(a.SurnameText.toString(), b.SurnameText.toString())) == 0)
                c = names(a.GivenText.toString(), b.GivenText.toString());
        }
        }
        return request < 0 ? -c : c;
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const IndLisRow* a, const IndLisRow* b) { return compare(*a, *b) < 0; });
    QStringList ids;
    for (const IndLisRow* row : rows)
        ids << row->IndiId.toString();
    return ids;
}

TEST_F(RecordList, HeadingSortsMatchTheFieldByFieldOrderOnAnyNumberOfThreads)
{
    // Enough people for the sort to run in slices side by side, with names that differ only in
    // case or accents and years on both sides of the common era.
    QRandomGenerator random(7);
    const char* surnames[] = {"Berg", "berg", "Åberg", "Adler", "", "Zorn", "Öhman", "O'Hara"};
    const char* given[] = {"Anna", "anna", "", "Émile", "Emile", "Zoë"};
    for (int i = 1; i <= 70'000; ++i) {
        const auto year = [&] {
            return random.bounded(4) ? QString::number(random.bounded(1, 2000)) +
                                           (random.bounded(10) ? "" : " B.C.")
                                     : QString();
        };
        person("I" + QString::number(i),
               {"", given[random.bounded(6)], "", surnames[random.bounded(8)], ""}, year(), year());
    }
    ASSERT_TRUE(LoadIndiList(d, state));
    for (const int request : {1, -2, 3, -4, -1, 2}) {
        const QStringList expected = ReferenceOrder(store.IndLisRows, request, order);
        SortRecordList(store, state, ListKind::Individuals, request, order, request > 0 ? 1 : 8);
        EXPECT_EQ(ids(), expected) << request;
    }
    expectLookupsMatch(ListKind::Individuals);
}

// The list as built breaks ties of equal names by the id without regard to case, whatever the
// ids hold: numbers, upper and lower case, signs that sort between them, letters outside ASCII
// that fold to ASCII ones (the Kelvin sign is a "k"), ids longer than eight characters that
// differ only after the eighth.
TEST_F(RecordList, TheBuiltListBreaksNameTiesByIdWithoutRegardToCase)
{
    const QStringList ids = {"I10",        "i9",           "I1",       "Ia", "IA_", "I_",
                             "Ikc",        u"I\u212Ab"_qs, u"Ié"_qs,   "IE", "Ika", "I12345678b",
                             "I12345678A", "i123456789",   "I1234567", "x",  "X0",  "I12345678"};
    for (const QString& id : ids)
        person(id, {"", "Anna", "", "Berg", ""});
    ASSERT_TRUE(LoadIndiList(d, state));
    QStringList expected = ids;
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QStringView(a).compare(QStringView(b), Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(this->ids(), expected);
    expectLookupsMatch(ListKind::Individuals);
}

TEST_F(RecordList, TypeAheadFindsTheFirstLineOfTheSortedNameColumn)
{
    person("I1", {"", "Anna", "", "Smart", ""});
    person("I2", {"", "Bert", "", "smith", ""});
    person("I3", {"", "Carl", "", "Smith", ""});
    person("I4", {"", "Sven", "", "Adler", ""});
    ASSERT_TRUE(LoadIndiList(d, state));
    const auto upper = [this](QStringView s) { return store.DataUCase(s); };

    TypeAhead typing;
    typing.add(u's', 1000, 500, upper);
    EXPECT_EQ(typing.add(u'm', 1200, 500, upper), u"SM");
    EXPECT_EQ(FindTypedLine(store, ListKind::Individuals, 1, typing.text()), 2); // Smart
    EXPECT_EQ(typing.add(u'i', 1400, 500, upper), u"SMI");
    EXPECT_EQ(
        store.IndLisRows[size_t(FindTypedLine(store, ListKind::Individuals, 1, typing.text()))]
            .IndiId.toString(),
        "I2");
    // A pause longer than the delay starts afresh.
    EXPECT_EQ(typing.add(u's', 2000, 500, upper), u"S");
    EXPECT_EQ(FindTypedLine(store, ListKind::Individuals, 2, "SV"), 1); // given names: Sven
    EXPECT_EQ(FindTypedLine(store, ListKind::Individuals, 1, "X"), 0);  // no match
    EXPECT_EQ(FindTypedLine(store, ListKind::Individuals, 3, "1"), -1); // not a name column
}

TEST_F(RecordList, NewNameOfAPartnerReachesTheFamilyLines)
{
    const Row karl = person("I1", {"", "Karl", "", "Berg", ""});
    person("I2", {"", "Anna", "", "Adler", ""});
    addFam("F1", "I1", "I2");
    addFam("F2", "I2", "I1"); // Karl as the second partner
    for (const char* fam : {"F1", "F2"}) {
        const Row link = t().FamsLinkRecords.append();
        t().FamsLinkRecords[link].FamilyId = fam;
        t().IndiRecords[karl].FamsRows.append(ListSep + QString::number(link));
    }
    ASSERT_TRUE(LoadFamList(d, state));
    NameRecord& name = t().NameRecords[ListEntryRow(t().IndiRecords[karl].NameRows.view().mid(1))];
    name.Surname = "Bergman";

    std::vector<std::pair<Row, int>> cells;
    EditNotice rename;
    rename.individuals = {karl};
    rename.renamed = {karl};
    FollowEditInRecordList(d, state, rename, [&](ListKind kind, Row line, int column) {
        EXPECT_EQ(kind, ListKind::Families);
        cells.emplace_back(line, column);
    });
    ASSERT_EQ(cells.size(), 2u);
    for (const auto& [line, column] : cells) {
        const IndLisRow& row = store.FamLisRows[size_t(line)];
        EXPECT_EQ(ListCell(row, ListKind::Families, column).toString(),
                  "BERGMAN, " + QString(LRMark) + "Karl");
        EXPECT_EQ(column, row.IndiId.view() == u"F1" ? 1 : 2);
    }
}

// A rename writes the individual's own line and its families' lines, each found by id: the line
// type-ahead selected without changing the current record keeps its names.
TEST_F(RecordList, ARenameWritesTheRecordsOwnLinesNotTheSelectedOne)
{
    const Row karl = person("I1", {"", "Karl", "", "Berg", ""});
    person("I2", {"", "Anna", "", "Adler", ""});
    person("I3", {"", "Sven", "", "Smith", ""});
    addFam("F1", "I1", "I2");
    const Row link = t().FamsLinkRecords.append();
    t().FamsLinkRecords[link].FamilyId = "F1";
    t().IndiRecords[karl].FamsRows = ListEntry(link);
    ASSERT_TRUE(LoadIndiList(d, state));
    ASSERT_TRUE(LoadFamList(d, state));
    sortBy(1);
    ASSERT_EQ(ids(), (QStringList{"I2", "I1", "I3"}));
    // Type-ahead moved the grid to Smith's line; Karl stays current.
    state.IndiListRow = FindTypedLine(store, ListKind::Individuals, 1, "SM");
    ASSERT_EQ(state.IndiListRow, 3);
    NameRecord& name = t().NameRecords[ListEntryRow(t().IndiRecords[karl].NameRows.view().mid(1))];
    name.Given = "Carl";
    name.Surname = "Zorn";

    std::vector<std::tuple<ListKind, Row, int>> cells;
    EditNotice rename;
    rename.individuals = {karl};
    rename.renamed = {karl};
    FollowEditInRecordList(d, state, rename, [&](ListKind kind, Row line, int column) {
        cells.emplace_back(kind, line, column);
    });
    EXPECT_EQ(store.IndLisRows[2].SurnameText, u"Zorn");
    EXPECT_EQ(store.IndLisRows[2].GivenText, u"Carl");
    EXPECT_EQ(store.IndLisRows[3].SurnameText, u"Smith");
    EXPECT_EQ(store.IndLisRows[3].GivenText, u"Sven");
    EXPECT_EQ(ListCell(store.FamLisRows[1], ListKind::Families, 1).toString(),
              "ZORN, " + QString(LRMark) + "Carl");
    EXPECT_EQ(cells, (std::vector<std::tuple<ListKind, Row, int>>{{ListKind::Individuals, 2, 1},
                                                                  {ListKind::Individuals, 2, 2},
                                                                  {ListKind::Families, 1, 1}}));
    // The line stays where it was; the list is no longer known to be sorted, so type-ahead waits
    // for the next heading sort.
    EXPECT_EQ(ids(), (QStringList{"I2", "I1", "I3"}));
    EXPECT_EQ(state.ListSortColumn, 0);
    expectLookupsMatch(ListKind::Individuals);

    // Somebody the lists do not show changes nothing, and the order stays known.
    sortBy(1);
    const Row stranger = addPerson("I9", {"", "Nobody", "", "Listed", ""});
    EditNotice elsewhere;
    elsewhere.individuals = {stranger};
    elsewhere.renamed = {stranger};
    FollowEditInRecordList(d, state, elsewhere);
    EXPECT_EQ(state.ListSortColumn, 1);
}

TEST_F(RecordList, CancelledBuildLeavesAnEmptyList)
{
    for (int i = 1; i <= 40'000; ++i)
        person("I" + QString::number(i), {"", "Anna", "", "Berg", ""});
    int calls = 0;
    EXPECT_FALSE(LoadIndiList(d, state, [&](double) { return ++calls < 1; }));
    EXPECT_EQ(ListLineCount(store, ListKind::Individuals), 0);
    EXPECT_EQ(store.GetIndLisTableInd(u"I1"), 0);
}

TEST(VisitHistory, StepsBackAndForwardAndOverwritesAfterAStepBack)
{
    constexpr Row A = 1, B = 2, C = 3, D = 4;
    VisitHistories h;
    for (const Row r : {A, B, C})
        h.pushIndividual(r);
    h.pushIndividual(C); // the same one again adds nothing
    EXPECT_EQ(h.individuals.count(), 3);
    EXPECT_EQ(h.individuals.back(), B);
    EXPECT_EQ(h.individuals.back(), A);
    EXPECT_EQ(h.individuals.back(), 0); // at the first entry nothing moves
    EXPECT_FALSE(h.individuals.canGoBack());
    h.pushIndividual(D);
    EXPECT_EQ(h.individuals.entries(), (std::vector<Row>{A, D, C}));
    EXPECT_EQ(h.individuals.current(), D);
    EXPECT_EQ(h.individuals.forward(), C);
    EXPECT_EQ(h.individuals.forward(), 0);
    // A step's own reload of the panel pushes nothing.
    h.navigating = true;
    h.pushIndividual(B);
    EXPECT_EQ(h.individuals.count(), 3);
}

TEST(VisitHistory, PurgeDropsTheDeletedRowAndMergesNeighbours)
{
    struct Case {
        std::vector<Row> shown;
        Row deleted;
        std::vector<Row> left;
        int position;
    };
    const Case cases[] = {
        {{1, 2, 1, 2}, 2, {1}, 1},
        {{1, 2, 3, 2}, 2, {1, 3}, 2},
        {{5}, 5, {}, 0},
        {{1, 2, 3}, 9, {1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        VisitHistory h;
        for (const Row r : c.shown)
            h.push(r);
        h.purge(c.deleted);
        EXPECT_EQ(h.entries(), c.left);
        EXPECT_EQ(h.position(), c.position);
    }
}

} // namespace
} // namespace rw
