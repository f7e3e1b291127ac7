// A JPEG file of any size that stays small on disk, for tests of pictures too large to decode.
#pragma once

#include <QFile>
#include <QString>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace rw::test {

// A baseline JPEG of one flat colour at the lowest quality: a few megabytes on disk however
// many pixels it has, written a row at a time.
inline void WriteFlatJpeg(const QString& path, int width, int height)
{
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return;
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 1, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    for (size_t x = 0; x < row.size(); x += 3) {
        row[x] = 200;
        row[x + 1] = 40;
        row[x + 2] = 40;
    }
    JSAMPROW rows[1] = {row.data()};
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

} // namespace rw::test
