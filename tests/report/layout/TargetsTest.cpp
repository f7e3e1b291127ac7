// The fixture report on the three targets at hand: the printer (read back from its PDF file with
// pdftotext -layout), the plain text file (against its golden text) and the recording target
// (against its recorded calls).
#include "../../core/RecordingShell.h"
#include "FixtureReport.h"

#include "core/RunContext.h"
#include "output/pdf/PdfTarget.h"
#include "output/printer/PrinterTarget.h"
#include "output/recording/RecordingTarget.h"
#include "output/text/TextFileTarget.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/OutputSettingsFrom.h"
#include "report/layout/PicturePlates.h"
#include "report/layout/PlateCaptions.h"
#include "report/options/ReportOptions.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace rw {
namespace {

QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text file as written (UTF-16 after its byte-order mark), with Linux line ends.
QString ReadTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 2)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()) + 1,
                              bytes.size() / 2 - 1)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString Golden(const QString& name)
{
    QFile file(rw::test::FixturePath("/layout/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// On a mismatch the text made is left beside the build for a look.
void ExpectGolden(const QString& actual, const QString& name)
{
    const QString expected = Golden(name);
    if (actual != expected) {
        QFile out(QStringLiteral("actual-") + name);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
    }
    EXPECT_EQ(actual.toStdString(), expected.toStdString());
}

struct ReportRun {
    explicit ReportRun(qint16 format)
    {
        context.setShell(shell);
        context.flags().processActive = true;
        options.OutputFormat = format;
    }
    test::RecordingShell shell;
    RunContext context;
    ReportOptions options;
    PageState page;
};

// The same margin on every side, the pen at the top of the first page.
void SetUpPages(PageLayout& layout, float margin, const QString& font, float size)
{
    AttPrimitives& out = layout.out();
    layout.page().PageTopMargin = margin;
    layout.page().PageBottomMargin = margin;
    layout.hooks().setMargins = [&out, margin] {
        out.state().PageLeftMargin = margin;
        out.state().PageRightMargin = margin;
    };
    layout.hooks().setMargins();
    out.AttSetFont(font);
    out.AttSetFontSize(size);
    out.AttSetCurrentY(margin);
}

// The fixture report as pdftotext -layout reads it back from a page target's PDF: Roman page
// numbers on the contents, page numbers after them, CONTINUED headings, bullets, no private
// passage and no mark-up, and a tabbed paragraph without an empty line behind it.
void ExpectFixturePages(const QString& pdf)
{
    const QString text = PdfText(pdf);
    ASSERT_FALSE(text.isEmpty());
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 6);
    const QRegularExpression roman(QStringLiteral("^ +- *(i+) *-$"),
                                   QRegularExpression::MultilineOption);
    // The contents take two pages or more, as the target's line spacing gives.
    qsizetype contents = 0;
    while (contents < pages.size() && roman.match(pages[contents]).hasMatch())
        ++contents;
    ASSERT_GE(contents, 2);
    ASSERT_GE(pages.size(), contents + 3);
    EXPECT_EQ(roman.match(pages[0]).captured(1), QStringLiteral("i"));
    EXPECT_EQ(roman.match(pages[1]).captured(1), QStringLiteral("ii"));
    for (int number = 1; number <= 3; ++number) // the three pages after the contents
        EXPECT_TRUE(pages[contents + number - 1].contains(QStringLiteral("Page %1").arg(number)))
            << number;
    EXPECT_TRUE(text.contains(QStringLiteral("INDEX OF PLACES (CONTINUED)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Descendants")));
    EXPECT_TRUE(text.contains(QStringLiteral("was born in Leeds")));
    EXPECT_TRUE(text.contains(QStringLiteral("William Smith")));
    EXPECT_TRUE(text.contains(QStringLiteral("\u2022 Baptised")));
    EXPECT_FALSE(text.contains(QStringLiteral("owed money")));
    EXPECT_FALSE(text.contains(QStringLiteral("jailed")));
    EXPECT_FALSE(text.contains(QStringLiteral("«")));
    EXPECT_FALSE(text.contains(QStringLiteral("~")));
    // Tabs leave no empty line behind their paragraph.
    const QString firstPage = pages[contents];
    const qsizetype residence = firstPage.indexOf(QStringLiteral("Residence:"));
    const qsizetype note = firstPage.indexOf(QStringLiteral("Note:"), residence);
    ASSERT_GT(residence, 0);
    ASSERT_GT(note, residence);
    EXPECT_EQ(firstPage.mid(residence, note - residence).count(u'\n'), 1);
}

TEST(LayoutOnTargets, PrinterPagesReadBackFromThePDF)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    PrinterTarget target(PrintIntoFile(pdf));
    ReportRun run(3);
    const OutputSettings output = OutputSettingsFrom(run.options);
    AttPrimitives out(run.context, output, target);
    PageLayout layout(out, run.page, run.options);
    SetUpPages(layout, 1440, QStringLiteral("Times New Roman"), 11); // an inch all round
    out.state().HalfBlankWidth = 30;
    test::WriteFixtureReport(layout);
    out.AttActionEndDoc();
    ASSERT_TRUE(run.shell.messages.empty()) << run.shell.messages.front().text.toStdString();
    ExpectFixturePages(pdf);
}

// The same report on the PDF target, in points, by both PDF engines.
TEST(LayoutOnTargets, PdfPagesReadBackFromThePDF)
{
    for (int engine : {0, 1}) {
        SCOPED_TRACE(engine);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        ReportRun run(0);
        run.options.PDFEngine = qint16(engine);
        const OutputSettings output = OutputSettingsFrom(run.options);
        std::unique_ptr<PdfTarget> target =
            MakePdfTarget(engine, PdfSettingsFrom(output, pdf, QString(), false));
        ASSERT_TRUE(target);
        target->beginDocument();
        AttPrimitives out(run.context, output, *target);
        PageLayout layout(out, run.page, run.options);
        SetUpPages(layout, 72, QStringLiteral("Times New Roman"), 11);
        out.state().HalfBlankWidth = 1.5f;
        test::WriteFixtureReport(layout);
        out.AttActionEndDoc();
        ASSERT_TRUE(run.shell.messages.empty()) << run.shell.messages.front().text.toStdString();
        ExpectFixturePages(pdf);
    }
}

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pictures of the torture files as plates on paper: each placed once, at one screen pixel
// a picture pixel (100 pixels: 1500 twips, 75 points), each with its caption.
TEST(LayoutOnTargets, PrinterPlatesReadBackFromThePDF)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("plates.pdf"));
    PrinterTarget target(PrintIntoFile(pdf));
    ReportRun run(3);
    const OutputSettings output = OutputSettingsFrom(run.options);
    AttPrimitives out(run.context, output, target);
    PageLayout layout(out, run.page, run.options);
    SetUpPages(layout, 1440, QStringLiteral("Times New Roman"), 11);
    const QString torture = rw::test::TestdataPath("/torture/");
    std::vector<PlateRow> plates;
    for (const char* name : {"ImgFile.BMP", "ImgFile.GIF", "ImgFile.JPG", "ImgFile.PNG"}) {
        PlateRow plate;
        plate.ownerIndex = plate.orderNumber = qint32(plates.size()) + 1;
        plate.filePath = torture + QString::fromLatin1(name);
        plate.title = QStringLiteral("Picture %1").arg(QString::fromLatin1(name));
        plate.ownerLabel = QString::number(plate.ownerIndex);
        plates.push_back(plate);
    }
    SortPicturePlates(plates, run.options, {}, {});
    PlateGrid grid;
    grid.PlateKind = QStringLiteral("Pic");
    grid.PlatesPerPage = 2;
    for (size_t i = 0; i < plates.size(); ++i) {
        if (i > 0 && AdvancePlate(grid))
            layout.DoNewpage();
        PlateContent content{plates[i].filePath,
                             0,
                             0,
                             QString::number(plates[i].plateNumber) + QStringLiteral(". ") +
                                 plates[i].title,
                             plates[i].ownerRefs,
                             QString(),
                             nullptr,
                             {},
                             {}};
        PicturePlate(layout, grid, content, QString());
    }
    out.AttActionEndDoc();
    ASSERT_TRUE(run.shell.messages.empty()) << run.shell.messages.front().text.toStdString();

    const QStringList images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .mid(2); // below the two heading lines
    ASSERT_EQ(images.size(), 4);
    for (const QString& image : images) {
        const QStringList columns = image.simplified().split(u' ');
        EXPECT_EQ(columns[3], QStringLiteral("100")) << image.toStdString(); // width
        EXPECT_EQ(columns[4], QStringLiteral("100"));
        EXPECT_NEAR(columns[12].toDouble(), 96, 1) << image.toStdString(); // 100 px in 75 pt
    }
    const QString text = PdfText(pdf);
    for (int number = 1; number <= 4; ++number)
        EXPECT_TRUE(text.contains(QStringLiteral("%1. Picture ImgFile").arg(number))) << number;
    EXPECT_EQ(text.count(u'\f'), 2); // two plates a page
}

