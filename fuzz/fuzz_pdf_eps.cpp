// Any bytes as an EPS or AI drawing: the player writes balanced content or nothing, and every
// line it writes is a plain operator line of its own, never text taken from the file.
#include "pdf/VectorPlayback.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const rw::pdf::DrawingBox& box :
         {rw::pdf::DrawingBox{0, 0, 0, 0, 1}, rw::pdf::DrawingBox{10, 20, 100, 0, 2.835}}) {
        const rw::pdf::Playback p = rw::pdf::PlayEPS(bytes, box);
        if (!p.ok && (p.problem.isEmpty() || !p.lines.isEmpty()))
            std::abort();
        if (p.ok && (p.lines.count("q") != 1 || p.lines.last() != "Q"))
            std::abort();
        for (const QByteArray& line : p.lines)
            for (char c : line)
                if (!((c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '-' || c == '+' ||
                      c == '\t' || c == '[' || c == ']' || c == '*' || (c >= 'a' && c <= 'z') ||
                      (c >= 'A' && c <= 'Z')) ||
                    line.contains("endstream"))
                    std::abort();
    }
    return 0;
}
