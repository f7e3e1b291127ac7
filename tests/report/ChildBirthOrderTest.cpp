// The children of each family in birth order after a load, the sex all of a family's children
// share, and the log entry for a person who is the birth child of two families.
#include "ModelTestSupport.h"

#include "dates/DatePhrasing.h"
#include "dates/PhraseProvider.h"
#include "report/model/ChildBirthOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace rw;
using namespace rw::testing;

namespace {

// The defaults make {"1950"} a dated son by birth. The members are bare pointers, so their texts
// must live until OneFamily has built the file.
struct Child {
    const char* birth;     // the birth date; "" a birth without a date, nullptr no birth at all
    const char* sex = "M"; // "" none recorded
    // With nullptr no PEDI line is written, and the link is then read as one of birth.
    const char* pedigree = nullptr;
};

// A file of one family F1 whose children I1, I2, ... are listed in the given order; stated is
// the family's own count of children (0: none recorded).
QByteArray OneFamily(const std::vector<Child>& children, int stated = 0)
{
    QByteArray ged;
    for (size_t k = 0; k < children.size(); ++k) {
        const QByteArray n = QByteArray::number(qulonglong(k + 1));
        const Child& c = children[k];
        // Identifiers follow the position in the list, so an expected order such as "I2 I3 I1" can
        // be read directly against the order of the case.
        ged += "0 @I" + n + "@ INDI\n1 NAME C" + n + " /Lee/\n";
        if (*c.sex)
            ged += QByteArray("1 SEX ") + c.sex + "\n";
        if (c.birth)
            ged += *c.birth ? QByteArray("1 BIRT\n2 DATE ") + c.birth + "\n" : "1 BIRT Y\n";
        ged += "1 FAMC @F1@\n";
        if (c.pedigree)
            ged += QByteArray("2 PEDI ") + c.pedigree + "\n";
    }
    ged += "0 @F1@ FAM\n";
    // The order of these CHIL lines is the recorded order, which the tests compare with the order
    // by birth.
    for (size_t k = 0; k < children.size(); ++k)
        ged += "1 CHIL @I" + QByteArray::number(qulonglong(k + 1)) + "@\n";
    if (stated)
        ged += "1 NCHI " + QByteArray::number(stated) + "\n";
    return ged;
}

// Loads a GEDCOM text into a model of its own. The temporary folder is a member so that the
// written file stays for as long as the model is in use. Failure is not reported by the
// constructor: tests check outcome.loaded before reading the model.
struct Loaded {
    QTemporaryDir dir;
    RunContext context;
    ReportModel model;
    LoadOutcome outcome;

