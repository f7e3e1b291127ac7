// datasheet: the editor's datasheets without the editor. One individual's or one family's
// sheet, a blank form, or a set of sheets of relatives (with --set, over the generations the
// datasheet settings ask for) into one PDF file. The datasheet settings are those of an
// editor's settings file (--settings, else the defaults); the report options (--options) give
// the paper and the margins. Prints the file, the count of sheets and of pages, tab-separated.
#include "Batch.h"

#include "datasheets/Datasheets.h"
#include "display/DisplayContext.h"
#include "store/EditorSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace rw::cli {

namespace {

const QString Usage = QStringLiteral(
    "datasheet PROJECT.rtwv|FILE.ged --person ID|--family ID|--blank individual|family "
    "[--set] --out FILE.pdf [--settings RTWV.ini] [--options REPORT.ini] [--engine 0|1]");

// Brings an identifier to the form the lookup is given. The blanks go last, so that those inside
// the signs go too: "@ I12 @" becomes "I12".
QString WithoutAtSigns(QString id)
{
    id.remove(u'@');
    return id.trimmed();
}

} // namespace

// Settles the command line first, then reads the settings, the report options and the data, then
// finds the record, and hands everything to MakeDatasheets at the end. Each refusal on the way is
// thrown before MakeDatasheets is called.
int RunDatasheet(const QStringList& args)
{
    const Arguments parsed =
        ParseArguments(args,
                       {QStringLiteral("person"), QStringLiteral("family"), QStringLiteral("blank"),
                        QStringLiteral("out"), QStringLiteral("settings"),
                        QStringLiteral("options"), QStringLiteral("engine")},
                       1, Usage, {QStringLiteral("set")});
    const bool person = parsed.options.contains(QStringLiteral("person"));
    const bool family = parsed.options.contains(QStringLiteral("family"));
    const bool blank = parsed.options.contains(QStringLiteral("blank"));
    // Adding the three flags catches both mistakes at once: none given makes 0, and --person with
    // --family makes 2.
    if (int(person) + int(family) + int(blank) != 1)
        throw CommandFailure{QStringLiteral("give one of --person, --family and --blank; usage: ") +
                             Usage};
    const QString out = parsed.option(QStringLiteral("out"));
    if (out.isEmpty())
        throw CommandFailure{QStringLiteral("--out FILE.pdf is missing; usage: ") + Usage};
    const bool set = parsed.options.contains(QStringLiteral("set"));
    // The settings and options files are listed beside the data file, so that the PDF cannot be
    // written over any of them.
    RequireWriteTarget(out, {{parsed.positional[0], "data file"},
                             {parsed.option(QStringLiteral("settings")), "settings file"},
                             {parsed.option(QStringLiteral("options")), "report options file"}});

    // This value is a mere start, as every branch below sets the command. The order of the
    // branches does not matter, since exactly one of the three flags is set here.
    DatasheetCommand command = DatasheetCommand::Individual;
    if (blank) {
        const QString kind = parsed.option(QStringLiteral("blank"));
        if (kind != u"individual" && kind != u"family")
            throw CommandFailure{QStringLiteral("--blank takes \"individual\" or \"family\"")};
        // A set is gathered around a record, and a blank form has none to start from.
        if (set)
            throw CommandFailure{QStringLiteral("a blank form has no set of relatives")};
        command =
            kind == u"family" ? DatasheetCommand::BlankFamily : DatasheetCommand::BlankIndividual;
    } else if (family) {
        command = set ? DatasheetCommand::FamilySet : DatasheetCommand::Family;
    } else {
        command = set ? DatasheetCommand::IndividualSet : DatasheetCommand::Individual;
    }

    int engine = 1;
    if (parsed.options.contains(QStringLiteral("engine"))) {
        const QString e = parsed.option(QStringLiteral("engine"));
        // The text is compared before it is converted, so "01" or "1 " is refused although toInt
        // would accept it. The conversion below therefore cannot fail.
        if (e != u"0" && e != u"1")
            throw CommandFailure{QStringLiteral("--engine takes 0 or 1")};
        engine = e.toInt();
    }

    // Stays at its defaults unless --settings names a file, which must be readable before it is
    // parsed.
    EditorSettings settings;
    if (parsed.options.contains(QStringLiteral("settings"))) {
        const QString file = parsed.option(QStringLiteral("settings"));
        RequireReadableFile(file, "settings");
        ReadRTWVini(settings, file);
    }

    Batch batch;
    // Replaces the options held by the batch itself, which MakeDatasheets is given further down.
    if (parsed.options.contains(QStringLiteral("options")))
        batch.options() = batch.readOptions(parsed.option(QStringLiteral("options")));
    const QString& path = parsed.positional[0];
    // The data file is needed and loaded for a blank form too.
    RequireReadableFile(path, IsProjectFile(path) ? "project" : "GEDCOM");
    if (IsProjectFile(path)) {
        batch.loadProject(path, false);
    } else {
        QString encoding;
        ReadGedcomFile(batch, "datasheet", path, encoding);
    }

    // Remains 0 for a blank form, which stands for no record. For a person or a family, 0 after
    // the lookup means that the identifier is unknown and ends the command.
    Row current = 0;
    if (person || family) {
        const QString id = WithoutAtSigns(
            parsed.option(person ? QStringLiteral("person") : QStringLiteral("family")));
        // Individuals and families are looked up in separate tables, so a family's identifier
        // given to --person is not sought among the families.
        current = person ? batch.store.GetITableInd(id) : batch.store.GetFTableInd(id);
        if (current == 0)
            throw CommandFailure{
                QStringLiteral("the file holds no %1 with the identifier \"%2\"")
                    .arg(person ? QStringLiteral("individual") : QStringLiteral("family"), id)};
    }

    const QFileInfo target(out);
    // The folder is not created here. For a bare name such as "sheet.pdf" the folder tested is the
    // current one, as absoluteDir resolves the path first.
    if (!target.absoluteDir().exists())
        throw CommandFailure{QStringLiteral("the folder of %1 does not exist").arg(out)};
    DatasheetOutput output;
    output.file = target.absoluteFilePath();
    output.engine = engine;
    DisplayContext d(batch.store);
    // The output description is moved into the call, so the lines below take the file name from
    // the outcome and not from it.
    const DatasheetOutcome outcome =
        MakeDatasheets(d, batch.options(), settings, command, current, std::move(output));
    // Two kinds of failure are told apart: a refusal brings its own message, while for a file that
    // was not written the reason is taken from the error reporter. The refusal is tested first, so
    // that its message is the one shown.
    if (!outcome.refusal.isEmpty())
        throw CommandFailure{outcome.refusal};
    if (!outcome.written)
        throw CommandFailure{QStringLiteral("the datasheet could not be written: ") +
                             batch.context.errorReporter().lastDescription()};
    // The temporary stream is flushed when it is destroyed at the end of the statement, so the
    // line is out before the return.
    QTextStream(stdout) << outcome.file << '\t' << outcome.sheets << '\t' << outcome.pages << '\n';
    return 0;
}

} // namespace rw::cli
