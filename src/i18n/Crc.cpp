#include "i18n/Crc.h"

#include "core/ProgramError.h"

#include <QFile>
#include <QFileInfo>

namespace rw {

clsCRC::clsCRC(const CodePage& ansi) : ansi_(ansi)
{
    setAlgorithm(1);
}

// The table of polynomial 0x1021 taken most significant bit first (entry 1 is 0x1021).
clsCRC::Table clsCRC::crc16Table()
{
    Table table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = 0;
        std::uint32_t d = i << 8;
        for (int bit = 0; bit < 8; ++bit) {
            crc = ((crc ^ d) & 0x8000u) ? (crc << 1) ^ 0x1021u : crc << 1;
            d <<= 1;
        }
        table[i] = crc;
    }
    return table;
}

// The table of the reflected polynomial 0xEDB88320 (entry 1 is 0x77073096).
clsCRC::Table clsCRC::crc32Table()
{
    Table table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        table[i] = crc;
    }
    return table;
}

void clsCRC::setAlgorithm(qint32 algorithm)
{
    algorithm_ = algorithm == 0 ? 0 : -1;
    if (algorithm_ == 0 && !crc16Table_)
        crc16Table_ = crc16Table();
    if (algorithm_ != 0 && !crc32Table_)
        crc32Table_ = crc32Table();
    clear();
}

void clsCRC::clear()
{
    crc16Register_ = 0;
    crc32Register_ = 0xFFFFFFFFu;
}

qint32 clsCRC::Value() const
{
    if (algorithm_ == 0)
        return qint32(crc16Register_ & 0xFFFFu);
    return qint32(~crc32Register_);
}

void clsCRC::setValue(qint32 value)
{
    if (algorithm_ == 0)
        crc16Register_ = std::uint32_t(value);
    else
        crc32Register_ = std::uint32_t(value);
}

qint32 clsCRC::AddBytes(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (algorithm_ == 0) {
        const Table& table = *crc16Table_;
        std::uint32_t reg = crc16Register_ & 0xFFFFu;
        for (qsizetype i = 0; i < size; ++i)
            reg = ((table[((reg >> 8) ^ data[i]) & 0xFFu] ^ (reg << 8)) & 0xFFFFu);
        crc16Register_ = reg;
    } else {
        const Table& table = *crc32Table_;
        std::uint32_t reg = crc32Register_;
        for (qsizetype i = 0; i < size; ++i)
            reg = (reg >> 8) ^ table[(reg ^ data[i]) & 0xFFu];
        crc32Register_ = reg;
    }
    return Value();
}

qint32 clsCRC::AddString(const QString& text)
{
    return AddBytes(ansi_.fromUnicode(text));
}

qint32 clsCRC::CalculateBytes(const QByteArray& bytes)
{
    clear();
    return AddBytes(bytes);
}

qint32 clsCRC::CalculateString(const QString& text)
{
    clear();
    return AddString(text);
}

std::optional<qint32> clsCRC::CalculateFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw ProgramError(FileNotFoundError, QStringLiteral("File not found: %1").arg(path));
    if (info.size() == 0)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(PermissionDeniedError,
                           QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ProgramError(PermissionDeniedError,
                           QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return CalculateBytes(bytes);
}

} // namespace rw
