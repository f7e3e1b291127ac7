// population: the report model loaded as for a report (the same options, import options and
// checks of their values), the population analysed around a subject as a report run analyses
// it, then one line per person in report order: the numbering code (Ahnentafel number or
// d'Aboville code, "-" for none), the generation, the section, the identifier, and the flags a
// report would take (suppressed, living, excluded; "-" for none).
#include "Batch.h"

#include "report/model/ReportModel.h"
#include "report/population/Membership.h"
#include "report/population/Population.h"

#include <QFileInfo>
#include <QTextStream>

namespace rw::cli {

int RunPopulation(const QStringList& args)
{
    const QString usage =
        QStringLiteral("population IN.ged|PROJECT.rtwv --subject ID [--options REPORT.ini]");
    const Arguments parsed =
        ParseArguments(args, {QStringLiteral("subject"), QStringLiteral("options")}, 1, usage);
    const QString subject = SubjectOption(parsed, usage);
    ReportSession session;
    session.useOptions(parsed.option(QStringLiteral("options")), true);
    const ReportOptions& options = session.options();
    session.admitSubject(subject); // as a report of the command line's subject lets it in
    session.loadModel(parsed.positional[0]);
    session.analyse(subject);
    const ReportModel& model = session.model();
    const Population& population = session.population();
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
