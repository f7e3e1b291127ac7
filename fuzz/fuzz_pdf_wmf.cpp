// Any bytes as a Windows metafile: the player ends at damage with a message, and what it wrote
// is balanced between q and Q.
#include "pdf/VectorPlayback.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const rw::pdf::DrawingBox& box :
         {rw::pdf::DrawingBox{0, 0, 0, 0, 1}, rw::pdf::DrawingBox{10, 20, 0, 50, 72}}) {
        const rw::pdf::Playback p = rw::pdf::PlayWMF(bytes, box);
        if (!p.ok && p.problem.isEmpty())
            std::abort();
        if (p.lines.count("q") != 1 || p.lines.first() != "q" || p.lines.last() != "Q")
            std::abort();
    }
    return 0;
}
