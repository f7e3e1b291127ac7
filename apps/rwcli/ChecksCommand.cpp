// checks: the data checks of the editor's Validate menu over a project or a GEDCOM file, one
// line per row a check window would list: the check's name, the record's identifier and the
// row's text, separated by tabs. Nothing is changed and nothing is written.
#include "Batch.h"

#include "checks/CheckScans.h"

#include <QTextStream>

namespace rw::cli {

namespace {

// A cell text on one line: tabs and line breaks become blanks.
QString OneLine(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = u' ';
    }
    return text;
}

} // namespace

int RunChecks(const QStringList& args)
{
    const QString usage = QStringLiteral("checks PROJECT.rtwv|FILE.ged [--check NAME]");
    const Arguments parsed = ParseArguments(args, {QStringLiteral("check")}, 1, usage);
    std::vector<CheckId> checks = ValidationChecks();
    if (parsed.options.contains(QStringLiteral("check"))) {
        const QString name = parsed.option(QStringLiteral("check"));
        const std::optional<CheckId> id = CheckNamed(name);
        if (!id) {
            QStringList names;
            for (int i = 0; i < int(CheckId::Count); ++i)
                names << CheckName(CheckId(i));
            throw CommandFailure{QStringLiteral("unknown check \"%1\"; the checks are: %2")
                                     .arg(name, names.join(QStringLiteral(", ")))};
        }
        checks = {*id};
    }
    const QString& path = parsed.positional[0];
    Batch batch;
    CheckOptions options;
    if (IsProjectFile(path)) {
        batch.loadProjectRecords(path);
        options.mediaFolders.projectFile = path;
    } else {
        QString encoding;
        ReadGedcomFile(batch, "checks", path, encoding);
        options.mediaFolders.gedcomFile = path;
    }
    DisplayContext d(batch.store);
    QTextStream out(stdout);
    // The scans only read the records: the checks run side by side, their rows told in order.
    RunChecksSideBySide(d, checks, options, [&](CheckId id, std::vector<CheckRow>&& rows) {
        const QString name = CheckName(id);
        for (const CheckRow& row : rows)
            out << name << '\t' << OneLine(row.id) << '\t' << OneLine(row.text) << '\n';
    });
    batch.leaveToProcessEnd();
    return 0;
}

} // namespace rw::cli
