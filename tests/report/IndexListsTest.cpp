// The index lists and event names: what a small file gives, the text routines, sort dates
// moved by years on both sides of the common era, and the progress and Cancel of the lists'
// collection and sorts.
#include "ModelTestSupport.h"

#include "dates/DatePhrasing.h"
#include "dates/PhraseProvider.h"
#include "report/model/EventNames.h"
#include "report/model/IndexLists.h"

#include "platform/NaturalOrder.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace rw;
using namespace rw::testing;

namespace {

const QChar Sep7(0x07);
const QChar Sep8(0x08);

TEST(IndexLists, PlaceTextsAreCutAndReversed)
{
    const QString full = QStringLiteral("12 High St") + Sep8 + QStringLiteral("Leeds, Yorkshire");
    EXPECT_EQ(PlacePart(full), QStringLiteral("Leeds, Yorkshire"));
    EXPECT_EQ(AddressPart(full), QStringLiteral("12 High St"));
    EXPECT_EQ(PlacePart(QStringLiteral("Leeds")), QStringLiteral("Leeds"));
    EXPECT_EQ(AddressPart(QStringLiteral("Leeds")), QString());
    EXPECT_EQ(PlacePart(QStringLiteral("12 High St") + Sep8), QString());
    EXPECT_EQ(ReversePlace(QStringLiteral("London, Middlesex, England")),
              QStringLiteral("England, Middlesex, London"));
    EXPECT_EQ(ReversePlace(QStringLiteral("Paris")), QStringLiteral("Paris"));
    EXPECT_EQ(ReversePlace(QString()), QString());
}

// Sort dates are twelve digits: 1, the year plus 100000 in six, then five more. A year before
// the common era keeps its leading zero when it is moved, so it stays a twelve-digit date.
TEST(IndexLists, SortDatesMoveByYearsKeepingTheirWidth)
{
    EXPECT_EQ(IncrementSortDate(0, 30), 0);
    EXPECT_EQ(IncrementSortDate(110185020615.0, -30), 110182020615.0);
    EXPECT_EQ(IncrementSortDate(110185020615.0, 65), 110191520615.0);
    // 50 B.C. (99950) moved by 30 years is 20 B.C. (99980), still twelve digits.
    EXPECT_EQ(IncrementSortDate(109995020615.0, 30), 109998020615.0);
    EXPECT_LT(IncrementSortDate(109995020615.0, 30), 110001020615.0);
}

// The digits' road that the arithmetic of a twelve-digit key stands in for.
double MovedByDigits(double sortDate, int years)
{
    const QString digits = QString::number(qint64(sortDate));
    if (sortDate == 0 || digits.size() < 12)
        return sortDate;
    const qint64 year = digits.mid(1, 6).toLongLong() + years;
    return (digits.left(1) + QStringLiteral("%1").arg(year, 6, 10, QLatin1Char('0')) +
            digits.right(5))
        .toDouble();
}

TEST(IndexLists, SortDatesMoveAsTheirDigitsWould)
{
    const double keys[] = {110185020615.0,  100000000000.0, 999999999999.0,  100000199999.0,
                           199999912345.0,  12345678901.0,  1234567890123.0, -110185020615.0,
                           110185020615.75, 100000312345.0, 900000000001.0};
    for (const double key : keys)
        for (const int years : {-65, -30, -1, 0, 30, 65, -200000, 900000})
            EXPECT_EQ(IncrementSortDate(key, years), MovedByDigits(key, years))
                << qint64(key) << " " << years;
    const char* texts[] = {
        "0",  "110185020615",    "000000000001",    "", " 12", "12.5", "1e3", "-5", "+7",
        "x1", "123456789012345", "9999999999999999"};
    for (const char* text : texts)
        EXPECT_EQ(SortKeyValue(QString::fromLatin1(text)), QString::fromLatin1(text).toDouble())
            << text;
}

// The list sort puts the heads in order once and the rows by head, date and position; it must
// give the order a stable sort of the whole keys gives, also where a head ends where another
// goes on after a "/" with digits, where two heads differ but compare equal, and for dates
// that are not plain digits.
TEST(IndexLists, KeyOrderEqualsSortingTheWholeKeys)
{
    const NaturalOrder natural(QStringLiteral("en_US"));
    const std::vector<std::vector<const char*>> headSets = {
        {"KENT, ASHFORD", "YORKSHIRE, LEEDS", "KENT", "KENT, ASHFORD, 12 HIGH ST", "", "A10", "A9",
         "A9 B", "\u00C4PFEL", "APFEL", "APFELBAUM"},
        {"LONDON", "LONDON/12 X", "LONDON/13 Y", "LONDON/1185 Z"},
        {"007 ROAD", "7 ROAD", "07 ROAD, KENT"},
    };
    const std::vector<qint64> dates = {110185020615, 0, 110185020615,
                                       110190000000, 7, 110185020615};
    for (const auto& set : headSets) {
        for (const bool withNegative : {false, true}) {
            NaturalKeys keys;
            for (const char* h : set)
                keys.heads.push_back(QString::fromUtf8(h));
            for (qint32 k = 0; k < 60; ++k) {
                keys.headOfRow.push_back(qint32((k * 7) % set.size()));
                keys.dateOfRow.push_back(dates[size_t(k) % dates.size()]);
            }
            if (withNegative)
                keys.dateOfRow[5] = -3;
            SCOPED_TRACE(set.front());
            EXPECT_EQ(NaturalKeyOrder(keys, natural), NaturalKeyOrderBySorting(keys, natural));
        }
    }
}

TEST(IndexLists, EventNamesComeFromTheTables)
{
    const PhraseTable english = PhraseTable::englishUS();
    EXPECT_EQ(EventCodeDesc(1, u"whatever", true, english), QStringLiteral("Birth"));
    EXPECT_EQ(EventCodeDesc(7, {}, true, english), QStringLiteral("Bat Mitzvah"));
    EXPECT_EQ(EventCodeDesc(7, {}, false, english), QStringLiteral("Bas Mitzvah"));
    EXPECT_EQ(EventCodeDesc(98, u"CONF", true, english), QStringLiteral("Confirmation"));
    EXPECT_EQ(EventCodeDesc(98, u"BIRT", true, english), QString());
    EXPECT_EQ(EventCodeDesc(99, QString(QStringLiteral("CAST") + Sep7 + QStringLiteral("Brahmin")),
                            true, english),
              QStringLiteral("Caste"));
    EXPECT_EQ(EventCodeDesc(99, QString(QStringLiteral("BIRT") + Sep7), true, english),
              QStringLiteral("Birth") + Sep7);
    EXPECT_EQ(EventCodeDesc(99, QString(QStringLiteral("birt") + Sep7), true, english), QString());
    EXPECT_EQ(EventCodeDesc(99, u"Military service", true, english),
              QStringLiteral("Military service"));
    EXPECT_EQ(EventCodeDesc(99, {}, true, english), QStringLiteral("Unspecified Event"));
    EXPECT_EQ(EventCodeDesc(0, {}, true, english), QString());
}

TEST(IndexLists, ASmallFileGivesItsRows)
{
    QTemporaryDir dir;
    const QString path = WriteTestGedcom(
        dir, QStringLiteral("i.ged"),
        "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n1 BIRT\n2 DATE 1850\n2 PLAC Leeds, Yorkshire\n"
        "1 OCCU Weaver\n2 CAUS clerk\n2 PLAC Leeds\n"
        "1 BURI\n2 PLAC Ashford, Kent\n"
        "1 BARM\n2 DATE 1863\n"
        "1 DEAT\n2 CAUS Fever\n2 PLAC Washington, D.C.\n"
        "0 @I2@ INDI\n1 NAME Bo /Lee/\n"
        "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 MARR\n2 DATE 1870\n2 PLAC York\n");
    RunContext context;
    ReportModel model;
    ASSERT_TRUE(LoadModelFromGedcom(path, model, {}, context).loaded);

    const auto placeRow = [&](const QString& place) -> const PlaceIndexRow* {
        for (qint32 r = 1; r <= model.PlaceIndex.count(); ++r)
            if (model.PlaceIndex[r].PlaceText == place)
                return &model.PlaceIndex[r];
        return nullptr;
    };
    // Sorted by place from the largest unit down: "KENT, ASHFORD" before "YORKSHIRE, LEEDS".
    ASSERT_GE(model.PlaceIndex.count(), 4);
    for (qint32 r = 2; r <= model.PlaceIndex.count(); ++r)
        EXPECT_LE(model.PlaceIndex[r - 1].PlaceKey.toString(),
                  model.PlaceIndex[r].PlaceKey.toString());
    const PlaceIndexRow* burial = placeRow(QStringLiteral("Ashford, Kent"));
    ASSERT_NE(burial, nullptr);
    EXPECT_EQ(burial->PlaceKey.toString(), QStringLiteral("KENT, ASHFORD    "));
    // An undated burial takes the birth's sort date moved by 65 years.
    const double birth = model.DateIndex[1].SortDate;
    EXPECT_EQ(burial->SortDate, IncrementSortDate(birth, 65));
    const PlaceIndexRow* occupation = placeRow(QStringLiteral("Leeds"));
    ASSERT_NE(occupation, nullptr);
    EXPECT_EQ(occupation->EventName, QStringLiteral("Occupation, as clerk,"));
    const PlaceIndexRow* marriage = placeRow(QStringLiteral("York"));
    ASSERT_NE(marriage, nullptr);
    EXPECT_EQ(marriage->EventName, QStringLiteral("Marriage"));
    EXPECT_EQ(marriage->FirstPerson, 2);
    EXPECT_EQ(marriage->SecondPerson, 1);

    ASSERT_EQ(model.OccupationIndex.count(), 1);
    EXPECT_EQ(model.OccupationIndex[1].Occupation, QStringLiteral("Weaver"));
    EXPECT_EQ(model.OccupationIndex[1].SortDate, IncrementSortDate(birth, 30));
    ASSERT_EQ(model.DeathCauseIndex.count(), 1);
    // The final full stop of an abbreviation is kept by the loader and marked here.
    EXPECT_EQ(model.DeathCauseIndex[1].PlaceText.toString(),
              QStringLiteral("Washington, D.C") + QChar(16));
    // Dates in time order; the bar mitzvah of a woman is named as a bat mitzvah.
    ASSERT_EQ(model.DateIndex.count(), 3);
    EXPECT_EQ(model.DateIndex[2].EventName, QStringLiteral("Bat Mitzvah"));
    EXPECT_LT(model.DateIndex[1].SortDate, model.DateIndex[2].SortDate);
    EXPECT_LT(model.DateIndex[2].SortDate, model.DateIndex[3].SortDate);
}

// A load of a small file of every kind of index row, through the record store, with what its
// progress showed: each caption with its count as "Caption...|0/0", each count as "|done/total",
// and the rows each list was last told to hold.
struct ShownLoad {
    RunContext context;
    RecordStore store{context};
    ReportModel model;
    LoadOutcome outcome;
    QStringList shown;
    std::array<qint32, 4> listRows{-1, -1, -1, -1}; // by IndexList
    QStringList listCounts;                         // "list:rows" as told

