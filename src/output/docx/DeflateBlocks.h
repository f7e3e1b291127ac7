// DeflateBlocks: a whole raw deflate stream (RFC 1951) made into a run of blocks that another
// may follow, so that pieces compressed on their own, each by a compressor that only makes whole
// streams, join into one stream: the mark on its last block is taken off, and an empty stored
// block ends it on a byte boundary, as a sync flush would. The blocks are read without being
// inflated, by the PDF writer's own decoder (pdf/FlateDecoder.h).
#pragma once

#include <QByteArray>

namespace rw {

// Makes stream, a whole raw deflate stream, the run of its blocks ended on a byte boundary; an
// empty stream stays empty. False, with stream unchanged, when it is not a whole stream.
bool OpenDeflateEnd(QByteArray& stream);

} // namespace rw
