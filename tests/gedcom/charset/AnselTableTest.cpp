/*
 * Checks the ANSEL table from both directions: which code units it converts and to what bytes, and
 * which letter a base with its marks gives when read. Counts pin down the size of the table, while
 * listed samples and ranges pin down its contents. The tests share one loaded table and only read
 * it, so they can run in any order.
 */
#include "gedcom/charset/AnselTable.h"

#include "CharsetTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace rw {
namespace {

using test::dumpBytes;
using test::hexBytes;

TEST(AnselTable, LetterTableHasTheSizeAndBlocksOfTheRule)
{
    // Both groupings below have to add up to this size: 316 + 86 and 53 + 108 + 35 + 206 are each
    // 402.
    const auto& letters = LoadAnselTable().letters();
    ASSERT_EQ(letters.size(), 402u);
    int oneMark = 0, twoMarks = 0, macronBelow = 0;
    std::map<std::string, int> blocks;
    for (const AnselLetter& l : letters) {
        (l.markCount == 1 ? oneMark : twoMarks)++;
        const char16_t u = l.unit;
        blocks[u < 0x100 ? "latin1" : u < 0x180 ? "extA" : u < 0x250 ? "extB" : "additional"]++;
        // U+1E96 decomposes to h and U+0331, yet its bytes are F6 68, and F6 before a letter with
        // no precomposed form reads as U+0332. Such letters are therefore counted on their own.
        if (test::nfd(QString(QChar(u))).contains(QChar(0x0331)))
            ++macronBelow;
    }
    EXPECT_EQ(oneMark, 316);
    EXPECT_EQ(twoMarks, 86);
    EXPECT_EQ(macronBelow, 17);
    EXPECT_EQ(blocks["latin1"], 53);
    EXPECT_EQ(blocks["extA"], 108);
    EXPECT_EQ(blocks["extB"], 35);
    EXPECT_EQ(blocks["additional"], 206);
}

TEST(AnselTable, LatinExtendedBHoldsExactlyTheListedLetters)
{
    // Both ends of a range belong to it. The ranges hold 8 + 6 + 6 + 8 + 1 + 2 + 4 = 35 units, the
    // "extB" count above.
    QList<char16_t> expected;
    for (auto [first, last] : {std::pair{0x01CD, 0x01D4},
                               {0x01D7, 0x01DC},
                               {0x01DE, 0x01E3},
                               {0x01E6, 0x01ED},
                               {0x01F0, 0x01F0},
                               {0x01F4, 0x01F5},
                               {0x01FA, 0x01FD}}) {
        for (int u = first; u <= last; ++u)
            expected << char16_t(u);
    }
    QList<char16_t> actual;
    for (const AnselLetter& l : LoadAnselTable().letters()) {
        if (l.unit >= 0x180 && l.unit < 0x250)
            actual << l.unit;
    }
    // List equality looks at order as well, so the table must hold these letters in ascending
    // order.
    EXPECT_EQ(actual, expected);
}

TEST(AnselTable, LettersHaveTheirByteForms)
{
    const AnselTable& table = LoadAnselTable();
    // Marks stand before their base, and the base may be a byte above ASCII: U+01FC is E2 followed
    // by A5.
    const struct {
        char16_t unit;
        const char* bytes;
    } cases[] = {
        {0x00E9, "E2 65"},    {0x01FC, "E2 A5"}, {0x1EA8, "E0 E3 41"}, {0x01D7, "E2 E8 55"},
        {0x1EC7, "E3 F2 65"}, {0x00C5, "EA 41"}, {0x1E06, "F6 42"},    {0x1E96, "F6 68"},
        {0x0141, "A1"},       {0x25A1, "BE"},    {0x25A0, "BF"},       {0xCDCD, "CD"},
        {0x00DF, "CF"},       {0x0301, "E2"},    {0xFE23, "FB"},
    };
    for (const auto& c : cases) {
        const AnselForm f = table.form(c.unit);
        EXPECT_EQ(f.kind(), AnselUnitKind::Converted) << std::hex << unsigned(c.unit);
        EXPECT_EQ(dumpBytes(f.bytes()), dumpBytes(hexBytes(c.bytes)))
            << std::hex << unsigned(c.unit);
    }
}

TEST(AnselTable, WriterConvertsExactlyTheCodeTableAndLetters)
{
    const AnselTable& table = LoadAnselTable();
    int converted = 0;
    // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the
    // loop.
    for (unsigned u = 0; u < 0x10000; ++u)
        converted += table.converts(char16_t(u));
    EXPECT_EQ(converted, 39 + 29 + 402);

    // The squares of the GEDCOM additions are U+25A1 and U+25A0, not the cells U+BEBE/U+BFBF.
    for (char16_t in :
         {u'\u25A1', u'\u25A0', u'\uCDCD', u'\uCECE', u'\u0141', u'\u01A0', u'\u00DF', u'\u00FE'})
        EXPECT_TRUE(table.converts(in)) << std::hex << unsigned(in);
    // Not converting is not the same as unwritable: EncodeAnsel still writes U+0218 as F7 53
    // through its decomposition.
    for (char16_t out : {u'\uBEBE', u'\uBFBF', u'A', u'\u212B', u'\u01EE', u'\u1E12', u'\u0218',
                         u'\u01D5', u'\u1EDA', u'\u0331'})
        EXPECT_FALSE(table.converts(out)) << std::hex << unsigned(out);

    // Every decomposable letter from U+00C0 to U+017F is in.
    for (char16_t u = 0xC0; u < 0x180; ++u) {
        if (test::nfd(QString(QChar(u))).size() > 1) {
            EXPECT_TRUE(table.converts(u)) << std::hex << unsigned(u);
        }
    }
}

TEST(AnselTable, ReadingTablesInvertTheLetterTable)
{
    const AnselTable& table = LoadAnselTable();
    for (const AnselLetter& l : table.letters()) {
        if (l.markCount == 1) {
            EXPECT_EQ(table.letter(l.marks[0], l.base), l.unit);
        } else {
            // Input may bring two marks in either order, so both must find the letter, though the
            // writer uses one order.
            EXPECT_EQ(table.letter(l.marks[0], l.marks[1], l.base), l.unit);
            EXPECT_EQ(table.letter(l.marks[1], l.marks[0], l.base), l.unit);
        }
    }
    // Zero is the answer for a combination that has no letter.
    EXPECT_EQ(table.letter(0xE2, u'q'), 0);
    EXPECT_EQ(table.letter(0xE2, 0xA2), 0); // no acute O with stroke in the table
    EXPECT_EQ(&LoadAnselTable(), &table);
}

} // namespace
} // namespace rw
