// Deflate: the writer's own zlib-stream compressor (RFC 1950 around RFC 1951 Deflate).
// The data is searched for matches once into a token list; the block kind (stored, fixed or
// dynamic codes) is then chosen by its estimated size.
#pragma once

#include <QByteArray>

namespace rw::pdf {

// level 0-5 (0-3 from SetCompression; 4 and 5 search harder). Values above 5 act as 5.
QByteArray zzToFlateDecode(const QByteArray& data, int level);

// Adler-32 checksum of RFC 1950.
quint32 Adler32(const char* data, qsizetype size);

} // namespace rw::pdf
