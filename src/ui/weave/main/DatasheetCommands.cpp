/*
 * Ties six menu entries to one run method, which picks the current person or family, has the
 * datasheets made on the worker and then reports on the window's thread. The worker's result
 * travels in a local variable that both sides share; this works because runLong returns only after
 * the work has ended.
 */
#include "ui/weave/main/DatasheetCommands.h"

#include "core/RunContext.h"
#include "datasheets/Datasheets.h"
#include "display/DisplayContext.h"
#include "report/options/ReportOptions.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/PreferencesCommands.h"
#include "weave/EditorContext.h"

#include <QWidget>

namespace rw {

namespace {

struct DatasheetEntry {
    const char* name;
    DatasheetCommand command;
};

// The constructor registers one opener for each row, so an entry missing here would have no opener
// from this class.
constexpr DatasheetEntry DatasheetEntries[] = {
    {"menuwksindi", DatasheetCommand::Individual},
    {"menuwksindimulti", DatasheetCommand::IndividualSet},
    {"menuwksindiblank", DatasheetCommand::BlankIndividual},
    {"menuwksfam", DatasheetCommand::Family},
    {"menuwksfammulti", DatasheetCommand::FamilySet},
    {"menuwksfamblank", DatasheetCommand::BlankFamily},
};

// Decides which current row run passes on: FamilySet, for example, takes CurrentFam, while
// IndividualSet takes CurrentIndi.
bool ForFamily(DatasheetCommand command)
{
    return command == DatasheetCommand::Family || command == DatasheetCommand::FamilySet ||
           command == DatasheetCommand::BlankFamily;
}

} // namespace

DatasheetCommands::DatasheetCommands(MainCommands& commands, QWidget& window,
                                     const EditorWindows& windows)
    : QObject(&commands), commands_(commands), window_(window), windows_(windows)
{
    // The command is copied into the lambda, since entry is gone once the loop ends. Being a child
    // of commands, this object is deleted along with it.
    for (const DatasheetEntry& entry : DatasheetEntries)
        commands_.registerOpener(QString::fromLatin1(entry.name),
                                 [this, command = entry.command] { run(command); });
}

void DatasheetCommands::run(DatasheetCommand command)
{
    EditorContext& editor = windows_.editor;
    // Comes before the work, which is handed the same settings object.
    if (editor.settings.ShowDatasheetPrefs == 1)
        commands_.openers().open(QString::fromLatin1(DatasheetPreferencesEntry));
    const ViewState& view = editor.project.View;
    const Row current = ForFamily(command) ? view.CurrentFam : view.CurrentIndi;
    DatasheetOutput output;
    output.folder = DatasheetFolder(editor.project.ProjectFolder);
    DatasheetOutcome outcome;
    // When the worker is busy, runLong returns without calling this lambda, and outcome keeps its
    // initial value.
    commands_.runLong([&] {
        commands_.workerProgress().start(editor.run.GuiStr(QStringLiteral("Datasheets")),
                                         QString());
        DisplayContext d(editor.store);
        ReportOptions options;
        outcome = MakeDatasheets(d, options, editor.settings, command, current, output);
        // The failure carries no text because the refusal is shown below, from outcome.
        return outcome.written ? CommandOutcome::success() : CommandOutcome::failure(QString());
    });
    // The refusal is tested first, so a file is opened only when there is none. With neither a
    // refusal nor a written file, nothing is shown.
    if (!outcome.refusal.isEmpty())
        windows_.desktop.message(&window_, outcome.refusal,
                                 editor.run.GuiStr(QStringLiteral("Datasheets")), 0, 48);
    else if (outcome.written)
        windows_.desktop.openFile(outcome.file);
}

} // namespace rw
