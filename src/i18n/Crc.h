// clsCRC: cyclic redundancy checks over bytes, texts and files in one of two published variants,
// CRC-16/XMODEM (Algorithm 0) and CRC-32/ISO-HDLC, the CRC of zip and PNG (Algorithm -1). Fed in
// pieces, read at any time: AddBytes of a sequence in two pieces gives the same Value as
// CalculateBytes of the whole. Value is a signed 32-bit number (a CRC-32 with its top bit set
// reads negative); the caller decides the byte order in which it stores it.
#pragma once

#include "platform/CodePage.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace rw {

class clsCRC {
public:
    // Starts in CRC-32 with both registers cleared. Texts are fed as bytes of ansi.
    explicit clsCRC(const CodePage& ansi = CodePage());

    qint32 AddBytes(const QByteArray& bytes);
    qint32 AddString(const QString& text);
    qint32 CalculateBytes(const QByteArray& bytes);
    qint32 CalculateString(const QString& text);
    // The CRC of the whole file; nothing (and no change) for a file of length 0. Throws
    // ProgramError for a file that is missing or cannot be read, before any register changes.
    std::optional<qint32> CalculateFile(const QString& path);

    // 0 selects CRC-16, any other number CRC-32 (read back as -1); always clears.
    void setAlgorithm(qint32 algorithm);
    qint32 Algorithm() const { return algorithm_; }

    qint32 Value() const;
    // Sets the register of the current algorithm; for CRC-32 that is the register before the
    // final complement, so Value reads it back complemented.
    void setValue(qint32 value);
    void clear();

private:
    using Table = std::array<std::uint32_t, 256>;
    static Table crc16Table();
    static Table crc32Table();

    CodePage ansi_;
    qint16 algorithm_ = -1;
    std::uint32_t crc16Register_ = 0;
    std::uint32_t crc32Register_ = 0xFFFFFFFFu;
    std::optional<Table> crc16Table_;
    std::optional<Table> crc32Table_;
};

} // namespace rw
