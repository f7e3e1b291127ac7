/*
 * Runs the checks of the menus: a scan on a worker thread gives rows, and a modal window over a
 * CheckSession lets the user work on them. The path is runCheck, then scanned for the rows, then
 * the window, which calls back through services_ to edit records, pick files or refresh the
 * panels. runAll repeats this for each validation check, sharing its state through cycleRunning_
 * and running_. A false from runCheck ends that run, whether the scan was stopped, an exception
 * was caught or the window ended the cycle.
 */
#include "ui/weave/main/CheckCommands.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "core/Shell.h"
#include "display/DisplayContext.h"
#include "edit/EditNotice.h"
#include "edit/EditScope.h"
#include "edit/RecordEdits.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/JobRunner.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/FilePickers.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/PanelDialogs.h"
#include "ui/weave/main/PinnedListView.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "ui/weave/media/MediaPickers.h"
#include "ui/weave/media/MediaPreview.h"
#include "ui/weave/notes/NoteEditor.h"
#include "ui/weave/sources/SourceEditorDialog.h"
#include "weave/EditorContext.h"
#include "weave/PinnedLists.h"
#include "weave/RecordList.h"
#include "weave/ReferenceList.h"

#include <QTimer>

#include <exception>
#include <utility>

namespace rw {

namespace {

// The entries of the checks in CheckId order.
constexpr const char* Entries[] = {
    "menuNonEvents", "menuNonEventDates", "menuImprobDates", "menuValAges",       "menunonfiles",
    "menuNoNoteRef", "menuNoCite",        "menuNoRepo",      "menuNoSubmitter",   "menunonnames",
    "menunosex",     "menunonfamilies",   "menuunmarried",   "menunonmalefemale", "menunonbio",
    "menuOrphans",   "menuAddAges"};
// This guards the number of entries, not their order: a new CheckId needs its menu name at the
// same position, because EntryOf indexes the array by the id's value.
static_assert(std::size(Entries) == size_t(CheckId::Count));

// A record edited through its opener; true when it came back changed. The editor's OK is its
// own: the check window's Cancel does not take it back.
template <class R>
bool EditThrough(RecordStore& store, const RecordDialogOpeners::RowOpener& open,
                 StackedDialog& parent, const RecordTable<R>& table, Row row)
{
    // Made before the editor opens, since it supplies the scope the editor works in and afterwards
    // tells whether the given row was changed.
    EditsSeen seen(store);
    open(parent, *seen.scope(), row, 0);
    return seen.changed(table, row);
}

} // namespace

CheckCommands::CheckCommands(WeaveMainWindow& window, const EditorWindows& windows)
    : window_(window), windows_(windows)
{
    // These callbacks capture this and are handed to each check window. A caller may replace them
    // through services() before a check runs.
    services_.askToDo = [this](bool family) { return window_.askToDoText(family); };
    services_.toDosChanged = [this] { window_.toDos()->refresh(); };
    services_.show = [this](bool family, Row row, bool addToHistory) {
        window_.showRecord(family ? ListKind::Families : ListKind::Individuals, row, addToHistory);
    };
    services_.pickFile = [this](StackedDialog& parent, const CheckRow& row) {
        return pickReplacement(parent, row);
    };
    services_.showReferences = [this](StackedDialog& parent, const CheckRow& row) {
        return showReferences(parent, row);
    };
    services_.committed = [this](const RecordRemovals::Applied& applied) {
        EditorContext& editor = windows_.editor;
        // A removed family leaves both the bookmarks and the to-do list. The two views are
        // refreshed after the loops, so they are redrawn once and not for each id.
        for (const QString& id : applied.families)
            for (QStringList* items : {&editor.lists.BookmarkItems, &editor.lists.ToDoItems})
                RemovePinnedOfRecord(*items, id);
        window_.bookmarks()->refresh();
        window_.toDos()->refresh();
        window_.showProjectState();
    };
    services_.canEdit = [this](const CheckRow& row) { return canEdit(row); };
    services_.editRecord = [this](StackedDialog& parent, const CheckRow& row) {
        return editRecord(parent, row);
    };
    // The address is taken at construction, so the main window must already have its record panels
    // by then and must keep them as long as checks can run.
    services_.editing = &window_.recordPanels()->editing();
    // The default scan; replacing it changes what scanned runs on the worker.
    scan = [this](CheckId id) { return scanHere(id); };
}

QString CheckCommands::pickReplacement(StackedDialog& parent, const CheckRow& row)
{
    // The file chooser of the media library: the dialog at once, a drop, and a preview.
    NewMediaWindow chooser(windows_, &window_, row.stored, &parent);
    if (runChooser)
        runChooser(chooser);
    else
        parent.showChild(chooser);
    const QString chosen = chooser.mediaPathValue();
    // OK without a file taken gives the missing path back: nothing to relink to.
    if (chosen.isEmpty() ||
        GetMediaLocation(chosen, EditorMediaLookup(windows_.editor).folders).isEmpty())
        return {};
    return chosen;
}

bool CheckCommands::canEdit(const CheckRow& row) const
{
    // editRecord relies on this answer: it calls the repository and submitter openers without
    // testing them again, so it must be called only for rows accepted here. Events and names also
    // need an owner, as they are opened through the owner's key.
    const PanelDialogs& dialogs = window_.panelDialogs();
    switch (row.table) {
    case CheckTable::Event:
        return row.owner > 0 && dialogs.hasEventEditor();
    case CheckTable::Name:
        return row.owner > 0 && dialogs.hasPanelDialog(RecordPanels::NamesButton);
    case CheckTable::Note:
    case CheckTable::Source:
        return !row.id.isEmpty();
    case CheckTable::Repository:
        return windows_.dialogs && bool(windows_.dialogs->repository);
    case CheckTable::Submitter:
        return windows_.dialogs && bool(windows_.dialogs->submitter);
    default:
        return false;
    }
}

bool CheckCommands::editRecord(StackedDialog& parent, const CheckRow& row)
{
    PanelDialogs& dialogs = window_.panelDialogs();
    RecordEditing& editing = window_.recordPanels()->editing();
    const SlotTables& t = windows_.editor.store.active();
    // The owner's key as the panel dialogs take it: family 3 gives "E3", individual 12 gives
    // "I12".
    const QString ownerKey = (row.familyOwner ? u'E' : u'I') + QString::number(row.owner);
    // Begins watching before any editor opens; the branches below ask it afterwards what was
    // changed.
    EditsSeen seen(windows_.editor.store);
    bool changed = false;
    if (row.table == CheckTable::Event) {
        dialogs.openEvent(row.record, ownerKey);
        // An event counts as changed when the notice names its owner, the family or the
        // individual, and not by looking at the event's own row.
        changed = row.familyOwner ? seen.notice().holdsFamily(row.owner)
                                  : seen.notice().holdsIndividual(row.owner);
    } else if (row.table == CheckTable::Name) {
        changed = dialogs.openPanelDialog(RecordPanels::NamesButton, ownerKey);
    } else if (row.table == CheckTable::Note) {
        NoteEditorSetup setup;
        setup.dialogValue = row.id;
        NoteEditor note(windows_, &window_, std::move(setup));
        note.showModal();
        // Notes, sources, repositories and submitters return from their own branches. They are
        // judged by their own row and do not mark an owner as changed.
        return seen.changed(t.NoteRecords, row.record);
    } else if (row.table == CheckTable::Source) {
        SourceEditorDialog source(windows_, &window_, nullptr, row.id);
        source.showModal();
        return seen.changed(t.SourceRecords, row.record);
    } else if (row.table == CheckTable::Repository) {
        return EditThrough(windows_.editor.store, windows_.dialogs->repository, parent,
                           t.RepoRecords, row.record);
    } else if (row.table == CheckTable::Submitter) {
        return EditThrough(windows_.editor.store, windows_.dialogs->submitter, parent,
                           t.SubmRecords, row.record);
    }
    // What the editor confirmed is the owner's change from now on.
    if (changed)
        row.familyOwner ? editing.SetFamChange(row.owner) : editing.SetIndiChange(row.owner);
    // Event and name rows arrive here with their result; a table without an editor falls through
    // all branches and gives false.
    return changed;
}

bool CheckCommands::showReferences(StackedDialog& parent, const CheckRow& row) const
{
    const RecordDialogOpeners* dialogs = windows_.dialogs;
    const auto& library = windows_.editor.store.active().MediaLibrary;
    // Library rows count from 1, and the last one equals count(): with five files, 5 is accepted
    // and 6 refused. The test must come before the library is indexed below.
    if (!dialogs || !dialogs->references || row.table != CheckTable::MediaLibrary ||
        row.record < 1 || row.record > library.count())
        return false;
    const QString key = library[row.record].FileKey.toString();
    // The check window keeps no edit scope: a record edited from there is confirmed, as one
    // edited through the window's own Edit.
    return dialogs->references(parent, nullptr, ReferenceTarget::MediaEntry, key, key);
}

QString CheckCommands::EntryOf(CheckId id)
{
    return QString::fromLatin1(Entries[size_t(id)]);
}

void CheckCommands::registerEntries(MainCommands& commands)
{
    // The handler captures id by value, as the loop is long over when the menu entry is chosen.
    // The result of runCheck is of use only to runAll, so it is ignored here.
    for (int id = 0; id < int(CheckId::Count); ++id)
        commands.registerOpener(EntryOf(CheckId(id)), [this, &commands, id] {
            runCheck(CheckId(id));
            // Add Ages is the one check whose entry does not call endOfCommand; the state of the
            // commands is updated in either case.
            if (CheckId(id) != CheckId::AddAges)
                commands.endOfCommand();
            commands.updateState();
        });
    commands.registerOpener(QStringLiteral("menuvalidateall"), [this, &commands] {
        runAll();
        commands.endOfCommand();
        commands.updateState();
    });
}

std::vector<CheckRow> CheckCommands::scanHere(CheckId id)
{
    // A display context of the worker's own: the window's thread keeps using the editor's.
    EditorContext& editor = windows_.editor;
    DisplayContext display(editor.store);
    // The new context takes over the interface language and the display options, so the rows are
    // worded as the editor would word them. The store itself is shared with the window's thread.
    display.setGuiLanguage(editor.display.GuiLanguage());
    display.options = editor.display.options;
    CheckOptions options;
    options.ignoreNameCase = editor.settings.NameCheckIgnoreCase != 0;
    options.mediaFolders.projectFile = editor.project.ProjectFile;
    return RunCheck(display, id, options);
}

std::vector<CheckRow> CheckCommands::scanned(CheckId id, bool& completed)
{
    EditorContext& editor = windows_.editor;
    ProgressWindow progress(windows_.forms, editor.run.textLookup(), &window_);
    progress.setWindowTitle(editor.display.GuiStr(QStringLiteral("Validate")));
    progress.setStep(editor.display.GuiStr(QString::fromLatin1(PlanOf(id).captionWord)));
    // In the all-checks run the second line tells the place of this check, for example "3 of 16"
    // while running_ is 3. A check started alone has no such line.
    if (cycleRunning_)
        progress.setSecondLine(QString::number(running_) + u' ' +
                               editor.display.GuiStr(QStringLiteral("of")) + u' ' +
                               QString::number(ValidationChecks().size()));
    progress.setPercent(0);
    // A short scan ends without a window, the user's input held back meanwhile; a longer one
    // shows the progress window with Stop, modal, so nothing else runs over the tables.
    ModalProgress view(progress);
    JobRunner jobs;
    progress.onStop = [&jobs] { jobs.stop(); };
    std::vector<CheckRow> rows;
    // The job writes into rows, a local captured by reference, so rows is read only after run has
    // returned.
    const JobEnd end = jobs.run({[&] { rows = scan(id); }, &view});
    // An exception on the worker is raised again on this thread, where the catch in runCheck
    // reports it.
    if (end == JobEnd::Failed)
        std::rethrow_exception(jobs.failure());
    // A stopped scan may have left part of its rows; they are dropped. The caller must look at
    // completed first, since an empty result alone would read as a check without exceptions.
    completed = end == JobEnd::Done;
    return completed ? rows : std::vector<CheckRow>();
}

void CheckCommands::message(const QString& text, const QString& title)
{
    windows_.desktop.message(&window_, text, title, 0, int(MessageIcon::Information));
}

bool CheckCommands::runCheck(CheckId id)
{
    EditorContext& editor = windows_.editor;
    DisplayContext& d = editor.display;
    const QString menuWord =
        d.GuiStr(id == CheckId::AddAges ? QStringLiteral("Tools") : QStringLiteral("Validate"));
    editor.formStack.reset(menuWord);
    const CheckPlan& plan = PlanOf(id);
    try {
        bool completed = true;
        std::vector<CheckRow> rows = scanned(id, completed);
        if (!completed)
            return false; // stopped while reading: the run ends too
        if (rows.empty()) {
            // In the all-checks run an empty check passes silently, and the summary at the end is
            // the only message.
            if (!cycleRunning_)
                message(d.GuiStr(QStringLiteral("No exceptions found.")),
                        menuWord + QChar(0x2022) + d.GuiStr(QString::fromLatin1(plan.captionWord)));
            return true;
        }
        // What the window's repairs and removals changed is told as one edit when it closes, so
        // that the record list, the panels and the family view follow.
        const CommandScope told(editor.store);
        // The session takes the rows over and gets scanHere as its way to read them anew; this
        // does not go through the replaceable scan.
        CheckSession session(d, id, std::move(rows), [this, id] { return scanHere(id); });
        CheckWindow checkWindow(windows_, &window_, session, services_, cycleRunning_);
        // A timer of 0 fires once the modal loop of showModal turns, so the hook can drive a
        // window that would otherwise block here. With the window as context, the call is dropped
        // if the window is gone first.
        if (onWindowShown)
            QTimer::singleShot(0, &checkWindow, [this, &checkWindow] {
                // Tested again because the hook may have been cleared between the setting of the
                // timer and its call.
                if (onWindowShown)
                    onWindowShown(checkWindow);
            });
        checkWindow.showModal();
        if (checkWindow.ending() == CheckWindow::Ending::Open)
            session.rollback(); // closed by the program: nothing kept unconfirmed
        // True lets runAll go on to the next check; a window that ended the cycle gives false.
        return !checkWindow.cycleEnded();
    } catch (...) {
        // A failed scan opens no window: nothing was changed that Cancel would have to undo.
        ReportCurrentException(
            editor.run.errorReporter(),
            ErrorSite(QString::fromLatin1(plan.window), QStringLiteral("Form_Load")));
        // A failure ends the all-checks run too, so the user does not get the same error from
        // check after check.
        return false;
    }
}

int CheckCommands::runAll()
{
    const std::vector<CheckId> checks = ValidationChecks();
    cycleRunning_ = true;
    int started = 0;
    for (const CheckId id : checks) {
        // running_ is set before the check starts, so its progress line counts from 1. The count
        // includes the check that ends the run: stopping in the third window gives 3.
        running_ = ++started;
        if (!runCheck(id))
            break;
    }
    // Reset before the summary, so that a check started later on its own again reports an empty
    // result and shows no place in a run.
    cycleRunning_ = false;
    running_ = 0;
    const ValidationSummary summary =
        SummariseValidation(windows_.editor.display, started, int(checks.size()));
    message(summary.text, summary.title);
    return started;
}

} // namespace rw
