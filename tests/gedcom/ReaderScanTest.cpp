// The word-at-a-time scans of the reader's per-line path against plain loops or the library's
// searches, over every value size up to a few vector widths and every position of the character
// looked for, so that the vector, word and unit paths and their overlapping last reads all run.
#include "gedcom/GedcomTags_p.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/charset/Ansel.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

constexpr qsizetype LongestValue = 40;

bool holdsEitherPlainly(QStringView s, char16_t a, char16_t b)
{
    return s.contains(QChar(a)) || s.contains(QChar(b));
}

TEST(ReaderScan, HoldsEitherFindsACharacterAtEveryPosition)
{
    // '@' and '»' are what the end of a line looks for; 'A' + 0x100 has '@''s low byte, 0x40BB
    // '»''s, and '?' differs from '@' by one bit: none of them may count.
    const char16_t fillers[] = {u'x', u'\u0140', u'\u40bb', u'?'};
    const char16_t wanted[] = {u'@', u'\u00bb'};
    for (const char16_t filler : fillers) {
        for (qsizetype size = 0; size <= LongestValue; ++size) {
            const QString plain(size, QChar(filler));
            EXPECT_FALSE(HoldsEither(plain, u'@', u'\u00bb')) << size;
            for (qsizetype at = 0; at < size; ++at) {
                for (const char16_t c : wanted) {
                    QString value = plain;
                    value[at] = QChar(c);
                    ASSERT_EQ(HoldsEither(value, u'@', u'\u00bb'),
                              holdsEitherPlainly(value, u'@', u'\u00bb'))
                        << "size " << size << " at " << at << " char " << int(c);
                    ASSERT_TRUE(HoldsEither(value, u'@', u'\u00bb'));
                }
            }
        }
    }
    // A view into a longer text reads only its own characters.
    const QString text = QStringLiteral("@abcdefghijklmnopq@");
    EXPECT_FALSE(HoldsEither(QStringView(text).mid(1, 17), u'@', u'\u00bb'));
    EXPECT_FALSE(HoldsEither(QStringView(text).mid(1, 5), u'@', u'\u00bb'));
}

TEST(ReaderScan, IndexOfCharFindsTheFirstFromEveryStart)
{
    // 0x012F has '/''s low byte; a second '/' after the first must not be the answer.
    const char16_t fillers[] = {u'x', u'\u012f'};
    for (const char16_t filler : fillers) {
        for (qsizetype size = 0; size <= LongestValue; ++size) {
            for (qsizetype at = -1; at < size; ++at) {
                QString value(size, QChar(filler));
                if (at >= 0)
                    value[at] = u'/';
                if (at >= 0 && at + 3 < size)
                    value[at + 3] = u'/';
                for (qsizetype from = 0; from <= size; ++from) {
                    ASSERT_EQ(IndexOfChar(value, u'/', from), value.indexOf(u'/', from))
                        << "size " << size << " at " << at << " from " << from;
                }
            }
        }
    }
    // A view into a longer text reads only its own characters.
    const QString text = QStringLiteral("/abcdefghijklmnopq/");
    EXPECT_EQ(IndexOfChar(QStringView(text).mid(1, 17), u'/'), -1);
    EXPECT_EQ(IndexOfChar(QStringView(text).mid(1, 5), u'/'), -1);
}

TEST(ReaderScan, HoldsTextFindsANeedleAtEveryPosition)
{
    const QString needle = QStringLiteral("RTWV_TAG");
    for (qsizetype size = 0; size <= LongestValue; ++size) {
        const QString plain(size, u'R'); // every position starts a false match
        EXPECT_FALSE(HoldsText(plain, needle)) << size;
        for (qsizetype at = 0; at < size; ++at) {
            QString value = plain;
            value.replace(at, needle.size(), needle);
            value.truncate(size); // the needle cut off at the end counts nothing
            ASSERT_EQ(HoldsText(value, needle), value.contains(needle))
                << "size " << size << " at " << at;
        }
    }
    const QString text = QStringLiteral("a RTWV_TAG");
    EXPECT_FALSE(HoldsText(QStringView(text).first(9), needle));
    EXPECT_TRUE(HoldsText(text, needle));
    EXPECT_TRUE(StartsWithText(text, u"a RT"));
    EXPECT_FALSE(StartsWithText(QStringView(text).first(3), u"a RT"));
}

TEST(ReaderScan, AssignTextCopiesEverySizeIntoAnOwnedOrSharedBuffer)
{
    QString source;
    for (int i = 0; i < LongestValue; ++i)
        source += QChar(u'A' + i % 26 + (i % 3 == 0 ? 0x400 : 0));
    for (qsizetype size = 0; size <= LongestValue; ++size) {
        const QStringView wanted = QStringView(source).first(size);
        QString owned;
        owned.reserve(LongestValue + 1);
        owned = QStringLiteral("stale text that is longer than some of the copies");
        owned.detach();
        AssignText(owned, wanted);
        EXPECT_EQ(owned, wanted) << size;
        QString shared = source;
        AssignText(shared, wanted); // shares its buffer: copied apart, the source stays
        EXPECT_EQ(shared, wanted) << size;
        EXPECT_EQ(source.size(), LongestValue);
        // A part of the text itself, taken from further on: the copy may overlap its source.
        for (qsizetype from = 0; from + size <= LongestValue; from += 3) {
            QString self = source;
            self.detach();
            const QString expected = self.mid(from, size);
            AssignText(self, QStringView(self).mid(from, size));
            ASSERT_EQ(self, expected) << size << ' ' << from;
        }
    }
}

TEST(ReaderScan, KeyHoldsCharAgreesWithTheTagText)
{
    const char* tags[] = {"@I1@", "@",    "A@", "@A",       "ABCDEFG@", "@BCDEFGH", "INDI",
                          "NAME", "_UID", "N",  "ABCDEFGH", "?",        "`",        "@@"};
    for (const char* tag : tags) {
        const QString text = QString::fromLatin1(tag);
        const TagKey key = TagKeyOf(text);
        ASSERT_NE(key, 0u) << tag;
        EXPECT_EQ(KeyHoldsChar(key, '@'), HasChar(text, u'@')) << tag;
    }
}

TEST(ReaderScan, AnselConversionSeesAnUpperByteAtEveryPosition)
{
    // 0xE2 is a combining mark, 0xA5 a letter; 0x80 and 0xFF7F are no ASCII yet convert nothing.
    for (qsizetype size = 1; size <= LongestValue; ++size) {
        const QString plain(size, u'a');
        EXPECT_EQ(ConvertFromAnsel(plain), plain) << size;
        EXPECT_EQ(DecodeAnsel(plain.toLatin1()), plain) << size;
        for (qsizetype at = 0; at < size; ++at) {
            QString other = plain;
            other[at] = QChar(0x80);
            EXPECT_EQ(ConvertFromAnsel(other), other) << size << ' ' << at;
            other[at] = QChar(0xFF7F);
            EXPECT_EQ(ConvertFromAnsel(other), other) << size << ' ' << at;
            QString letter = plain;
            letter[at] = QChar(0xA5);
            const QString read = ConvertFromAnsel(letter);
            EXPECT_EQ(read.size(), size) << size << ' ' << at;
            EXPECT_EQ(read[at], QChar(0x00C6)) << size << ' ' << at; // AE
            EXPECT_EQ(DecodeAnsel(letter.toLatin1()), read) << size << ' ' << at;
        }
    }
}

} // namespace
} // namespace rw
