// Any bytes as a TrueType font file for the PDF writer: the metrics come back, with a message
// where the file was damaged, and no read strays outside the data.
#include "pdf/TrueTypeFont.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int encoding : {0, 2})
        rw::pdf::ReadTrueTypeMetrics(bytes, encoding);
    return 0;
}
