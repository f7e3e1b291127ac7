// StreamFilters: the simple stream encoders of the PDF writer (run-length, LZW, ASCII85,
// ASCIIHex). Each takes the whole stream and returns its encoded bytes; the stream writer
// chains them (QuirePDF::WriteStream). Deflate has a file of its own (pdf/Deflate.h).
#pragma once

#include <QByteArray>

namespace rw::pdf {

// RunLengthDecode format: repeat runs of 2-128 equal bytes, literal runs of 1-128, then 128.
QByteArray ToRunLength(const QByteArray& data);

// LZWDecode format with the default early change. level 0-3 limits the string table to
// 511, 1023, 2047 or 4095 codes before the table is cleared.
QByteArray ToLZW(const QByteArray& data, int level);

// ASCII85Decode format without the leading "<~", ended by "~>".
QByteArray ToASCII85(const QByteArray& data);

// Two upper-case hexadecimal digits per byte, no end marker.
QByteArray ToASCIIHex(const QByteArray& data);

} // namespace rw::pdf
