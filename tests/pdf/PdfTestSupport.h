// Helpers of the PDF writer's tests: a private folder, the outside readers (qpdf, poppler) run
// on what the writer made.
#pragma once

#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace rw::pdf::test {

struct ToolResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ToolResult RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    ToolResult r;
    if (!p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// qpdf --check passes without warnings.
inline ::testing::AssertionResult QpdfChecks(const QString& path, const QString& password = {})
{
    QStringList args{QStringLiteral("--check")};
    if (!password.isEmpty())
        args << QStringLiteral("--password=") + password;
    args << path;
    const ToolResult r = RunTool(QStringLiteral("qpdf"), args);
    if (r.exitCode == 0 && !r.out.contains("WARNING"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "qpdf --check " << path.toStdString() << " exit " << r.exitCode << "\n"
           << r.out.toStdString() << r.err.toStdString();
}

inline QString PdfToText(const QString& path, const QStringList& extra = {})
{
    const ToolResult r =
        RunTool(QStringLiteral("pdftotext"), extra + QStringList{path, QStringLiteral("-")});
    return QString::fromUtf8(r.out);
}

// One decoded stream of an object, as qpdf reads it.
inline QByteArray QpdfStream(const QString& path, int object)
{
    return RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=%1").arg(object),
                                            QStringLiteral("--filtered-stream-data"), path})
        .out;
}

// The decoded content stream of the first page, found through the page's dictionary.
inline QByteArray FirstPageContent(const QString& path)
{
    const QByteArray pages = RunTool(QStringLiteral("qpdf"), {"--show-pages", path}).out;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("content:\\s+(\\d+) 0 R"))
                                          .match(QString::fromLatin1(pages));
    return m.hasMatch() ? QpdfStream(path, m.captured(1).toInt()) : QByteArray();
}

// The first page of a file as poppler renders it at 72 dpi (a pixel a point), in RGB; a null
// image when pdftoppm fails. prefix names the picture file it leaves.
inline QImage RenderPage(const QString& pdf, const QString& prefix)
{
    if (RunTool(QStringLiteral("pdftoppm"), {"-png", "-r", "72", "-singlefile", pdf, prefix})
            .exitCode != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// A one-page document (points as unit) in `dir` with what `draw` does on the page; qpdf
// checks it. Returns its path.
inline QString WriteOnePage(const QTemporaryDir& dir, const std::function<void(QuirePDF&)>& draw)
{
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    QuirePDF pdf;
    pdf.BeginDoc(file);
    pdf.BeginPage();
    draw(pdf);
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    return file;
}

} // namespace rw::pdf::test
