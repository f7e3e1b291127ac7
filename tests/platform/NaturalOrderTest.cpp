/*
 * Checks the natural order, the locale collator and the lookup of special folders. The natural
 * order is held first to a table of hand-written pairs, then to two independent references, the
 * sort program and ICU's numeric collation. The tests share no state: each builds its own order or
 * collator for a named locale. Results are mostly compared with exactly -1, 0 or 1, so a
 * comparison returning other magnitudes would fail here.
 */
#include "platform/NaturalOrder.h"
#include "platform/SpecialFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>

#include <unicode/ucol.h>

using namespace rw;

namespace {

// Reduces a comparison to its direction, for a check that should not depend on the magnitude
// returned.
int sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

TEST(NaturalOrder, TableOfPairs)
{
    const NaturalOrder order("en_US");
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"file1", "file9", -1},
        {"file9", "file10", -1},
        {"file10", "file9", 1},
        {"File1", "file1", 0},
        {"file01", "file1", 0},
        {"a", "a", 0},
        {"", "", 0},
        {"", "a", -1},
        {"a", "", 1},
        {"1", "a", -1},
        {"a1", "ab", -1},
        {"a-1", "a1", 1},
        {"x2y", "x2z", -1},
        {"x2y10", "x2y9", 1},
        {"abc", "abd", -1},
        {"Éclair", "eclairs", 1} /* accent decides first, letter by letter */,
        {"b", "Ä", 1},
        {"z", "é", 1},
        {"99999999999999999999", "100000000000000000000", -1}, // longer than any integer type
        {"1.10", "1.9", 1},
        {"I12", "I120", -1},
        {"Page 2", "page 10", -1},
    };
    // Each row is checked both ways round, so an order that is not antisymmetric fails too. For
    // "file9" and "file10" the digit runs count as 9 and 10, giving -1, and 1 when swapped;
    // character by character '9' would come after '1'.
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(order.compare(a, b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(order.compare(b, a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(NaturalOrder, AgreesWithVersionSortOnFileNames)
{
    // Names where GNU sort -V and the natural order rules give the same order (plain text
    // followed by numbers, no leading zeros or dots that version sort reads differently).
    QStringList names = {"img12.png",  "img10.png",  "img2.png", "img1.png", "chapter 3",
                         "chapter 21", "chapter 3b", "z100",     "z20",      "z3",
                         "a5b10",      "a5b9",       "a10b1"};
    const QString input = names.join(u'\n') + u'\n';
    QProcess sortV;
    sortV.start(QStringLiteral("sort"), {QStringLiteral("-V")});
    if (!sortV.waitForStarted(5000))
        GTEST_SKIP() << "no sort program";
    sortV.write(input.toUtf8());
    // sort can print nothing before it has seen the end of its input, so without this close the
    // wait below would run into its time limit.
    sortV.closeWriteChannel();
    ASSERT_TRUE(sortV.waitForFinished(5000));
    const QStringList expected =
        QString::fromUtf8(sortV.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);

    const NaturalOrder order("en_US");
    // No two of these names compare equal, so the result is unique although std::sort is not
    // stable.
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    EXPECT_EQ(names, expected);
}

TEST(NaturalOrder, AgreesWithIcuNumericCollation)
{
    // On letters and digits alone, ICU's numeric collation ignoring case orders as the natural
    // order does; compare the two on random texts.
    UErrorCode status = U_ZERO_ERROR;
    UCollator* icu = ucol_open("en_US", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ucol_setAttribute(icu, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    // Secondary strength still tells accents apart but ignores case, which ICU weighs only at the
    // third level.
    ucol_setAttribute(icu, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ASSERT_TRUE(U_SUCCESS(status));

    const NaturalOrder order("en_US");
    // Few letters in both cases and a doubled zero make near-equal texts common: pairs differing
    // only in case, or in leading zeros such as "a01" and "a1".
    const QString alphabet = QStringLiteral("abAB0019");
    // The fixed seed gives the same texts on every run, so a mismatch can be repeated.
    QRandomGenerator random(11);
    auto randomText = [&] {
        QString text;
        // The length is drawn once and runs from 0 to 6, so empty texts are compared as well.
        for (int n = random.bounded(7); n > 0; --n)
            text += alphabet[random.bounded(alphabet.size())];
        return text;
    };
    for (int i = 0; i < 5000; ++i) {
        const QString a = randomText();
        const QString b = randomText();
        // ICU's result constants are -1, 0 and 1, so they can be compared directly with the
        // order's own result.
        const int expected = ucol_strcoll(icu, reinterpret_cast<const UChar*>(a.utf16()), a.size(),
                                          reinterpret_cast<const UChar*>(b.utf16()), b.size());
        ASSERT_EQ(order.compare(a, b), expected) << a.toStdString() << " vs " << b.toStdString();
    }
    ucol_close(icu);
}

TEST(Collator, LocaleOrderKeepsHyphensAndCase)
{
    const Collator collator("en_US");
    EXPECT_EQ(collator.compare(u"apple", u"Banana"), -1);
    EXPECT_EQ(collator.compare(u"résumé", u"resume"), 1);
    EXPECT_EQ(collator.compare(u"a", u"A"), -1); // case decides last, small letters first
    EXPECT_EQ(collator.compare(u"same", u"same"), 0);
    // Hyphens count as symbols: "co-op" differs from "coop" and sorts before it.
    EXPECT_NE(collator.compare(u"co-op", u"coop"), 0);
    EXPECT_EQ(collator.compareIgnoringCase(u"SMITH", u"smith"), 0);

    // Swedish puts Ö after Z, English beside O.
    EXPECT_EQ(Collator("sv_SE").compare(u"Ö", u"Z"), 1);
    EXPECT_EQ(Collator("en_US").compare(u"Ö", u"Z"), -1);
    // An unknown locale name must still yield a usable order; only the direction is checked.
    EXPECT_EQ(sign(Collator("no_such_locale").compare(u"a", u"b")), -1);
}

TEST(SpecialFolders, FollowTheDesktopsFolders)
{
    EXPECT_EQ(SpecialFolderPath(AppDataFolderId),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString documents = SpecialFolderPath(DocumentsFolderId);
    EXPECT_FALSE(documents.isEmpty());
    EXPECT_FALSE(documents.endsWith(u'/'));
    EXPECT_FALSE(SpecialFolderPath(CommonAppDataFolderId).isEmpty());
    // An id without a folder gives an empty path, not some fallback folder.
    EXPECT_TRUE(SpecialFolderPath(12345).isEmpty());
    EXPECT_TRUE(QDir(ShippedDataFolder()).exists(QStringLiteral("samples")));
}

} // namespace
