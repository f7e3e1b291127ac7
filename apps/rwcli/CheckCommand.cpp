// check: the store invariant checker over a project (or a GEDCOM file as the import reads it),
// one line per fault: its name and what and where, separated by a tab. The status is 0 when the
// records are consistent, 1 when a fault was found. Nothing is changed and nothing is written.
#include "Batch.h"

#include "edit/StoreInvariants.h"

#include <QTextStream>

namespace rw::cli {

int RunCheck(const QStringList& args)
{
    const QString usage = QStringLiteral("check PROJECT.rtwv|FILE.ged");
    const Arguments parsed = ParseArguments(args, {}, 1, usage);
    const QString& path = parsed.positional[0];
    Batch batch;
    if (IsProjectFile(path)) {
        batch.loadProject(path, false);
    } else {
        QString encoding;
        ReadGedcomFile(batch, "check", path, encoding);
    }
    const std::vector<StoreFinding> findings = CheckStoreInvariants(batch.store);
    QTextStream out(stdout);
    for (const StoreFinding& finding : findings)
        out << StoreFaultName(finding.fault) << '\t' << finding.text << '\n';
    return findings.empty() ? 0 : 1;
}

} // namespace rw::cli