    Loaded(const QByteArray& gedcom, bool sortChildren = true)
    {
        ReportOptions options;
        // With 0 the load leaves the children as recorded, which lets a test call SortChildren
        // itself afterwards.
        options.SortChildrenByBirth = sortChildren ? 1 : 0;
        const QString path = WriteTestGedcom(dir, QStringLiteral("t.ged"), gedcom);
        outcome = LoadModelFromGedcom(path, model, LoaderOptions(options), context);
    }
    // The family's children as their identifiers, in chain order.
    QString order(qint32 f = 1) const
    {
        QStringList ids;
        // The children form a chain of nodes: Row gives the person and Next the following node.
        // The walk is bounded by ChildCount, so a count that does not fit the chain shows up as a
        // wrong list.
        qint32 node = model.ReportFams[f].FirstChildLink;
        for (qint32 k = 0; k < model.ReportFams[f].ChildCount; ++k) {
            ids << model.ReportIndis[model.ChildLinks[node].Row].IndiId.toString();
            node = model.ChildLinks[node].Next;
        }
        return ids.join(u' ');
    }
};

TEST(ChildBirthOrder, DatedChildrenAscendAndUndatedOnesOnlyShift)
{
    // The load itself does the sorting here. Undated children are neither compared nor moved by
    // themselves: in the third case I1 has no date and stays first while I2 and I3 change places
    // behind it.
    const struct {
        std::vector<Child> children;
        const char* expected;
    } cases[] = {
        {{{"1950"}, {"1948"}, {"1949"}}, "I2 I3 I1"},
        // Moving the 1948 child to the front shifts the two before it one place later.
        {{{"1950"}, {nullptr}, {"1948"}}, "I3 I1 I2"},
        {{{""}, {"1950"}, {"1948"}}, "I1 I3 I2"},
        {{{"MAR 1950"}, {"JAN 1950"}, {"ABT 1949"}}, "I3 I2 I1"},
        // Twins keep the order in which they were recorded, wherever they start.
        {{{"1952"}, {"3 MAR 1948"}, {"3 MAR 1948"}}, "I2 I3 I1"},
        {{{"1950"}, {"1948"}, {"1949"}, {"1948"}}, "I2 I4 I3 I1"},
        {{{"1948"}, {"1948"}, {"1947"}}, "I3 I1 I2"},
        // An unreadable date counts as the earliest.
        {{{"1950"}, {"SOMETIME"}}, "I2 I1"},
        {{{"1948"}}, "I1"},
    };
    for (const auto& c : cases) {
        // Names the case by its expected order when a check fails.
        SCOPED_TRACE(c.expected);
        Loaded l(OneFamily(c.children));
        ASSERT_TRUE(l.outcome.loaded);
        EXPECT_EQ(Str(l.order()), c.expected);
    }
}

TEST(ChildBirthOrder, OnlyTheNodeContentsMoveAndOnlyWhenTheOptionIsOn)
{
    // The first child is adopted and the second is not, so the two links differ in kind and a kind
    // left behind in its old node would be noticed.
    const QByteArray ged = OneFamily({{"1950", "M", "adopted"}, {"1948", "F"}, {nullptr, "M"}});
    Loaded recorded(ged, false);
    Loaded sorted(ged);
    ASSERT_TRUE(recorded.outcome.loaded && sorted.outcome.loaded);
    EXPECT_EQ(Str(recorded.order()), "I1 I2 I3");
    EXPECT_EQ(Str(sorted.order()), "I2 I1 I3");
    const ReportFam& a = recorded.model.ReportFams[1];
    const ReportFam& b = sorted.model.ReportFams[1];
    // Both models come from the same text and so number their nodes alike. Sorting must keep the
    // first node and every Next as they were; what changes is which child a node holds.
    EXPECT_EQ(a.FirstChildLink, b.FirstChildLink);
    for (qint32 node = a.FirstChildLink; node > 0; node = recorded.model.ChildLinks[node].Next)
        EXPECT_EQ(recorded.model.ChildLinks[node].Next, sorted.model.ChildLinks[node].Next);
    // The link's kind travels with its child.
    const qint32 first = b.FirstChildLink;
    const qint32 second = sorted.model.ChildLinks[first].Next;
    // I2 now sits in the first node with its birth link, Kind 1, and the adopted I1 has taken its
    // Kind 0 along to the second. Had only Row been exchanged, the two kinds would be the other
    // way round.
    EXPECT_EQ(sorted.model.ChildLinks[first].Kind, 1);
    EXPECT_EQ(sorted.model.ChildLinks[second].Kind, 0);
    EXPECT_EQ(Str(sorted.model.ReportIndis[sorted.model.ChildLinks[second].Row].IndiId.toString()),
              "I1");
}

TEST(ChildBirthOrder, TheSharedSexNeedsEveryStatedChildRecorded)
{
    // A stated count of 0 writes no NCHI line, so the recorded children decide alone. Three
    // recorded sons of a stated four give no shared sex, because the fourth is unknown; one child
    // without a recorded sex has the same effect.
    const struct {
        std::vector<Child> children;
        int stated;
        const char* expected;
    } cases[] = {
        {{{"1950", "M"}, {"1948", "M"}, {nullptr, "M"}}, 0, "M"},
        {{{"1950", "M"}, {"1948", "M"}, {nullptr, "M"}}, 4, ""},
        {{{"1950", "F"}, {"1948", "F"}}, 2, "F"},
        {{{"1950", "M"}, {"1948", "M"}, {nullptr, ""}}, 0, ""},
        {{{"1950", "M"}, {"1948", "F"}}, 0, ""},
        {{{nullptr, "F"}}, 0, "F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Loaded l(OneFamily(c.children, c.stated));
        ASSERT_TRUE(l.outcome.loaded);
        EXPECT_EQ(Str(l.model.ReportFams[1].ChildrenSex.toString()), c.expected);
    }
}

TEST(ChildBirthOrder, ASecondBirthFamilyIsLoggedOnceAndOtherLinksNotAtAll)
{
    // A PEDI line belongs to the FAMC line right before it. Ann is therefore a birth child of F1
    // and F2 and adopted in F3, while Bo has the one birth family F1 and a foster link, which is
    // no reason for an entry.
    Loaded l("0 @I1@ INDI\n1 NAME Tom /Lee/\n1 SEX M\n1 FAMS @F1@\n"
             "0 @I2@ INDI\n1 NAME Mary /Ray/\n1 SEX F\n1 FAMS @F1@\n1 FAMS @F2@\n"
             "0 @I3@ INDI\n1 NAME Ann /Lee/\n1 FAMC @F1@\n1 FAMC @F2@\n1 FAMC @F3@\n"
             "2 PEDI adopted\n"
             "0 @I4@ INDI\n1 NAME Bo /Lee/\n1 FAMC @F1@\n1 FAMC @F3@\n2 PEDI foster\n"
             "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
             "0 @F2@ FAM\n1 WIFE @I2@\n1 CHIL @I3@\n"
             "0 @F3@ FAM\n1 CHIL @I3@\n1 CHIL @I4@\n");
    ASSERT_TRUE(l.outcome.loaded);
    // An entry is three lines long, and all entries found are joined. A second entry for Ann, or
    // one for Bo, would make the text longer and fail the comparison.
    QStringList lines;
    for (qsizetype k = 0; k < l.outcome.log.size(); ++k)
        if (l.outcome.log[k].contains(QStringLiteral("has multiple birth families")))
            lines << l.outcome.log.mid(k, 3);
    EXPECT_EQ(Str(lines.join(u'|')), "Individual I3 (Ann Lee) has multiple birth families:|"
                                     "    First family was F1 (Tom Lee and Mary Ray).|"
                                     "    Additional birth family is F2 (Mary Ray).");
}

TEST(ChildBirthOrder, ACancelLeavesTheFamilyBeingSortedInItsRecordedOrder)
{
    // Loaded unsorted, so that there is still something for SortChildren to do: 1950 is recorded
    // before 1948.
    Loaded l(OneFamily({{"1950"}, {"1948"}}), false);
    ASSERT_TRUE(l.outcome.loaded);
    const DatePhrasingOptions phrasing;
    const PhraseTable phrases = PhraseTable::englishUS();
    ProcessLog log;
    // Clearing processActive is how a cancel reaches the sort. It then returns false and must not
    // leave a half-moved family.
    l.context.flags().processActive = false;
    EXPECT_FALSE(SortChildren(l.model, phrasing, phrases, l.context, log));
    EXPECT_EQ(Str(l.order()), "I1 I2");
    // After a cancel the same model can be sorted by a new call, which finishes and returns true.
    l.context.flags().processActive = true;
    EXPECT_TRUE(SortChildren(l.model, phrasing, phrases, l.context, log));
    EXPECT_EQ(Str(l.order()), "I2 I1");
}

// Families enough for several runs of them, each with three children recorded latest first,
// and every tenth person also the birth child of the family before.
QByteArray ManyFamilies(int families)
{
    QByteArray ged;
    for (int f = 1; f <= families; ++f) {
        const QByteArray id = QByteArray::number(f);
        ged += "0 @F" + id + "@ FAM\n";
        for (int k = 0; k < 3; ++k)
            ged += "1 CHIL @I" + id + "_" + QByteArray::number(k) + "@\n";
        // Family 10 also lists I9_0, family 20 also I19_0, and so on. That person's own record
        // names just the first family; the second link comes from this CHIL line.
        if (f > 1 && f % 10 == 0)
            ged += "1 CHIL @I" + QByteArray::number(f - 1) + "_0@\n";
    }
    for (int f = 1; f <= families; ++f)
        for (int k = 0; k < 3; ++k) {
            const QByteArray id = QByteArray::number(f) + "_" + QByteArray::number(k);
            // The birth year falls as k rises: 1900, 1899, 1898. The sorted order is therefore _2,
            // _1, _0, the reverse of the recorded one.
            ged += "0 @I" + id + "@ INDI\n1 NAME C" + id + " /Lee/\n1 SEX M\n1 BIRT\n2 DATE " +
                   QByteArray::number(1900 - k) + "\n1 FAMC @F" + QByteArray::number(f) + "@\n";
        }
    return ged;
}

// The orders found side by side are put in place in family order: every family of every run
// sorted, the log as one thread writes it.
TEST(ChildBirthOrder, FamiliesOrderedSideBySideAreThoseOrderedInTurn)
{
    const int families = 10000;
    const QByteArray ged = ManyFamilies(families);
    // Two separate loads of the same text, both unsorted, because SortChildren changes the model
    // it is given.
    Loaded inTurn(ged, false);
    Loaded beside(ged, false);
    ASSERT_TRUE(inTurn.outcome.loaded);
    ASSERT_EQ(inTurn.model.ReportFams.count(), families);
    const DatePhrasingOptions phrasing;
    const PhraseTable phrases = PhraseTable::englishUS();
    ProcessLog logs[2];
    // The last argument is the number of threads: one here as the reference, four for the run
    // compared with it.
    ASSERT_TRUE(SortChildren(inTurn.model, phrasing, phrases, inTurn.context, logs[0], 1));
    ASSERT_TRUE(SortChildren(beside.model, phrasing, phrases, beside.context, logs[1], 4));
    // Every tenth of 10000 families gives one person a second birth family, 1000 in all, and each
    // entry has three lines: 3 * 999 + 3 = 3000.
    EXPECT_EQ(logs[0].size(), 3 * (families / 10 - 1) + 3);
    EXPECT_EQ(Str(logs[0].join(u'\n')), Str(logs[1].join(u'\n')));
    for (qint32 f = 1; f <= families; ++f) {
        const QString id = QString::number(f);
        const QString sorted = QStringLiteral("I%1_2 I%1_1 I%1_0").arg(id);
        // Only the start is compared because every tenth family has a fourth child. In family 10
        // this is I9_0, born in 1900 like I10_0 but recorded later, so it comes after it: "I10_2
        // I10_1 I10_0 I9_0".
        ASSERT_TRUE(inTurn.order(f).startsWith(sorted)) << Str(inTurn.order(f));
        ASSERT_EQ(Str(inTurn.order(f)), Str(beside.order(f))) << f;
        ASSERT_EQ(Str(inTurn.model.ReportFams[f].ChildrenSex.toString()),
                  Str(beside.model.ReportFams[f].ChildrenSex.toString()));
    }
}

TEST(ChildBirthOrder, TwoThousandChildrenInReverseOrderSortInBoundedTime)
{
    std::vector<Child> children;
    // Owns the date texts that the Child entries merely point to, and so has to live until the
    // file text is built.
    std::vector<QByteArray> dates;
    for (int k = 0; k < 2000; ++k)
        dates.push_back(QByteArray::number(2999 - k));
    for (const QByteArray& d : dates)
        children.push_back({d.constData()});
    Loaded l(OneFamily(children));
    ASSERT_TRUE(l.outcome.loaded);
    const QStringList order = l.order().split(u' ');
    ASSERT_EQ(order.size(), 2000);
    EXPECT_EQ(Str(order.front()), "I2000");
    EXPECT_EQ(Str(order.back()), "I1");
}

// The moves against the passes done as they are told, rotation by rotation: random families
// of few dates (many equal ones), undated children among them, and lists already in order or
// reversed.
TEST(ChildBirthOrder, MovesAreThoseOfThePassesDoneRotationByRotation)
{
    // The plain but slow form of the rule, used as the measure for BirthOrderMoves. It returns
    // indexes into dates in their new order; passes repeat until one of them moves nothing.
    const auto reference = [](const std::vector<ChildDate>& dates) {
        std::vector<size_t> list(dates.size());
        std::iota(list.begin(), list.end(), 0);
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t k = 0; k + 1 < list.size(); ++k) {
                // An undated child at k is passed over here and, at l, by the next test. It
                // changes its place only when a rotation shifts it.
                if (!dates[list[k]].dated)
                    continue;
                for (size_t l = k + 1; l < list.size(); ++l) {
                    // The comparison is strict, so children with equal dates are never exchanged
                    // and twins keep their recorded order.
                    if (!dates[list[l]].dated || !(dates[list[l]].date < dates[list[k]].date))
                        continue;
                    // Brings the child at l to k and shifts those from k to l - 1 one place later.
                    // For 1950, undated, 1948 the list 0 1 2 becomes 2 0 1. The loop over l then
                    // goes on against the earlier date now at k.
                    std::rotate(list.begin() + qsizetype(k), list.begin() + qsizetype(l),
                                list.begin() + qsizetype(l) + 1);
                    moved = true;
                }
            }
        }
        return list;
    };
    // A fixed seed gives the same families in every run, so a reported family number can be looked
    // into again.
    quint32 seed = 95;
    const auto random = [&](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few steps, so they are dropped before the
        // remainder is taken. The result is from 0 to below - 1, and below must not be 0.
        return (seed >> 8) % below;
    };
    for (int family = 0; family < 600; ++family) {
        // The first 300 families have 0 to 11 children and the others 0 to 89, so empty lists and
        // single children can occur too.
        const size_t count = random(family < 300 ? 12 : 90);
        // Every third family draws from at most 4 different dates, which forces many equal ones.
        // The added 1 keeps the later random(years) from dividing by zero.
        const quint32 years = 1 + random(family % 3 == 0 ? 4 : 200);
        std::vector<ChildDate> dates;
        for (size_t k = 0; k < count; ++k) {
            const bool dated = random(5) != 0;
            // One family in 50 is already in order (0, 1, 2 ...) and one is reversed (count down
            // to 1).
            const double date = family % 50 == 1   ? double(k)
                                : family % 50 == 2 ? double(count - k)
                                                   : double(random(years));
            // An undated child gets date 0, which no dated one here goes below. Code that looked
            // at the date without the flag would pull it forward and differ from the reference.
            dates.push_back({dated ? date : 0, dated});
        }
        ASSERT_EQ(BirthOrderMoves(dates), reference(dates)) << "family " << family;
    }
}

} // namespace
