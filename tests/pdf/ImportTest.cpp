// Page import: pages of files that qpdf wrote (classic cross-reference tables, a linearized
// file, an incremental update, one or several content streams) drawn into a new document
// render like their source; the reader ends every damaged or looping file with an error.
#include "PdfTestSupport.h"
#include "pdf/ImportedPdf.h"
#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>

#include <zlib.h>

#include <cstdlib>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

// Packs data into the zlib form that FlateDecode expects.
QByteArray Zlib(const QByteArray& data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), '\0');
    // The size goes in as the room available and comes back as the bytes used, so the array must
    // be shortened afterwards.
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()));
    out.resize(qsizetype(size));
    return out;
}

// A PDF file of the given objects (numbered from 1; object 1 is the catalog), with a
// classic cross-reference table.
QByteArray BuildPdf(const QList<QByteArray>& objects, const QByteArray& trailerExtra = {},
                    const QByteArray& version = "1.4")
{
    // The comment line with bytes above 127 marks the file as binary for tools that would
    // otherwise treat it as text.
    QByteArray file = "%PDF-" + version + "\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so it points at the object's number.
        offsets << file.size();
        file += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = file.size();
    // The table starts with entry 0, the head of the free list, so it has one entry more than
    // there are objects.
    file += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Readers find an entry by multiplication, so each must be exactly 20 bytes: ten digits, a
    // space, five digits, a space, the letter, a space and the line end.
    for (qsizetype o : offsets)
        file += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    file += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " +
            trailerExtra + ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return file;
}

// The length counts the data alone, not the line end before "endstream". Text in extra goes
// straight behind the number and so must begin with a space.
QByteArray Stream(const QByteArray& data, const QByteArray& extra = {})
{
    return "<< /Length " + QByteArray::number(data.size()) + extra + " >>\nstream\n" + data +
           "\nendstream";
}

// A short write counts as failure too. The file is closed when f goes out of scope.
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

double MeanDifference(const QImage& a, const QImage& b)
{
    // Pictures that did not render or differ in size get the greatest possible difference, so they
    // fail any limit instead of being read out of bounds.
    if (a.size() != b.size() || a.isNull())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// A new document whose first page is page `page` of `source`, drawn at its own size.
QString ImportInto(const QTemporaryDir& dir, const QString& source, int page = 1,
                   int protection = -1)
{
    // Every call writes the same name in the directory, so a caller has to render or read the
    // result before importing again.
    const QString file = dir.filePath(QStringLiteral("imported.pdf"));
    QuirePDF pdf;
    // Protection is set before the document begins; the default of -1 leaves the output
    // unencrypted.
    if (protection >= 0)
        pdf.SetProtection(protection, QStringLiteral("owner"));
    pdf.BeginDoc(file);
    pdf.BeginPage();
    // The function returns a value, so it cannot use the ASSERT forms; after a failure it goes on
    // and still returns the path.
    EXPECT_TRUE(pdf.ImportPage(source, page, 0, 0)) << pdf.ErrDescription().toStdString();
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    return file;
}

// A page of our own: text in two built-in faces, colours, a gradient and a transparency.
QString SourceDocument(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("source.pdf"));
    QuirePDF pdf;
    // The title holds a letter outside ASCII, so reading it back also tests the decoding of text
    // strings.
    pdf.SetDocProperty(QStringLiteral("Die Familie M\u00fcller"), QStringLiteral("Ahnen"),
                       QStringLiteral("Anna"));
    pdf.SetCompression(2, 3);
    pdf.BeginDoc(file);
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Helvetica"), 24);
    pdf.DrawText(40, 80, QStringLiteral("Imported page"));
    pdf.SetFont(QStringLiteral("Times"), 14, TextItalic);
    pdf.DrawText(40, 120, QStringLiteral("with its fonts and colours"));
    pdf.SetColorFill(QStringLiteral("red"));
    pdf.DrawRect(40, 200, 200, 100, PathFill | PathNoStroke);
    pdf.AddGradient(QStringLiteral("sky"), 0, QStringLiteral("blue"), QStringLiteral("yellow"), 300,
                    0, 500, 0);
    pdf.SetColorFill(QStringLiteral("sky"));
    // The gradient is chosen by the name it was added under, in the place of a colour, so
    // AddGradient has to come first.
    pdf.DrawRect(300, 200, 200, 100, PathFill | PathNoStroke);
    pdf.SetAlpha(50);
    pdf.SetColorFill(QStringLiteral("green"));
    pdf.DrawRect(100, 250, 300, 150, PathFill | PathNoStroke);
    // The second page makes the page count differ from 1 in the tests that call GetInfo.
    pdf.BeginPage();
    pdf.DrawText(40, 80, QStringLiteral("Second page"));
    EXPECT_TRUE(pdf.EndDoc());
    return file;
}

