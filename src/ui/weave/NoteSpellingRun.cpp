/*
 * Checks the spelling of the notes one after another: NoteSpellRun finds the next note, a modal
 * NoteEditor opens on it, and this repeats until no note is left or the user stops the cycle. Both
 * endings lead to the summary, while a missing dictionary ends with a message before anything
 * starts.
 */
#include "ui/weave/NoteSpellingRun.h"

#include "core/RunContext.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/EditorWindows.h"
#include "ui/weave/MainCommands.h"
#include "ui/weave/NoteEditor.h"
#include "ui/weave/WeaveMainWindow.h"
#include "weave/EditorContext.h"
#include "weave/NoteSpellRun.h"

#include <QApplication>

namespace rw {

bool RunAllNotesSpelling(const EditorWindows& windows, WeaveMainWindow& window)
{
    EditorContext& editor = windows.editor;
    SpellChecker* checker = editor.speller.checker(editor);
    if (!checker) {
        windows.desktop.message(&window,
                                QStringLiteral("The dictionary ") +
                                    editor.settings.SpellDictionary +
                                    QStringLiteral(" was not found. Spell checking is disabled"),
                                QStringLiteral("Rootweave"), 0, 0);
        return false;
    }
    editor.formStack.reset(editor.run.GuiStr(QStringLiteral("Tools")));
    NoteSpellRun run(editor.store, *checker);
    for (;;) {
        // The wait cursor covers only the search and is taken off before the editor opens, and
        // before the loop ends.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Row note = run.next();
        QApplication::restoreOverrideCursor();
        if (note == 0)
            break;
        NoteEditorSetup setup;
        setup.openerKind = 29;
        setup.dialogValue = editor.store.active().NoteRecords[note].Id.toString();
        setup.editRecNo = note;
        setup.notesInRun = run.noteCount();
        setup.speller = checker;
        // A pointer to the run's own list, so words added there carry over to the next note's
        // editor.
        setup.skippedWords = &run.skippedWords();
        NoteEditor noteEditor(windows, &window, std::move(setup), &window);
        noteEditor.showModal();
        const bool stop = noteEditor.stopCycle();
        QCoreApplication::processEvents();
        if (stop)
            break;
    }
    const RunSummary summary = run.summary(editor.display);
    windows.desktop.message(&window, summary.text, summary.title, 0, 64);
    return true;
}

void RegisterNoteSpellingRun(WeaveMainWindow& window, const EditorWindows& windows)
{
    // Both references are kept by the command, so window and windows must outlive it.
    window.commands().registerOpener(QStringLiteral("menuAllNoteSpell"),
                                     [&window, &windows] { RunAllNotesSpelling(windows, window); });
}

} // namespace rw