    // Cancels the load through its own token once `stopAt` answers true for the line just shown.
    void load(unsigned threads, qint32 personsPerPart,
              std::function<bool(const QStringList&)> stopAt = {})
    {
        QTemporaryDir dir;
        const QString path = WriteTestGedcom(
            dir, QStringLiteral("p.ged"),
            "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n1 BIRT\n2 DATE 1850\n2 PLAC Leeds, Yorkshire\n"
            "1 OCCU Weaver\n2 PLAC Leeds\n1 DEAT\n2 DATE 1900\n2 CAUS Fever\n2 PLAC York\n"
            "1 FAMS @F1@\n"
            "0 @I2@ INDI\n1 NAME Bo /Lee/\n1 SEX M\n1 BIRT\n2 DATE 1848\n2 PLAC York\n"
            "1 OCCU Miner\n1 DEAT\n2 CAUS Cold\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Cy /Lee/\n1 BIRT\n2 DATE 1875\n2 PLAC Leeds\n1 FAMC @F1@\n"
            "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@\n1 MARR\n2 DATE 1870\n"
            "2 PLAC York\n");
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(store, load);
        ASSERT_TRUE(reader.ReadGEDCOMFile(path));
        CancelToken stop;
        BuildRequest request;
        request.progress.cancel = &stop;
        request.buildThreads = threads;
        request.personsPerPart = personsPerPart;
        request.progress.progress = [&](const QString& caption, qint64 done, qint64 total) {
            shown << caption + QStringLiteral("|%1/%2").arg(done).arg(total);
            if (stopAt && stopAt(shown))
                stop.cancel();
        };
        request.progress.listRows = [&](IndexList list, qint32 rows) {
            listRows[size_t(list)] = rows;
            listCounts << QStringLiteral("%1:%2").arg(int(list)).arg(rows);
        };
        outcome = LoadModelFromStore(store, model, {}, request, context);
    }

