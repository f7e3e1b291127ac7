// The PDF writer's calls run on the queue's thread, against the same calls made at once.
#include "output/pdf/WriterQueue.h"
#include "pdf/QuirePDF.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace rw {
namespace {

using Call = WriterQueue::Call;

void PostText(WriterQueue& queue, float x, float y, const QByteArray& text, bool continued = false)
{
    std::copy(text.begin(), text.end(), queue.textRoom(text.size()));
    queue.postText(x, y, text.size(), continued);
}

// A few pages of what a report hands the writer, with the owner's own calls between (a font
// chosen for the first time, as the back end does after sync) and far more calls than one
// batch holds; with a picture, when there is one: read in the middle of the second page by the
// owner, placed by calls after.
// The texts the sample's calls take by reference: kept until the queue is done with them.
struct KeptTexts {
    const QString arial = QStringLiteral("Arial"), grey = QStringLiteral("#E0E0E0");
};

void WriteSample(pdf::QuirePDF& writer, WriterQueue& queue, const KeptTexts& kept,
                 const QString& picture = {})
{
    const QString &arial = kept.arial, &grey = kept.grey;
    queue.post({Call::BeginPage});
    for (int line = 0; line < 5000; ++line) {
        const float y = float(40 + (line % 250) * 3);
        if (line % 2 == 0) // the name kept by the caller, or the call's own
            queue.post({Call::Font, 10, line % 3 == 0 ? 1 : 0, arial});
        else
            queue.post({Call::Font, 10, 0, 0, 0, line % 3 == 0 ? 1 : 0, arial});
        queue.post({Call::TextColour, 0, 0, 0, 0, line % 5 == 0 ? 1 : 0});
        if (line % 250 == 0) // a link before anything is drawn on the page covers the last line
            queue.post({Call::Link, 0, 0, 0, 0, 0, QStringLiteral("ref:Top%1").arg(line)});
        if (line % 19 == 3) // a colour of the call's own just before the line
            queue.post({Call::TextColour, 0, 0, 0, 0, 0, QStringLiteral("#006600")});
        PostText(queue, 36, y, QStringLiteral("Line %1 (\\)").arg(line).toLatin1());
        if (line % 11 == 0) { // a line in two fonts, the link over both
            queue.post({Call::Font, 12, 0, 0, 0, 2, QStringLiteral("Times")});
            if (line % 22 == 0) // a colour kept by the caller for the piece that continues it
                queue.post({Call::TextColour, 0, 0, grey});
            PostText(queue, 80, y, "more", true);
        }
        if (line % 5 == 0)
            queue.post({Call::Link, 0, 0, 0, 0, 0, QStringLiteral("ref:P%1").arg(line / 5)});
        if (line % 5 == 1) {
            Call reference(Call::Reference, 0, 0, 0, 0, 'I');
            reference.bytesAt = line;
            queue.post(std::move(reference));
        }
        if (line % 13 == 0) // at the pen of the line drawn last
            queue.post({Call::Destination, 0, 0, 0, 0, 0, QStringLiteral("Q%1").arg(line)});
        if (line % 17 == 0) {
            queue.post({Call::LineColour, 0, 0, 0, 0, 0, QStringLiteral("#336699")});
            queue.post({Call::TextColour, 0, 0, 0, 0, 0, QStringLiteral("#993300")});
        }
        if (!picture.isEmpty() && line == 300) {
            queue.sync();
            ASSERT_TRUE(writer.DrawImage(picture, 300, y, 40, 30));
        }
        if (!picture.isEmpty() && line > 300 && line % 40 == 0)
            queue.post({Call::Image, 300, y, 40, 30, 0, picture});
        if (line % 7 == 0)
            queue.post({Call::Destination, y, 0, 0, 0, 0, QStringLiteral("P%1").arg(line / 7)});
        if (line % 50 == 0) {
            queue.post({Call::Bookmark, y, 0, 0, 0, 1, QStringLiteral("Part %1").arg(line / 50)});
            queue.post({Call::LineWidth, 0.5f});
            queue.post({Call::Line, 36, y, 500, y});
            queue.post({Call::FillColour, 0, 0, grey});
            queue.post({Call::Rect, 30, y, 20, 10, 4});
        }
        if (line == 2345) {
            queue.sync();
            writer.SetFont(QStringLiteral("Courier"), 9, 0, 0);
            writer.DrawText(36, y, QStringLiteral("drawn by the owner"));
        }
        if (line % 250 == 249) {
            queue.post({Call::EndPage});
            queue.post({Call::BeginPage});
        }
    }
    queue.post({Call::EndPage});
}

// The file with its creation dates taken out.
QByteArray WithoutDates(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    text.replace(QRegularExpression(QStringLiteral("D:\\d{14}[^)]*")), QStringLiteral("D:"));
    text.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT[\\d:+\\-Z]+")),
                 QStringLiteral("T"));
    return text.toLatin1();
}

// threads: 0 for every call at once, else the queue's thread with that many page helpers.
QByteArray SampleFile(const QString& path, int threads, const QString& picture = {})
{
    pdf::QuirePDF writer;
    writer.BeginDoc(path);
    const KeptTexts kept;
    WriterQueue queue(writer, 0, QStringLiteral("#000080"), std::max(threads, 1));
    if (threads > 0)
        queue.start();
    WriteSample(writer, queue, kept, picture);
    queue.sync();
    queue.stop();
    EXPECT_TRUE(writer.EndDoc());
    return WithoutDates(path);
}

TEST(WriterQueue, CallsOnTheThreadWriteTheFileThatCallsAtOnceWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("picture.jpg"));
    QImage(16, 12, QImage::Format_RGB32).save(picture, "JPG");
    for (const QString& with : {QString(), picture}) {
        SCOPED_TRACE(with.isEmpty() ? "text and links" : "with a picture");
        const QByteArray atOnce = SampleFile(dir.filePath(QStringLiteral("once.pdf")), 0, with);
        EXPECT_EQ(atOnce.count("\rBT\r"), 5001 + 455);
        EXPECT_EQ(atOnce.count("/Subtype /Link"), 2020);
        EXPECT_EQ(atOnce.count("/Dest /_REF_I.4996 >>"), 1);
        for (const int threads : {1, 2, 4}) {
            SCOPED_TRACE(threads);
            const QByteArray threaded =
                SampleFile(dir.filePath(QStringLiteral("threaded.pdf")), threads, with);
            EXPECT_EQ(atOnce.size(), threaded.size());
            EXPECT_TRUE(atOnce == threaded);
        }
    }
}

TEST(WriterQueue, StoppingDropsWhatIsLeftAndHandsTheWriterBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pdf::QuirePDF writer;
    writer.BeginDoc(dir.filePath(QStringLiteral("dropped.pdf")));
    {
        const KeptTexts kept;
        WriterQueue queue(writer, 0, QStringLiteral("#000080"));
        queue.start();
        WriteSample(writer, queue, kept);
        queue.stop(); // as a cancelled report does
        writer.Abort();
        queue.post({Call::Font, 10, 0, 0, 0, 0, QStringLiteral("Arial")}); // runs at once
        EXPECT_NE(writer.CurrentFont(), nullptr);
    }
    const QString next = dir.filePath(QStringLiteral("next.pdf"));
    writer.BeginDoc(next);
    writer.BeginPage();
    writer.SetFont(QStringLiteral("Arial"), 10);
    writer.DrawText(36, 40, QStringLiteral("after"));
    EXPECT_TRUE(writer.EndDoc());
    EXPECT_TRUE(WithoutDates(next).contains("(after) Tj"));
}

} // namespace
} // namespace rw
