/*
 * Tests the text helpers and the table sorts, partly against fixed answers and partly against what
 * Qt gives for the same input. The sorting tests build a table with rowsOf, sort a range of it in
 * place and read the keys back with keysOf; both leave row 0 out of account. The replace, find and
 * number tests add thousands of random inputs from fixed seeds, so that a failure comes back on
 * the next run.
 */
#include "core/Strings.h"
#include "core/ProgramError.h"
#include "core/Sorting.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <random>

using namespace rw;

namespace {

TEST(Strings, SubStrAndNulls)
{
    // Positions count from 1, and a length that runs past the end is cut: five characters from
    // position 3 of "abc" give "c".
    EXPECT_EQ(SubStr("abc", 3, 5), "c");
    EXPECT_EQ(SubStr("abc", 1, 2), "ab");
    EXPECT_EQ(SubStr("abc", 4, 1), "");
    EXPECT_EQ(SubStr("abc", 0, 1), "");
    EXPECT_EQ(SubStr("abc", 1, 0), "");
    // A start below 1 gives nothing, even where the length would reach into the text: -5 with
    // length 10 is not clipped to "abc".
    EXPECT_EQ(SubStr("abc", -5, 10), "");

    // The text is cut at the first null, so "rest" goes as well; the null is not just taken out of
    // the middle.
    const QString withNul = QStringLiteral("C:\\Data") + QChar(0) + QStringLiteral("rest");
    EXPECT_EQ(StripNulls(withNul), "C:\\Data");
    EXPECT_EQ(StripNulls("plain"), "plain");
}

TEST(Strings, RomanNumerals)
{
    // Zero has no numeral and gives an empty text. For 12345 the expected MMCCCXLV is 2345, so the
    // last four digits alone count.
    const struct {
        qint64 number;
        bool upper;
        const char* roman;
    } cases[] = {{1994, true, "MCMXCIV"},
                 {4, false, "iv"},
                 {3999, true, "MMMCMXCIX"},
                 {40, true, "XL"},
                 {0, true, ""},
                 {9, true, "IX"},
                 {88, true, "LXXXVIII"},
                 {12345, true, "MMCCCXLV"}};
    for (const auto& c : cases)
        EXPECT_EQ(ConvertToRoman(c.number, c.upper), c.roman) << c.number;
    // The digits are read by place: 1 hundred, x as no tens, 4 units, which makes 104.
    EXPECT_EQ(ConvertToRoman(QStringLiteral("1x4"), true), "CIV"); // a non-digit counts as 0
}

TempSort rowsOf(const QStringList& keys)
{
    // One row more than there are keys, because row 0 is not part of the data. SortRef keeps the
    // place a key came from, and both data fields are made from the key, so a row torn apart by a
    // sort can be recognised.
    TempSort rows(keys.size() + 1);
    for (int i = 0; i < keys.size(); ++i)
        rows[i + 1] = {keys[i], QString::number(i + 1), keys[i] + "-1", keys[i] + "-2"};
    return rows;
}

QStringList keysOf(const TempSort& rows)
{
    QStringList keys;
    for (size_t i = 1; i < rows.size(); ++i)
        keys.append(rows[i].SortKeyText);
    return keys;
}

TEST(Sorting, RowsMoveWholeAndOrdersDiffer)
{
    const TextOrder order("en_US");
    TempSort rows = rowsOf({"b", "a", "c"});
    QuickSortTemp(rows, 1, 3, order);
    EXPECT_EQ(keysOf(rows), (QStringList{"a", "b", "c"}));
    // "a" was the second key given, and its reference and data must have come along with it.
    EXPECT_EQ(rows[1].SortRef, "2");
    EXPECT_EQ(rows[1].SortData1, "a-1");
    EXPECT_EQ(rows[1].SortData2, "a-2");
    // Row 0 lies outside the range 1 to 3, so its blank key must not be drawn into the sort.
    EXPECT_TRUE(rows[0].SortKeyText.isEmpty());

    // The plain order compares digit characters, so file10 comes before file9; the logical order
    // compares 10 with 9 as numbers.
    TempSort files = rowsOf({"file10", "file9", "file1"});
    TempSort logical = files;
    QuickSortTemp(files, 1, 3, order);
    QuickSortTempLogical(logical, 1, 3, order);
    EXPECT_EQ(keysOf(files), (QStringList{"file1", "file10", "file9"}));
    EXPECT_EQ(keysOf(logical), (QStringList{"file1", "file9", "file10"}));

    // Å sorts with A and not after Z, and case does not count: "smith, anne" stands before "Smith,
    // John" because a comes before j.
    TempSort names = rowsOf({"Smith, John", "smith, anne", "Ångström", "O'Brien", "Obrien"});
    QuickSortTemp(names, 1, 5, order);
    EXPECT_EQ(keysOf(names),
              (QStringList{"Ångström", "O'Brien", "Obrien", "smith, anne", "Smith, John"}));
}

TEST(Sorting, BoundsAndPartialRanges)
{
    const TextOrder order("en_US");
    TempSort rows = rowsOf({"d", "c", "b", "a"});
    QuickSortTemp(rows, 2, 2, order);
    QuickSortTemp(rows, 3, 1, order);
    EXPECT_EQ(keysOf(rows), (QStringList{"d", "c", "b", "a"}));
    QuickSortTemp(rows, 2, 4, order); // only rows 2 to 4
    EXPECT_EQ(keysOf(rows), (QStringList{"d", "a", "b", "c"}));
    // Four keys make rows 0 to 4, so an upper bound of 5 and a lower one of -1 are both outside
    // the table and must throw.
    EXPECT_THROW(QuickSortTemp(rows, 1, 5, order), ProgramError);
    EXPECT_THROW(QuickSortTemp(rows, -1, 2, order), ProgramError);
}

TEST(Sorting, LargeTablesSortCorrectlyWithoutDeepRecursion)
{
    const TextOrder order("en_US");
    QRandomGenerator random(7);
    // Equal and ordered keys are the inputs on which a simple quicksort splits badly, recursing
    // about once per row; 20,000 rows make that show.
    QStringList shapes[3];
    for (int i = 0; i < 20000; ++i) {
        shapes[0].append(QStringLiteral("name %1").arg(random.bounded(5000))); // many equal keys
        shapes[1].append(QStringLiteral("same"));                              // all equal
        shapes[2].append(QStringLiteral("k%1").arg(20000 - i, 6, 10, QChar(u'0'))); // descending
    }
    for (const QStringList& keys : shapes) {
        TempSort rows = rowsOf(keys);
        QuickSortTemp(rows, 1, keys.size(), order);
        const QStringList sorted = keysOf(rows);
        // The comparison is strict, so equal neighbours pass and only a pair in the wrong order
        // fails.
        EXPECT_TRUE(
            std::is_sorted(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
                return order.CompStr(a, b) < 0;
            }));
        // Both lists are sorted by plain QString order here, which takes the collation out of the
        // comparison and leaves just the question of whether the same keys are there.
        QStringList expected = keys;
        QStringList got = sorted;
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected); // a permutation: nothing lost or doubled
        for (size_t i = 1; i < rows.size(); ++i)
            ASSERT_EQ(rows[i].SortData1, rows[i].SortKeyText + "-1");
    }
}

