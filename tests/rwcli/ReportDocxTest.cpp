// rwcli report --format docx on every file of the shared test data, read back as the readers
// of Word documents read it: check_docx.py (unzip -t, xmllint of every part, relationship ids,
// content types, every paragraph through python-docx), and for a report with every kind of
// section LibreOffice's PDF of it: sections in order with their headings, page footers with
// their numbers, the narrative numbers, and the same words as the PDF target's report.
#include "support/CliReports.h"
#include "support/FlatJpeg.h"
#include "support/OutsideFiles.h"
#include "support/PageNumbers.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using rw::test::Ran;
using rw::test::ReadModel;
using rw::test::Run;

const QString Checker = rw::test::SourceTreePath("/tests/output/docx/check_docx.py");

using rw::test::SystemPython;

QString WriteOptions(const QDir& home, const QString& name, const QByteArray& lines)
{
    return rw::test::WriteOptionsFile(home.path(), name, lines);
}

const QByteArray EverySection = "doNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoIN=1\r\n"
                                "ADPN=1\r\nADPH=1\r\ndoFT=1\r\ndoII=1\r\n";

QStringList ReportArgs(const QString& file, const QString& subject, const QString& out,
                       const QString& format, const QString& options)
{
    return {QStringLiteral("report"),    file,   QStringLiteral("--subject"), subject,
            QStringLiteral("--out"),     out,    QStringLiteral("--format"),  format,
            QStringLiteral("--options"), options};
}

Ran Report(const QString& file, const QString& subject, const QString& out, const QString& format,
           const QString& options, const QString& home)
{
    return Run(rw::test::CliProgramPath(), ReportArgs(file, subject, out, format, options), home);
}

QString FirstLine(const Ran& ran)
{
    return QString::fromUtf8(ran.out).section(u'\n', 0, 0).trimmed();
}

// A quarter of the files per test, so that the four run side by side.
constexpr int Quarters = 4;
class ReportDocxFiles : public ::testing::TestWithParam<int> {};

TEST_P(ReportDocxFiles, EveryTestFileGivesADocumentWordProcessorsRead)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options = WriteOptions(dir, QStringLiteral("all.ini"), EverySection);
    int documents = 0;
    for (const QString& file : rw::test::TestdataGedcomFiles(GetParam(), Quarters)) {
        const QString subject = ReadModel(file).subject;
        if (subject.isEmpty())
            continue;
        const QString out = dir.filePath(QFileInfo(file).fileName());
        const Ran ran = Report(file, subject, out, QStringLiteral("docx"), options, home.path());
        ASSERT_EQ(ran.status, 0) << file.toStdString() << ": " << ran.err.toStdString();
        const QString docx = FirstLine(ran);
        EXPECT_TRUE(docx.endsWith(QStringLiteral(".docx"))) << docx.toStdString();
        const Ran checked =
            rw::test::Run(SystemPython(), {Checker, docx, QStringLiteral("--text")});
        EXPECT_EQ(checked.status, 0) << file.toStdString() << ": " << checked.out.toStdString();
        EXPECT_GT(checked.out.count('\n'), 5) << file.toStdString();
        // Nothing but the document is left in the output folder.
        EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{QFileInfo(docx).fileName()});
        ++documents;
    }
    EXPECT_GT(documents, 3);
}

INSTANTIATE_TEST_SUITE_P(ReportDocx, ReportDocxFiles, ::testing::Range(0, Quarters));

// The words of a text as a reader compares them: runs of letters, case folded (a raised
// reference number may touch its word in one reader's text and not in another's).
std::multiset<QString> Words(const QString& text)
{
    std::multiset<QString> words;
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.insert(it.next().captured().toCaseFolded());
    return words;
}

QString PdfText(const QString& pdf, bool layout = false)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << pdf << QStringLiteral("-");
    return QString::fromUtf8(Run(QStringLiteral("pdftotext"), args).out);
}

