// Streams written with each filter, and protected documents, read back by qpdf and poppler.
#include "PdfTestSupport.h"
#include "pdf/FlateDecoder.h"
#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

// A page whose content stream (object 5) has some thousand lines of text and drawing.
void WritePage(QuirePDF& pdf, const QString& file)
{
    pdf.BeginDoc(file);
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Arial"), 9);
    // The row wraps after 80 lines, so i = 80 is drawn at y = 20 again; the 300 lines stay between
    // y 20 and 810 and later text lies over earlier text.
    for (int i = 0; i < 300; ++i) {
        pdf.DrawText(20, 20 + (i % 80) * 10,
                     QStringLiteral("Line %1 of the family history").arg(i));
        pdf.DrawLine(10, i, 200, i);
    }
    // ASSERT returns from this helper alone: after a failure here the calling test runs on and
    // meets the bad file in its own checks.
    ASSERT_TRUE(pdf.EndDoc());
}

} // namespace

// The content written without a SetCompression call is the reference. WritePage repeats the same
// drawing calls for each setting, so the decoded streams can be compared byte for byte.
TEST(PdfStreams, EveryFilterAloneAndCombinedDecodesToTheContent)
{
    QTemporaryDir dir;
    const QString plainFile = dir.filePath("plain.pdf");
    {
        QuirePDF pdf;
        WritePage(pdf, plainFile);
    }
    // The font takes object 4, so the page is object 5 and its content 6.
    const QByteArray content = QpdfStream(plainFile, 6);
    // QpdfStream gives an empty array when qpdf prints nothing, and empty equals empty; without
    // this check the comparisons below could pass on no content.
    ASSERT_GT(content.size(), 10000);
    // The mode is a sum of bits, one for a filter: 31 is 1 + 2 + 4 + 8 + 16. PDF names filters in
    // decoding order, so the writer's last step stands first: 2 + 8 deflates, then encodes as
    // ASCII85, and lists ASCII85Decode before FlateDecode.
    const struct {
        int mode;
        const char* filters;
    } cases[] = {
        {1, "/RunLengthDecode "},
        {2, "/FlateDecode "},
        {4, "/LZWDecode "},
        {8, "/ASCII85Decode "},
        {16, "/ASCIIHexDecode "},
        {31, "/ASCIIHexDecode /ASCII85Decode /LZWDecode /FlateDecode /RunLengthDecode "},
        {2 + 8, "/ASCII85Decode /FlateDecode "},
    };
    for (const auto& c : cases) {
        for (int level : {0, 3}) {
            QuirePDF pdf;
            pdf.SetCompression(c.mode, level);
            const QString file = dir.filePath(QStringLiteral("f%1-%2.pdf").arg(c.mode).arg(level));
            WritePage(pdf, file);
            EXPECT_TRUE(QpdfChecks(file)) << c.mode;
            EXPECT_EQ(QpdfStream(file, 6), content) << "mode " << c.mode << " level " << level;
            // This looks for the exact spelling in the raw file, with the blank before the closing
            // bracket. A writer that spaced the array differently would fail here although the PDF
            // stayed valid.
            EXPECT_TRUE(ReadAll(file).contains("/Filter [" + QByteArray(c.filters) + "]"))
                << c.mode;
        }
    }
    // A Flate stream inflates with our decoder and zlib alike (qpdf uses zlib).
    QuirePDF pdf;
    pdf.SetCompression(2, 3);
    const QString file = dir.filePath("flate.pdf");
    WritePage(pdf, file);
    // The raw option leaves the data deflated, so zzInflate has the whole decoding to do and is
    // held against the same reference content as qpdf.
    const QByteArray raw =
        RunTool(QStringLiteral("qpdf"),
                {QStringLiteral("--show-object=6"), QStringLiteral("--raw-stream-data"), file})
            .out;
    const InflateResult r = zzInflate(raw);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.data, content);
}

