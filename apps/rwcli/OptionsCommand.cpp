// options: a report settings file (rtps.ini, an options template or a per-subject copy) read as
// a report run reads it, then listed as the program writes it, one "KEY=value" line per option;
// with --write, also saved cleanly to a file. What could not be read is told on standard error.
#include "Batch.h"

#include "report/options/ReportSettingsFile.h"

#include <QFileInfo>
#include <QTextStream>

namespace rw::cli {

int RunOptions(const QStringList& args)
{
    const QString usage = QStringLiteral("options REPORT.ini|TEMPLATE.opt [--write OUT.ini]");
    const Arguments parsed = ParseArguments(args, {QStringLiteral("write")}, 1, usage);
    const QString& path = parsed.positional[0];
    RequireReadableFile(path, "report options");
    const QString out = parsed.option(QStringLiteral("write"));
    if (!out.isEmpty())
        RequireWriteTarget(out, {{path, "report options file"}});
    Batch batch;
    ReportSettingsContext settings;
    settings.text = &batch.context.textLookup();
    settings.warn = [](const QString& message) { QTextStream(stderr) << message << '\n'; };
    ReportOptions options;
    SetDefaultOpts(options, settings);
    ReadRTPSini(path, options, settings);
    QTextStream(stdout) << ReportSettingsText(options, settings)
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!out.isEmpty()) {
        settings.warn = nullptr; // the failure is told once, below
        const WriteResult written = SaveRTPSini(out, options, settings);
        if (!written)
            throw CommandFailure{written.message};
    }
    return 0;
}

} // namespace rw::cli
