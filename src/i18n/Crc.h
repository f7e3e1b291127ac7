// Crc: cyclic redundancy checks over bytes, texts and files, in one of two published variants:
// CRC-16/XMODEM and CRC-32/ISO-HDLC (the CRC-32 of zip and PNG). It can be fed in pieces and
// read at any time; a new object computes CRC-32. A utility of the suite that nothing of its own
// calls yet.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace rw {

class Crc {
public:
    static constexpr int Crc16 = 0;  // CRC-16/XMODEM
    static constexpr int Crc32 = -1; // CRC-32/ISO-HDLC

    Crc() { setAlgorithm(1); }

    // 0 selects CRC-16, any other number CRC-32 (read back as -1); both registers are cleared,
    // also when the same algorithm is chosen again.
    void setAlgorithm(int algorithm);
    int Algorithm() const { return algorithm_; }

    // The check so far: CRC-16 as 0 to 65535, CRC-32 as a signed number (a check with its top
    // bit set reads negative). The caller chooses the byte order in which it keeps it.
    qint32 Value() const;
    // Sets the register of the current algorithm; under CRC-32 that is the register before its
    // final complement, which Value reads back complemented.
    void setValue(qint32 value);
    void clear();

    qint32 AddBytes(QByteArrayView bytes);
    // The text in the ANSI code page, without a terminator or a length.
    qint32 AddString(const QString& text);
    qint32 CalculateBytes(QByteArrayView bytes);
    qint32 CalculateString(const QString& text);
    // The check of the file's bytes; nothing (and no register changed) for an empty file. A file
    // that is not there, or does not read, throws ProgramError.
    std::optional<qint32> CalculateFile(const QString& path);

private:
    using Table = std::array<quint32, 256>;
    static const Table& crc16Table();
    static const Table& crc32Table();

    int algorithm_ = Crc32;
    quint32 crc16Register_ = 0;
    quint32 crc32Register_ = 0xFFFFFFFFu;
};

} // namespace rw
