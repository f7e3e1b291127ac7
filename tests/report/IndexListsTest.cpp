// The index lists and event names: what a small file gives, the text routines, and sort dates
// moved by years on both sides of the common era.
#include "ModelTestSupport.h"

#include "dates/DatePhrasing.h"
#include "dates/PhraseProvider.h"
#include "report/model/EventNames.h"
#include "report/model/IndexLists.h"

#include "platform/NaturalOrder.h"

#include <QFile>

#include <gtest/gtest.h>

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

} // namespace
