// Whole documents, checked with qpdf and poppler.
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"
#include "support/FaultInjection.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <QRegularExpression>

#include <cerrno>
#include <vector>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

class PdfDocumentTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// The offsets of the cross-reference table and its entries.
void ExpectSoundXref(const QByteArray& file)
{
    const qsizetype start = file.lastIndexOf("startxref\n");
    ASSERT_GT(start, 0);
    const qint64 xref = file.mid(start + 10).split('\n').first().toLongLong();
    EXPECT_EQ(file.mid(xref, 5), "xref\n");
    const QList<QByteArray> head = file.mid(xref).split('\n');
    const int count = head[1].split(' ')[1].toInt();
    qsizetype at = xref + head[0].size() + 1 + head[1].size() + 1;
    for (int n = 0; n < count; ++n) {
        const QByteArray entry = file.mid(at, 20);
        EXPECT_TRUE(entry.endsWith("\r\n")) << n;
        if (n > 0) {
            const qint64 offset = entry.left(10).toLongLong();
            EXPECT_TRUE(file.mid(offset).startsWith(QByteArray::number(n) + " 0 obj")) << n;
        }
        at += 20;
    }
}

} // namespace

TEST_F(PdfDocumentTest, EmptyDocumentHasOnePageAndTheKnownLayout)
{
    QuirePDF pdf;
    EXPECT_EQ(pdf.GetPageWidth(), 596);
    EXPECT_EQ(pdf.GetPageHeight(true), 842);
    EXPECT_EQ(pdf.GetPage(), 0);
    EXPECT_EQ(pdf.FileSize(), 0);
    EXPECT_EQ(pdf.ErrNumber(), 0);
    const QString file = path("empty.pdf");
    EXPECT_EQ(pdf.BeginDoc(file), file);
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    const QByteArray bytes = ReadAll(file);
    EXPECT_TRUE(bytes.startsWith("%PDF-1.3\n% "));
    EXPECT_TRUE(bytes.contains("/Size 9 /Info 8 0 R /Root 7 0 R"));
    EXPECT_TRUE(bytes.contains("6 0 obj\n<< /Type /Metadata /Subtype /XML"));
    EXPECT_FALSE(bytes.contains("/ID"));
    EXPECT_EQ(pdf.FileSize(), bytes.size());
    ExpectSoundXref(bytes);
    EXPECT_EQ(QpdfStream(file, 5), "1 0 0 -1 0 842 cm \r\r0 0 0 rg\r0 0 0 RG");
}

TEST_F(PdfDocumentTest, UnitsPaperAndMargins)
{
    QuirePDF pdf;
    pdf.SetScale(2);
    EXPECT_NEAR(pdf.GetPageWidth(), 210.2556, 1e-3);
    pdf.SetXY(10, 20);
    EXPECT_NEAR(pdf.GetX(), 10, 1e-4);
    EXPECT_NEAR(pdf.GetY(), 20, 1e-4);
    pdf.SetMargins(10, 10, 10, 10);
    pdf.SetScale(0);
    EXPECT_NEAR(pdf.GetPageWidth(true), 539.31, 0.01);
    pdf.SetScale(1);
    pdf.SetPaperSize(255, 100, 50);
    pdf.SetScale(0);
    EXPECT_EQ(pdf.GetPageWidth(), 7200);
    EXPECT_EQ(pdf.GetPageHeight(), 3600);
    pdf.SetPaperSize(18);
    pdf.SetPaperSize(-9);
    EXPECT_EQ(pdf.GetPageWidth(), 7200);
    pdf.Abort();
    EXPECT_EQ(pdf.GetPageWidth(), 596);
}

TEST_F(PdfDocumentTest, ClippedMarginsStartTheContent)
{
    QuirePDF pdf;
    pdf.SetMargins(10, 20, 30, 40, true);
    const QString file = path("margins.pdf");
    pdf.BeginDoc(file);
    pdf.BeginPage();
    pdf.MoveTo(10, 20);
    EXPECT_EQ(pdf.GetX(), 10);
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    EXPECT_TRUE(QpdfStream(file, 5).startsWith("1 0 0 -1 10 812 cm \r0 0 566 772 re W n\r"));
    EXPECT_TRUE(QpdfStream(file, 5).endsWith("\r10 20 m"));
}

// A table of more entries than go to the file at once: every entry names its object.
TEST_F(PdfDocumentTest, ALongCrossReferenceTableNamesEveryObject)
{
    QuirePDF pdf;
    const QString file = path("long.pdf");
    pdf.BeginDoc(file);
    for (int page = 1; page <= 600; ++page) {
        pdf.BeginPage();
        pdf.DrawRect(10, 10, 100, 50, 4);
    }
    EXPECT_TRUE(pdf.EndDoc());
    const QByteArray bytes = ReadAll(file);
    const qsizetype size = bytes.indexOf("/Size ");
    ASSERT_GT(size, 0);
    EXPECT_GT(bytes.mid(size + 6, 8).split(' ').first().toInt(), 2 * 512 + 1);
    ExpectSoundXref(bytes);
    EXPECT_TRUE(QpdfChecks(file));
}

