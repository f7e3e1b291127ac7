/*
 * Computes a check by running bytes through a 256-entry table into the register of the chosen
 * algorithm. The Add methods continue from the current register, and the Calculate methods clear
 * it first. Texts and files are turned into bytes and end in AddBytes, which returns the same
 * number as Value.
 */
#include "i18n/Crc.h"

#include "core/ProgramError.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>

namespace rw {

// The tables are the same for every object: built once, on the first use of their algorithm.
const Crc::Table& Crc::crc16Table()
{
    static const Table table = [] {
        Table t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 crc = 0;
            // The byte is placed at the top of the 16-bit register, since this variant works from
            // the highest bit down. For i = 1 the bit reaches 0x8000 in the eighth step, so entry
            // 1 is 0x1021.
            quint32 d = i << 8;
            for (int bit = 0; bit < 8; ++bit) {
                crc = ((crc ^ d) & 0x8000u) ? (crc << 1) ^ 0x1021u : crc << 1;
                d <<= 1;
            }
            // The shifts push bits above the sixteenth, and they are cut off here.
            t[i] = crc & 0xFFFFu;
        }
        return t;
    }();
    return table;
}

const Crc::Table& Crc::crc32Table()
{
    static const Table table = [] {
        Table t{};
        for (quint32 i = 0; i < 256; ++i) {
            // This variant works from the lowest bit up: entry 128 is shifted down to 1 in seven
            // steps, and the eighth makes it 0xEDB88320.
            quint32 crc = i;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
            t[i] = crc;
        }
        return t;
    }();
    return table;
}

void Crc::setAlgorithm(int algorithm)
{
    algorithm_ = algorithm == 0 ? Crc16 : Crc32;
    if (algorithm_ == Crc16)
        crc16Table();
    else
        crc32Table();
    clear();
}

// Without any bytes both algorithms read 0, as the CRC-32 register of all ones is complemented in
// Value.
void Crc::clear()
{
    crc16Register_ = 0;
    crc32Register_ = 0xFFFFFFFFu;
}

qint32 Crc::Value() const
{
    if (algorithm_ == Crc16)
        return qint32(crc16Register_ & 0xFFFFu);
    // Complemented on reading alone, so the register itself can take more bytes. To resume from a
    // CRC-32 value v, pass ~v to setValue.
    return qint32(~crc32Register_);
}

void Crc::setValue(qint32 value)
{
    if (algorithm_ == Crc16)
        crc16Register_ = quint32(value);
    else
        crc32Register_ = quint32(value);
}

// Empty input leaves the register as it is and returns the current check.
qint32 Crc::AddBytes(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    if (algorithm_ == Crc16) {
        const Table& table = crc16Table();
        quint32 reg = crc16Register_ & 0xFFFFu;
        for (; p != end; ++p)
            reg = (table[((reg >> 8) ^ *p) & 0xFFu] ^ (reg << 8)) & 0xFFFFu;
        crc16Register_ = reg;
    } else {
        const Table& table = crc32Table();
        quint32 reg = crc32Register_;
        for (; p != end; ++p)
            reg = (reg >> 8) ^ table[(reg ^ *p) & 0xFFu];
        crc32Register_ = reg;
    }
    return Value();
}

qint32 Crc::AddString(const QString& text)
{
    return AddBytes(CodePage().fromUnicode(text));
}

// A register given through setValue is lost here; use AddBytes to continue from it.
qint32 Crc::CalculateBytes(QByteArrayView bytes)
{
    clear();
    return AddBytes(bytes);
}

qint32 Crc::CalculateString(const QString& text)
{
    clear();
    return AddString(text);
}

std::optional<qint32> Crc::CalculateFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw ProgramError(FileNotFoundError, QStringLiteral("File not found: %1").arg(path));
    // Answered before the file is opened, so an empty file gives no error even if it could not be
    // read.
    if (info.size() == 0)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(PathFileAccessError,
                           QStringLiteral("Path/File access error: %1").arg(path));
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before a failure, and a check over part of the file would look
    // valid. The registers are still untouched when this throws.
    if (file.error() != QFileDevice::NoError)
        throw ProgramError(PathFileAccessError,
                           QStringLiteral("Path/File access error: %1").arg(path));
    return CalculateBytes(bytes);
}

} // namespace rw