TEST(ReportDocx, LibreOfficeShowsTheReportAsThePdfTargetDoes)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options = WriteOptions(dir, QStringLiteral("all.ini"), EverySection);
    const QString file = rw::test::TestdataPath("/programs/kennedy.ged");
    const QString subject = QStringLiteral("I125");
    const Ran word = Report(file, subject, dir.filePath(QStringLiteral("word")),
                            QStringLiteral("docx"), options, home.path());
    ASSERT_EQ(word.status, 0) << word.err.toStdString();
    const Ran pdf = Report(file, subject, dir.filePath(QStringLiteral("pdf")),
                           QStringLiteral("pdf"), options, home.path());
    ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();

    const QString converted = dir.filePath(QStringLiteral("converted"));
    const Ran soffice = rw::test::Run(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo")),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
         QStringLiteral("--outdir"), converted, FirstLine(word)},
        home.path());
    const QString wordPdf =
        QDir(converted).filePath(QFileInfo(FirstLine(word)).completeBaseName() + ".pdf");
    ASSERT_TRUE(QFileInfo::exists(wordPdf)) << soffice.err.toStdString();
    const QString text = PdfText(wordPdf, true);

    // The sections in order, under the contents that list them.
    const qsizetype contents = text.indexOf(QStringLiteral("CONTENTS"));
    ASSERT_GE(contents, 0);
    QStringList listed;
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d+\\. .+?)\\s*$"));
    for (const QString& l : text.mid(contents).section(u'\f', 0, 0).split(u'\n').mid(1)) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            listed << m.captured(1);
        else if (!l.trimmed().isEmpty())
            break;
    }
    EXPECT_GE(listed.size(), 5) << text.left(2000).toStdString();
    // Headings may wrap and show names in capitals: compared as a reader reads them.
    const QString flat = text.simplified().toCaseFolded();
    qsizetype at = flat.indexOf(listed.value(listed.size() - 1).simplified().toCaseFolded());
    for (const QString& heading : listed) {
        const qsizetype next = flat.indexOf(heading.simplified().toCaseFolded(), at + 1);
        EXPECT_GT(next, at) << heading.toStdString();
        at = std::max(at, next);
    }
    // Every page after the front page carries its number (no chart runs into a footer).
    EXPECT_EQ(rw::test::WrongPageNumbers(rw::test::PageFeet(wordPdf)).toStdString(), "");
    // Footers: none on the contents of one page, the body from page 1 on; the page headings.
    EXPECT_FALSE(text.contains(QStringLiteral("-i-")) || text.contains(QStringLiteral("- i -")));
    for (const char* footer : {"Page 1\n", "Page 2\n", "Page 10\n"})
        EXPECT_TRUE(text.contains(QLatin1String(footer))) << footer;
    EXPECT_TRUE(text.contains(QStringLiteral("Direct Relations")));
    // The narrative numbers and the imprint of the title page.
    static const QRegularExpression entry(QStringLiteral("\\n\\s*12\\.\\s+[A-Z]"));
    EXPECT_TRUE(entry.match(text).hasMatch());
    // The narrative's numbers and the contents' stand right-aligned before their text: on a
    // page, "9." and "10." end in one column and their texts begin in one column.
    int pagesWithBoth = 0;
    for (const QString& page : text.split(u'\f')) {
        static const QRegularExpression numbered(QStringLiteral("^( {0,10})(\\d+)\\. +[A-Z]{2}"),
                                                 QRegularExpression::MultilineOption);
        std::set<qsizetype> ends, starts, digits;
        for (auto it = numbered.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ends.insert(m.capturedEnd(2) - m.capturedStart(0));
            starts.insert(m.capturedLength(0) - 2);
            digits.insert(m.capturedLength(2));
        }
        if (digits.size() < 2)
            continue;
        ++pagesWithBoth;
        EXPECT_EQ(ends.size(), 1u) << page.toStdString();
        EXPECT_EQ(starts.size(), 1u) << page.toStdString();
    }
    EXPECT_GE(pagesWithBoth, 2); // the contents, and the narrative where it reaches 10
    EXPECT_TRUE(text.contains(QStringLiteral("\"Rootpress\"")));
    // The index repeats no surname: a dot leader runs up to the given names.
    static const QRegularExpression leader(
        QStringLiteral("\\n\\s*\\d+\\s+\\d+\\s+\\.{5,}\\s*[A-Z][a-z]"));
    EXPECT_TRUE(leader.match(text).hasMatch());
    // The family trees' boxes hold their persons' names.
    const qsizetype trees = flat.lastIndexOf(QStringLiteral("family trees"));
    ASSERT_GT(trees, 0);
    EXPECT_TRUE(flat.indexOf(QStringLiteral("ethel skakel"), trees) > trees);
    // A page of two trees shows the second one's heading over its own boxes, below the first
    // tree's: their lines stand between the two headings.
    static const QRegularExpression treeHeading(QStringLiteral("^\\s*\\d+\\. \\S.* and \\S"));
    int pagesOfTwo = 0;
    for (const QString& page : text.split(u'\f')) {
        QList<qsizetype> headings;
        const QStringList lines = page.split(u'\n', Qt::SkipEmptyParts);
        if (!lines.value(0).trimmed().endsWith(QStringLiteral("Family Trees")))
            continue; // the page heading names the section
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (treeHeading.match(lines[i]).hasMatch())
                headings << i;
        if (headings.size() != 2) // the section's list of trees has many
            continue;
        ++pagesOfTwo;
        EXPECT_GE(headings[1] - headings[0], 4) << page.toStdString();
    }
    EXPECT_GE(pagesOfTwo, 3);

    // The same words as the PDF target's report, apart from the page numbers (Roman ones too)
    // that the two place differently. A compound is one word: where a line breaks after its
    // hyphen, pdftotext joins the halves.
    const auto words = [](const QString& t) {
        static const QRegularExpression compound(QStringLiteral("(\\p{L})-(\\p{L})"));
        std::multiset<QString> all = Words(QString(t).replace(compound, QStringLiteral("\\1\\2")));
        std::set<QString> distinct;
        for (const QString& w : all)
            if (w != u"page" &&
                !QRegularExpression(QStringLiteral("^[ivxl]+$")).match(w).hasMatch())
                distinct.insert(w);
        return distinct;
    };
    const std::set<QString> inWord = words(PdfText(wordPdf));
    const std::set<QString> inPdf = words(PdfText(FirstLine(pdf)));
    QStringList missing, extra;
    for (const QString& w : inPdf)
        if (!inWord.count(w))
            missing << w;
    for (const QString& w : inWord)
        if (!inPdf.count(w))
            extra << w;
    EXPECT_TRUE(missing.isEmpty())
        << "not in the Word report: " << missing.join(u' ').toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "only in the Word report: " << extra.join(u' ').toStdString();
}

