// StreamDecoders: the decoders of the stream filters that page import meets in other files
// (ASCIIHex, ASCII85, LZW, run-length, and the PNG predictors of Flate and LZW data). Each
// takes the stored bytes and returns the decoded ones, or stops with a message at damage.
// Flate has a file of its own (pdf/FlateDecoder.h).
#pragma once

#include <QByteArray>
#include <QString>

namespace rw::pdf {

struct DecodeResult {
    bool ok = false;
    QByteArray data;
    QString error; // why decoding stopped, when ok is false
};

// Output larger than this is refused: a few bytes of damaged data must not fill the memory.
constexpr qsizetype MaxDecodedStream = qsizetype(1) << 28;

DecodeResult FromASCIIHex(const QByteArray& data);
DecodeResult FromASCII85(const QByteArray& data);
// earlyChange 1 is the PDF default: code widths grow one code early.
DecodeResult FromLZW(const QByteArray& data, int earlyChange = 1);
DecodeResult FromRunLength(const QByteArray& data);
// Predictor 1 (none), 2 (TIFF) or 10-15 (PNG, a filter byte before each row) undone.
DecodeResult UndoPredictor(const QByteArray& data, int predictor, int colors, int bitsPerComponent,
                           int columns);

} // namespace rw::pdf
