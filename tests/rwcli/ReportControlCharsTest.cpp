// Control characters in a GEDCOM file are data, never the report's own marks: a place
// "Lon\x01\x01don, Eng\x03\x03land" and a BEL in every field print as the file's letters on every
// target, and no control character reaches a report.
#include <gtest/gtest.h>

#include "support/CliReports.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

using rw::test::Ran;

constexpr char ControlsFile[] = "0 HEAD\n1 CHAR UTF-8\n"
                                "0 @I1@ INDI\n1 NAME Ada\x07 /Love\x07lace/\n1 SEX F\n"
                                "1 BIRT\n2 DATE 10 DEC 1815\n2 PLAC Lon\x01\x01"
                                "don, Eng\x03\x03land\n"
                                "1 OCCU Mathe\x08matician\n"
                                "1 NOTE She wrote the first\x02\x02 program\x07.\n"
                                "1 FAMS @F1@\n"
                                "0 @I2@ INDI\n1 NAME William /King\x04/\n1 SEX M\n1 FAMS @F1@\n"
                                "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n"
                                "1 MARR\n2 DATE 1835\n2 PLAC Ock\x06ham, Sur\x0B\x0Crey\n"
                                "0 TRLR\n";

// What a reader sees of a report, blanks of any kind made single.
QString Readable(const QString& format, const QString& path)
{
    QString text;
    if (format == u"text") {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll().mid(2);
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                  bytes.size() / 2);
    } else if (format == u"pdf" || format == u"printer") {
        text = QString::fromUtf8(rw::test::Run(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                path, QStringLiteral("-")})
                                     .out);
    } else if (format == u"docx") {
        text = QString::fromUtf8(
            rw::test::Run(rw::test::SystemPython(),
                          {QStringLiteral("-c"),
                           QStringLiteral("import sys,zipfile;"
                                          "sys.stdout.buffer.write(zipfile.ZipFile("
                                          "sys.argv[1]).read('word/document.xml'))"),
                           path})
                .out);
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    } else {
        for (QDirIterator it(QFileInfo(path).path(), {QStringLiteral("*.htm*")}); it.hasNext();) {
            QFile page(it.next());
            page.open(QIODevice::ReadOnly);
            const QByteArray bytes = page.readAll();
            QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
            text += QString(decoder(bytes)) + u'\n';
        }
    }
    return text;
}

QString Blanked(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

TEST(ReportControlChars, PrintAsTheFilesLettersOnEveryTarget)
{
    QTemporaryDir home;
    const QString ged = home.filePath(QStringLiteral("controls.ged"));
    {
        QFile file(ged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ControlsFile, sizeof ControlsFile - 1);
    }
    const QRegularExpression control(QStringLiteral("[\\x{0}-\\x{8}\\x{B}\\x{E}-\\x{1F}]"));
    for (const char* format : {"text", "pdf", "printer", "html", "docx"}) {
        SCOPED_TRACE(format);
        const QString out = home.filePath(QLatin1String(format));
        const Ran ran = rw::test::Run(QStringLiteral(RW_CLI_PATH),
                                      {QStringLiteral("report"), ged, QStringLiteral("--subject"),
                                       QStringLiteral("I1"), QStringLiteral("--out"), out,
                                       QStringLiteral("--format"), QLatin1String(format)},
                                      home.path());
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
        const QString path = QString::fromUtf8(ran.out).split(u'\n').value(0);
        const QString text = Readable(QLatin1String(format), path);
        ASSERT_FALSE(text.isEmpty()) << path.toStdString();
        const QString blanked = Blanked(text);
        for (const char* expected :
             {"Lovelace", "London, England", "Mathematician", "King", "Ockham, Surrey"})
            EXPECT_TRUE(blanked.contains(QLatin1String(expected)))
                << expected << " missing from " << blanked.left(300).toStdString();
        const QRegularExpressionMatch found = control.match(text);
        EXPECT_FALSE(found.hasMatch())
            << "U+" << (found.hasMatch() ? found.captured().front().unicode() : 0) << " at "
            << found.capturedStart();
    }
}

} // namespace
