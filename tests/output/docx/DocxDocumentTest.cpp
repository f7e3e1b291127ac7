// The Word document builder and its text: every document it writes is checked by
// check_docx.py (unzip -t, xmllint of every part, relationship ids, content types) and read
// back by python-docx; the cases are the data that a word processor would refuse (control
// characters, a link that is no web address, mark-up characters) and the mark-up of running
// text, whose guillemets only stand for codes when they spell one.
#include "output/docx/DocxDocument.h"
#include "output/docx/DocxText.h"

#include "DocxPictures.h"
#include "LibreOfficePdf.h"

#include "core/ProgramError.h"
#include "core/ReportMarks.h"
#include "support/FaultInjection.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>

#include <unistd.h>

namespace {

using namespace rw;

const QString Checker = rw::test::SourceTreePath("/tests/output/docx/check_docx.py");

struct Checked {
    int status = -1;
    QString out;
};

// The checker's verdict, and with text the paragraphs python-docx reads.
Checked Check(const QString& path, bool text = true)
{
    QProcess p;
    QStringList args{Checker, path};
    if (text)
        args << QStringLiteral("--text");
    // The system's Python, which the Debian package python3-docx serves.
    p.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                ? QStringLiteral("/usr/bin/python3")
                : QStringLiteral("python3"),
            args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) +
                              QString::fromUtf8(p.readAllStandardError())};
}

QString Saved(DocxDocument& doc, const QTemporaryDir& dir, const QString& name = "t.docx")
{
    const QString path = dir.filePath(name);
    QString error;
    EXPECT_TRUE(doc.save(path, error)) << error.toStdString();
    return path;
}

QByteArray PartOf(const QString& docx, const QString& part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), docx, part});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

DocxPicture Png(int w, int h)
{
    return test::PngPicture(w, h);
}