    // The lines from the one beginning with `caption` up to the next caption.
    QStringList step(const QString& caption) const
    {
        const qsizetype from = shown.indexOf(caption + QStringLiteral("|0/0"));
        if (from < 0)
            return {};
        qsizetype to = from + 1;
        while (to < shown.size() && shown[to].startsWith(u'|'))
            ++to;
        return shown.mid(from, to - from);
    }
};

// The lines a sort of n rows shows on one thread: its caption with 0 of 0, the n rows whose keys
// were made, then each row as it is put in its place, up to 2n of 2n.
QStringList SortShown(const char* caption, qint64 n)
{
    QStringList lines{QLatin1String(caption) + QStringLiteral("|0/0")};
    for (qint64 i = n; n > 0 && i <= 2 * n; ++i)
        lines << QStringLiteral("|%1/%2").arg(i).arg(2 * n);
    return lines;
}

// The counts of a step in parts: every count of the step's total, rising, the last the whole.
void ExpectRisingToTheWhole(const QStringList& lines, qint64 total)
{
    ASSERT_FALSE(lines.isEmpty());
    qint64 last = 0;
    for (const QString& line : lines.mid(1)) {
        const QStringList parts = line.mid(1).split(u'/');
        EXPECT_EQ(parts[1].toLongLong(), total) << line.toStdString();
        EXPECT_GE(parts[0].toLongLong(), last) << line.toStdString();
        last = parts[0].toLongLong();
    }
    EXPECT_EQ(last, total) << lines.join(u' ').toStdString();
}

// The collection shows how many of the persons and families are done and each list's rows; each
// sort shows its caption with 0 of 0, then its rows counted twice, of twice its rows: on one
// thread every count from n of 2n to 2n of 2n, in slices and side by side rising to 2n of 2n.
TEST(IndexLists, TheCollectionAndEverySortShowHowFarTheyHaveCome)
{
    ShownLoad one;
    one.load(1, 0);
    ASSERT_TRUE(one.outcome.loaded);
    const ReportModel& m = one.model;
    ASSERT_EQ(m.OccupationIndex.count(), 2);
    ASSERT_EQ(m.DeathCauseIndex.count(), 2);
    EXPECT_EQ(one.step(QStringLiteral("Preparing indexes...")),
              (QStringList{"Preparing indexes...|0/0", "|4/4"}));
    EXPECT_EQ(one.step(QStringLiteral("Sorting occupations...")),
              SortShown("Sorting occupations...", m.OccupationIndex.count()));
    EXPECT_EQ(one.step(QStringLiteral("Sorting places...")),
              SortShown("Sorting places...", m.PlaceIndex.count()));
    EXPECT_EQ(one.step(QStringLiteral("Sorting dates...")),
              SortShown("Sorting dates...", m.DateIndex.count()));
    EXPECT_EQ(one.step(QStringLiteral("Sorting causes of death...")),
              SortShown("Sorting causes of death...", m.DeathCauseIndex.count()));
    const std::array<qint32, 4> rows = {m.PlaceIndex.count(), m.OccupationIndex.count(),
                                        m.DeathCauseIndex.count(), m.DateIndex.count()};
    EXPECT_EQ(one.listRows, rows);

    // A slice of each person and family, collected and sorted side by side.
    ShownLoad parts;
    parts.load(3, 1);
    ASSERT_TRUE(parts.outcome.loaded);
    EXPECT_EQ(parts.step(QStringLiteral("Preparing indexes...")),
              (QStringList{"Preparing indexes...|0/0", "|1/4", "|2/4", "|3/4", "|4/4"}));
    for (const auto& [caption, n] :
         {std::pair{"Sorting occupations...", m.OccupationIndex.count()},
          std::pair{"Sorting places...", m.PlaceIndex.count()},
          std::pair{"Sorting dates...", m.DateIndex.count()},
          std::pair{"Sorting causes of death...", m.DeathCauseIndex.count()}})
        ExpectRisingToTheWhole(parts.step(QLatin1String(caption)), 2 * qint64(n));
    EXPECT_EQ(parts.listRows, rows);
    // The places were told as each slice came: Ann's 3, Bo's 1, Cy's 1, the marriage's 1.
    EXPECT_EQ(parts.listCounts.filter(QStringLiteral("0:")),
              (QStringList{"0:3", "0:4", "0:5", "0:6"}));
}

// A Cancel while the lists are collected or sorted ends the whole load as cancelled with the
// four lists empty; on one thread a sort stops at the next row it counts, and no later sort or
// step begins.
TEST(IndexLists, ACancelDuringTheListsEndsTheLoadWithTheListsEmpty)
{
    const auto sortingPlacesHalfway = [](const QStringList& shown) {
        return shown.size() >= 2 && shown[shown.size() - 2] == u"Sorting places...|0/0" &&
               shown.last().startsWith(u'|');
    };
    const auto atCaption = [](const char* caption) {
        return [caption](const QStringList& shown) {
            return shown.last() == QLatin1String(caption) + QStringLiteral("|0/0");
        };
    };
    const struct {
        const char* name;
        unsigned threads;
        std::function<bool(const QStringList&)> stopAt;
    } cases[] = {
        {"collecting", 1, atCaption("Preparing indexes...")},
        {"sorting places on one thread", 1, sortingPlacesHalfway},
        {"sorting side by side", 0, atCaption("Sorting places...")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownLoad l;
        l.load(c.threads, 0, c.stopAt);
        EXPECT_FALSE(l.outcome.loaded);
        EXPECT_TRUE(l.outcome.message.isEmpty()) << l.outcome.message.toStdString();
        EXPECT_EQ(l.model.PlaceIndex.count() + l.model.OccupationIndex.count() +
                      l.model.DeathCauseIndex.count() + l.model.DateIndex.count(),
                  0);
        EXPECT_EQ(l.step(QStringLiteral("Sorting dates...")), QStringList{});
        EXPECT_EQ(l.step(QStringLiteral("Sorting spouses and parents...")), QStringList{});
    }
    ShownLoad halfway;
    halfway.load(1, 0, sortingPlacesHalfway);
    const QStringList places = halfway.step(QStringLiteral("Sorting places..."));
    ASSERT_EQ(places.size(), 3) << places.join(u' ').toStdString();
    EXPECT_EQ(places[1], QStringLiteral("|6/12"));
    EXPECT_EQ(places[2], QStringLiteral("|7/12")) << "the sort stops at the next row";
}

} // namespace
