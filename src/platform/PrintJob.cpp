#include "platform/PrintJob.h"

#include "platform/Process.h"

namespace rw {

QString SubmitPrintJob(const PrintJob& job)
{
    const QString lp = FindProgram(QStringLiteral("lp"));
    if (lp.isEmpty())
        return QStringLiteral("The printing system's \"lp\" command is not installed (Debian "
                              "package cups-client).");
    QStringList arguments;
    if (!job.printer.isEmpty())
        arguments << QStringLiteral("-d") << job.printer;
    if (!job.title.isEmpty())
        arguments << QStringLiteral("-t") << job.title;
    arguments << QStringLiteral("--") << job.file;
    const ProcessResult result = RunProcess(lp, arguments);
    if (result.succeeded())
        return {};
    if (!result.started || result.timedOut)
        return result.errorText;
    const QString said = QString::fromLocal8Bit(result.standardError).trimmed();
    return said.isEmpty() ? QStringLiteral("The printing system refused the document.") : said;
}

} // namespace rw