TEST(DocxDocument, SectionsFootersPicturesAndLinksMakeAValidPackage)
{
    QTemporaryDir dir;
    DocxPageSetup page;
    page.alternateHeadings = true;
    DocxDocument doc(page);
    doc.setWatermark(Png(60, 80));
    DocxFont font;
    doc.addText(u"Front page", font);
    doc.endParagraph();
    DocxSection contents;
    contents.footer = DocxFooterKind::Roman;
    contents.restartNumbering = true;
    doc.endSection(contents);
    doc.addText(u"Contents", font);
    DocxSection body;
    body.headings = true;
    body.headingLeft = QStringLiteral("John Smith & <Family>");
    body.headingRight = QStringLiteral("Descendants");
    body.footer = DocxFooterKind::SectionNumber;
    body.footerLabel = QStringLiteral("Page ");
    body.sectionNumber = 3;
    body.footnote = QStringLiteral("Private");
    body.titlePage = true;
    body.oddPage = true;
    doc.endSection(body);
    DocxFont bold = font;
    bold.bold = true;
    doc.addText(u"1. John Smith", bold);
    doc.addText(u" was born\tin 1900.\r\nA second line.", font);
    EXPECT_TRUE(doc.beginLink(QStringLiteral("https://example.org/a?b=1&c=<2>")));
    doc.addText(u"a link", font);
    doc.endLink();
    EXPECT_FALSE(doc.beginLink(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(doc.beginLink(QStringLiteral("file:///etc/passwd")));
    doc.endParagraph();
    doc.addInlinePicture(Png(40, 20));
    doc.addTextBox(50, 50, 100, 30, {QStringLiteral("Box & line")}, font);
    doc.addTextBox(50, 90, 100, 30, {QStringLiteral("Her box")}, font,
                   DocxBoxLook{true, DocxAlign::Centre, QStringLiteral("#ffc0cb")});
    doc.addLine(10, 10, 200, 10, true);
    doc.pageBreak();
    DocxParagraphFormat tabbed;
    tabbed.tabs = {{400, true, true}};
    doc.beginParagraph(tabbed);
    doc.addText(u"Smith, John\t12", font);
    doc.endParagraph();
    const QString path = Saved(doc, dir);

    const Checked checked = Check(path);
    ASSERT_EQ(checked.status, 0) << checked.out.toStdString();
    for (const char* expected :
         {"Front page", "Contents", "1. John Smith was born\tin 1900.", "a link", "Smith, John\t12",
          "John Smith & <Family>", "Page 3-", "Private"})
        EXPECT_TRUE(checked.out.contains(QString::fromUtf8(expected))) << expected;
    const QByteArray body3 = PartOf(path, QStringLiteral("word/document.xml"));
    EXPECT_EQ(body3.count("<w:sectPr>"), 3);
    EXPECT_TRUE(body3.contains("w:val=\"oddPage\""));
    EXPECT_TRUE(body3.contains("w:fmt=\"lowerRoman\""));
    EXPECT_TRUE(body3.contains("w:leader=\"dot\""));
    // A coloured box lets the page show through a little; boxes keep 0.05 point inside but
    // none under their last line; connectors are grey.
    EXPECT_TRUE(body3.contains("<a:srgbClr val=\"FFC0CB\"><a:alpha val=\"99000\"/>"));
    EXPECT_EQ(body3.count("lIns=\"635\" tIns=\"635\" rIns=\"635\" bIns=\"0\""), 2);
    EXPECT_TRUE(body3.contains("<a:srgbClr val=\"808080\"/></a:solidFill><a:prstDash"));
    const QByteArray rels = PartOf(path, QStringLiteral("word/_rels/document.xml.rels"));
    EXPECT_TRUE(rels.contains("https://example.org/a?b=1&amp;c=%3C2%3E")) << rels.constData();
    EXPECT_FALSE(rels.contains("javascript"));
    EXPECT_FALSE(rels.contains("passwd"));
    EXPECT_TRUE(PartOf(path, QStringLiteral("word/settings.xml")).contains("evenAndOddHeaders"));
    // The watermark stands behind the text in the headers; the two body pictures are one part.
    EXPECT_TRUE(PartOf(path, QStringLiteral("word/header1.xml")).contains("behindDoc=\"1\""));
    EXPECT_TRUE(PartOf(path, QStringLiteral("word/footer1.xml")).isEmpty() ||
                !PartOf(path, QStringLiteral("word/footer1.xml")).contains("behindDoc"));
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    list.waitForFinished();
    const QString names = QString::fromUtf8(list.readAllStandardOutput());
    EXPECT_EQ(names.count(QStringLiteral("word/media/")), 2) << names.toStdString();
}

TEST(DocxDocument, DataAWordProcessorWouldRefuseIsLeftOut)
{
    QTemporaryDir dir;
    DocxDocument doc{DocxPageSetup{}};
    DocxFont font;
    QString note =
        QStringLiteral("Note\x01\x02 with \x1b[31mcontrols\x0b and ]]> <tags> & \"quotes\"");
    note += QChar(0xFFFE);
    note += QChar(0xD800); // a lone surrogate
    note += QStringLiteral(" end");
    doc.addText(note, font);
    doc.endParagraph();
    doc.addText(QString(10000, u'x'), font); // a caption of 10,000 characters
    const QString path = Saved(doc, dir);
    const Checked checked = Check(path);
    ASSERT_EQ(checked.status, 0) << checked.out.toStdString();
    EXPECT_TRUE(checked.out.contains(
        QStringLiteral("Note with [31mcontrols and ]]> <tags> & \"quotes\" end")))
        << checked.out.toStdString();
    EXPECT_TRUE(checked.out.contains(QString(10000, u'x')));
}

TEST(DocxDocument, AFailedSaveIsReportedAndLeavesTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    DocxDocument doc{DocxPageSetup{}};
    doc.addText(u"text", DocxFont{});
    QString error;
    const bool saved = doc.save(path, error);
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_FALSE(saved);
        EXPECT_FALSE(error.isEmpty());
    }
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    if (!saved) {
        EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left

    // A folder that is not there fails for every user, root too.
    DocxDocument nowhere{DocxPageSetup{}};
    nowhere.addText(u"text", DocxFont{});
    error.clear();
    EXPECT_FALSE(nowhere.save(dir.filePath(QStringLiteral("missing/report.docx")), error));
    EXPECT_FALSE(error.isEmpty());
}

// A write that fails part way (here a file-size limit, as a full disk fails) keeps the earlier
// file, leaves no temporary, and gives the system's reason so the report can say "Disk full".
TEST(DocxDocument, AFailedWriteGivesTheSystemsReasonAndKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    DocxDocument doc{DocxPageSetup{}};
    quint32 seed = 7;
    for (int i = 0; i < 4000; ++i) {
        QString line;
        for (int k = 0; k < 80; ++k) {
            seed = seed * 1103515245u + 12345u;
            line += QChar(u'a' + (seed >> 16) % 26);
        }
        doc.addText(line, DocxFont{});
        doc.endParagraph();
    }
    QString error;
    int systemError = 0;
    bool saved = true;
    {
        const rw::testing::FileSizeLimit limit(64 * 1024);
        saved = doc.save(path, error, &systemError);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(systemError, EFBIG) << error.toStdString();
    EXPECT_EQ(rw::FileErrorNumber(systemError), rw::DiskFullError);
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// A body far larger than the pieces it is compressed in (and of text that hardly compresses,
// so that the stream spans blocks too) comes out of the archive whole and in order.
TEST(DocxDocument, ALongBodyIsCompressedInPiecesAndReadsBackWhole)
{
    QTemporaryDir dir;
    DocxDocument doc{DocxPageSetup{}};
    quint32 seed = 12345;
    QStringList lines;
    for (int i = 0; i < 60000; ++i) {
        QString line = QString::number(i) + u' ';
        for (int k = 0; k < 80; ++k) {
            seed = seed * 1103515245u + 12345u;
            line += QChar(u'0' + (seed >> 16) % 10);
        }
        doc.addText(line, DocxFont{});
        doc.endParagraph();
        if (i % 9999 == 0)
            lines << line;
    }
    lines << QStringLiteral("the end");
    doc.addText(lines.back(), DocxFont{});
    const QString path = Saved(doc, dir);
    ASSERT_GT(QFileInfo(path).size(), 2 << 20);
    const Checked checked = Check(path, false);
    ASSERT_EQ(checked.status, 0) << checked.out.toStdString();
    const QByteArray body = PartOf(path, QStringLiteral("word/document.xml"));
    EXPECT_EQ(body.count("<w:p>"), 60001);
    EXPECT_TRUE(body.endsWith("</w:body></w:document>"));
    qsizetype at = 0;
    for (const QString& line : lines) {
        const qsizetype found = body.indexOf(line.toUtf8(), at);
        ASSERT_GT(found, at) << line.toStdString();
        at = found;
    }
}

// Paragraphs come in long runs of one format, whose properties are written again for each; a
// paragraph of another format, or of none, has its own, and a run of nothing XML can carry is
// an empty run.
TEST(DocxDocument, EachParagraphCarriesItsOwnFormat)
{
    QTemporaryDir dir;
    DocxDocument doc{DocxPageSetup{}};
    DocxParagraphFormat indented;
    indented.left = 36;
    indented.firstLine = -18;
    DocxParagraphFormat centred;
    centred.align = DocxAlign::Centre;
    for (const DocxParagraphFormat& format : {indented, indented, centred, {}, indented}) {
        doc.beginParagraph(format);
        doc.addText(u"x", DocxFont{});
        doc.endParagraph();
    }
    doc.beginParagraph({});
    doc.addText(u"\x01", DocxFont{});
    doc.endParagraph();
    const QByteArray body = PartOf(Saved(doc, dir), QStringLiteral("word/document.xml"));
    const QByteArray run = "<w:r><w:t xml:space=\"preserve\">x</w:t></w:r></w:p>";
    EXPECT_EQ(body.count("<w:p><w:pPr><w:ind w:left=\"720\" w:right=\"0\" w:hanging=\"360\"/>"
                         "</w:pPr>" +
                         run),
              3);
    EXPECT_EQ(body.count("<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" + run), 1);
    EXPECT_EQ(body.count("<w:p>" + run), 1);
    EXPECT_EQ(body.count("<w:p><w:r/></w:p>"), 1);
}

// Narrative entries as table rows: the rows of one table until something else comes, a cell
// never left without a paragraph, the table closed before a page break, a section's end and
// the end of the body; and lists numbered from the number each was begun with.
TEST(DocxDocument, EntryRowsAndListsKeepTheirStructure)
{
    QTemporaryDir dir;
    DocxPageSetup page;
    page.marginLeft = page.marginRight = 50; // 495.3 points of text
    DocxDocument doc(page);
    DocxFont font;
    doc.addText(u"Heading", font);
    doc.endParagraph();
    doc.beginEntryRow(u"1. ", font, 40);
    doc.addText(u"John & <Mary>", font);
    doc.endParagraph();
    doc.addText(u"Their children:", font);
    doc.beginEntryRow(u"2. ", font, 40); // ends the open paragraph and the row
    doc.beginEntryRow(u"3. ", font, 40); // the row before has no text of its own
    doc.addText(u"Third", font);
    doc.endEntryTable();
    doc.beginEntryRow(u"4. ", font, 40); // nothing came between: the same table
    doc.addText(u"Fourth", font);
    doc.pageBreak();
    doc.beginEntryRow(u"5. ", font, 40);
    doc.addText(u"Fifth", font);
    DocxSection next;
    doc.endSection(next);
    DocxListShape shape;
    shape.numberPosition = 36;
    shape.numberRight = true;
    shape.tabPosition = 40;
    shape.textPosition = 52;
    const qint32 first = doc.newList(shape, 5);
    const qint32 second = doc.newList(shape, 1);
    EXPECT_NE(first, second);
    for (const qint32 list : {first, second}) {
        DocxParagraphFormat item;
        item.listId = list;
        doc.beginParagraph(item);
        doc.addText(u"An item", font);
    }
    doc.beginEntryRow(u"6. ", font, 40); // the last row, and the body's end
    const QString path = Saved(doc, dir);

    const Checked checked = Check(path);
    ASSERT_EQ(checked.status, 0) << checked.out.toStdString();
    // Each number before its text, in the order of the rows.
    const QString text = checked.out;
    qsizetype at = -1;
    for (const char* expected : {"Heading", "1. ", "John & <Mary>", "Their children:", "2. ", "3. ",
                                 "Third", "4. ", "Fourth", "5. ", "Fifth", "An item", "6. "}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(expected), at + 1);
        EXPECT_GT(found, at) << expected << "\n" << text.toStdString();
        at = std::max(at, found);
    }
    const QByteArray body = PartOf(path, QStringLiteral("word/document.xml"));
    EXPECT_EQ(body.count("<w:tbl>"), 3) << body.constData();
    EXPECT_EQ(body.count("<w:tr>"), 6);
    EXPECT_EQ(body.count("<w:tc>"), 12);
    EXPECT_EQ(body.count("<w:gridCol w:w=\"800\"/><w:gridCol w:w=\"9106\"/>"), 3);
    EXPECT_FALSE(body.contains("</w:tbl><w:sectPr>")); // only a paragraph carries a section
    EXPECT_FALSE(body.contains("</w:tr><w:p>"));
    const QByteArray numbering = PartOf(path, QStringLiteral("word/numbering.xml"));
    EXPECT_EQ(numbering.count("<w:abstractNum "), 1);
    const std::pair<const QByteArray*, const char*> fragments[] = {
        // The number column in twips; no borders; no margin before a cell's text and 3
        // points after it; the number right-aligned; a cell without text holds a paragraph.
        {&body, "<w:tcW w:w=\"800\" w:type=\"dxa\"/>"},
        {&body, "<w:insideV w:val=\"none\"/>"},
        {&body, "<w:left w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"60\""},
        {&body, "<w:jc w:val=\"right\"/></w:pPr><w:r><w:t xml:space=\"preserve\">1. "},
        {&body, "<w:tc><w:tcPr><w:tcW w:w=\"9106\" w:type=\"dxa\"/></w:tcPr><w:p/></w:tc>"},
        // The list's number right-aligned at 36 points, its tab and text positions, and the
        // first number of each list.
        {&numbering, "<w:lvlJc w:val=\"right\"/>"},
        {&numbering, "<w:tab w:val=\"num\" w:pos=\"800\"/>"},
        {&numbering, "<w:ind w:left=\"1040\" w:hanging=\"320\"/>"},
        {&numbering, "<w:startOverride w:val=\"5\"/>"},
        {&numbering, "<w:startOverride w:val=\"1\"/>"},
    };
    for (const auto& [part, fragment] : fragments)
        EXPECT_TRUE(part->contains(fragment)) << fragment;
}

// Report text through the converter: what a reader of the document sees.
QString Shown(const QString& text, bool tokens = true)
{
    QTemporaryDir dir;
    DocxDocument doc{DocxPageSetup{}};
    DocxTextOptions options;
    options.styleTokens = tokens;
    WriteReportText(doc, text, DocxFont{}, options);
    const QString path = Saved(doc, dir);
    const Checked checked = Check(path);
    EXPECT_EQ(checked.status, 0) << checked.out.toStdString();
    return checked.out.section(u'\n', 0, 0);
}

TEST(DocxText, MarksBecomeRunsAndOnlyKnownCodesAreMarkUp)
{
    const struct {
        QString text;
        const char* shown;
    } cases[] = {
        // A quotation in guillemets right after a code stays.
        {QStringLiteral("«b»«Quote»«/b» and «i»«Autre»«/i»"), "«Quote» and «Autre»"},
        {QStringLiteral("«unknown» «b»bold«/b» «"), "«unknown» bold «"},
        {QStringLiteral("See «H»https://example.org/?a=1&b=2«h»the site«/h»."), "See the site."},
        {QStringLiteral("Bad «H»javascript:alert(1)«h»link«/h»!"), "Bad link!"},
        {QStringLiteral("born") + CrossRefOpen + QStringLiteral("12") + CrossRefClose +
             QStringLiteral(" in"),
         "born12 in"},
        {LinkStartMark + QStringLiteral("I12") + LinkTextMark + QStringLiteral("John") +
             LinkEndMark + QStringLiteral(" Smith") + NameStopMark,
         "John Smith."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.text), QString::fromUtf8(c.shown)) << c.text.toStdString();
    EXPECT_EQ(Shown(QStringLiteral("«b»x«/b»"), false), QStringLiteral("«b»x«/b»"));
}

TEST(DocxText, StylesAndLinksReachTheXml)
{
    QTemporaryDir dir;
    DocxDocument doc{DocxPageSetup{}};
    DocxTextOptions options;
    options.styleTokens = true;
    WriteReportText(doc,
                    QStringLiteral("«b»bold«/b» «i»it«/i» «u»under«/u» x«s»2«/s» "
                                   "«H»mailto:a@example.org«h»mail«/h»"),
                    DocxFont{}, options);
    const QString path = Saved(doc, dir);
    const QByteArray xml = PartOf(path, QStringLiteral("word/document.xml"));
    EXPECT_TRUE(xml.contains("<w:b/>"));
    EXPECT_TRUE(xml.contains("<w:i/>"));
    EXPECT_TRUE(xml.contains("<w:u w:val=\"single\"/>"));
    EXPECT_TRUE(xml.contains("<w:vertAlign w:val=\"superscript\"/>"));
    EXPECT_TRUE(xml.contains("<w:hyperlink r:id="));
    EXPECT_TRUE(PartOf(path, QStringLiteral("word/_rels/document.xml.rels"))
                    .contains("mailto:a@example.org"));
}

} // namespace

namespace {

using rw::test::RunForOutput;

struct WordBox {
    double left, top, right;
};

// The words LibreOffice lays out on the first page of a document, with their boxes (points).
std::vector<WordBox> FirstPageWords(const QString& docx, const QTemporaryDir& dir)
{
    const QString pdf = rw::test::LibreOfficePdf(docx, dir);
    const QString html =
        RunForOutput(QStringLiteral("pdftotext"),
                     {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                      QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">"));
    std::vector<WordBox> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back(
            {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return words;
}

} // namespace

// A picture at a margin beside a paragraph: the lines beside it keep clear of it, and the
// lines below it use the whole width again.
TEST(DocxDocument, TextFlowsBesideAWrappedPicture)
{
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        QTemporaryDir dir;
        DocxPageSetup page; // 595.3 x 841.9, margins of 35
        DocxDocument doc(page);
        DocxPicture picture = Png(100, 100);
        picture.width = picture.height = 100;
        doc.beginParagraph(DocxParagraphFormat{});
        doc.addWrappedPicture(picture, right, 0, 2);
        QString text;
        for (int k = 0; k < 200; ++k)
            text += QStringLiteral("beside the picture ");
        doc.addText(text, DocxFont{});
        doc.endParagraph();
        const QString path = Saved(doc, dir);
        ASSERT_EQ(Check(path, false).status, 0);
        EXPECT_TRUE(PartOf(path, QStringLiteral("word/document.xml"))
                        .contains(right ? "wrapText=\"left\"" : "wrapText=\"right\""));
        const std::vector<WordBox> words = FirstPageWords(path, dir);
        ASSERT_GT(words.size(), 100u);
        const double pictureLeft = right ? 595.3 - 35 - 100 : 35;
        const double pictureRight = pictureLeft + 100;
        int beside = 0, below = 0;
        for (const WordBox& w : words) {
            if (w.top < 35 + 95) {
                ++beside;
                EXPECT_TRUE(w.right <= pictureLeft + 0.5 || w.left >= pictureRight - 0.5)
                    << w.left << " " << w.top;
            } else if (w.top > 35 + 110 &&
                       (right ? w.right > pictureLeft + 10 : w.left < pictureRight - 10)) {
                ++below;
            }
        }
        EXPECT_GT(beside, 10);
        EXPECT_GT(below, 10);
    }
}

namespace rw {
namespace {

// The entries of a package and their bytes, the dates of its core properties aside.
std::vector<std::pair<QString, QByteArray>> Parts(const QString& docx)
{
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), docx});
    list.waitForFinished(30000);
    std::vector<std::pair<QString, QByteArray>> parts;
    static const QRegularExpression dates(
        QStringLiteral("<dcterms:(created|modified)[^>]*>[^<]*</dcterms:\\1>"));
    for (const QString& name : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n')) {
        if (name.isEmpty())
            continue;
        QString bytes = QString::fromUtf8(PartOf(docx, name));
        parts.emplace_back(name, bytes.remove(dates).toUtf8());
    }
    return parts;
}

// Pages of family-tree charts, a table whose cell holds a box, and text between, long enough
// that the body is compressed in many pieces with drawings in them.
void WriteCharts(DocxDocument& doc)
{
    DocxFont font;
    DocxFont small = font;
    small.size = 7;
    small.bold = true;
    doc.addText(u"Family trees", font);
    doc.endParagraph();
    for (int page = 0; page < 400; ++page) {
        doc.addText(QString::number(page + 1) + QStringLiteral(". John & <Mary> Smith"), font);
        doc.endParagraph();
        for (int k = 0; k < 12; ++k) {
            const float x = 40 + 50 * k, y = 100 + page % 7;
            doc.addLine(x, y, x + 40, y, k % 3 == 0);
            doc.addLine(x + 40, y + 30, x, y - 5, false);
            doc.addTextBox(x, y + 10, 45, 30,
                           {QStringLiteral("Anne"), QStringLiteral("Smith-\u00c5berg"),
                            QStringLiteral("1901-1980 [%1]").arg(page * 12 + k)},
                           small, DocxBoxLook{true, DocxAlign::Centre, k % 2 ? "#CCE0FF" : ""});
        }
        doc.addTextBox(300, 20, 80, 12, {QStringLiteral("see 12")}, font,
                       DocxBoxLook{false, DocxAlign::Left, {}});
        doc.endParagraph();
        if (page % 50 == 7) {
            doc.beginCapture();
            doc.addTextBox(0, 0, 20, 20, {QStringLiteral("in a cell")}, font);
            doc.endParagraph();
            const QByteArray cell = doc.endCapture();
            doc.addTable({100, 100}, {DocxTableRow{40, {DocxTableCell{cell}, DocxTableCell{}}}});
        }
        doc.pageBreak();
    }
    doc.addText(u"Index", font);
}

// The drawings of a chart are written on the compressor's helpers where they stand in the body:
// the package reads as the one whose drawings are written in turn, part for part.
TEST(DocxDocument, ChartsWrittenBesideReadAsThoseWrittenInTurn)
{
    QTemporaryDir dir;
    DocxDocument inTurn(DocxPageSetup{}, 1), beside(DocxPageSetup{}, 0);
    WriteCharts(inTurn);
    WriteCharts(beside);
    const QString one = Saved(inTurn, dir, QStringLiteral("in-turn.docx"));
    const QString two = Saved(beside, dir, QStringLiteral("beside.docx"));
    const auto reference = Parts(one);
    ASSERT_GT(reference.size(), 5u);
    const QByteArray& body = reference[1].second;
    ASSERT_EQ(reference[1].first, QStringLiteral("word/document.xml"));
    ASSERT_GT(body.size(), 8 << 20); // many pieces
    EXPECT_EQ(body.count("<wp:docPr id="), 400 * 37 + 8);
    EXPECT_TRUE(body.contains("<w:t xml:space=\"preserve\">Smith-\xc3\x85"
                              "berg</w:t>"));
    const auto parts = Parts(two);
    ASSERT_EQ(parts.size(), reference.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].first, reference[i].first);
        EXPECT_TRUE(parts[i].second == reference[i].second) << parts[i].first.toStdString();
    }
    const Checked checked = Check(two, false);
    EXPECT_EQ(checked.status, 0) << checked.out.toStdString();
}

// A raised cross-reference number leaves the text after it in the font before it.
TEST(DocxText, TextAfterACrossReferenceIsNotRaised)
{
    QTemporaryDir dir;
    DocxDocument doc{DocxPageSetup{}};
    WriteReportText(doc,
                    QStringLiteral("born") + CrossRefOpen + QStringLiteral("12") + CrossRefClose +
                        QStringLiteral(" in"),
                    DocxFont{}, DocxTextOptions{});
    const QByteArray xml = PartOf(Saved(doc, dir), QStringLiteral("word/document.xml"));
    const qsizetype number = xml.indexOf(">12</w:t>");
    const qsizetype after = xml.indexOf("> in</w:t>");
    ASSERT_GE(number, 0);
    ASSERT_GT(after, number);
    const qsizetype numberRun = xml.lastIndexOf("<w:r>", number);
    const qsizetype afterRun = xml.lastIndexOf("<w:r>", after);
    EXPECT_TRUE(xml.mid(numberRun, number - numberRun).contains("superscript"));
    EXPECT_FALSE(xml.mid(afterRun, after - afterRun).contains("superscript"));
}

} // namespace
} // namespace rw
