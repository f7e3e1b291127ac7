// model: the report model loaded as a report run would load it, GEDCOM road for a .ged file,
// project road for a project, with its counts and, with --dump, one line per person.
#include "Batch.h"

#include "report/model/ModelDump.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportCache.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportSettingsFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace rw::cli {

int RunModel(const QStringList& args)
{
    const QString usage =
        QStringLiteral("model IN.ged|PROJECT.rtwv [--options FILE] [--dump] [--log]");
    const Arguments parsed = ParseArguments(args, {QStringLiteral("options")}, 1, usage,
                                            {QStringLiteral("dump"), QStringLiteral("log")});
    const QString& path = parsed.positional[0];
    ReportOptions report;
    const QString optionsPath = parsed.option(QStringLiteral("options"));
    if (!optionsPath.isEmpty()) {
        RequireReadableFile(optionsPath, "report options");
        // A folder of its own for what a settings read looks for beside the file (the hand-over
        // file), so that reading options takes nothing from the user's folders.
        QTemporaryDir ownFolder;
        ReportSettingsContext settings;
        settings.optionsFolder = ownFolder.path();
        const ReportSettingsRead read = ReadRTPSini(optionsPath, report, settings);
        if (!read.warning.isEmpty())
            QTextStream(stderr) << read.warning << '\n';
    }
    const LoaderOptions options(report);
    ReportSession session;
    bool restored = false;
    const LoadOutcome outcome = session.loadModel(path, options, &restored);
    QTextStream out(stdout);
    if (parsed.options.contains(QStringLiteral("log"))) {
        // A restored model has no processing report of its own: it was told when the file was
        // loaded and the cache written.
        if (restored)
            QTextStream(stderr) << "Report data restored from the cache file "
                                << RecoveryFileName(path, session.folders().RTPSAppDataFolder)
                                << '\n';
        for (const QString& line : outcome.log)
            QTextStream(stderr) << line << '\n';
    }
    RequireLoaded(path, outcome);
    const ReportModel& model = session.model();
    for (const QString& line : ModelCounts(model))
        out << line << '\n';
    if (parsed.options.contains(QStringLiteral("dump")))
        for (const QString& line : ModelPersonLines(model))
            out << line << '\n';
    // The process ends here: the system takes the model back at once.
    session.leaveToProcessEnd();
    return 0;
}

} // namespace rw::cli