QString Qpdf(const QTemporaryDir& dir, const QString& in, const QString& name,
             const QStringList& options)
{
    const QString out = dir.filePath(name);
    const ToolResult r = RunTool(QStringLiteral("qpdf"), options + QStringList{in, out});
    // qpdf exits with 3 when it wrote the file but had warnings, which is accepted here.
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 3) << r.err.toStdString();
    return out;
}

// An incremental update: a new information dictionary and a new, blue, version of the first
// page's content, in a second cross-reference section that chains to the first.
QByteArray Updated(const QByteArray& file)
{
    // The old bytes stay as they are and everything new goes behind them, so the offsets in the
    // first table remain valid.
    QByteArray out = file;
    const qsizetype start = file.lastIndexOf("startxref");
    // Nine is the length of "startxref"; the number on the line after it is the old table's
    // position, needed for /Prev.
    const qint64 previous = file.mid(start + 9).trimmed().split('\n').value(0).toLongLong();
    const QByteArray trailer = file.mid(file.lastIndexOf("trailer"));
    // Seven skips the word "trailer", leaving the dictionary.
    const int size = DictValue(trailer.mid(7), "Size").trimmed().toInt();
    const int root = RefNumber(DictValue(trailer.mid(7), "Root"));
    // The reader is used only to learn which object holds the first page's content, since qpdf
    // numbers objects in its own way.
    ImportedPdf reader(file);
    EXPECT_TRUE(reader.read());
    const int page = reader.pages().front();
    const QByteArray pageText = reader.object(page)->text;
    const int content = RefList(DictValue(pageText, "Contents")).front();

    // /Size is one above the highest number in use, so the information dictionary takes it as a
    // free number. The content stream keeps its old number and so replaces the earlier version.
    QList<std::pair<int, QByteArray>> objects{
        {size, "<< /Title (Updated title) >>"},
        {content, Stream("0 0 1 rg 0 0 596 842 re f")},
    };
    QByteArray xref = "xref\n";
    QList<std::pair<int, qsizetype>> entries;
    for (const auto& [n, body] : objects) {
        entries << std::pair{n, out.size()};
        out += QByteArray::number(n) + " 0 obj\r\n" + body + "\r\nendobj\r\n";
    }
    const qsizetype xrefAt = out.size();
    // The two numbers need not follow each other, so each gets a subsection of its own. The
    // entries end in CR LF without a space before it, which again makes 20 bytes.
    for (const auto& [n, offset] : entries)
        xref += QByteArray::number(n) + " 1\n" +
                QByteArray::number(offset).rightJustified(10, '0') + " 00000 n\r\n";
    // One object was added, so /Size grows by one. A reader starts at this section and goes to
    // /Prev only for objects it does not find here.
    out += xref + "trailer\n<< /Size " + QByteArray::number(size + 1) + " /Root " +
           QByteArray::number(root) + " 0 R /Info " + QByteArray::number(size) + " 0 R /Prev " +
           QByteArray::number(previous) + " >>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF";
    return out;
}

} // namespace

TEST(PdfImport, PagesOfQpdfFilesRenderLikeTheirSource)
{
    QTemporaryDir dir;
    const QString source = SourceDocument(dir);
    // The source is rendered once, before qpdf touches it, and every variant is measured against
    // this picture.
    const QImage reference = RenderPage(source, dir.filePath(QStringLiteral("reference")));
    ASSERT_FALSE(reference.isNull());

    const struct {
        const char* name;
        QStringList options;
    } variants[] = {
        {"classic.pdf", {"--object-streams=disable"}},
        {"uncompressed.pdf", {"--object-streams=disable", "--compress-streams=n"}},
        {"linearized.pdf", {"--object-streams=disable", "--linearize"}},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        const QString made = Qpdf(dir, source, QString::fromLatin1(v.name), v.options);
        QuirePDF probe;
        QString title;
        EXPECT_EQ(probe.GetInfo(made, &title), 2);
        EXPECT_EQ(title, QStringLiteral("Die Familie M\u00fcller"));
        const QString out = ImportInto(dir, made);
        // The average may differ by less than one step in 255, which leaves room for rounding at
        // edges but not for a missing shape.
        EXPECT_LT(MeanDifference(RenderPage(out, dir.filePath(QStringLiteral("out"))), reference),
                  1.0);
    }

    // The incremental update's page is blue all over and its title is the new one.
    const QString classic = dir.filePath(QStringLiteral("classic.pdf"));
    const QString updated = dir.filePath(QStringLiteral("updated.pdf"));
    // classic.pdf was written by the first round of the loop above, so this part depends on that
    // variant staying in the table.
    ASSERT_TRUE(Write(updated, Updated(ReadAll(classic))));
    ASSERT_TRUE(QpdfChecks(updated));
    QuirePDF probe;
    QString title, author;
    EXPECT_EQ(probe.GetInfo(updated, &title, nullptr, &author), 2);
    EXPECT_EQ(title, QStringLiteral("Updated title"));
    const QImage blue = RenderPage(ImportInto(dir, updated), dir.filePath(QStringLiteral("blue")));
    ASSERT_FALSE(blue.isNull());
    // One point near the middle is enough, because the new content fills the whole page with one
    // colour.
    EXPECT_EQ(blue.pixel(300, 400), qRgb(0, 0, 255));
}