// A document of many pages written with the streams deflated at the given threads: each content
// stream deflated ahead while the objects behind it wait, fonts, packed objects and the
// cross-reference stream. Made at one fixed time, so that two documents can be compared whole.
QByteArray ManyPages(const QString& file, int level, int threads)
{
    QuirePDF pdf;
    pdf.SetCreationTime(QDateTime(QDate(2026, 12, 30), QTime(1, 30, 15)));
    pdf.SetCompression(2, level);
    pdf.SetDeflateThreads(threads);
    pdf.BeginDoc(file);
    for (int page = 0; page < 40; ++page) {
        pdf.BeginPage();
        pdf.SetFont(page % 2 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman"), 9);
        // The first page gets 120 lines and the last 159, so the streams differ in length and in
        // the work they take to deflate.
        for (int i = 0; i < 120 + page; ++i)
            pdf.DrawText(20, 20 + (i % 70) * 10,
                         QStringLiteral("Page %1 line %2 of the family history").arg(page).arg(i));
        pdf.DefineRef(QStringLiteral("p%1").arg(page));
        pdf.AddBookmark(QStringLiteral("Page %1").arg(page), 1, page + 1);
    }
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    return ReadAll(file);
}

// Streams deflated on helper threads beside the writer make the same file as streams deflated
// in turn.
TEST(PdfStreams, StreamsDeflatedBesideTheWriterMakeTheSameFile)
{
    QTemporaryDir dir;
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        const QByteArray one = ManyPages(dir.filePath(QStringLiteral("turn.pdf")), level, 1);
        const QByteArray four = ManyPages(dir.filePath(QStringLiteral("beside.pdf")), level, 4);
        // ReadAll returns an empty array for a file it cannot open, and two of those would count
        // as the same file.
        ASSERT_GT(one.size(), 4096);
        const QByteArray info = RunTool(QStringLiteral("pdfinfo"),
                                        {QStringLiteral("-isodates"), dir.filePath("turn.pdf")})
                                    .out;
        // A QDateTime made without a zone is local time. The searched text ends at the seconds, so
        // the machine's offset from UTC does not matter.
        EXPECT_TRUE(info.contains("2026-12-30T01:30:15")) << info.toStdString();
        // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of both files.
        EXPECT_TRUE(one == four);
    }
}

namespace {

struct Protected {
    QString file;
    QByteArray encryption; // qpdf --show-encryption
};

// The supplied password goes to qpdf alone and has no effect on the file; it decides as whom qpdf
// opens the document when it reports the encryption.
Protected WriteProtected(const QTemporaryDir& dir, const QString& name, int mode,
                         const QString& owner, const QString& user, const QString& supplied)
{
    QuirePDF pdf;
    pdf.SetCompression(4, 3);
    pdf.SetDocProperty(QStringLiteral("Protected family"));
    pdf.SetProtection(mode, owner, user);
    Protected p{dir.filePath(name), {}};
    pdf.BeginDoc(p.file);
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Times New Roman"), 12);
    pdf.DrawText(50, 80, QStringLiteral("Readable only with the key"));
    pdf.DefineRef(QStringLiteral("top"));
    pdf.AddBookmark(QStringLiteral("Chapter"), 1, 2);
    EXPECT_TRUE(pdf.EndDoc());
    p.encryption =
        RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"),
                                         QStringLiteral("--password=") + supplied, p.file})
            .out;
    return p;
}

} // namespace

