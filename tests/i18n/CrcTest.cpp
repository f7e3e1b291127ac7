#include "i18n/Crc.h"

#include "core/ProgramError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace rw {
namespace {

const QByteArray CheckInput = "123456789";

qint32 zlibCrc32(const QByteArray& bytes)
{
    return qint32(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

TEST(Crc, GivesThePublishedCheckValues)
{
    clsCRC crc;
    EXPECT_EQ(crc.Value(), 0); // CRC-32 of nothing
    EXPECT_EQ(crc.CalculateBytes(CheckInput), qint32(0xCBF43926u));
    EXPECT_LT(crc.Value(), 0); // the top bit is set
    crc.setAlgorithm(0);
    EXPECT_EQ(crc.Value(), 0); // CRC-16 of nothing
    EXPECT_EQ(crc.CalculateBytes(CheckInput), 0x31C3);
    EXPECT_EQ(crc.CalculateString(QStringLiteral("123456789")), 0x31C3);
}

TEST(Crc, Crc32AgreesWithZlibOverRandomBytesFedInPieces)
{
    std::mt19937 random(7);
    clsCRC crc;
    for (int size : {1, 2, 255, 256, 4097}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random());
        EXPECT_EQ(crc.CalculateBytes(bytes), zlibCrc32(bytes)) << size;
        crc.clear();
        crc.AddBytes(bytes.left(size / 3));
        crc.AddBytes(QByteArray());
        EXPECT_EQ(crc.AddBytes(bytes.mid(size / 3)), zlibCrc32(bytes)) << size;
    }
    // Texts are fed as ANSI bytes: é is one byte, 0xE9.
    EXPECT_EQ(crc.CalculateString(QStringLiteral("caf\u00e9")), zlibCrc32("caf\xe9"));
}

TEST(Crc, AlgorithmChoiceClearsBothRegisters)
{
    clsCRC crc;
    crc.setAlgorithm(5);
    EXPECT_EQ(crc.Algorithm(), -1);
    crc.AddBytes(CheckInput);
    crc.setAlgorithm(5);
    EXPECT_EQ(crc.Value(), 0);

    crc.setValue(0x12345678); // the register before the final complement
    EXPECT_EQ(crc.Value(), ~0x12345678);
    crc.setAlgorithm(0);
    crc.setValue(0x12345678);
    EXPECT_EQ(crc.Value(), 0x5678);
    EXPECT_EQ(crc.Algorithm(), 0);
}

TEST(Crc, CalculatesFilesAndLeavesEmptyOrMissingOnesAlone)
{
    QTemporaryDir dir;
    const QString full = dir.filePath("digits.txt");
    const QString empty = dir.filePath("empty.txt");
    {
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CheckInput);
        QFile none(empty);
        ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    }
    clsCRC crc;
    EXPECT_EQ(crc.CalculateFile(full), qint32(0xCBF43926u));
    crc.AddBytes("x");
    const qint32 before = crc.Value();
    EXPECT_EQ(crc.CalculateFile(empty), std::nullopt);
    EXPECT_EQ(crc.Value(), before);
    try {
        crc.CalculateFile(dir.filePath("missing.txt"));
        FAIL() << "no error for a missing file";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.number(), FileNotFoundError);
    }
    EXPECT_EQ(crc.Value(), before);
}

} // namespace
} // namespace rw
