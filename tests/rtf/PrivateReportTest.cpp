// A note written in the note box, with a private and a sensitive passage, taken through a whole
// report on every target that can be written: the private words (and, by default, the sensitive
// ones) never reach the report file, the rest of the note does.
#include "RtfTestSupport.h"
#include "support/CliReports.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// The box's note as the note editor keeps it: converted, without "</font>", each byte
// placeholder given back its character from the box's plain text (here the one "ö").
QString NoteFromTheBox()
{
    QFile file(rw::test::FixturePath("/rtf/notebox-marks.rtf"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    test::RtfRun run;
    QString note = run.convert(QString::fromLatin1(file.readAll()), QStringLiteral("+CR-FF"));
    note.remove(QStringLiteral("</font>"));
    note.replace(QChar(6), u'\u00F6');
    return note;
}

QString WriteGedcom(const QDir& home, const QString& note)
{
    QString gedcom = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n"
                                    "0 @I1@ INDI\n1 NAME John /Miller/\n1 SEX M\n"
                                    "1 BIRT\n2 DATE 1801\n1 FAMS @F1@\n1 NOTE @N1@\n"
                                    "0 @I2@ INDI\n1 NAME Anna /Miller/\n1 SEX F\n1 FAMC @F1@\n"
                                    "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 @N1@ NOTE ");
    const QStringList lines = note.split(QStringLiteral("\r\n"));
    gedcom += lines.front();
    for (qsizetype i = 1; i < lines.size(); ++i)
        gedcom += QStringLiteral("\n1 CONT ") + lines[i];
    gedcom += QStringLiteral("\n0 TRLR\n");
    const QString path = home.filePath(QStringLiteral("notes.ged"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(gedcom.toUtf8());
    return path;
}

// What a reader of the file sees: the text of a text file, pdftotext's of a PDF, every page of
// an HTML site.
QString ReadBack(const QString& path)
{
    if (path.endsWith(QStringLiteral(".pdf"))) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        text.waitForFinished(60000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    return QString::fromUtf8(bytes);
}

QString ReadSite(const QString& frontPage)
{
    QString all;
    QDirIterator pages(QFileInfo(frontPage).absolutePath(), {QStringLiteral("*.htm*")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (pages.hasNext())
        all += ReadBack(pages.next());
    return all;
}

TEST(RtfNoteInReports, ThePrivatePassageIsLeftOutOnEveryTarget)
{
    const QString note = NoteFromTheBox();
    ASSERT_TRUE(note.contains(QStringLiteral("<priv>He owed money"))) << test::Visible(note);
    ASSERT_TRUE(note.contains(QStringLiteral("<sens>His brother")));
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString gedcom = WriteGedcom(dir, note);
    const QString options = dir.filePath(QStringLiteral("notes.ini"));
    {
        QFile file(options);
        file.open(QIODevice::WriteOnly);
        file.write("doNO=1\r\n");
    }
    for (const char* format : {"text", "printer", "pdf", "html"}) {
        SCOPED_TRACE(format);
        const QString out = dir.filePath(QLatin1String(format));
        const test::Ran ran = test::Run(
            rw::test::CliProgramPath(),
            {QStringLiteral("report"), gedcom, QStringLiteral("--subject"), QStringLiteral("I1"),
             QStringLiteral("--out"), out, QStringLiteral("--format"), QLatin1String(format),
             QStringLiteral("--options"), options},
            home.path());
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
        const QString first = QString::fromUtf8(ran.out).section(u'\n', 0, 0).trimmed();
        const QString text = QLatin1String(format) == u"html" ? ReadSite(first) : ReadBack(first);
        ASSERT_FALSE(text.isEmpty()) << first.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("He was a quiet man."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("He died in 1870"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Karl, born 1803"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("owed money"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Private to the end"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("jailed"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("priv>"))) << text.toStdString();
    }
}

} // namespace
} // namespace rw