// A part of a .docx file.
QByteArray PartOf(const QString& docx, const QString& part)
{
    return rw::test::Run(QStringLiteral("unzip"), {QStringLiteral("-p"), docx, part}).out;
}

// The contents' pages are numbered i, ii ... when they fill more than one page; a contents of
// one page shows no number (kennedy's twelve entries; bullinger's seventy lines).
TEST(ReportDocx, OnlyAContentsOfSeveralPagesIsNumbered)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options = WriteOptions(dir, QStringLiteral("all.ini"), EverySection);
    for (const auto& [name, subject, numbered] :
         {std::tuple{"kennedy", "I125", false}, std::tuple{"bullinger", "I0932", true}}) {
        const QString file = rw::test::TestdataPath("/programs/%1.ged").arg(name);
        const Ran word = Report(file, QString::fromLatin1(subject), dir.filePath(name),
                                QStringLiteral("docx"), options, home.path());
        ASSERT_EQ(word.status, 0) << word.err.toStdString();
        const QString docx = FirstLine(word);
        // The second section is the contents: the footer of its pages.
        const QString body = QString::fromUtf8(PartOf(docx, QStringLiteral("word/document.xml")));
        const qsizetype second = body.indexOf(QStringLiteral("<w:sectPr>"),
                                              body.indexOf(QStringLiteral("<w:sectPr>")) + 1);
        ASSERT_GT(second, 0);
        static const QRegularExpression footer(
            QStringLiteral("<w:footerReference w:type=\"default\" r:id=\"(rId\\d+)\""));
        const QRegularExpressionMatch id = footer.match(body, second);
        ASSERT_TRUE(id.hasMatch());
        const QString rels =
            QString::fromUtf8(PartOf(docx, QStringLiteral("word/_rels/document.xml.rels")));
        const QRegularExpressionMatch target =
            QRegularExpression(
                QStringLiteral("Id=\"%1\"[^>]*Target=\"([^\"]+)\"").arg(id.captured(1)))
                .match(rels);
        ASSERT_TRUE(target.hasMatch());
        const QByteArray part = PartOf(docx, QStringLiteral("word/") + target.captured(1));
        EXPECT_EQ(part.contains("PAGE"), numbered) << name << ": " << part.constData();
    }
}

// The narrative's entries are the rows of borderless tables, as python-docx reads them back:
// the number in the first cell, the entry's text from its name on in the second, every entry
// once and in order; the contents are a list that the word processor numbers, its numbers
// right-aligned, and the notes' items are bulleted by it.
TEST(ReportDocx, EntriesAreTableRowsAndTheContentsAList)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options = WriteOptions(dir, QStringLiteral("all.ini"), EverySection);
    const QString file = rw::test::TestdataPath("/programs/kennedy.ged");
    const Ran word = Report(file, QStringLiteral("I125"), dir.filePath(QStringLiteral("word")),
                            QStringLiteral("docx"), options, home.path());
    ASSERT_EQ(word.status, 0) << word.err.toStdString();
    const QString docx = FirstLine(word);
    const Ran rows = rw::test::Run(SystemPython(), {Checker, docx, QStringLiteral("--rows")});
    ASSERT_EQ(rows.status, 0) << rows.out.toStdString();
    static const QRegularExpression row(QStringLiteral("^(\\d+)\\. +\\| [A-Z]"));
    int expected = 1;
    for (const QString& line : QString::fromUtf8(rows.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = row.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        ASSERT_EQ(m.captured(1).toInt(), expected) << line.toStdString();
        ++expected;
    }
    EXPECT_EQ(expected - 1, 208); // every person of the report

    const QByteArray body =
        rw::test::Run(QStringLiteral("unzip"),
                      {QStringLiteral("-p"), docx, QStringLiteral("word/document.xml")})
            .out;
    const QByteArray numbering =
        rw::test::Run(QStringLiteral("unzip"),
                      {QStringLiteral("-p"), docx, QStringLiteral("word/numbering.xml")})
            .out;
    // No borders; the number column is as wide as "999999." and 5 points.
    EXPECT_TRUE(body.contains("<w:insideV w:val=\"none\"/>"));
    static const QRegularExpression column(QStringLiteral("<w:gridCol w:w=\"(\\d+)\"/>"));
    const QRegularExpressionMatch width = column.match(QString::fromUtf8(body));
    ASSERT_TRUE(width.hasMatch());
    EXPECT_NEAR(width.captured(1).toInt(), (6 * 5 + 2.5 + 5) * 20, 20); // Times, 10 points
    // Twelve contents entries, numbered by the document from 1; their numbers are no text.
    EXPECT_EQ(body.count("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"), 12);
    EXPECT_TRUE(numbering.contains("<w:lvlText w:val=\"%1.\"/><w:lvlJc w:val=\"right\"/>"));
    EXPECT_TRUE(numbering.contains("<w:startOverride w:val=\"1\"/>"));
    // The notes' items bulleted by the document, in the Symbol font, not typed.
    EXPECT_TRUE(
        numbering.contains("<w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xef\x82\xb7\"/>"));
    EXPECT_TRUE(numbering.contains("<w:rFonts w:ascii=\"Symbol\""));
    const Ran text = rw::test::Run(SystemPython(), {Checker, docx, QStringLiteral("--text")});
    EXPECT_TRUE(text.out.contains("\nKathleen Hartington Kennedy Townsend is the oldest child"));
    EXPECT_FALSE(text.out.contains("\xe2\x80\xa2")); // U+2022
    EXPECT_TRUE(text.out.contains("\nINTRODUCTION\nDIRECT RELATIONS\n"))
        << text.out.left(600).toStdString();
}

} // namespace

