// report: the report command of the session library. The printer's target needs the widgets,
// which this program does without: a printed report is handed to the report program, which
// runs the same command in place of this process (same arguments, same output, same status).
#include "Batch.h"

#include "press/ReportCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace rw::cli {

namespace {

[[noreturn]] void PrintWithReportProgram(const QStringList& args)
{
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rootpress"));
    if (!QFileInfo(program).isExecutable())
        throw CommandFailure{
            QStringLiteral("Printing is done by the report program, which is not installed "
                           "beside this one: %1")
                .arg(QDir::toNativeSeparators(program))};
    // Started under this program's name: the report program then names rwcli as the program
    // the user ran (in its refusals, in an error report).
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> words{QByteArrayLiteral("rwcli"), QByteArrayLiteral("--report")};
    for (const QString& arg : args)
        words.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    execv(path.constData(), argv.data());
    throw CommandFailure{
        QStringLiteral("Cannot start the report program %1: %2")
            .arg(QDir::toNativeSeparators(program), QString::fromLocal8Bit(std::strerror(errno)))};
}

} // namespace

int RunReport(const QStringList& args)
{
    const Arguments parsed = ParseReportArguments(args);
    if (ReportFormatNamed(parsed.option(QStringLiteral("format"))) == ReportFormat::PrinterPdf)
        PrintWithReportProgram(args);
    return RunReportCommand(args);
}

} // namespace rw::cli