TEST(PdfImport, SeveralContentStreamsAreDecodedAndJoined)
{
    // Three parts: Flate ending without a line end, plain, and Flate with a PNG predictor.
    // Joined without a separator, "f" and "0" of the next part would fuse.
    const QByteArray red = "1 0 0 rg 0 0 100 100 re f";
    const QByteArray green = "0 1 0 rg 100 0 100 100 re f";
    const QByteArray blue = "0 0 1 rg 200 0 100 100 re f\n";
    QByteArray predicted; // PNG "Up" rows of 5 bytes
    // The row above the first counts as zeros, so the first row is stored unchanged apart from its
    // tag.
    QByteArray prior(5, '\0');
    for (qsizetype i = 0; i < blue.size(); i += 5) {
        QByteArray row = blue.mid(i, 5);
        // The 28 bytes make six rows, the last only three bytes long. It is filled with spaces,
        // which mean nothing at the end of a content stream.
        row.resize(5, ' ');
        // Each row starts with a tag byte naming its filter; 2 is "Up".
        predicted += '\x02';
        // Stored is the difference from the byte above, modulo 256. The second row starts with a
        // space below a "0": 0x20 - 0x30 gives 0xF0.
        for (int k = 0; k < 5; ++k)
            predicted += char(row[k] - prior[k]);
        // The next row is compared with the plain bytes, not with the differences just written.
        prior = row;
    }
    // The columns must match the five bytes per row used above, or the rows would be split in the
    // wrong places.
    const QByteArray parms = " /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 5 >>";
    // The object numbers in the arguments follow the order of the list below: 4, 5 and 6 are the
    // three streams, 3 and 7 the pages.
    const auto page = [](const QByteArray& contents) {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Contents " + contents + " >>";
    };
    QTemporaryDir dir;
    const QString several = dir.filePath(QStringLiteral("several.pdf"));
    ASSERT_TRUE(Write(
        several, BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                           "<< /Type /Pages /Kids [3 0 R 7 0 R] /Count 2 >>",
                           page("[4 0 R 5 0 R 6 0 R]"), Stream(Zlib(red), " /Filter /FlateDecode"),
                           Stream(green), Stream(Zlib(predicted), parms), page("6 0 R")})));
    // With decoding off, qpdf leaves the filters alone, so the predictor really reaches the
    // importer.
    const QString made = Qpdf(dir, several, QStringLiteral("made.pdf"),
                              {"--object-streams=disable", "--decode-level=none"});
    ASSERT_TRUE(QpdfChecks(made));

    // Page 1 joins three streams, whereas page 2 has the predicted one alone and so can be copied
    // without decoding.
    for (int p : {1, 2}) {
        SCOPED_TRACE(p);
        const QString out = ImportInto(dir, made, p);
        const QImage image = RenderPage(out, dir.filePath(QStringLiteral("out")));
        ASSERT_FALSE(image.isNull());
        const int top = 50; // the page's box at the top-left corner
        if (p == 1) {
            // The sample points lie in the middle of squares 100 points wide, away from edges
            // where colours could blend.
            EXPECT_EQ(image.pixel(50, top), qRgb(255, 0, 0));
            EXPECT_EQ(image.pixel(150, top), qRgb(0, 255, 0));
        }
        EXPECT_EQ(image.pixel(250, top), qRgb(0, 0, 255)); // the predictor was undone or kept
    }
}

