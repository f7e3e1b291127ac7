// Links, named destinations and the outline: every link resolves in the finished file.
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

// Three pages of destinations, bookmarks and links of every kind, written with the compression
// mode given.
void WriteLinkedPages(const QString& file, int compression, bool protect = false)
{
    QuirePDF pdf;
    pdf.SetViewerPreferences(514);
    pdf.SetCompression(compression, 3);
    if (protect)
        pdf.SetProtection(0, QStringLiteral("owner"), {});
    pdf.BeginDoc(file);
    pdf.SetFont(QStringLiteral("Arial"), 12);
    for (int page = 1; page <= 3; ++page) {
        pdf.BeginPage();
        pdf.DefineRef(QStringLiteral("person%1").arg(page), 2, 0, 50);
        EXPECT_EQ(pdf.AddBookmark(QStringLiteral("Generation %1").arg(page), 1, 2, 0, 1),
                  QStringLiteral("@%1").arg(2 * page));
        EXPECT_FALSE(
            pdf.AddBookmark(QStringLiteral("Family %1").arg(page), -1, 2, 0, 60).isEmpty());
        pdf.DrawText(50, 100, QStringLiteral("See the next person"));
        EXPECT_TRUE(pdf.LinkTo(QStringLiteral("ref:person%1").arg(page % 3 + 1)));
        pdf.DrawRect(50, 120, 100, 20);
        EXPECT_TRUE(pdf.LinkTo(QStringLiteral("page:+1")));
        EXPECT_TRUE(pdf.LinkTo(QStringLiteral("https://example.org/tree?id=1&x=(2)")));
        EXPECT_TRUE(pdf.LinkTo(QStringLiteral("bookmark:@2")));
        EXPECT_FALSE(pdf.LinkTo(QStringLiteral("HTTP://upper.case")));
        EXPECT_FALSE(pdf.LinkTo(QStringLiteral("bookmark:@99")));
    }
    EXPECT_TRUE(pdf.EndDoc());
}

} // namespace

// Uncompressed, every object stands in the file; with Deflate the dictionaries are packed into
// object streams found through a cross-reference stream. Both resolve alike.
TEST(PdfLinks, EveryLinkAndBookmarkResolves)
{
    QTemporaryDir dir;
    for (const int compression : {0, 2}) {
        SCOPED_TRACE(compression);
        const QString file = dir.filePath(QStringLiteral("links%1.pdf").arg(compression));
        WriteLinkedPages(file, compression);
        EXPECT_TRUE(QpdfChecks(file));

        const QByteArray raw = ReadAll(file);
        EXPECT_EQ(raw.contains("/Type /ObjStm"), compression == 2);
        EXPECT_EQ(raw.contains("/Type /XRef"), compression == 2);
        EXPECT_EQ(raw.contains("/Subtype /Link"), compression == 0);
        EXPECT_TRUE(raw.startsWith(compression == 2 ? "%PDF-1.5" : "%PDF-1.3"));
        // The dictionaries as qpdf reads them, unpacked.
        const QString plain = dir.filePath(QStringLiteral("plain%1.pdf").arg(compression));
        RunTool(QStringLiteral("qpdf"),
                {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), file, plain});
        const QByteArray bytes = ReadAll(plain);
        EXPECT_EQ(bytes.count("/Subtype /Link"), 3 * 4);
        EXPECT_TRUE(bytes.contains("/PageMode /UseOutlines"));
        // Named destinations of the catalog, as poppler lists them.
        const QString dests = QString::fromLatin1(
            RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-dests"), file}).out);
        const QRegularExpression used(QStringLiteral("/Dest /(\\S+)"));
        QSet<QString> names;
        for (auto it = used.globalMatch(QString::fromLatin1(bytes)); it.hasNext();)
            names.insert(it.next().captured(1));
        EXPECT_EQ(names.size(), 3 + 3 + 3); // three ref names, six table links
        for (const QString& name : names)
            EXPECT_TRUE(dests.contains(QLatin1Char('"') + name + QLatin1Char('"')))
                << name.toStdString() << dests.toStdString();
        EXPECT_TRUE(bytes.contains("/URI (https://example.org/tree?id=1&x=\\(2\\))"));
        // The outline: the document entry with three chapters, each with one child.
        const QByteArray outline =
            RunTool(QStringLiteral("qpdf"),
                    {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), file})
                .out;
        EXPECT_EQ(outline.count("\"title\": \"Generation"), 3) << outline.toStdString();
        EXPECT_EQ(outline.count("\"title\": \"Family"), 3);
        EXPECT_EQ(outline.count("\"destpageposfrom1\": null"), 0);
        EXPECT_EQ(PdfToText(file).count(QStringLiteral("See the next person")), 3);
    }
    // A protected document keeps every object on its own, each encrypted with its own key.
    const QString file = dir.filePath(QStringLiteral("protected.pdf"));
    WriteLinkedPages(file, 2, true);
    EXPECT_TRUE(QpdfChecks(file));
    EXPECT_FALSE(ReadAll(file).contains("/Type /ObjStm"));
    EXPECT_EQ(PdfToText(file).count(QStringLiteral("See the next person")), 3);
}

// A name defined again further on (an index letter met a second time) stays one destination of
// the document, at its first place.
TEST(PdfLinks, ANameDefinedAgainKeepsItsFirstPlace)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("again.pdf");
    QuirePDF pdf;
    pdf.BeginDoc(file);
    for (int page = 1; page <= 3; ++page) {
        pdf.BeginPage();
        pdf.DefineRef(QStringLiteral("Y.81"), 2, 0, 50);
        pdf.DefineRef(QStringLiteral("Y.%1").arg(81 + page), 2, 0, 50);
    }
    pdf.DrawText(50, 100, QStringLiteral("March"));
    EXPECT_TRUE(pdf.LinkTo(QStringLiteral("ref:Y.81")));
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    const QString dests = QString::fromLatin1(
        RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-dests"), file}).out);
    EXPECT_EQ(dests.count(QStringLiteral("\"_REF_Y.81\"")), 1) << dests.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n)\\s*1 \\[[^\\]]*\\] \"_REF_Y\\.81\""))
                    .match(dests)
                    .hasMatch())
        << dests.toStdString();
    EXPECT_EQ(dests.count(QStringLiteral("\"_REF_Y.")), 4);
}

TEST(PdfLinks, PageTargetsAreClampedToTheDocument)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("pages.pdf");
    QuirePDF pdf;
    pdf.BeginDoc(file);
    for (int i = 0; i < 3; ++i)
        pdf.BeginPage();
    pdf.DrawRect(0, 0, 10, 10);
    for (const char* target : {"page:-5", "page:99", "page:#last", "page:#PREV", "page:2"})
        EXPECT_TRUE(pdf.LinkTo(QString::fromLatin1(target)));
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    const QString dests = QString::fromLatin1(
        RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-dests"), file}).out);
    // Page objects are 4, 7 and 10 (each with its content, and the last with its annotations).
    const struct {
        int page;
        const char* name;
    } expected[] = {{1, "_LINK_1"}, {3, "_LINK_2"}, {3, "_LINK_3"}, {2, "_LINK_4"}, {2, "_LINK_5"}};
    for (const auto& e : expected)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n)\\s*%1 \\[[^\\]]*\\] \"%2\"")
                                           .arg(e.page)
                                           .arg(QLatin1String(e.name)))
                        .match(dests)
                        .hasMatch())
            << e.name << "\n"
            << dests.toStdString();
}