// Labels, transitions, rotation and viewer flags over several pages.
TEST_F(PdfDocumentTest, MultiPageSettingsPassQpdf)
{
    QuirePDF pdf;
    const QString file = path("pages.pdf");
    pdf.SetPageView(3);
    pdf.SetPageTransition(13, 5, 2);
    pdf.SetLabel(2, {}, -1);
    pdf.SetViewerPreferences(512 + 128 + 2 + 0x4000);
    pdf.BeginDoc(file);
    for (int page = 1; page <= 4; ++page) {
        EXPECT_EQ(pdf.BeginPage(), page);
        if (page == 3) {
            pdf.SetLabel(1, QStringLiteral("A-"), 1);
            pdf.SetPageView(1);
        }
        pdf.DrawRect(10, 10, 100, 50, 4);
    }
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    const QByteArray bytes = ReadAll(file);
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4\n")); // the document title needs 1.4
    EXPECT_EQ(bytes.count("/Rotate 90"), 3);
    EXPECT_EQ(bytes.count("/Rotate 270"), 1);
    EXPECT_EQ(bytes.count("/Dur 5 /Trans << /Type /Trans /D 2 /S /Dissolve >> "), 4);
    EXPECT_TRUE(
        bytes.contains("/PageLabels << /Nums [ 0 <<  /S /R >> 2 <<  /S /D /P (A-) /St 1 >>  ] >>"));
    EXPECT_TRUE(bytes.contains("/PageLayout /TwoColumnLeft"));
    EXPECT_FALSE(bytes.contains("/PageMode")); // no bookmarks of the caller
    EXPECT_TRUE(bytes.contains("/ViewerPreferences << /DisplayDocTitle true /FitWindow true  >>"));
    ExpectSoundXref(bytes);
    const ToolResult info = RunTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))
                    .match(QString::fromLatin1(info.out))
                    .hasMatch());
}

TEST_F(PdfDocumentTest, BeginDocRecordsAFileThatCannotBeMade)
{
    QuirePDF pdf;
    const QString file = path("missing/folder/x.pdf");
    EXPECT_EQ(pdf.BeginDoc(file), file);
    EXPECT_NE(pdf.ErrNumber(), 0);
    EXPECT_EQ(pdf.ErrSource(), "QuirePDF.BeginDoc");
    EXPECT_TRUE(pdf.ErrDescription().endsWith(" - " + file));
    EXPECT_FALSE(pdf.EndDoc()); // nothing written is never reported as success
}

namespace {

// Pages of the given number of lines: a page of 60 lines is held with others in a block of the
// file, one of 400 goes to the file from its own content.
void DrawPages(QuirePDF& pdf, int pages, int lines)
{
    pdf.SetFont(QStringLiteral("Arial"), 10);
    for (int page = 0; page < pages; ++page) {
        pdf.BeginPage();
        for (int line = 0; line < lines; ++line)
            pdf.DrawText(
                40, 40 + (line % 60) * 12,
                QStringLiteral("Page %1, line %2 of the page").arg(page + 1).arg(line + 1));
    }
}

} // namespace

// The file is written in large blocks: a write that fails on the way, long before the end,
// still makes EndDoc fail with the reason.
TEST_F(PdfDocumentTest, AWriteThatFailsMakesEndDocFail)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    for (const int lines : {60, 400}) {
        SCOPED_TRACE(lines);
        QuirePDF pdf;
        pdf.BeginDoc(QStringLiteral("/dev/full"));
        ASSERT_EQ(pdf.ErrNumber(), 0);
        DrawPages(pdf, 200, lines);
        EXPECT_FALSE(pdf.EndDoc());
        EXPECT_EQ(pdf.ErrSource(), "QuirePDF.EndDoc");
        EXPECT_EQ(pdf.ErrNumber(), 61) << pdf.ErrDescription().toStdString();
        EXPECT_EQ(pdf.WriteErrno(), ENOSPC);
    }
}

// A file that outgrows the limit on file sizes is not a full disk: the two tell their own reason.
TEST_F(PdfDocumentTest, AFileTooLargeIsToldApartFromAFullDisk)
{
    for (const int lines : {60, 400}) {
        SCOPED_TRACE(lines);
        QuirePDF pdf;
        pdf.BeginDoc(path("large.pdf"));
        DrawPages(pdf, 50, lines);
        {
            const rw::testing::FileSizeLimit limit(16 * 1024);
            EXPECT_FALSE(pdf.EndDoc());
        }
        EXPECT_EQ(pdf.WriteErrno(), EFBIG);
        EXPECT_EQ(pdf.ErrNumber(), 75);
        EXPECT_TRUE(pdf.ErrDescription().startsWith(QLatin1String("File too large")))
            << pdf.ErrDescription().toStdString();
    }
}

