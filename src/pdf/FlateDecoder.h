// FlateDecoder: inflates a zlib stream (RFC 1950) or raw Deflate data (RFC 1951), checking every
// code, length and distance against what has been read and written so far.
#pragma once

#include <QByteArray>
#include <QString>

namespace rw::pdf {

struct InflateResult {
    bool ok = false;
    QByteArray data; // what was decoded, also when decoding stopped at an error
    QString error;   // why it stopped, when ok is false
};

// zlibHeader: the data starts with the two-byte zlib header and ends with the Adler-32 sum.
// maxOutput bounds the decoded size; a stream that would pass it stops with an error.
InflateResult zzInflate(const QByteArray& compressed, bool zlibHeader = true,
                        qsizetype maxOutput = qsizetype(1) << 31);

// Where the blocks of a whole raw Deflate stream end, found by reading their codes without making
// the data they stand for: the bit where the last block's header begins and the bit after its
// end-of-block code, counted from the stream's first bit. ok is false when the data is not a
// whole, sound stream.
struct DeflateBlocksEnd {
    bool ok = false;
    qsizetype lastHeader = 0;
    qsizetype end = 0;
};
DeflateBlocksEnd FindDeflateBlocksEnd(const QByteArray& raw);

} // namespace rw::pdf
