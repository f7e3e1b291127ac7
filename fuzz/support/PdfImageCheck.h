// What every picture reader of the PDF writer must answer: samples of the size it claims, or a
// message. A broken promise aborts, so the fuzzer reports it.
#pragma once

#include "pdf/RasterImage.h"

#include <cstdint>
#include <cstdlib>

namespace rw::fuzz {

inline void CheckPicture(const rw::pdf::RasterImage& img)
{
    if (!img.ok) {
        if (img.problem.isEmpty())
            std::abort();
        return;
    }
    if (img.width <= 0 || img.height <= 0 ||
        qint64(img.width) * img.height > rw::pdf::MaxImagePixels)
        std::abort();
    if (img.jpeg)
        return;
    const qint64 row = img.indexed ? (qint64(img.width) * img.bits + 7) / 8 : 3 * qint64(img.width);
    if (img.samples.size() != row * img.height)
        std::abort();
    if (img.indexed && img.palette.size() != 3 * (1 << img.bits))
        std::abort();
}

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace rw::fuzz