// Pages from a few lines to more than a block of the file, short and long in turn: every object
// stands where the cross-reference table says, and every page reads as it was drawn. Long pages
// go to the file from where they are, laid in among the short pieces, many to a write: a run of
// a hundred and several pages of a block and more each pass those bounds.
TEST_F(PdfDocumentTest, PagesShortAndLongKeepTheirPlacesInTheFile)
{
    std::vector<int> lines = {3, 250, 20, 14000, 1, 300, 2};
    for (int page = 0; page < 100; ++page)
        lines.insert(lines.end(), {250, 2});
    lines.insert(lines.end(), {14000, 14000, 14000, 5});
    QuirePDF pdf;
    const QString file = path("long.pdf");
    pdf.BeginDoc(file);
    pdf.SetFont(QStringLiteral("Arial"), 10);
    for (const int count : lines) {
        const int page = pdf.BeginPage();
        for (int line = 0; line < count; ++line)
            pdf.DrawText(40, 40 + (line % 60) * 12,
                         QStringLiteral("Page %1, line %2 of the page").arg(page).arg(line + 1));
    }
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    const QByteArray bytes = ReadAll(file);
    ExpectSoundXref(bytes);
    qsizetype at = 0; // the pages' last lines, in order
    for (size_t page = 0; page < lines.size(); ++page) {
        at = bytes.indexOf(QStringLiteral("(Page %1, line %2 of the page) Tj")
                               .arg(page + 1)
                               .arg(lines[page])
                               .toLatin1(),
                           at);
        EXPECT_GT(at, 0) << page;
    }
}

// A page drawn apart lays its links in one go: numbered in turn past 100 and 1,000 and over the
// room of one write, each link is the object its page's list and the cross-reference table name.
TEST_F(PdfDocumentTest, LinksLaidInOneGoAreNumberedInTurn)
{
    QByteArray dictionaries;
    std::vector<qsizetype> sizes;
    for (int link = 0; link < 400; ++link) {
        const qsizetype before = dictionaries.size();
        const QuirePDF::Rect area{10, 10.0 + link, 50, 20.0 + link};
        QuirePDF::AppendRefLink(dictionaries, area,
                                QByteArrayView("I." + QByteArray::number(link)));
        sizes.push_back(dictionaries.size() - before);
    }
    QuirePDF pdf;
    const QString file = path("links.pdf");
    pdf.BeginDoc(file);
    for (int page = 0; page < 4; ++page) {
        pdf.BeginPage();
        ASSERT_TRUE(pdf.LinksWith(dictionaries, sizes));
    }
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    const QByteArray bytes = ReadAll(file);
    ExpectSoundXref(bytes);
    EXPECT_EQ(bytes.count("/Subtype /Link"), 1600);
    EXPECT_EQ(bytes.count("/Dest /_REF_I.399 >>"), 4);
}

TEST_F(PdfDocumentTest, MetadataIsEscapedUtf8AndValid)
{
    QuirePDF pdf;
    pdf.SetDocProperty(QStringLiteral("Smith & <Jones> “family”"), QStringLiteral("Ærø"),
                       QStringLiteral("Zoë"));
    const QString file = path("meta.pdf");
    pdf.BeginDoc(file);
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    const QByteArray packet = QpdfStream(file, 6);
    const qsizetype bodyStart = packet.indexOf('\r') + 1;
    const QRegularExpression bytes(QStringLiteral("bytes='(\\d+)'"));
    const auto m = bytes.match(QString::fromLatin1(packet.left(bodyStart)));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), packet.size() - bodyStart + 64);
    EXPECT_TRUE(packet.contains("Smith &amp; &lt;Jones&gt; \xE2\x80\x9C"
                                "family\xE2\x80\x9D"));
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral(
                "<xap:CreateDate>\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(Z|[+-]\\d\\d:\\d\\d)<"))
            .match(QString::fromUtf8(packet))
            .hasMatch());
    QFile xml(path("packet.xml"));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(packet);
    xml.close();
    const ToolResult lint =
        RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xml.fileName()});
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    // The information dictionary holds the title as UTF-16 where the code page cannot.
    const ToolResult info = RunTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.out.contains("Smith & <Jones> \xE2\x80\x9C"
                                  "family\xE2\x80\x9D"))
        << info.out.toStdString();
    EXPECT_TRUE(info.out.contains("Zo\xC3\xAB"));
}
