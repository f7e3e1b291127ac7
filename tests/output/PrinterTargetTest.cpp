// The printer target printing into a PDF file, read back with poppler's pdftoppm and pdftotext.
#include "../core/RecordingShell.h"
#include "ScriptedSeries.h"
#include "support/FaultInjection.h"
#include "support/Temporaries.h"

#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputSettings.h"
#include "output/printer/PrinterTarget.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace rw {
namespace {

constexpr int Dpi = 288; // pixels of the rendered page per inch: 4 a point

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The rendered first page of a PDF file.
QImage RenderFirstPage(const QString& pdf, const QString& folder)
{
    const QString prefix = folder + QStringLiteral("/page");
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(Dpi),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// The darkest grey in a square of side 2 points around a place given in points.
int DarkestAround(const QImage& page, float xPoints, float yPoints)
{
    int darkest = 255;
    const int scale = Dpi / 72;
    for (int y = int(yPoints * scale) - scale; y <= int(yPoints * scale) + scale; ++y) {
        for (int x = int(xPoints * scale) - scale; x <= int(xPoints * scale) + scale; ++x) {
            if (page.valid(x, y))
                darkest = std::min(darkest, qGray(page.pixel(x, y)));
        }
    }
    return darkest;
}

// The dark runs met going down a column from one height to another (points).
int DarkRunsDown(const QImage& page, float xPoints, float fromPoints, float toPoints)
{
    const int scale = Dpi / 72;
    int runs = 0;
    bool inRun = false;
    for (int y = int(fromPoints * scale); y < int(toPoints * scale); ++y) {
        int darkest = 255;
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min(darkest, qGray(page.pixel(int(xPoints * scale) + dx, y)));
        const bool dark = darkest < 128;
        if (dark && !inRun)
            ++runs;
        inRun = dark;
    }
    return runs;
}

PrinterChoice IntoFile(const QString& pdf, const QString& watermark = QString())
{
    PrinterChoice choice = PrintIntoFile(pdf);
    choice.watermark = watermark;
    return choice;
}

// Colours survive the PDF and its rendering to within a few steps.
bool Near(const QColor& a, Qt::GlobalColor expected)
{
    const QColor b(expected);
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

class PrinterTargetTest : public ::testing::Test {
protected:
    PrinterTargetTest()
    {
        context.setShell(shell);
        context.flags().processActive = true;
    }

    QString pdfPath() const { return folder.filePath(QStringLiteral("printed.pdf")); }

    QTemporaryDir folder;
    test::RecordingShell shell;
    RunContext context;
    OutputSettings settings;
};

TEST_F(PrinterTargetTest, ScriptedSeriesDrawsAtTheGivenGeometry)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    {
        PrinterTarget target(IntoFile(pdfPath()));
        AttPrimitives out(context, settings, target);
        test::RunScriptedSeries(out, 20);
    }
    ASSERT_TRUE(shell.messages.empty());
    ASSERT_TRUE(QFile::exists(pdfPath()));

    const QString text = RunTool(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")});
    qsizetype at = 0;
    for (const char* expected :
         {"Rootweave Family Report", "Anna Berg", "Children", "Indented paragraph", "Page 1",
          "7...", "...8", "\f", "Second page"}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(expected), at);
        ASSERT_GE(found, 0) << expected << " in order in:\n" << text.toStdString();
        at = found;
    }

    const QImage page = RenderFirstPage(pdfPath(), folder.path());
    ASSERT_FALSE(page.isNull());
    using namespace test;
    const float middle = (SeriesBoxTop + SeriesBoxBottom) / 2;
    EXPECT_LT(DarkestAround(page, SeriesLeft, middle), 100);     // the box's left side
    EXPECT_LT(DarkestAround(page, 160, SeriesBoxTop), 100);      // its top
    EXPECT_GT(DarkestAround(page, SeriesLeft - 8, middle), 240); // nothing beside it
    const QRgb inside = page.pixel(160 * Dpi / 72, int(middle) * Dpi / 72);
    EXPECT_EQ(QColor(inside).name(), SeriesBoxFill.toLower()); // its fill
    EXPECT_LT(DarkestAround(page, 290, middle), 100);          // the connector
    EXPECT_GT(DarkestAround(page, 290, middle + 8), 240);
    // The dashed line: 25 twips of line and 25 of gap over 90 points.
    const int dashes = DarkRunsDown(page, SeriesConnectorEnd, middle + 5, SeriesDashEnd - 5);
    EXPECT_GE(dashes, 30);
    EXPECT_LE(dashes, 40);
    // The heading's ink lies right of the left margin and below 72 points.
    EXPECT_LT(DarkestAround(page, SeriesLeft + 4, 78), 128);
    EXPECT_GT(DarkestAround(page, SeriesLeft - 6, 78), 240);
}

// A picture is painted at its place and size, framed on request; a file that is no picture shows
// the no-picture image there; the watermark lies behind the pages after the first.
TEST_F(PrinterTargetTest, PicturesAndTheWatermark)
{
    auto solid = [&](const char* name, Qt::GlobalColor colour) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    };
    const QString photo = solid("photo.png", Qt::blue);
    const QString noPicture = solid("nopic.png", Qt::red);
    const QString watermark = solid("watermark.png", Qt::yellow);
    const QString letter = folder.filePath(QStringLiteral("letter.jpg"));
    QFile file(letter);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Dear cousin, this is no picture.");
    file.close();

    settings.pictureFrame = 1;
    {
        PrinterTarget target(IntoFile(pdfPath(), watermark));
        AttPrimitives out(context, settings, target);
        out.hooks().NoPicFile = noPicture;
        out.PrintPicture(photo, 100 * 20, 100 * 20, 50 * 20, 50 * 20);
        out.PrintPicture(letter, 200 * 20, 100 * 20, 50 * 20, 50 * 20);
        out.AttActionNewpage();
        out.AttActionEndDoc();
    }
    ASSERT_TRUE(shell.messages.empty());
    const QImage page = RenderFirstPage(pdfPath(), folder.path());
    ASSERT_FALSE(page.isNull());
    auto colourAt = [&](float x, float y) { return QColor(page.pixel(int(x * 4), int(y * 4))); };
    EXPECT_TRUE(Near(colourAt(125, 125), Qt::blue));
    EXPECT_TRUE(Near(colourAt(225, 125), Qt::red));
    EXPECT_TRUE(Near(colourAt(175, 125), Qt::white));
    EXPECT_TRUE(Near(colourAt(300, 300), Qt::white)); // no watermark on the first page
    EXPECT_LT(DarkestAround(page, 100, 125), 100);    // the frame
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
             QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-singlefile"), pdfPath(),
             folder.filePath(QStringLiteral("second"))});
    const QImage second(folder.filePath(QStringLiteral("second.png")));
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(Near(QColor(second.pixel(300, 300)), Qt::yellow));
}

