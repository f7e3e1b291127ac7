// Emphasis written into GEDCOM notes (<b>, <i>, <u>, <sup>) taken through whole reports: with
// "Interpret RTPS font formatting characters" (NOFO=1) a note given in the narrative and one
// listed in the Notes section show their words with no tag left, in bold, italic and raised
// type on a PDF; without it the tags stay as the note holds them.
#include "support/CliReports.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

using test::Ran;

constexpr char NotesFile[] =
    "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n"
    "0 @I1@ INDI\n1 NAME John /Miller/\n1 SEX M\n1 BIRT\n2 DATE 1801\n1 FAMS @F1@\n"
    "1 NOTE @N1@\n"
    "0 @I2@ INDI\n1 NAME Anna /Miller/\n1 SEX F\n1 FAMC @F1@\n"
    "1 NOTE A <b>tall</b> girl.\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
    "0 @N1@ NOTE He was a <b>quiet</b> man, <i>born</i> in the <u>old</u> house, the "
    "2<sup>nd</sup> son.\n"
    "1 CONT He kept the <b>mill</b> until <i>1850</i>.\n"
    "1 CONT His sons sold it.\n"
    "0 TRLR\n";

struct Report {
    QString file;
    QString err;
};

Report WriteReport(const QDir& home, const char* format, const QByteArray& options)
{
    const QString gedcom = home.filePath(QStringLiteral("notes.ged"));
    {
        QFile file(gedcom);
        file.open(QIODevice::WriteOnly);
        file.write(NotesFile);
    }
    const QString ini = test::WriteOptionsFile(home.path(), QStringLiteral("notes.ini"), options);
    const QString out = home.filePath(QLatin1String(format));
    const Ran ran =
        test::Run(rw::test::CliProgramPath(),
                  {QStringLiteral("report"), gedcom, QStringLiteral("--subject"),
                   QStringLiteral("I1"), QStringLiteral("--out"), out, QStringLiteral("--format"),
                   QLatin1String(format), QStringLiteral("--options"), ini},
                  home.path());
    if (ran.status != 0)
        return {QString(), ran.err};
    return {QString::fromUtf8(ran.out).section(u'\n', 0, 0).trimmed(), QString()};
}

// What a reader sees: the UTF-16 text file, or pdftotext's reading of a PDF.
QString ReadBack(const QString& path)
{
    if (path.endsWith(QStringLiteral(".pdf")))
        return QString::fromUtf8(
            test::Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).out);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll().mid(2);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                              bytes.size() / 2);
}

// The font and size ("Name,Bold 10") that draws word as a string of its own on the PDF's
// pages, read from the uncompressed content streams; empty when no string holds just the word.
QString FontOfWord(const QString& qdfText, const QString& word)
{
    QString font;
    for (const QString& line : qdfText.split(u'\n')) {
        if (line.contains(QStringLiteral(" Tf"))) {
            const QStringList parts = line.split(u' ');
            if (parts.size() > 1)
                font = parts[0].mid(1) + u' ' + parts[1];
        } else if (line.startsWith(u'(' + word + u')')) {
            return font;
        }
    }
    return QString();
}

const QString NoteWords[] = {
    QStringLiteral("He was a quiet man, born in the old house, the 2nd son."),
    QStringLiteral("He kept the mill until 1850."),
    QStringLiteral("A tall girl."),
};

TEST(ReportNoteEmphasis, InterpretedTagsLeaveOnlyTheWordsOnTextAndPdf)
{
    for (const char* format : {"text", "pdf"}) {
        SCOPED_TRACE(format);
        QTemporaryDir home;
        const Report report = WriteReport(QDir(home.path()), format, "doNO=1\r\nNOFO=1\r\n");
        ASSERT_FALSE(report.file.isEmpty()) << report.err.toStdString();
        const QString text = ReadBack(report.file);
        for (const QString& words : NoteWords)
            EXPECT_TRUE(text.contains(words)) << words.toStdString() << "\n" << text.toStdString();
        for (const char* mark : {"<b>", "</b>", "<i>", "<u>", "<sup>", "\u00AB", "\u00BB"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(mark))) << mark << "\n"
                                                                 << text.toStdString();
        // The listed note is in the Notes section, the short one in the narrative.
        EXPECT_GT(text.indexOf(NoteWords[0]), text.lastIndexOf(QStringLiteral("NOTES")));
        EXPECT_LT(text.indexOf(NoteWords[2]), text.lastIndexOf(QStringLiteral("NOTES")));
    }
}

TEST(ReportNoteEmphasis, PdfDrawsTheEmphasisTheTagsAskFor)
{
    QTemporaryDir home;
    // The readers' own faces, whose names in the file say their style.
    const Report report = WriteReport(QDir(home.path()), "pdf", "doNO=1\r\nNOFO=1\r\nPDFE=0\r\n");
    ASSERT_FALSE(report.file.isEmpty()) << report.err.toStdString();
    const QString qdf = home.filePath(QStringLiteral("qdf.pdf"));
    ASSERT_EQ(test::Run(QStringLiteral("qpdf"),
                        {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                         report.file, qdf})
                  .status,
              0);
    QFile file(qdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(file.readAll());

    const QString plain = FontOfWord(content, QStringLiteral(" man, "));
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_FALSE(plain.contains(u',')) << plain.toStdString(); // no bold or italic
    const struct {
        const char* word;
        const char* font; // the style the word is drawn in
    } cases[] = {
        {"quiet", ",Bold 10"}, // Notes section, upright text
        {"born", ",Italic 10"},
        {"mill", ",Bold 10"},
        {"tall", ",BoldItalic 10"}, // the narrative sets its notes in italics
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const QString font = FontOfWord(content, QLatin1String(c.word));
        EXPECT_TRUE(font.endsWith(QLatin1String(c.font))) << font.toStdString();
    }
    // Superscript: a smaller size than the words around it.
    const QString raised = FontOfWord(content, QStringLiteral("nd"));
    ASSERT_FALSE(raised.isEmpty());
    EXPECT_LT(raised.section(u' ', 1).toDouble(), plain.section(u' ', 1).toDouble());
}

TEST(ReportNoteEmphasis, WithoutTheOptionTheTagsStayAsWritten)
{
    QTemporaryDir home;
    const Report report = WriteReport(QDir(home.path()), "text", "doNO=1\r\nNOFO=0\r\n");
    ASSERT_FALSE(report.file.isEmpty()) << report.err.toStdString();
    const QString text = ReadBack(report.file);
    EXPECT_TRUE(text.contains(QStringLiteral("He was a <b>quiet</b> man, <i>born</i>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A <b>tall</b> girl."))) << text.toStdString();
}

} // namespace
} // namespace rw
