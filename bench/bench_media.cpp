// Pictures as the editor shows them: the thumbnail of a 24-megapixel photograph (read reduced
// through the JPEG decoder's scaling, then fitted into 200 x 200), a large picture read for the
// working picture (about 10 megapixels), and the suite's own JPEG encoder on 10 megapixels
// against libjpeg-turbo on the same picture.
#include "media/MediaPictures.h"
#include "media/PictureLoader.h"
#include "media/PictureWorkspace.h"
#include "platform/PixelBuffer.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

QImage Photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(16));
            line[x] = qRgb((x * 255 / width + noise) & 255, (y * 255 / height + noise) & 255,
                           ((x / 40 + y / 40) % 2) ? 190 : 60);
        }
    }
    return image;
}

struct PhotoFile {
    PhotoFile()
    {
        path = dir.filePath("photo.jpg");
        rw::SaveImageAsJpeg(Photo(6000, 4000), path, 90);
    }
    QTemporaryDir dir;
    QString path;
};

const PhotoFile& TwentyFourMegapixels()
{
    static const PhotoFile file;
    return file;
}

void BM_ThumbnailOf24MegapixelJpeg(benchmark::State& state)
{
    const QString path = TwentyFourMegapixels().path;
    for (auto _ : state) {
        rw::PictureLimits limits;
        limits.maxPixels = 200 * 200 * 4;
        rw::LoadedPicture loaded = rw::LoadPictureFile(path, limits);
        QImage thumb = loaded.image.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(thumb);
    }
}
BENCHMARK(BM_ThumbnailOf24MegapixelJpeg)->Unit(benchmark::kMillisecond);

// The media windows' preview box of a 24-megapixel photograph (decoded reduced to the box).
void BM_MediaPreviewOf24MegapixelJpeg(benchmark::State& state)
{
    const QString path = TwentyFourMegapixels().path;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rw::MediaPreviewPicture(path, {}, QString(), nullptr, QSize(240, 240)));
}
BENCHMARK(BM_MediaPreviewOf24MegapixelJpeg)->Unit(benchmark::kMillisecond);

void BM_LargePictureForTheEditor(benchmark::State& state)
{
    const QString path = TwentyFourMegapixels().path;
    for (auto _ : state) {
        rw::PictureWorkspace workspace; // a fresh cache: every run decodes
        benchmark::DoNotOptimize(workspace.FileToStdPic(path));
    }
}
BENCHMARK(BM_LargePictureForTheEditor)->Unit(benchmark::kMillisecond);

void BM_LibjpegEncoder10Megapixels(benchmark::State& state)
{
    rw::PixelBuffer24 pixels;
    pixels.createFromImage(Photo(3872, 2592));
    for (auto _ : state) {
        QByteArray jpeg;
        benchmark::DoNotOptimize(rw::EncodeJpeg(pixels, 90, jpeg));
    }
}
BENCHMARK(BM_LibjpegEncoder10Megapixels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return rw::bench::RunBenchmarks(argc, argv);
}