TEST_F(PrinterTargetTest, TenMegabytesInOneRunPrintWhatFitsOnTheLine)
{
    {
        PrinterTarget target(IntoFile(pdfPath()));
        AttPrimitives out(context, settings, target);
        out.AttSetFont(QStringLiteral("DejaVu Sans"));
        out.AttSetFontSize(10);
        const QString big(10 * 1024 * 1024, u'w');
        EXPECT_GT(out.AttGetTextWidth(big), float(out.AttGetScaleWidth()));
        out.AttActionPrintOut(big);
        out.AttActionPrintOut(QStringLiteral("next line"));
        out.AttActionEndDoc();
        out.AttActionEndDoc(); // once ended, the job is not ended again
        out.AttActionKillDoc();
    }
    EXPECT_TRUE(shell.messages.empty());
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("next line")));
}

// Latin, Greek, Cyrillic and punctuation lines are set from the font's glyphs letter by letter,
// Hebrew and Arabic through Qt's shaping: each ends where it was measured to end (pdftotext's
// boxes), underlined or not, and reads back whole.
TEST_F(PrinterTargetTest, LinesEndWhereTheyWereMeasuredAndReadBackWhole)
{
    const QStringList lines = {QStringLiteral("Karataş, Łódź; Θεσσαλονίκη, Новгород"),
                               QStringLiteral("WAVE TAVERN (VAT) AVOWED"),
                               QStringLiteral("• “Quoted” – dash… 12‰ €5"),
                               QStringLiteral("דוד כהן"),
                               QStringLiteral("محمد علي"),
                               QStringLiteral("UNDERLINED HEADING")};
    std::vector<float> ends; // in points
    {
        PrinterTarget target(IntoFile(pdfPath()));
        AttPrimitives out(context, settings, target);
        out.AttSetFont(QStringLiteral("Liberation Serif"));
        out.AttSetFontSize(12);
        for (const QString& line : lines) {
            out.AttSetFontUnderline(line.startsWith(QLatin1String("UNDERLINED")));
            out.AttSetCurrentX(1440);
            ends.push_back((1440 + out.AttGetTextWidth(line)) / 20);
            out.AttActionPrintOut(line);
            out.AttActionPrintOut(QString());
        }
        out.AttActionEndDoc();
    }
    ASSERT_TRUE(shell.messages.empty());
    // Read as a search reads it: joined Arabic forms as their letters.
    const auto searched = [](const QString& read) {
        return read.normalized(QString::NormalizationForm_KC);
    };
    const QString boxes = searched(RunTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath(), QStringLiteral("-")}));
    const QString text =
        searched(RunTool(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")}));
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                 "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<"));
    for (size_t i = 0; i < size_t(lines.size()); ++i) {
        SCOPED_TRACE(lines[qsizetype(i)].toStdString());
        const QString line = searched(lines[qsizetype(i)]);
        EXPECT_TRUE(text.contains(line)) << text.toStdString();
        // the right edge of the line's words on the page
        float right = 0;
        for (auto m = word.globalMatch(boxes); m.hasNext();) {
            const auto found = m.next();
            if (line.contains(found.captured(5)) && found.captured(3).toFloat() > right) {
                right = found.captured(3).toFloat();
            }
        }
        ASSERT_GT(right, 0) << boxes.toStdString();
        EXPECT_NEAR(right, ends[i], 0.6f);
    }
}