// Captions made from their media items read back from paper: a family's cut-out named by its
// partners and the picture it was cut from in the language's quotes, a dated source picture,
// and the "see" references; a caption of 10,000 characters wraps over the page without a loop.
TEST(LayoutOnTargets, PlateCaptionsReadBackFromThePDF)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("captions.pdf"));
    PrinterTarget target(PrintIntoFile(pdf));
    ReportRun run(3);
    run.options.MediaDescDates = 1;
    run.options.IncludeNotes = run.options.IncludeSources = 1;
    run.options.ImageEdgeFrames = 1;
    const OutputSettings output = OutputSettingsFrom(run.options);
    AttPrimitives out(run.context, output, target);
    PageLayout layout(out, run.page, run.options);
    SetUpPages(layout, 1440, QStringLiteral("Times New Roman"), 11);

    LanguageTables tables;
    tables.texts[Phrase::GENERAL_AND] = QStringLiteral("and");
    tables.texts[Phrase::GENERAL_SEE] = QStringLiteral("see");
    tables.texts[Phrase::GENERAL_SOURCE] = QStringLiteral("Source");
    tables.texts[Phrase::IMAGE_FROM] = QStringLiteral("image from");
    tables.openQuote = QStringLiteral("\u201C");
    tables.closeQuote = QStringLiteral("\u201D");
    ReportPhrases phrases;
    phrases.setTables(tables, QStringLiteral("English"));

    PlateCaptionSource family;
    family.ownerKind = PlateOwnerKind::Family;
    family.plateNumber = 1;
    family.title = QStringLiteral("Wedding");
    family.cutoutState = 1;
    family.previousCutoutState = -2;
    family.ownerName = family.ownerPlainName =
        DefFamPicDesc(QStringLiteral("John Smith"), QStringLiteral("Mary Jones"), phrases);
    PlateCaptionSource source;
    source.ownerKind = PlateOwnerKind::Source;
    source.plateNumber = 2;
    source.sourceNumber = 4;
    source.mediaDate = QStringLiteral("1902");
    source.phrasedDate = QStringLiteral("in 1902");
    PlateCaptionSource longTitle;
    longTitle.plateNumber = 3;
    longTitle.title = QStringLiteral("Harvest ").repeated(1250);

    const QString picture = rw::test::TestdataPath("/torture/ImgFile.JPG");
    PlateGrid grid;
    grid.PlateKind = QStringLiteral("Pic");
    grid.PlatesPerPage = 2;
    bool first = true;
    for (const PlateCaptionSource* caption : {&family, &source, &longTitle}) {
        if (!first && AdvancePlate(grid))
            layout.DoNewpage();
        first = false;
        PlateContent content;
        content.file = picture;
        content.caption = PlateCaptionText(*caption, run.options, phrases).text;
        content.seeReferences =
            MediaSeeReferences(QStringLiteral("N3."), QStringLiteral("S1."), run.options, phrases);
        PicturePlate(layout, grid, content, QString());
    }
    out.AttActionEndDoc();
    ASSERT_TRUE(run.shell.messages.empty()) << run.shell.messages.front().text.toStdString();

    const QString text = PdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("1. John Smith and Mary Jones (image from "
                                             "\u201CWedding\u201D). see: N3; S1")))
        << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2. Source 4 (in 1902). see: N3; S1")));
    EXPECT_TRUE(text.contains(QStringLiteral("3. Harvest Harvest")));
    EXPECT_GE(text.count(QStringLiteral("Harvest")), 1000);
}