// The sentence clean-ups replace with ReplaceEvery where they used QString::replace: on every
// text, the two must agree exactly, shared or aliased arguments and overlapping matches included.
TEST(Strings, ReplaceEveryAgreesWithQStringReplace)
{
    struct Case {
        const char16_t* text;
        const char16_t* what;
        const char16_t* with;
    };
    const Case cases[] = {
        {u"", u",,", u","},
        {u",,,", u",,", u","}, // no overlap: the third comma stays
        {u"a,,b,,", u",,", u","},
        {u"  x  ", u"  ", u" "},
        {u"aaaa", u"aa", u"aaa"}, // the result holds new matches, not searched again
        {u"<date><place>", u"<date>", u""},
        {u"no match here", u"<type>", u"x"},
        {u"ab", u"abc", u"x"}, // longer than the text
        {u"abcab", u"ab", u""},
        {u"x\x01\x01 y\x01\x01", u"\x01\x01 ", u"\x01\x01"},
        {u"end,", u",", u""},
        {u"\u00e9t\u00e9", u"\u00e9", u"e"},
    };
    for (const Case& c : cases) {
        // Qt's own replace gives the expected text, so no result has to be written into the table
        // by hand.
        QString expected = QString::fromUtf16(c.text);
        expected.replace(QString::fromUtf16(c.what), QString::fromUtf16(c.with));
        QString got = QString::fromUtf16(c.text);
        ReplaceEvery(got, QStringView(c.what), QStringView(c.with));
        EXPECT_EQ(got, expected) << QString::fromUtf16(c.text).toStdString();
        QString found = QString::fromUtf16(c.text);
        EXPECT_EQ(FindText(found, QStringView(c.what)), found.indexOf(QStringView(c.what)));
    }

    // with a view of the text itself, and a text that shares its data with another
    QString text = QStringLiteral("one two one");
    const QString shared = text;
    // Both arguments point into the text being changed, "one" and "two". They must still be read
    // as they were after the first match has been overwritten, or the last "one" would come out
    // wrong.
    ReplaceEvery(text, QStringView(text).left(3), QStringView(text).mid(4, 3));
    EXPECT_EQ(text, QStringLiteral("two two two"));
    EXPECT_EQ(shared, QStringLiteral("one two one"));
    // shrinking in place leaves a copy that shares the data as it was
    QString shrunk = QStringLiteral("a,,b,,c");
    // Qt strings share their data until one is written to, so writing in place without detaching
    // first would change this copy too.
    const QString before = shrunk;
    ReplaceEvery(shrunk, u",,", u",");
    EXPECT_EQ(shrunk, QStringLiteral("a,b,c"));
    EXPECT_EQ(before, QStringLiteral("a,,b,,c"));

    // random texts over a small alphabet, where matches run into each other
    std::mt19937 random(27);
    // The length is 0 to most - 1, so word(4) gives patterns of up to three characters and now and
    // then an empty one, for which Qt's behaviour must be matched as well.
    auto word = [&](int most) {
        QString w;
        for (int n = int(random() % most); n > 0; --n)
            w += QChar(u"ab, ."[random() % 5]);
        return w;
    };
    for (int i = 0; i < 2000; ++i) {
        const QString source = word(30), what = word(4), with = word(4);
        QString expected = source;
        expected.replace(what, with);
        QString got = source;
        ReplaceEvery(got, what, with);
        ASSERT_EQ(got, expected) << source.toStdString() << " / " << what.toStdString();
        // The last start is the position just past the end, where an empty pattern can still be
        // found.
        for (qsizetype from = 0; from <= source.size(); ++from)
            ASSERT_EQ(FindText(source, what, from), source.indexOf(what, from))
                << source.toStdString() << " / " << what.toStdString() << " @" << from;
    }

    // sentence-long texts where the pattern's characters are rare
    auto sentence = [&](int most) {
        QString w;
        // About one character in sixteen comes from the pattern's rarer set, so a search has to
        // pass long stretches without a candidate.
        for (int n = int(random() % most); n > 0; --n)
            w += QChar(random() % 16 == 0 ? u"<x>"[random() % 3] : u"abc d"[random() % 5]);
        return w;
    };
    for (int i = 0; i < 2000; ++i) {
        const QString source = sentence(120), what = sentence(4);
        QString expected = source;
        expected.replace(what, QStringLiteral("#"));
        QString got = source;
        ReplaceEvery(got, what, QStringLiteral("#"));
        ASSERT_EQ(got, expected) << source.toStdString() << " / " << what.toStdString();
        for (qsizetype from = 0; from <= source.size(); ++from)
            ASSERT_EQ(FindText(source, what, from), source.indexOf(what, from))
                << source.toStdString() << " / " << what.toStdString() << " @" << from;
    }
}

TEST(Strings, DecimalTextAsQStringNumberWritesIt)
{
    // The smallest qint64 has no positive counterpart, so code that simply negates a number before
    // writing its digits would overflow on it.
    const qint64 table[] = {0,
                            1,
                            -1,
                            9,
                            10,
                            -10,
                            99999,
                            2147483647,
                            -2147483648LL,
                            std::numeric_limits<qint64>::max(),
                            std::numeric_limits<qint64>::min()};
    for (const qint64 n : table)
        EXPECT_EQ(DecimalText(n).view(), QString::number(n)) << n;
    std::mt19937_64 random(5);
    for (int i = 0; i < 5000; ++i) {
        // The shift of 0 to 63 bits spreads the lengths: without it nearly all numbers would have
        // 18 or 19 digits. A shift of 60 leaves -8 to 7.
        const qint64 n = qint64(random()) >> (random() % 64);
        ASSERT_EQ(DecimalText(n).view(), QString::number(n)) << n;
    }
}

} // namespace