TEST(PdfImport, FormsAreWrittenOnceAndDrawnScaled)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("letter.pdf"));
    ASSERT_TRUE(
        Write(source, BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] "
                                "/Resources << /ProcSet [/PDF] >> >>",
                                "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>",
                                Stream("0 0 1 rg 0 0 612 792 re f")},
                               {}, "1.5")));
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    QuirePDF pdf;
    EXPECT_FALSE(pdf.OpenDoc()); // no document to show
    pdf.BeginDoc(file);
    pdf.BeginPage();
    // Pages count from 1, so both 0 and 2 lie outside this one-page file. The document must still
    // be usable after the refusals.
    EXPECT_FALSE(pdf.ImportPage(source, 0, 0, 0));
    EXPECT_FALSE(pdf.ImportPage(source, 2, 0, 0));
    // The resources and the box stand on the parent node only.
    ASSERT_TRUE(pdf.ImportPage(source, 1, 10, 20, 306, 0));
    // Another spelling of the same file is the same record: its form is drawn again.
    EXPECT_TRUE(pdf.ImportPage(dir.path() + QStringLiteral("/./letter.pdf"), 1, 400, 20, 0, 100));
    ASSERT_TRUE(pdf.EndDoc());
    ASSERT_TRUE(QpdfChecks(file));
    const QByteArray content = FirstPageContent(file);
    // A width of 306 for a page 612 wide gives the scale 0.5, and the height follows: 792 / 2 =
    // 396. The y axis is flipped, so the origin is the lower edge at 20 + 396 = 416.
    EXPECT_TRUE(content.contains("\rq\r0.5 0 0 -0.5 10 416 cm\r/_PDF_1.1 Do\rQ"))
        << content.toStdString();
    // Here the height is given: 100 / 792 = 0.126 when rounded, and the lower edge is at 20 + 100
    // = 120. The form's name is the same as before.
    EXPECT_TRUE(content.contains("0.126 0 0 -0.126 400 120 cm\r/_PDF_1.1 Do"))
        << content.toStdString();
    const QByteArray bytes = ReadAll(file);
    // Two placements, yet a single form in the file.
    EXPECT_EQ(bytes.count("/Subtype /Form"), 1);
    // The output states version 1.5, the one the source was built with.
    EXPECT_TRUE(bytes.startsWith("%PDF-1.5"));
}