TEST(PdfProtection, RevisionTwoOpensWithItsPermissions)
{
    QTemporaryDir dir;
    const Protected p = WriteProtected(dir, "r2.pdf", 2052, {}, {}, {});
    EXPECT_TRUE(QpdfChecks(p.file));
    EXPECT_TRUE(p.encryption.contains("R = 2")) << p.encryption.toStdString();
    // -60 is 0xFFFFFFC4: the print bit (4) is set, while the bits for modifying (8), copying (16)
    // and annotating (32) are clear. The lines below check the same in qpdf's words.
    EXPECT_TRUE(p.encryption.contains("P = -60"));
    EXPECT_TRUE(p.encryption.contains("print low resolution: allowed"));
    EXPECT_TRUE(p.encryption.contains("extract for any purpose: not allowed"));
    EXPECT_TRUE(p.encryption.contains("modify other: not allowed"));
    // The empty password is the user's, not the owner's: it unlocks no more than the flags.
    EXPECT_FALSE(p.encryption.contains("Supplied password is owner password"));
    EXPECT_TRUE(PdfToText(p.file).contains(QStringLiteral("Readable only with the key")));
    const ToolResult info = RunTool(QStringLiteral("pdfinfo"), {p.file});
    // The title is a string outside the content stream, so reading it back shows that strings
    // decrypt as well as streams.
    EXPECT_TRUE(info.out.contains("Protected family"));
    EXPECT_TRUE(ReadAll(p.file).startsWith("%PDF-1.3"));
}

TEST(PdfProtection, RevisionThreeNeedsTheUserPassword)
{
    QTemporaryDir dir;
    const Protected p = WriteProtected(dir, "r3.pdf", 6148, QStringLiteral("owner-pw"),
                                       QStringLiteral("secret"), QStringLiteral("owner-pw"));
    EXPECT_TRUE(ReadAll(p.file).startsWith("%PDF-1.4"));
    EXPECT_TRUE(p.encryption.contains("R = 3")) << p.encryption.toStdString();
    // -1852 is 0xFFFFF8C4. The print bits 4 and 2048 of mode 6148 are set; the bits 256, 512 and
    // 1024, which revision 3 adds for forms, accessibility and assembly, are clear.
    EXPECT_TRUE(p.encryption.contains("P = -1852"));
    EXPECT_TRUE(p.encryption.contains("Supplied password is owner password"));
    EXPECT_FALSE(QpdfChecks(p.file));
    EXPECT_TRUE(QpdfChecks(p.file, QStringLiteral("secret")));
    EXPECT_TRUE(PdfToText(p.file, {QStringLiteral("-upw"), QStringLiteral("secret")})
                    .contains(QStringLiteral("Readable only with the key")));
    // PdfToText returns just the standard output, so a refused password shows as empty text and
    // the message on the error stream is dropped.
    EXPECT_TRUE(PdfToText(p.file, {QStringLiteral("-upw"), QStringLiteral("wrong")}).isEmpty());
}

TEST(PdfProtection, EveryDocumentHasItsOwnIdentifierAndKey)
{
    QTemporaryDir dir;
    const Protected a = WriteProtected(dir, "a.pdf", 2052, {}, {}, {});
    const Protected b = WriteProtected(dir, "b.pdf", 2052, {}, {}, {});
    const QRegularExpression id(QStringLiteral("/ID \\[<([0-9A-F]+)>"));
    // Latin-1 turns each byte into one character, which lets the expression run over a file that
    // holds binary data.
    const auto ia = id.match(QString::fromLatin1(ReadAll(a.file)));
    const auto ib = id.match(QString::fromLatin1(ReadAll(b.file)));
    ASSERT_TRUE(ia.hasMatch() && ib.hasMatch());
    EXPECT_NE(ia.captured(1), ib.captured(1));
    // The owner entry is a binary string that may contain line breaks, hence the option; the lazy
    // match ends at the first closing bracket followed by a carriage return. If neither file
    // matched, both captures would be empty and the comparison would fail.
    const QRegularExpression owner(QStringLiteral("/O \\((.*?)\\)\\r"),
                                   QRegularExpression::DotMatchesEverythingOption);
    EXPECT_NE(owner.match(QString::fromLatin1(ReadAll(a.file))).captured(1),
              owner.match(QString::fromLatin1(ReadAll(b.file))).captured(1));
}