namespace {

// The pictures of a PDF as pdfimages lists them: the page of each.
std::vector<int> ImagePages(const QString& pdf)
{
    std::vector<int> pages;
    const QString list = QString::fromUtf8(
        rw::test::Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).out);
    for (const QString& line : list.split(u'\n').mid(2)) {
        bool number = false;
        const int page = line.simplified().section(u' ', 0, 0).toInt(&number);
        if (number)
            pages.push_back(page);
    }
    return pages;
}

TEST(ReportDocx, PlatesAndTheWatermarkReachThePages)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options =
        WriteOptions(dir, QStringLiteral("media.ini"),
                     "doNO=1\r\ndoMS=1\r\nAWMK=1\r\nWMKF=" +
                         rw::test::TestdataPath("/torture/ImgFile.JPG\r\n").toUtf8());
    const QString file = rw::test::TestdataPath("/torture/TGC551.ged");
    const Ran word = Report(file, ReadModel(file).subject, dir.filePath(QStringLiteral("word")),
                            QStringLiteral("docx"), options, home.path());
    ASSERT_EQ(word.status, 0) << word.err.toStdString();
    const Ran checked = rw::test::Run(SystemPython(), {Checker, FirstLine(word)});
    EXPECT_EQ(checked.status, 0) << checked.out.toStdString();
    const QString converted = dir.filePath(QStringLiteral("converted"));
    rw::test::Run(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("lo"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), converted, FirstLine(word)},
                  home.path());
    const QString pdf =
        QDir(converted).filePath(QFileInfo(FirstLine(word)).completeBaseName() + ".pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const std::vector<int> pages = ImagePages(pdf);
    const int pageCount = QString::fromUtf8(rw::test::Run(QStringLiteral("pdfinfo"), {pdf}).out)
                              .section(QStringLiteral("Pages:"), 1)
                              .simplified()
                              .section(u' ', 0, 0)
                              .toInt();
    ASSERT_GT(pageCount, 2);
    // The watermark on every page, and the plates besides it.
    for (int page = 1; page <= pageCount; ++page)
        EXPECT_GE(std::count(pages.begin(), pages.end(), page), 1) << "page " << page;
    EXPECT_GE(int(pages.size()), pageCount + 5);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("MEDIA")));
}