// The pages carry their fonts embedded, cut down to the glyphs drawn, with the letters each
// glyph shows; compressed or not, the file is whole.
TEST_F(PrinterTargetTest, FontsAreEmbeddedSubsetsCompressedOrNot)
{
    for (const qint16 compress : {0, 1}) {
        SCOPED_TRACE(compress);
        settings.pdf.compress = compress != 0;
        {
            PrinterTarget target(IntoFile(pdfPath()));
            AttPrimitives out(context, settings, target);
            out.AttSetFont(QStringLiteral("Liberation Serif"));
            out.AttSetFontSize(11);
            out.AttActionPrintOutNoLF(QStringLiteral("Plain text, "));
            out.AttSetFontBold(true);
            out.AttActionPrintOut(QStringLiteral("bold text"));
            out.AttSetFont(QStringLiteral("DejaVu Sans"));
            out.AttActionPrintOut(QStringLiteral("דוד"));
            out.AttActionEndDoc();
        }
        ASSERT_TRUE(shell.messages.empty()) << shell.messages.front().text.toStdString();
        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath()});
        ASSERT_TRUE(check.waitForFinished(60000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {pdfPath()})
                                      .split(u'\n', Qt::SkipEmptyParts)
                                      .mid(2);
        ASSERT_GE(fonts.size(), 3);
        for (const QString& font : fonts) {
            SCOPED_TRACE(font.toStdString());
            // name, "CID TrueType", "Identity-H", then embedded, subset, map: yes yes yes
            EXPECT_TRUE(font.contains(QRegularExpression(
                QStringLiteral("^[A-Z]{6}\\+\\S+ +CID TrueType +Identity-H +yes +yes +yes "))));
        }
        const QString text = RunTool(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Plain text, bold text")));
        EXPECT_TRUE(text.contains(QStringLiteral("דוד")));
    }
}

