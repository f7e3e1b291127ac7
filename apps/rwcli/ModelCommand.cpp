// model: the report model loaded as a report run would load it (the same options, import options
// and checks of their values), GEDCOM road for a .ged file, project road for a project, with its
// counts and, with --dump, one line per person.
#include "Batch.h"

#include "report/model/ModelDump.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportCache.h"
#include "report/model/ReportModel.h"

#include <QTextStream>

namespace rw::cli {

int RunModel(const QStringList& args)
{
    const QString usage =
        QStringLiteral("model IN.ged|PROJECT.rtwv [--options FILE] [--dump] [--log]");
    const Arguments parsed = ParseArguments(args, {QStringLiteral("options")}, 1, usage,
                                            {QStringLiteral("dump"), QStringLiteral("log")});
    const QString& path = parsed.positional[0];
    // The options and the import options beside them, refused as a report run refuses them.
    ReportSession session;
    session.useOptions(parsed.option(QStringLiteral("options")), true);
    bool restored = false;
    const LoadOutcome outcome =
        session.loadModel(path, session.reportLoaderOptions(path), &restored);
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
