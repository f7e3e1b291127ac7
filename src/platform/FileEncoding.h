// The encoding code of a text file, as every line reader of the suite passes it around: which
// byte-order mark the file starts with or, without one, whether its first line end is CR LF.
#pragma once

#include <QString>

namespace rw {

enum FileEncodingCode : qint16 {
    EncodingAnsiCrLf = 0,    // no mark; first line end CR LF, or none, or the file is empty
    EncodingAnsiLoneEnd = 1, // no mark; first line end a lone CR or a lone LF
    EncodingUtf8Bom = 2,
    EncodingUtf16LEBom = 3,
    EncodingUtf16BEBom = 4,
};

// Looks at the first bytes of the file. Any failure (missing, locked, unreadable) gives 0.
FileEncodingCode GetFileEncoding(const QString& path);

} // namespace rw