// On paper the document goes, whole, to the printing system with the printer chosen and the
// report's title, and goes from the temporary folder after; a refusal stops the run with the
// printer's checklist.
TEST_F(PrinterTargetTest, PaperGoesToThePrintingSystemAsOneDocument)
{
    struct Asked {
        PrintJob job;
        QString text;
    };
    std::vector<Asked> asked;
    const auto print = [&](const QString& refusal) {
        PrinterChoice choice;
        choice.printerName = QStringLiteral("Office");
        choice.title = QStringLiteral("Family History Report");
        choice.hasPrinter = [](const QString& name) { return name == QLatin1String("Office"); };
        choice.submit = [&](const PrintJob& job) {
            asked.push_back(
                {job, RunTool(QStringLiteral("pdftotext"), {job.file, QStringLiteral("-")})});
            return refusal;
        };
        PrinterTarget target(choice);
        AttPrimitives out(context, settings, target);
        out.AttSetFontSize(10);
        out.AttActionPrintOut(QStringLiteral("first page"));
        out.AttActionNewpage();
        out.AttActionPrintOut(QStringLiteral("second page"));
        out.AttActionEndDoc();
    };
    // What a killed print left in the temporary folder goes with the next one (no process
    // has that number).
    const QString stale =
        QDir::temp().filePath(QStringLiteral("rootpress-print.pdf.4194305-abcdef.tmp"));
    {
        QFile left(stale);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    print(QString());
    EXPECT_FALSE(QFile::exists(stale));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(asked[0].job.title, QStringLiteral("Family History Report"));
    EXPECT_EQ(asked[0].job.printer, QStringLiteral("Office"));
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral("first page")));
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral("second page")));
    EXPECT_FALSE(QFile::exists(asked[0].job.file));

    print(QStringLiteral("lp: The printer or class does not exist."));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(context.flags().processActive);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(shell.messages[0].text.contains(QStringLiteral("printer error")))
        << shell.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(asked[1].job.file));

    // A printer the printing system does not have stops the run before any page.
    shell.messages.clear();
    context.flags().processActive = true;
    {
        PrinterChoice choice;
        choice.printerName = QStringLiteral("Attic");
        choice.hasPrinter = [](const QString& name) { return name == QLatin1String("Office"); };
        choice.submit = [&](const PrintJob& job) {
            asked.push_back({job, QString()});
            return QString();
        };
        PrinterTarget target(choice);
        AttPrimitives out(context, settings, target);
        out.AttActionPrintOut(QStringLiteral("text"));
        out.AttActionEndDoc();
    }
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(context.flags().processActive);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(shell.messages[0].text.contains(QStringLiteral("printer error")));
}

TEST_F(PrinterTargetTest, AnOutputFolderThatCannotBeWrittenStopsTheRun)
{
    QFile plain(folder.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString impossible = plain.fileName() + QStringLiteral("/printed.pdf");
    {
        PrinterTarget target(IntoFile(impossible));
        AttPrimitives out(context, settings, target);
        out.AttSetFontSize(10);
        out.AttActionPrintOut(QStringLiteral("text"));
        out.AttActionEndDoc();
    }
    EXPECT_FALSE(context.flags().processActive);
    ASSERT_EQ(shell.messages.size(), 1u); // reported once; nothing more is tried
    EXPECT_TRUE(shell.messages[0].text.contains(QStringLiteral("could not be created")));
    EXPECT_FALSE(QFile::exists(impossible));
}

TEST_F(PrinterTargetTest, AnAbandonedPrintLeavesNoFile)
{
    {
        PrinterTarget target(IntoFile(pdfPath()));
        AttPrimitives out(context, settings, target);
        out.AttSetFontSize(10);
        out.AttActionPrintOut(QStringLiteral("text"));
        out.AttActionKillDoc();
    }
    EXPECT_FALSE(QFile::exists(pdfPath()));
    {
        PrinterTarget target(IntoFile(pdfPath()));
        AttPrimitives out(context, settings, target);
        out.AttActionPrintOut(QStringLiteral("text"));
        context.flags().processActive = false; // the run failed
        out.AttActionEndDoc();
    }
    EXPECT_FALSE(QFile::exists(pdfPath()));
}

// The file is printed beside its name: a print abandoned, or cut short by a full disk (which the
// printing itself does not tell), stops the run and leaves the earlier file as it was.
TEST_F(PrinterTargetTest, AFailedPrintKeepsTheEarlierFile)
{
    QFile earlier(pdfPath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("the earlier report");
    earlier.close();
    const auto print = [&](bool kill) {
        PrinterTarget target(IntoFile(pdfPath()));
        AttPrimitives out(context, settings, target);
        out.AttSetFontSize(10);
        for (int page = 0; page < 20; ++page) {
            out.AttActionPrintOut(QStringLiteral("page %1").arg(page));
            out.AttActionNewpage();
        }
        if (kill) {
            out.AttActionKillDoc();
            return;
        }
        testing::FileSizeLimit full(4096);
        out.AttActionEndDoc();
    };
    print(true);
    EXPECT_TRUE(context.flags().processActive);
    print(false);
    EXPECT_FALSE(context.flags().processActive);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(shell.messages[0].text.contains(QStringLiteral("could not be written")))
        << shell.messages[0].text.toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "the earlier report");
    EXPECT_TRUE(TemporariesOf(pdfPath()).isEmpty());
}

} // namespace
} // namespace rw
