#include "output/docx/DeflateBlocks.h"

#include "pdf/FlateDecoder.h"

#include <cstddef>

namespace rw {

namespace {

// The last block, whose header is at bit `last`, made one that others follow, and after the
// code that ends it (at bit `end`) an empty stored block: three bits of nought, nought to the
// byte's end, its length of nought and the length's complement.
void Reopen(QByteArray& stream, size_t last, size_t end)
{
    stream.data()[last / 8] &= char(~(1u << (last % 8)));
    const size_t lengthAt = (end + 3 + 7) / 8;
    stream.resize(qsizetype(lengthAt));
    char* bytes = stream.data();
    if (end % 8 != 0)
        bytes[end / 8] &= char((1u << (end % 8)) - 1);
    for (size_t k = (end + 7) / 8; k < lengthAt; ++k)
        bytes[k] = 0;
    stream.append("\x00\x00\xff\xff", 4);
}

} // namespace

bool OpenDeflateEnd(QByteArray& stream)
{
    if (stream.isEmpty())
        return true;
    const pdf::DeflateBlocksEnd blocks = pdf::FindDeflateBlocksEnd(stream);
    if (!blocks.ok)
        return false;
    Reopen(stream, size_t(blocks.lastHeader), size_t(blocks.end));
    return true;
}

} // namespace rw