// A photograph of 30,000 x 30,000 pixels, as a plate and as the watermark: the document is
// whole, both pictures are in it reduced, and the run never holds the full picture in memory.
TEST(ReportDocx, AnEnormousJpegGoesInReduced)
{
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString huge = dir.filePath(QStringLiteral("survey.jpg"));
    rw::test::WriteFlatJpeg(huge, 30000, 30000);
    const QString ged = dir.filePath(QStringLiteral("survey.ged"));
    QFile out(ged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
              "0 @I1@ INDI\n1 NAME John /Surveyor/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1900\n"
              "1 OBJE\n2 FILE " +
              QFile::encodeName(huge) +
              "\n2 FORM jpg\n2 TITL The survey\n"
              "0 TRLR\n");
    out.close();
    const QString options =
        WriteOptions(dir, QStringLiteral("media.ini"),
                     "doNO=1\r\ndoMS=1\r\nAWMK=1\r\nWMKF=" + QFile::encodeName(huge) + "\r\n");
    const Ran word = rw::test::RunMeasuringPeak(rw::test::CliProgramPath(),
                                                ReportArgs(ged, QStringLiteral("I1"),
                                                           dir.filePath(QStringLiteral("word")),
                                                           QStringLiteral("docx"), options),
                                                home.path());
    ASSERT_EQ(word.status, 0) << word.err.toStdString();
    EXPECT_LT(word.peakKilobytes, 1024L * 1024) << "kilobytes at most"; // a full decode: 3.6 GB
    const QString docx = FirstLine(word);
    const Ran checked = rw::test::Run(SystemPython(), {Checker, docx});
    EXPECT_EQ(checked.status, 0) << checked.out.toStdString();
    int reduced = 0;
    const QString parts = QString::fromUtf8(
        rw::test::Run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), docx}).out);
    for (const QString& part : parts.split(u'\n', Qt::SkipEmptyParts)) {
        if (!part.startsWith(QStringLiteral("word/media/")))
            continue;
        QByteArray data =
            rw::test::Run(QStringLiteral("unzip"), {QStringLiteral("-p"), docx, part}).out;
        QBuffer buffer(&data);
        const QSize size = QImageReader(&buffer).size();
        if (size.width() > 1000 && size.width() < 30000)
            ++reduced;
    }
    EXPECT_EQ(reduced, 2) << parts.toStdString() << word.err.toStdString();
}

} // namespace

namespace {

// LibreOffice's PDF of a Word document, in a folder of dir.
QString LibreOfficePdf(const QDir& dir, const QString& docx, const QString& home)
{
    const QString converted = dir.filePath(QStringLiteral("converted"));
    rw::test::Run(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("lo"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), converted, docx},
                  home);
    return QDir(converted).filePath(QFileInfo(docx).completeBaseName() + ".pdf");
}

// One person with a picture of each size (pixels), titled "Picture 1", "Picture 2", ...
QString PicturesGedcom(const QDir& dir, const std::vector<QSize>& sizes)
{
    QByteArray ged = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                     "0 @I1@ INDI\n1 NAME Ada /Album/\n1 SEX F\n1 BIRT\n2 DATE 1 JAN 1900\n";
    for (size_t k = 0; k < sizes.size(); ++k) {
        const QString jpeg = dir.filePath(QStringLiteral("picture%1.jpg").arg(k + 1));
        rw::test::WriteFlatJpeg(jpeg, sizes[k].width(), sizes[k].height());
        ged += "1 OBJE\n2 FILE " + QFile::encodeName(jpeg) + "\n2 FORM jpg\n2 TITL Picture " +
               QByteArray::number(qulonglong(k + 1)) + "\n";
    }
    ged += "0 TRLR\n";
    const QString path = dir.filePath(QStringLiteral("album.ged"));
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(ged);
    return path;
}

// The tables of a Word document as docx_tables.py gives them; without the heights when
// cellsOnly: "3|P - P|T - T".
QStringList Tables(const QString& docx, bool cellsOnly)
{
    const QString script = rw::test::SourceTreePath("/tests/output/docx/docx_tables.py");
    const QString out =
        QString::fromUtf8(rw::test::Run(SystemPython(), {script, docx}).out).trimmed();
    QStringList tables = out.split(u'\n', Qt::SkipEmptyParts);
    // The narrative's entries are tables too, of rows that grow with their text: not plates.
    static const QRegularExpression grown(QStringLiteral("^2( \\| ~0 [^|]*)+$"));
    tables.removeIf([](const QString& t) { return grown.match(t).hasMatch(); });
    if (cellsOnly) {
        static const QRegularExpression height(QStringLiteral(" \\| ~?[0-9.]+ "));
        for (QString& t : tables)
            t.replace(height, QStringLiteral("|"));
    }
    return tables;
}

// The Word report on I1, checked as word processors read it; empty when the run failed.
QString CheckedDocx(const QString& ged, const QString& options, const QString& home)
{
    const Ran word = Report(ged, QStringLiteral("I1"), QDir(home).filePath(QStringLiteral("word")),
                            QStringLiteral("docx"), options, home);
    EXPECT_EQ(word.status, 0) << word.err.toStdString();
    if (word.status != 0)
        return QString();
    const QString docx = FirstLine(word);
    const Ran checked = rw::test::Run(SystemPython(), {Checker, docx});
    EXPECT_EQ(checked.status, 0) << checked.out.toStdString();
    return docx;
}

const QSize Portrait(300, 400);
const QSize Landscape(600, 300);