TEST(PdfImport, GetInfoReportsPagesAndRefusesWhatItCannotRead)
{
    QTemporaryDir dir;
    const QString source = SourceDocument(dir);
    const QString classic =
        Qpdf(dir, source, QStringLiteral("classic.pdf"), {"--object-streams=disable"});
    const QString streams =
        Qpdf(dir, source, QStringLiteral("streams.pdf"), {"--object-streams=generate"});
    const QString encrypted =
        Qpdf(dir, source, QStringLiteral("encrypted.pdf"),
             {"--object-streams=disable", "--encrypt", "u", "o", "256", "--"});
    // Object streams and encryption are both refused with 321, while a file that is not there
    // gives 53. In each of these cases the page count is 0.
    const struct {
        QString file;
        int pages;
        int error;
    } cases[] = {
        {classic, 2, 0},
        {streams, 0, 321},
        {encrypted, 0, 321},
        {dir.filePath(QStringLiteral("missing.pdf")), 0, 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QuirePDF pdf;
        QString title = QStringLiteral("kept"), subject, author;
        // Starts as true, so the check for false shows that GetInfo really wrote the flag.
        bool encryptedFlag = true;
        EXPECT_EQ(pdf.GetInfo(c.file, &title, &subject, &author, &encryptedFlag), c.pages);
        EXPECT_EQ(pdf.ErrNumber(), c.error);
        if (c.error == 0) {
            // These values come from SetDocProperty in SourceDocument.
            EXPECT_EQ(subject, QStringLiteral("Ahnen"));
            EXPECT_EQ(author, QStringLiteral("Anna"));
            EXPECT_FALSE(encryptedFlag);
        } else {
            EXPECT_FALSE(pdf.ErrDescription().isEmpty());
        }
    }
}

TEST(PdfImport, DamagedAndLoopingFilesEndWithAnError)
{
    const QByteArray catalog = "<< /Type /Catalog /Pages 2 0 R >>";
    const QByteArray pages = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    const QByteArray content = Stream("0 0 m 10 10 l S");
    QByteArray prevLoop = BuildPdf({catalog, pages, "<< /Type /Page /Parent 2 0 R >>"});
    // The table is made to name itself as its predecessor. Ten skips "startxref" and its line end.
    // The text goes in behind the table, so the table's own position does not change.
    prevLoop.replace("/Root 1 0 R ",
                     "/Root 1 0 R /Prev " +
                         prevLoop.mid(prevLoop.lastIndexOf("startxref") + 10).split('\n').value(0) +
                         " ");
    // The pages column is what GetInfo must count, which can be 1 although the page is damaged. In
    // the parent loop the page has no box, so looking for one leads from 2 to 4 and back to 2.
    // Taking out the last "endobj" line also moves the table seven bytes towards the start, so
    // startxref no longer points at it.
    const struct {
        const char* what;
        QByteArray file;
        int pages;
    } cases[] = {
        {"xref /Prev loop", prevLoop, 0},
        {"page tree loop", BuildPdf({catalog, "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"}), 0},
        {"/Parent loop",
         BuildPdf({catalog, "<< /Type /Pages /Kids [3 0 R] /Parent 4 0 R /Count 1 >>",
                   "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
                   "<< /Type /Pages /Kids [] /Parent 2 0 R >>", content}),
         1},
        {"unclosed string",
         BuildPdf({catalog, pages,
                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 9 9] /Contents 4 0 R >>",
                   "<< /Length 3 /Title (open >>\nstream\nabc\nendstream"}),
         1},
        {"missing end marker",
         BuildPdf({catalog, pages, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 9 9] >>"})
             .replace("endobj\nxref", "xref"),
         0},
        {"truncated", BuildPdf({catalog, pages}).left(60), 0},
        {"contents array without references",
         BuildPdf({catalog, pages,
                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 9 9] /Contents [x y] >>"}),
         1},
        {"no box",
         BuildPdf({catalog, pages, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>", content}), 1},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("bad.pdf"));
        ASSERT_TRUE(Write(path, c.file));
        QElapsedTimer clock;
        clock.start();
        // A new writer for every case, so no error or remembered file carries over; only the file
        // names are used again.
        QuirePDF pdf;
        pdf.BeginDoc(dir.filePath(QStringLiteral("out.pdf")));
        pdf.BeginPage();
        EXPECT_EQ(pdf.GetInfo(path), c.pages);
        const bool imported = pdf.ImportPage(path, 1, 0, 0);
        // A page that can be counted may be imported or refused, and both are accepted. A refusal
        // must leave an error number, and so must every file without countable pages.
        if (!imported || c.pages == 0) {
            EXPECT_NE(pdf.ErrNumber(), 0);
        }
        // Whatever the import did, the document around it must still close and be valid.
        EXPECT_TRUE(pdf.EndDoc());
        EXPECT_TRUE(QpdfChecks(dir.filePath(QStringLiteral("out.pdf"))));
        // A generous limit that shows up readers which do stop, but only after walking a loop many
        // times.
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

TEST(PdfImport, ProtectedOutputEncryptsCopiedStreamsAndStrings)
{
    // Objects 4 and 5 are reached only through references in the resources, so the importer has to
    // follow these to copy the strings and the font.
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources "
                            "<< /Properties << /P0 4 0 R >> /Font << /F1 5 0 R >> >> "
                            "/Contents 6 0 R >>";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("strings.pdf"));
    ASSERT_TRUE(Write(source, BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page,
                                        "<< /Title (A title \\(kept\\)) /Hex <48656C6C6F> >>",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                        Stream(Zlib("BT /F1 20 Tf 10 100 Td (Copied text) Tj ET"),
                                               " /Filter /FlateDecode")})));
    // Protection 0 is not below zero, so ImportInto switches encryption on.
    const QString out = ImportInto(dir, source, 1, 0);
    const QByteArray bytes = ReadAll(out);
    // Neither the literal string nor the hexadecimal one may stand readable in the output.
    EXPECT_FALSE(bytes.contains("A title"));
    EXPECT_FALSE(bytes.contains("<48656C6C6F>"));
    const QByteArray shown =
        RunTool(QStringLiteral("qpdf"), {"--show-object=P0", "--password=", out}).out;
    // The copies keep their text once decrypted, whichever object they landed in.
    const QByteArray all =
        RunTool(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", "--password=", out,
                                         dir.filePath(QStringLiteral("plain.pdf"))})
            .out;
    const QByteArray plain = ReadAll(dir.filePath(QStringLiteral("plain.pdf")));
    // The escaped parentheses must survive the whole way: read, encrypted, decrypted and written
    // again.
    EXPECT_TRUE(plain.contains("(A title \\(kept\\))")) << shown.toStdString() << all.toStdString();
    // The bytes 48 65 6C 6C 6F spell this word, and qpdf writes the string back in its literal
    // form.
    EXPECT_TRUE(plain.contains("(Hello)"));
    // Reading the text proves that the compressed stream was encrypted as a whole and still finds
    // its font.
    EXPECT_TRUE(PdfToText(out).contains(QStringLiteral("Copied text")));
}
