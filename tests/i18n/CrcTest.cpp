/*
 * Checks Crc in both algorithms, CRC-32 and CRC-16/XMODEM, against fixed check values, zlib and a
 * bitwise reference. A Calculate call starts afresh and leaves its result in the register, while
 * an Add call goes on from what the register holds. The tests therefore clear before adding
 * pieces, and seed the register with a known value before checking that a call leaves it alone.
 */
#include "i18n/Crc.h"

#include "core/ProgramError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

namespace rw {
namespace {

// CRC-16/XMODEM a bit at a time, as the polynomial defines it: the table's reference.
quint16 BitwiseXmodem(QByteArrayView bytes)
{
    // Bits shifted past bit 15 pile up in the upper half and never steer the division, which tests
    // bit 15 alone; the cast on return drops them.
    quint32 crc = 0;
    for (const char c : bytes) {
        crc ^= quint32(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000u) ? (crc << 1) ^ 0x1021u : crc << 1;
    }
    return quint16(crc);
}

// Makes repeatable test bytes with a xorshift generator from a fixed seed, so a shorter sample is
// a prefix of a longer one. The seed must not be zero, as xorshift never leaves zero.
QByteArray Sample(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return bytes;
}

TEST(Crc, GivesThePublishedCheckValuesOfBothVariants)
{
    Crc crc;
    EXPECT_EQ(crc.Algorithm(), Crc::Crc32);
    EXPECT_EQ(crc.Value(), 0) << "CRC-32 of nothing";
    // 0xCBF43926 has its top bit set: it reads as a negative number.
    EXPECT_EQ(crc.CalculateBytes("123456789"), qint32(0xCBF43926u));
    EXPECT_LT(crc.Value(), 0);
    EXPECT_EQ(crc.CalculateString(QStringLiteral("123456789")), qint32(0xCBF43926u));

    crc.setAlgorithm(0);
    EXPECT_EQ(crc.Algorithm(), Crc::Crc16);
    EXPECT_EQ(crc.Value(), 0) << "CRC-16 of nothing";
    EXPECT_EQ(crc.CalculateBytes("123456789"), 0x31C3);
    EXPECT_EQ(crc.CalculateString(QStringLiteral("123456789")), 0x31C3);

    // An algorithm number other than 0 or 1 is accepted too: 5 selects CRC-32.
    crc.setAlgorithm(5);
    EXPECT_EQ(crc.Algorithm(), Crc::Crc32);
}

TEST(Crc, AgreesWithZlibAndTheBitwiseDefinitionOverEveryByte)
{
    const QByteArray bytes = Sample(70000);
    Crc crc;
    // The pieces are all prefixes of one sample. Switching algorithm on the same object at each
    // size also shows that nothing carries over from one to the other.
    for (const int size : {0, 1, 2, 255, 256, 4097, 70000}) {
        const QByteArrayView piece(bytes.constData(), size);
        const auto zlib =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(piece.data()), uInt(size)));
        crc.setAlgorithm(1);
        EXPECT_EQ(quint32(crc.CalculateBytes(piece)), zlib) << size;
        crc.setAlgorithm(0);
        EXPECT_EQ(crc.CalculateBytes(piece), BitwiseXmodem(piece)) << size;
    }
}

TEST(Crc, PiecesGiveTheCheckOfTheWholeAndTheRegisterReadsBack)
{
    for (const int algorithm : {0, 1}) {
        SCOPED_TRACE(algorithm);
        Crc crc;
        crc.setAlgorithm(algorithm);
        const qint32 whole = crc.CalculateBytes("123456789");
        // CalculateBytes left its result in the register, so without this the pieces would be
        // added on top of the whole.
        crc.clear();
        crc.AddBytes("1234");
        EXPECT_NE(crc.Value(), whole) << "readable halfway";
        EXPECT_EQ(crc.AddBytes(""), crc.Value()) << "nothing added";
        EXPECT_EQ(crc.AddBytes("56789"), whole);
        // A text is fed as the bytes of the ANSI code page, one a character.
        crc.clear();
        crc.AddString(QStringLiteral("caf\u00e9"));
        EXPECT_EQ(crc.Value(), crc.CalculateBytes("caf\xe9"));
        // Choosing an algorithm again clears both registers.
        crc.AddBytes("x");
        crc.setAlgorithm(algorithm);
        EXPECT_EQ(crc.Value(), 0);
    }
    Crc crc;
    crc.setValue(0x12345678);
    // For CRC-32 the register is the complement of the value: 0x12345678 reads back as 0xEDCBA987.
    // CRC-16 below has no complement and keeps the low 16 bits, 0x5678.
    EXPECT_EQ(crc.Value(), qint32(~0x12345678u));
    crc.setAlgorithm(0);
    crc.setValue(0x12345678);
    EXPECT_EQ(crc.Value(), 0x5678);
}

TEST(Crc, AFileGivesTheCheckOfItsBytesAndAnEmptyOneNothing)
{
    QTemporaryDir dir;
    const QByteArray bytes = Sample(100000);
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    const QString empty = dir.filePath(QStringLiteral("empty.bin"));
    {
        // The block closes both files, so the bytes are on disk before CalculateFile reads them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        QFile none(empty);
        ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    }
    for (const int algorithm : {0, 1}) {
        Crc crc;
        crc.setAlgorithm(algorithm);
        const qint32 ofBytes = crc.CalculateBytes(bytes);
        crc.CalculateBytes("abc");
        const qint32 before = crc.Value();
        EXPECT_EQ(crc.CalculateFile(path), ofBytes);
        crc.CalculateBytes("abc");
        // No value at all, which keeps an empty file apart from a file whose check happens to be
        // 0.
        EXPECT_EQ(crc.CalculateFile(empty), std::nullopt);
        EXPECT_EQ(crc.Value(), before) << "an empty file changes nothing";
        try {
            crc.CalculateFile(dir.filePath(QStringLiteral("missing.bin")));
            ADD_FAILURE() << "a missing file was read";
        } catch (const ProgramError& e) {
            EXPECT_EQ(e.number(), FileNotFoundError);
        }
        EXPECT_EQ(crc.Value(), before);
    }
}

} // namespace
} // namespace rw