// A media page is one table: picture rows over caption rows, two plates side by side with a
// gap column between them when the page holds four or six, a landscape picture after the
// first row across the rest of the page (a one-column page simply takes it in its next row),
// and a last page without the rows it does not use.
TEST(ReportDocx, MediaPagesAreTablesOfPlates)
{
    struct Case {
        const char* name;
        std::vector<QSize> pictures;
        QByteArray options;
        QStringList tables;
    };
    const std::vector<Case> cases = {
        {"six a page",
         std::vector<QSize>(7, Portrait),
         "PPPg=6\r\n",
         {"3|P - P|T - T|P - P|T - T|P - P|T - T", "3|P - -|T - -"}},
        {"four a page",
         std::vector<QSize>(5, Portrait),
         "PPPg=4\r\n",
         {"3|P - P|T - T|P - P|T - T", "3|P - -|T - -"}},
        {"a landscape across",
         {Portrait, Portrait, Landscape},
         "PPPg=6\r\nLAND=1\r\n",
         {"3|P - P|T - T|-*3|P*3|T*3"}},
        {"a landscape on a one-column page",
         {Portrait, Landscape},
         "PPPg=2\r\nLAND=1\r\n",
         {"1|P|T|P|T"}},
        {"landscapes two a page",
         {Landscape, Landscape, Landscape},
         "PPPg=6\r\nLAND=1\r\n",
         {"1|P|T|P|T", "1|P|T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QDir dir(home.path());
        const QString ged = PicturesGedcom(dir, c.pictures);
        const QString options =
            WriteOptions(dir, QStringLiteral("media.ini"), "doNO=1\r\ndoMS=1\r\n" + c.options);
        const QString docx = CheckedDocx(ged, options, home.path());
        ASSERT_FALSE(docx.isEmpty());
        EXPECT_EQ(Tables(docx, true), c.tables);
        // Every row of an exact height, and a page's rows within the page.
        for (const QString& table : Tables(docx, false)) {
            float sum = 0;
            for (const QString& row : table.split(QStringLiteral(" | ")).mid(1)) {
                EXPECT_FALSE(row.startsWith(u'~')) << table.toStdString();
                sum += row.section(u' ', 0, 0).toFloat();
            }
            EXPECT_GT(sum, 150) << table.toStdString();
            EXPECT_LT(sum, 842 - 70) << table.toStdString();
        }
    }
}

// As a reader sees the plates: six pictures on the first page of plates and the seventh on
// the next, captions side by side.
TEST(ReportDocx, LibreOfficeShowsSixPlatesAPage)
{
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString ged = PicturesGedcom(dir, std::vector<QSize>(7, Portrait));
    const QString options =
        WriteOptions(dir, QStringLiteral("media.ini"), "doNO=1\r\ndoMS=1\r\nPPPg=6\r\n");
    const QString docx = CheckedDocx(ged, options, home.path());
    ASSERT_FALSE(docx.isEmpty());
    const QString pdf = LibreOfficePdf(dir, docx, home.path());
    ASSERT_TRUE(QFileInfo::exists(pdf));
    std::map<int, int> perPage;
    for (int page : ImagePages(pdf))
        ++perPage[page];
    std::vector<int> counts;
    for (const auto& [page, count] : perPage)
        counts.push_back(count);
    EXPECT_EQ(counts, (std::vector<int>{6, 1}));
    static const QRegularExpression sideBySide(
        QStringLiteral("\\n[^\\n]*1\\. Picture 1[^\\n]*2\\. Picture 2"));
    EXPECT_TRUE(sideBySide.match(PdfText(pdf, true)).hasMatch());
}

// A place of the index with its picture from "places.txt": the picture stands at the left
// margin in the paragraph of the place's description, whose text flows beside it, on the page
// of the place's heading.
TEST(ReportDocx, AnIndexPictureHasItsEntryBesideIt)
{
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString portrait = dir.filePath(QStringLiteral("london.jpg"));
    rw::test::WriteFlatJpeg(portrait, 300, 400);
    // The reports folder in the documents folder, and its custom files.
    const QString custom = dir.filePath(QStringLiteral("Documents/Rootpress Reports/Custom Files"));
    ASSERT_TRUE(QDir().mkpath(custom));
    QFile places(QDir(custom).filePath(QStringLiteral("places.txt")));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    places.write("[England, London]\n");
    for (int k = 0; k < 6; ++k)
        places.write("London stands on the Thames and has been a city for two thousand years. ");
    places.write("\nPIC:" + QFile::encodeName(portrait) + "\n");
    places.close();
    const QString ged = dir.filePath(QStringLiteral("london.ged"));
    QFile out(ged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
              "0 @I1@ INDI\n1 NAME Ada /Album/\n1 SEX F\n1 BIRT\n2 DATE 1 JAN 1900\n"
              "2 PLAC London, England\n0 TRLR\n");
    out.close();
    const QString options =
        WriteOptions(dir, QStringLiteral("places.ini"), "doNO=1\r\ndoIP=1\r\nIPLD=1\r\nPlaP=1\r\n");
    const QString docx = CheckedDocx(ged, options, home.path());
    ASSERT_FALSE(docx.isEmpty());
    const QString body = QString::fromUtf8(
        rw::test::Run(QStringLiteral("unzip"),
                      {QStringLiteral("-p"), docx, QStringLiteral("word/document.xml")})
            .out);
    static const QRegularExpression beside(QStringLiteral(
        "<w:p>(?:(?!</w:p>).)*wrapSquare wrapText=\"right\"(?:(?!</w:p>).)*London stands"));
    EXPECT_TRUE(beside.match(body).hasMatch());

    const QString pdf = LibreOfficePdf(dir, docx, home.path());
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const std::vector<int> pictures = ImagePages(pdf);
    ASSERT_EQ(pictures.size(), 1u);
    const QStringList pages = PdfText(pdf).split(u'\f');
    ASSERT_GE(int(pages.size()), pictures[0]);
    const QString page = pages[pictures[0] - 1];
    EXPECT_TRUE(page.contains(QStringLiteral("ENGLAND, LONDON"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("London stands"))) << page.toStdString();
}

// With "Thumbnails in Narrative" the person's picture stands in his entry's paragraph, the
// text flowing beside it, (ILMS 2 + 1) quarter inches wide; without the option no picture.
TEST(ReportDocx, AnEntryHasItsPersonsPictureBesideIt)
{
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString jpeg = dir.filePath(QStringLiteral("portrait.jpg"));
    rw::test::WriteFlatJpeg(jpeg, 400, 600);
    const QString ged = dir.filePath(QStringLiteral("portrait.ged"));
    QFile out(ged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
              "0 @I1@ INDI\n1 NAME Ada /Album/\n1 SEX F\n1 BIRT\n2 DATE 1 JAN 1900\n"
              "2 PLAC London, England\n1 OBJE\n2 FILE " +
              QFile::encodeName(jpeg) + "\n2 FORM jpg\n2 TITL Ada\n2 _PRIM Y\n0 TRLR\n");
    out.close();
    for (const char* thumbnails : {"doNT=1\r\n", "doNT=0\r\n"}) {
        SCOPED_TRACE(thumbnails);
        const QString options = WriteOptions(dir, QStringLiteral("thumbs.ini"), thumbnails);
        const QString docx = CheckedDocx(ged, options, home.path());
        ASSERT_FALSE(docx.isEmpty());
        const QString body = QString::fromUtf8(
            rw::test::Run(QStringLiteral("unzip"),
                          {QStringLiteral("-p"), docx, QStringLiteral("word/document.xml")})
                .out);
        // 52 points wide, 78 high: 660,400 and 990,600 EMU.
        static const QRegularExpression beside(
            QStringLiteral("<w:p>(?:(?!</w:p>).)*<wp:extent cx=\"660400\" cy=\"990600\"/>"
                           "(?:(?!</w:p>).)*wrapSquare wrapText=\"right\"(?:(?!</w:p>).)*"
                           "ADA ALBUM"));
        EXPECT_EQ(beside.match(body).hasMatch(), thumbnails[5] == '1');
        EXPECT_EQ(body.count(QStringLiteral("<w:drawing>")), thumbnails[5] == '1' ? 1 : 0);
    }
}

// The body of the Word document of kennedy.ged's report on I125 with the sections that sections
// (settings lines) turns on and off.
QString KennedyWordBody(const QByteArray& sections)
{
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options = WriteOptions(dir, QStringLiteral("sections.ini"), sections);
    const QString file = rw::test::TestdataPath("/programs/kennedy.ged");
    const Ran word = Report(file, QStringLiteral("I125"), dir.filePath(QStringLiteral("word")),
                            QStringLiteral("docx"), options, home.path());
    EXPECT_EQ(word.status, 0) << word.err.toStdString();
    return QString::fromUtf8(PartOf(FirstLine(word), QStringLiteral("word/document.xml")));
}

// The ancestry and descendants charts' rows are paragraphs that the word processor lays out:
// every connector is anchored in the paragraph of a row, within that row (a connector that
// passes many rows is drawn a piece in each, so it follows its rows over page breaks), and an
// upright one is a level line turned a quarter round, which LibreOffice never lays flat.
TEST(ReportDocx, ChartConnectorsStandInTheirRows)
{
    RW_NEEDS_TESTDATA();
    const QString body = KennedyWordBody(
        "doIN=0\r\ndoNO=0\r\ndoSR=0\r\ndoIR=0\r\ndoAS=0\r\ndoUN=0\r\ndoCS=0\r\ndoPA=1\r\n"
        "doDE=1\r\ndoFT=0\r\ndoII=0\r\ndoIP=0\r\ndoIO=0\r\ndoID=0\r\n");
    static const QRegularExpression paragraph(QStringLiteral("<w:p[ >](?:(?!</w:p>).)*</w:p>"));
    static const QRegularExpression rowHeight(
        QStringLiteral("<w:spacing w:line=\"(\\d+)\" w:lineRule=\"exact\"/>"));
    static const QRegularExpression line(
        QStringLiteral("<wp:positionV relativeFrom=\"(\\w+)\"><wp:posOffset>(-?\\d+)</wp:posOffset>"
                       "</wp:positionV><wp:extent cx=\"(\\d+)\" cy=\"(\\d+)\"/>"
                       "(?:(?!</wp:anchor>).)*<a:xfrm( rot=\"5400000\")?"));
    int lines = 0, upright = 0, rowsWithLines = 0;
    for (auto p = paragraph.globalMatch(body); p.hasNext();) {
        const QString row = p.next().captured();
        if (!row.contains(QStringLiteral("name=\"Line ")))
            continue;
        ++rowsWithLines;
        EXPECT_TRUE(row.contains(QStringLiteral("<w:t"))) << "lines without a row";
        const QRegularExpressionMatch height = rowHeight.match(row);
        ASSERT_TRUE(height.hasMatch()) << row.left(300).toStdString();
        const double rowPoints = height.captured(1).toDouble() / 20;
        for (auto l = line.globalMatch(row); l.hasNext();) {
            const QRegularExpressionMatch m = l.next();
            ++lines;
            EXPECT_EQ(m.captured(1), QStringLiteral("paragraph"));
            const double offset = m.captured(2).toDouble() / 12700;
            const double across = m.captured(3).toDouble() / 12700;
            const double down = m.captured(4).toDouble() / 12700;
            const bool turned = !m.captured(5).isEmpty();
            upright += turned;
            EXPECT_TRUE(!turned || down == 0);
            const double top = turned ? offset - across / 2 : offset;
            const double bottom = turned ? offset + across / 2 : offset + down;
            EXPECT_GE(top, -0.01);
            EXPECT_LE(bottom, rowPoints + 0.01) << "a line beyond its row";
        }
    }
    EXPECT_GT(rowsWithLines, 20);
    EXPECT_GT(upright, 20);
    EXPECT_GT(lines, upright);
    EXPECT_FALSE(body.contains(QStringLiteral("<wp:positionV relativeFrom=\"page\">")));
}

// A family tree's reference to another tree ("31...", "...12", "=7") stands by itself beside
// the box its connector leaves, above it or below it: never inside the box, never across its
// border.
TEST(ReportDocx, TreeReferencesStayClearOfTheirBoxes)
{
    RW_NEEDS_TESTDATA();
    const QString body = KennedyWordBody(
        "doIN=0\r\ndoNO=0\r\ndoSR=0\r\ndoIR=0\r\ndoAS=0\r\ndoUN=0\r\ndoCS=0\r\ndoPA=0\r\n"
        "doDE=0\r\ndoFT=1\r\ndoII=0\r\ndoIP=0\r\ndoIO=0\r\ndoID=0\r\n");
    struct Rect {
        double left, top, right, bottom;
        QString text;
    };
    static const QRegularExpression anchor(QStringLiteral(
        "<wp:positionH relativeFrom=\"page\"><wp:posOffset>(-?\\d+)</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom=\"page\"><wp:posOffset>(-?\\d+)</wp:posOffset></wp:positionV>"
        "<wp:extent cx=\"(\\d+)\" cy=\"(\\d+)\"/>((?:(?!</wp:anchor>).)*)</wp:anchor>"));
    static const QRegularExpression texts(QStringLiteral("<w:t(?: [^>]*)?>([^<]*)</w:t>"));
    static const QRegularExpression reference(
        QStringLiteral("^(\\d+\\.\\.\\.|\\.\\.\\.\\d+|=\\d+)$"));
    int references = 0, pages = 0;
    // The boxes of a page are anchored to it: compared page by page.
    for (const QString& page : body.split(QStringLiteral("<w:br w:type=\"page\"/>"))) {
        std::vector<Rect> boxes, labels;
        for (auto a = anchor.globalMatch(page); a.hasNext();) {
            const QRegularExpressionMatch m = a.next();
            const auto pt = [&m](int i) { return m.captured(i).toDouble() / 12700; };
            Rect r{pt(1), pt(2), pt(1) + pt(3), pt(2) + pt(4), {}};
            bool referenceLine = false;
            for (auto t = texts.globalMatch(m.captured(5)); t.hasNext();) {
                const QString piece = t.next().captured(1);
                referenceLine = referenceLine || reference.match(piece).hasMatch();
                r.text += piece;
            }
            if (m.captured(5).contains(QStringLiteral("anchor=\"ctr\""))) {
                EXPECT_FALSE(referenceLine)
                    << "a reference inside the box of " << r.text.toStdString();
                boxes.push_back(r);
            } else if (reference.match(r.text).hasMatch()) {
                labels.push_back(r);
            }
        }
        if (boxes.empty())
            continue;
        ++pages;
        references += int(labels.size());
        for (const Rect& label : labels)
            for (const Rect& box : boxes) {
                const bool apart = label.right <= box.left + 0.01 ||
                                   label.left >= box.right - 0.01 ||
                                   label.bottom <= box.top + 0.01 || label.top >= box.bottom - 0.01;
                EXPECT_TRUE(apart) << label.text.toStdString() << " at " << label.left << ","
                                   << label.top << " crosses the box of " << box.text.toStdString()
                                   << " at " << box.left << "," << box.top;
            }
    }
    EXPECT_GT(pages, 3);
    EXPECT_GT(references, 10);
}

} // namespace
