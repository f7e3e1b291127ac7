// import, save-as and info: a GEDCOM file into a project, a project into another encoding, and
// what a file holds once loaded.
#include "Batch.h"

#include "store/RecordStore.h"

#include <QFileInfo>
#include <QTextStream>

namespace rw::cli {

// Goes by the last suffix alone and never opens the file: tree.RTWV is a project, tree.rtwv.ged is
// not, nor is a name without a suffix.
bool IsProjectFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(u"rtwv", Qt::CaseInsensitive) == 0;
}

namespace {

// RunInfo prints through this on both its roads, so a project and a GEDCOM file give the same
// lines in the same order and can be compared line by line.
void PrintCounts(QTextStream& out, const SlotTables& tables)
{
    out << "INDI " << RecordsHeld(tables.IndiRecords) << '\n'
        << "FAM " << RecordsHeld(tables.FamRecords) << '\n'
        << "SOUR " << RecordsHeld(tables.SourceRecords) << '\n'
        << "NOTE " << RecordsHeld(tables.NoteRecords) << '\n'
        << "REPO " << RecordsHeld(tables.RepoRecords) << '\n'
        << "OBJE " << tables.MediaRecords.count() << '\n'
        << "SUBM " << RecordsHeld(tables.SubmRecords) << '\n';
}

} // namespace

int RunImport(const QStringList& args)
{
    const Arguments parsed = ParseArguments(
        args, {QStringLiteral("options"), QStringLiteral("encoding")}, 2,
        QStringLiteral("import IN.ged PROJECT.rtwv [--options FILE] [--encoding E]"));
    // A new project is written in UTF-16LE unless another encoding is asked for.
    const QString encoding = parsed.option(QStringLiteral("encoding"));
    const qint16 code = encoding.isEmpty() ? 3 : ProjectEncodingNamed(encoding);
    const QString optionsPath = parsed.option(QStringLiteral("options"));
    // Checked before anything is read, with both inputs named beside the target; optionsPath is
    // empty here when --options was not given.
    RequireWriteTarget(parsed.positional[1], {{parsed.positional[0], "GEDCOM file"},
                                              {optionsPath, "import options file"}});
    Batch batch;
    // SaveProjectFile takes nothing but the batch, so target and encoding have to be in it before
    // the save.
    batch.setProjectFile(parsed.positional[1]);
    batch.project.ProjectEncoding = code;
    ImportGedcomFile(batch, parsed.positional[0], optionsPath);
    SaveProjectFile(batch);
    return 0;
}

int RunSaveAs(const QStringList& args)
{
    const Arguments parsed =
        ParseArguments(args, {QStringLiteral("encoding")}, 2,
                       QStringLiteral("save-as PROJECT.rtwv OUT.rtwv --encoding E"));
    const QString encoding = parsed.option(QStringLiteral("encoding"));
    // There is no default here, unlike import; the refusal comes before the project is loaded.
    if (encoding.isEmpty())
        throw CommandFailure{QStringLiteral("save-as needs --encoding ansi|utf8|utf16")};
    const qint16 code = ProjectEncodingNamed(encoding);
    RequireWriteTarget(parsed.positional[1], {{parsed.positional[0], "project file"}});
    Batch batch;
    batch.loadProject(parsed.positional[0]);
    // The project is loaded under its own path first, then pointed at the output. The load fills
    // in ProjectEncoding (info prints it from there), so the asked encoding has to be set after
    // the load or it would be lost.
    batch.setProjectFile(parsed.positional[1]);
    batch.project.ProjectEncoding = code;
    SaveProjectFile(batch);
    return 0;
}

int RunInfo(const QStringList& args)
{
    const Arguments parsed =
        ParseArguments(args, {}, 1, QStringLiteral("info PROJECT.rtwv|FILE.ged"));
    const QString& path = parsed.positional[0];
    Batch batch;
    QTextStream out(stdout);
    if (IsProjectFile(path)) {
        batch.loadProject(path, false);
        PrintCounts(out, batch.store.active());
        out << "encoding " << ProjectEncodingName(batch.project.ProjectEncoding) << '\n'
            << "version " << batch.project.ProjectFileVersion << '\n';
    } else {
        // A GEDCOM file has no project encoding or version: ReadGedcomFile gives the name of its
        // encoding through the last argument, and no version line follows.
        QString encoding;
        ReadGedcomFile(batch, "info", path, encoding);
        PrintCounts(out, batch.store.active());
        out << "encoding " << encoding << '\n';
    }
    return 0;
}

} // namespace rw::cli
