/*
 * Runs a program to its end with QProcess, feeding its input and collecting its output, and
 * reports the outcome in a ProcessResult instead of throwing.
 */
#include "platform/Process.h"

#include <QProcess>
#include <QStandardPaths>

namespace rw {

ProcessResult RunProcess(const QString& program, const QStringList& arguments,
                         const ProcessOptions& options)
{
    ProcessResult result;
    QProcess process;
    if (!options.workingFolder.isEmpty())
        process.setWorkingDirectory(options.workingFolder);
    process.start(program, arguments);
    // A negative time-out lifts the limit on the run only; starting is still limited to 30
    // seconds.
    if (!process.waitForStarted(options.timeoutMs < 0 ? 30000 : options.timeoutMs)) {
        result.errorText =
            QStringLiteral("%1 could not be started: %2").arg(program, process.errorString());
        return result;
    }
    result.started = true;
    if (!options.standardInput.isEmpty())
        process.write(options.standardInput);
    // Without this, a program that reads its input to the end would keep waiting for more.
    process.closeWriteChannel();

    if (!process.waitForFinished(options.timeoutMs)) {
        process.kill();
        // Gives the killed program up to 5 seconds to be gone before its output is collected.
        process.waitForFinished(5000);
        result.timedOut = true;
        result.errorText = QStringLiteral("%1 did not end within %2 seconds and was stopped.")
                               .arg(program)
                               .arg(options.timeoutMs / 1000.0);
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.errorText = QStringLiteral("%1 ended abnormally.").arg(program);
    } else {
        result.finished = true;
        result.exitCode = process.exitCode();
    }
    // Read after a time-out or crash too, so the caller gets whatever the program had written.
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

QString FindProgram(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

} // namespace rw
