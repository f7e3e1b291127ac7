// Helpers of the PDF writer's tests: a private folder, the outside readers (qpdf, poppler) run
// on what the writer made.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

} // namespace rw::pdf::test
