// population: the report model loaded as for a report, the population analysed around a subject
// as a report run analyses it, then one line per person in report order: the numbering code
// (Ahnentafel number or d'Aboville code, "-" for none), the generation, the section, the
// identifier, and the flags a report would take (suppressed, living, excluded; "-" for none).
#include "Batch.h"

#include "report/model/ReportModel.h"
#include "report/options/ReportSettingsFile.h"
#include "report/population/Membership.h"
#include "report/population/PopulationAnalysis.h"

#include <QFileInfo>
#include <QTextStream>

namespace rw::cli {

namespace {

ReportOptions ReadReportOptions(const Batch& batch, const QString& path)
{
    ReportSettingsContext settings;
    settings.text = &batch.context.textLookup();
    settings.warn = [](const QString& message) { QTextStream(stderr) << message << '\n'; };
    ReportOptions options;
    SetDefaultOpts(options, settings);
    if (path.isEmpty())
        return options;
    if (!QFileInfo(path).isFile())
        throw CommandFailure{
            QStringLiteral("Cannot open the report options file %1: no such file").arg(path)};
    ReadRTPSini(path, options, settings);
    return options;
}

qint32 FindSubject(const ReportModel& model, const QString& id)
{
    for (qint32 row = 1; row <= model.ReportIndis.count(); ++row)
        if (model.ReportIndis[row].IndiId.view() == id)
            return row;
    return 0;
}

} // namespace

int RunPopulation(const QStringList& args)
{
    const QString usage =
        QStringLiteral("population IN.ged|PROJECT.rtwv --subject ID [--options REPORT.ini]");
    const Arguments parsed =
        ParseArguments(args, {QStringLiteral("subject"), QStringLiteral("options")}, 1, usage);
    QString subject = parsed.option(QStringLiteral("subject"));
    if (subject.size() > 2 && subject.startsWith(u'@') && subject.endsWith(u'@'))
        subject = subject.mid(1, subject.size() - 2);
    if (subject.isEmpty())
        throw CommandFailure{QStringLiteral("No subject given: ") + usage};
    Batch batch;
    const ReportOptions options =
        ReadReportOptions(batch, parsed.option(QStringLiteral("options")));
    ReportModel model;
    ThrowUnlessLoaded(LoadReportModel(batch, parsed.positional[0], LoaderOptions(options), model));
    // A report run falls back to the first person; a batch run names the mistake instead.
    if (FindSubject(model, subject) == 0)
        throw CommandFailure{QStringLiteral("No individual has the identifier %1 in %2")
                                 .arg(subject, parsed.positional[0])};
    Population population;
    PopulationAnalysis analysis(model, options, batch.context, population);
    if (!analysis.Run(subject))
        throw CommandFailure{batch.shell.firstMessage().isEmpty()
                                 ? QStringLiteral("The analysis was cancelled.")
                                 : batch.shell.firstMessage()};
    const Membership membership(model, population, options);
    QTextStream out(stdout);
    for (qint32 person : population.SortedIndiIndex) {
        const QString code = population.NumberingCode(person);
        QStringList flags;
        if (membership.SuppressPerson(person))
            flags << QStringLiteral("suppressed");
        if (membership.ReportAsLivingPer(person))
            flags << QStringLiteral("living");
        if (membership.ExcludeDetails(person))
            flags << QStringLiteral("excluded");
        out << (code.isEmpty() ? QStringLiteral("-") : code) << ' ' << population[person].Generation
            << ' ' << population.LatchSequence(population[person].ReachedFromRoot) << ' '
            << model.ReportIndis[person].IndiId.view() << ' '
            << (flags.isEmpty() ? QStringLiteral("-") : flags.join(u'+')) << '\n';
    }
    return 0;
}

} // namespace rw::cli