// A report written into the plain text file: write() lays out what the test gives it and
// returns the file's text.
struct TextFileRun {
    QString write(const std::function<void(PageLayout&)>& report)
    {
        const QString path = folder.filePath(QStringLiteral("RTPS.txt"));
        TextFileTarget target;
        const OutputSettings output = OutputSettingsFrom(run.options);
        AttPrimitives out(run.context, output, target);
        PageLayout layout(out, run.page, run.options);
        target.TextFileOpen(path);
        report(layout);
        target.TextFileClose();
        return ReadTextFile(path);
    }
    QTemporaryDir folder;
    ReportRun run{6};
};

TEST(LayoutOnTargets, TextFileMatchesItsGoldenText)
{
    TextFileRun file;
    ExpectGolden(file.write(test::WriteFixtureReport), QStringLiteral("fixture-report.txt"));
}

// In the text file a plate is its caption and its file; only a person's plate tells that the
// file is missing.
TEST(LayoutOnTargets, TextFilePlatesNameTheirFiles)
{
    TextFileRun file;
    const QString missing = file.folder.filePath(QStringLiteral("gone.jpg"));
    const QString text = file.write([&](PageLayout& layout) {
        PlateGrid grid;
        for (PlateOwnerKind kind : {PlateOwnerKind::Person, PlateOwnerKind::Family}) {
            PlateContent content;
            content.file = missing;
            content.caption = QStringLiteral("1. Wedding.");
            content.ownerKind = kind;
            PicturePlate(layout, grid, content, QString());
        }
    });
    EXPECT_EQ(text,
              QStringLiteral("\n1. Wedding.\nMissing File: \"%1\"\n\n1. Wedding.\nFile: \"%1\"\n")
                  .arg(missing));
}

TEST(LayoutOnTargets, RecordingTargetMatchesItsRecordedCalls)
{
    RecordingTarget target;
    ReportRun run(1);
    run.options.PDFEmbedFonts = 0; // the fonts by the names the layer is given
    const OutputSettings output = OutputSettingsFrom(run.options);
    AttPrimitives out(run.context, output, target);
    out.state().PDFHyperlinks = true;
    PageLayout layout(out, run.page, run.options);
    SetUpPages(layout, 50, QStringLiteral("Times"), 10);
    run.page.StyleTokensInText = true;
    run.page.SectionNumber = 2;
    for (const QString& paragraph : test::FixtureParagraphs())
        layout.PrintWrap(0, 0, paragraph, 0);
    out.AttSetCurrentY(780);
    layout.PrintWrap(0, 0, test::FixtureParagraphs().first(), 0);
    ExpectGolden(target.calls().join(u'\n') + u'\n', QStringLiteral("fixture-recording.txt"));
}

} // namespace
} // namespace rw
