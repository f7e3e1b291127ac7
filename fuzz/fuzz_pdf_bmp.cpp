// Any bytes through the PDF writer's BMP reader: samples of the size it claims, or a message,
// and no read outside the data.
#include "support/PdfImageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray b = rw::fuzz::Bytes(data, size);
    rw::fuzz::CheckPicture(rw::pdf::ReadBmp(b, rw::pdf::Rgb{255, 0, 255}));
    rw::fuzz::CheckPicture(rw::pdf::ReadBmp(b, std::nullopt));
    return 0;
}
