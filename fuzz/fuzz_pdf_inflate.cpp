// Any bytes through the Flate decoder, zlib-wrapped and raw: it stops with a message at damage
// and never writes past its bound; what our compressor writes always decodes to its input.
#include "pdf/Deflate.h"
#include "pdf/FlateDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (bool zlib : {true, false}) {
        const rw::pdf::InflateResult r = rw::pdf::zzInflate(bytes, zlib, 1 << 20);
        if (!r.ok && r.error.isEmpty())
            std::abort();
        if (r.data.size() > (1 << 20))
            std::abort();
    }
    const rw::pdf::InflateResult round =
        rw::pdf::zzInflate(rw::pdf::zzToFlateDecode(bytes, size % 6));
    if (!round.ok || round.data != bytes)
        std::abort();
    return 0;
}
