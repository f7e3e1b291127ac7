/*
 * Walks through the project's misspelt notes, alternating between a search on a worker and a modal
 * note editor. One NoteSpellRun serves the whole loop: it finds the next note, supplies the
 * skipped words shared with each editor, and gives the closing summary. Row 0 from the search, or
 * Stop Cycle in the editor, ends the loop.
 */
#include "ui/weave/main/NoteSpellingRun.h"

#include "core/RunContext.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/notes/NoteEditor.h"
#include "weave/EditorContext.h"
#include "weave/NoteSpellRun.h"

#include <QApplication>

namespace rw {

namespace {

// The next note with a misspelling, searched off the window's thread. A search that takes a while
// shows the progress window, whose Stop ends the run; 0 when no note is left or Stop was asked.
Row NextMisspeltNote(const EditorWindows& windows, QWidget* mainWindow, NoteSpellRun& run)
{
    EditorContext& editor = windows.editor;
    ProgressWindow progress(windows.forms, editor.run.textLookup(), mainWindow);
    progress.setWindowTitle(editor.run.GuiStr(QStringLiteral("Spell Check")));
    progress.setStep(editor.run.GuiStr(QStringLiteral("Spell Check All Notes")) +
                     QStringLiteral("..."));
    progress.setPercent(0);
    ModalProgress view(progress);
    JobRunner jobs(&progress);
    // Stop raises the runner's stop flag, the same flag that run.next() receives, so the search
    // can notice the request while it works.
    progress.onStop = [&jobs] { jobs.stop(); };
    Row note = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const JobEnd end = jobs.run({[&] { note = run.next(&jobs.stopFlag()); }, &view});
    // The cursor is restored before a failure is rethrown; otherwise the wait cursor would stay
    // after the exception left this function.
    QApplication::restoreOverrideCursor();
    if (end == JobEnd::Failed)
        std::rethrow_exception(jobs.failure());
    // A Stop that came after the note was found still wins.
    if (end == JobEnd::Stopped && note != 0) {
        run.stopBeforeFound();
        return 0;
    }
    return note;
}

} // namespace

// Returns true also when the user stopped early; false means that no checker was available and no
// note was searched.
bool RunAllNotesSpelling(const EditorWindows& windows, QWidget* mainWindow)
{
    EditorContext& editor = windows.editor;
    SpellChecker* checker = editor.speller.checker(editor);
    if (!checker) {
        windows.desktop.message(mainWindow,
                                QStringLiteral("The dictionary ") +
                                    editor.settings.SpellDictionary +
                                    QStringLiteral(" was not found. Spell checking is disabled"),
                                QStringLiteral("Rootweave"), 0, 0);
        return false;
    }
    editor.formStack.reset(editor.run.GuiStr(QStringLiteral("Tools")));
    NoteSpellRun run(editor.store, *checker);
    for (;;) {
        const Row note = NextMisspeltNote(windows, mainWindow, run);
        if (note == 0)
            break;
        NoteEditorSetup setup;
        setup.openerKind = 29;
        setup.dialogValue = editor.store.active().NoteRecords[note].Id.toString();
        setup.editRecNo = note;
        setup.notesInRun = run.noteCount();
        setup.speller = checker;
        // A pointer into the run, not a copy, so each editor opened in the loop works with the
        // same skipped words. The run must therefore outlive the editors, which it does by being
        // declared outside the loop.
        setup.skippedWords = &run.skippedWords();
        NoteEditor noteEditor(windows, mainWindow, std::move(setup), mainWindow);
        noteEditor.showModal();
        if (noteEditor.stopCycle())
            break;
    }
    // Reached from both exits of the loop, so a stopped run gets its summary too.
    const RunSummary summary = run.summary(editor.display);
    windows.desktop.message(mainWindow, summary.text, summary.title, 0, 64);
    return true;
}

} // namespace rw
