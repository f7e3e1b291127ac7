#include "gedcom/charset/Ansel.h"

#include "CharsetTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace rw {
namespace {

using test::dumpBytes;
using test::dumpUnits;
using test::hexBytes;
using test::units;

const QString Ansel = QStringLiteral("ANSEL");

TEST(ConvertFromAnsel, ReadsLettersMarksAndSpacingCharacters)
{
    const struct {
        const char* bytes;
        QString text;
    } cases[] = {
        {"", {}},
        {"E2 65", units({0x00E9})},
        {"E2 A5", units({0x01FC})},
        {"F6 42", units({0x1E06})},
        {"E0 E3 41", units({0x1EA8})},
        {"E3 E0 41", units({0x1EA8})},
        {"E2 E8 55", units({0x01D7})},
        {"A1 6F 64 7A", units({0x0141, 'o', 'd', 'z'})},
        {"CD CE", units({0xCDCD, 0xCECE})},
        {"BE BF", units({0x25A1, 0x25A0})},
        {"FC", units({0x00FC})},
        {"AB", units({0x00B1})},
        // Marks without a precomposed letter follow their letter in UTF-16.
        {"E2 71", units({'q', 0x0301})},
        {"E2 A2", units({0x00D8, 0x0301})},
        {"F6 71", units({'q', 0x0332})},
        {"E2 E2 65", units({0x00E9, 0x0301})},
        {"E2 F2 65", units({0x1EB9, 0x0301})},
        {"E2 EB 61 EC 62", units({'a', 0x0301, 0xFE20, 'b', 0xFE21})},
        {"E2 20", units({' ', 0x0301})},
        // A mark that ends the value has no letter: it goes onto the dotted circle.
        {"65 E2", units({'e', 0x25CC, 0x0301})},
        {"E2", units({0x25CC, 0x0301})},
        {"41 E2 E3", units({'A', 0x25CC, 0x0301, 0x0302})},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = hexBytes(c.bytes);
        EXPECT_EQ(dumpUnits(DecodeAnsel(bytes)), dumpUnits(c.text)) << c.bytes;
        EXPECT_EQ(dumpUnits(ConvertFromAnsel(QString::fromLatin1(bytes))), dumpUnits(c.text))
            << c.bytes;
    }
}

TEST(ConvertFromAnsel, HandsBackTextWithoutAnselBytes)
{
    QString plain = QStringLiteral("John /Smith/ b. 1 JAN 1900");
    for (int b = 0x80; b <= 0xA0; ++b)
        plain.append(QChar(b));
    for (int b = 0xD0; b <= 0xDF; ++b)
        plain.append(QChar(b));
    const QString result = ConvertFromAnsel(plain);
    EXPECT_EQ(result, plain);
    EXPECT_EQ(result.constData(), plain.constData()); // the same text, not a copy
}

TEST(ConvertFromAnsel, KeepsUnitsAboveLatin1Whole)
{
    // A caller that hands in already decoded text must not lose its characters.
    EXPECT_EQ(dumpUnits(ConvertFromAnsel(units({0x0410, 0xE2, 'e', 0xE2E2}))),
              dumpUnits(units({0x0410, 0x00E9, 0xE2E2})));
}

TEST(EncodeAnsel, WritesTheAnselFormOfEachCharacter)
{
    const struct {
        QString text;
        const char* bytes;
        qsizetype decomposed = 0;
        qsizetype replaced = 0;
        bool readsBack = true;
    } cases[] = {
        {units({0x01D7}), "E2 E8 55"},
        {units({0x1EC7}), "E3 F2 65"},
        {units({0x1EA8}), "E0 E3 41"},
        {units({0x0141}), "A1"},
        {units({0x00FC}), "E8 75"},
        {units({0xCDCD}), "CD"},
        {units({0x25A1}), "BE"},
        {units({'x', 0x25A0, 'y'}), "78 BF 79"},
        // Bytes that ANSEL leaves undefined are never written, not even for their own codes.
        {units({0x00BB, 0x00D7, 0x00A0}), "3F 3F 3F", 0, 3},
        // Marks in the text go in front of their letter, as ANSEL has them.
        {units({'e', 0x0301}), "E2 65"},
        {units({'e', 0x0301, 'a'}), "E2 65 61"},
        {units({'q', 0x0301, 0x0302}), "E2 E3 71"},
        {units({0x00E9, 0x0301}), "E2 E2 65"},
        {units({'e', 0x25CC, 0x0301}), "65 E2"},
        {units({0x25CC, 0x0301, 'x'}), "E2 3F 78", 0, 1}, // the carrier only ends a value
        {units({0x0301, 'e'}), "E2 65", 0, 0, false},     // no letter before it: stays in front
        // No form of its own: the canonical decomposition where it reads back the same ...
        {units({0x01F8}), "E1 4E", 1},
        {units({0x0218}), "F7 53", 1},
        {units({0x212B}), "EA 41", 1},
        {units({0x1EDA}), "E2 AC", 1},
        {units({0x01FE}), "E2 A2", 1},
        // ... else "?", never the bytes of the code unit.
        {units({0x2014}), "3F", 0, 1},
        {units({0x00E9, 0x2014}), "E2 65 3F", 0, 1},
        {units({0x00AB}), "3F", 0, 1}, // 0xAB would read back as U+00B1
        {units({0x00F7}), "3F", 0, 1}, // 0xF7 is the comma below
        {units({0xBEBE}), "3F", 0, 1},
        {units({0x1E12}), "3F", 0, 1},
        {units({0xD83D, 0xDE00, 'a'}), "3F 61", 0, 1},
        {units({0xDE00}), "3F", 0, 1},
        {units({0x2014, 0x0301}), "E2 3F", 0, 1},
        // U+01D5 and u with diaeresis and macron read back as U+1E7A/U+1E7B in ANSEL.
        {units({0x01D5}), "3F", 0, 1},
        {units({'u', 0x0308, 0x0304}), "3F", 0, 1},
        {units({'u', 0x0304, 0x0308}), "E5 E8 75"},
    };
    for (const auto& c : cases) {
        AnselWriteStats stats;
        const QByteArray written = EncodeAnsel(c.text, &stats);
        EXPECT_EQ(dumpBytes(written), dumpBytes(hexBytes(c.bytes))) << dumpUnits(c.text);
        EXPECT_EQ(stats.decomposed, c.decomposed) << dumpUnits(c.text);
        EXPECT_EQ(stats.replaced, c.replaced) << dumpUnits(c.text);
        if (c.replaced == 0 && c.readsBack) { // what was written reads back as the same text
            EXPECT_EQ(test::nfd(DecodeAnsel(written)), test::nfd(c.text)) << dumpUnits(c.text);
        }
    }
}

TEST(EncodeAnsel, WritesPlainTextAsItStands)
{
    const QString ascii = QStringLiteral("1 NAME John /Smith/");
    EXPECT_EQ(EncodeAnsel(ascii), ascii.toLatin1());
    EXPECT_TRUE(EncodeAnsel(QString()).isEmpty());
}

// ANSEL bytes read and written again come out unchanged. The values are built from random
// pieces: plain and spacing bytes, letters with up to three marks in ascending order, and marks
// at the end of the value.
TEST(EncodeAnsel, BytesSurviveReadingAndWriting)
{
    const QByteArray bases = QByteArray("AEIOUaeiouqxyzBHhwn .,0") + hexBytes("A1A2A5B5B8BEC3CDCE");
    const QByteArray marks = hexBytes("E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFE");
    std::mt19937 random(20121229);
    auto pick = [&](const QByteArray& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 3000; ++round) {
        QByteArray value;
        const int pieces = 1 + random() % 6;
        for (int p = 0; p < pieces; ++p) {
            QByteArray piece;
            for (int m = random() % 4; m > 0; --m)
                piece.append(pick(marks));
            std::sort(piece.begin(), piece.end(),
                      [](char a, char b) { return quint8(a) < quint8(b); });
            if (p < pieces - 1 || random() % 4 != 0)
                piece.append(pick(bases));
            value.append(piece);
        }
        AnselWriteStats stats;
        const QString text = DecodeAnsel(value);
        ASSERT_EQ(dumpBytes(EncodeAnsel(text, &stats)), dumpBytes(value)) << dumpUnits(text);
        EXPECT_EQ(stats.replaced, 0);
    }
}

// Long values write their pieces as short ones do, also around a kilobyte.
TEST(EncodeAnsel, LongValuesWriteTheSameBytesAsShortOnes)
{
    const QByteArray piece = QByteArray("Ma") + hexBytes("E2") + "ria " + hexBytes("E8") + "u";
    for (const int wanted : {1000, 1022, 1023, 1024, 1025, 1026, 5000}) {
        QByteArray value;
        while (value.size() + piece.size() <= wanted)
            value.append(piece);
        value.append(QByteArray(wanted - value.size(), 'x'));
        ASSERT_EQ(value.size(), wanted);
        const QString text = DecodeAnsel(value);
        EXPECT_EQ(dumpBytes(EncodeAnsel(text)), dumpBytes(value)) << wanted;
    }
}

// Whatever the bytes, reading what was written gives the text that was read, unless the writer
// reports that it had to put "?" for something.
TEST(EncodeAnsel, ReadingIsStableUnderWritingForAnyBytes)
{
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        QByteArray value;
        for (int n = random() % 12; n > 0; --n)
            value.append(char(random() % 3 == 0 ? random() % 128 : 0x80 + random() % 128));
        const QString text = DecodeAnsel(value);
        AnselWriteStats stats;
        const QByteArray written = EncodeAnsel(text, &stats);
        if (stats.replaced == 0) {
            ASSERT_EQ(dumpUnits(test::nfd(DecodeAnsel(written))), dumpUnits(test::nfd(text)))
                << dumpBytes(value);
        }
    }
}

} // namespace
} // namespace rw
