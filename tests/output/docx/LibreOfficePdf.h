// A Word document under test as LibreOffice lays it out: converted to PDF in a profile of the
// test's own, and read back with poppler's pdftotext.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace rw::test {

// What the program writes on its standard output, once it has ended.
inline QString RunForOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(180000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF that LibreOffice makes of the document, in the folder's "pdf".
inline QString LibreOfficePdf(const QString& docx, const QTemporaryDir& dir)
{
    const QString out = dir.filePath(QStringLiteral("pdf"));
    RunForOutput(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo")),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
         QStringLiteral("--outdir"), out, docx});
    return QDir(out).filePath(QFileInfo(docx).completeBaseName() + ".pdf");
}

} // namespace rw::test
