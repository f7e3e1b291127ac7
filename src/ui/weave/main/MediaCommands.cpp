/*
 * Opens the media windows and carries their results back to the caller. OpenMediaList is the
 * common path: the panel opener wraps it with reading and storing the record's list, while the
 * record dialogs call it with their own parent and scope and receive the list back. The two menu
 * entries open their windows directly. The closures hold the EditorWindows by reference, so it
 * must outlive everything registered here.
 */
#include "ui/weave/main/MediaCommands.h"

#include "core/RunContext.h"
#include "edit/OwnerLists.h"
#include "edit/RecordEdits.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/media/MediaLibraryWindow.h"
#include "ui/weave/media/MediaListWindow.h"
#include "ui/weave/media/PrimaryAssignWindow.h"
#include "weave/EditorContext.h"

namespace rw {

namespace {

// The opener's kind of an owner key's letter, as the list marks its owner changed.
int OwnerKindOf(QChar letter)
{
    switch (letter.unicode()) {
    case u'I':
        return 0;
    case u'E':
        return 1;
    case u'T':
        return 7;
    case u'B':
        return 11;
    case u'D':
        return 14;
    case u'K':
        return 24;
    default:
        // -1 marks a letter that has no media list; OpenMediaList then opens nothing.
        return -1;
    }
}

} // namespace

QString OpenMediaList(const EditorWindows& windows, QWidget* mainWindow, StackedDialog* parent,
                      EditScope* scope, const QString& list, const QString& ownerKey,
                      bool* accepted)
{
    // Cleared first, so the early return below also reports that nothing was accepted.
    if (accepted)
        *accepted = false;
    // For "I12" the letter gives kind 0 and the rest gives row 12. The empty test must come first,
    // because an empty key has no first letter to read.
    const int kind = ownerKey.isEmpty() ? -1 : OwnerKindOf(ownerKey[0]);
    if (kind < 0)
        return list;
    const Row row = ownerKey.mid(1).toInt();
    RecordEditing edits(windows.editor.store, windows.editor.project);
    MediaListWindow window(windows, mainWindow, edits,
                           MediaOwner{kind, ownerKey, MediaRefKindOf(kind), row}, list, scope,
                           parent);
    if (parent) {
        parent->showChild(window);
    } else {
        // Opened straight from the main window, the list starts a new form stack, titled by owner
        // kind and placed from the main window's position. Over a parent dialog the existing stack
        // is kept.
        windows.editor.formStack.reset(windows.editor.run.GuiStr(
            kind == 0 ? QStringLiteral("Individual") : QStringLiteral("Family")));
        windows.editor.formStack.recordPosition(mainWindow->x(), mainWindow->y());
        window.showModal();
    }
    // Closing with OK is not enough: the window must also have kept changes.
    if (accepted)
        *accepted = window.accepted() && window.keptChanges();
    return window.dialogValue();
}

PanelDialogs::Opener PanelMediaList(const EditorWindows& windows, QWidget* mainWindow)
{
    return [&windows, mainWindow](const QString& ownerKey) {
        const std::optional<QString> stored =
            ReadOwnerList(windows.editor.store, ownerKey, OwnerList::Media);
        // No stored list could be read for this owner, so no window opens and no change is
        // reported.
        if (!stored)
            return false;
        bool changed = false;
        const QString list =
            OpenMediaList(windows, mainWindow, nullptr, nullptr, *stored, ownerKey, &changed);
        // Stored whatever the outcome; after Cancel this is the same list that was read above.
        StoreOwnerList(windows.editor.store, ownerKey, OwnerList::Media, list);
        return changed;
    };
}

void RegisterMediaOpeners(RecordDialogOpeners& openers, const EditorWindows& windows,
                          QWidget* mainWindow)
{
    openers.media = [&windows, mainWindow](StackedDialog& parent, EditScope& scope,
                                           const QString& list, const QString& ownerKey) {
        // The accepted flag is left out, so the dialog learns the outcome only from the returned
        // list.
        return OpenMediaList(windows, mainWindow, &parent, &scope, list, ownerKey);
    };
}

void RegisterMediaEntries(MainCommands& commands, const EditorWindows& windows, QWidget* mainWindow)
{
    commands.registerOpener(QStringLiteral("menuLibrariesMedia"), [&windows, mainWindow] {
        windows.editor.formStack.reset(windows.editor.run.GuiStr(QStringLiteral("Library")));
        windows.editor.formStack.recordPosition(mainWindow->x(), mainWindow->y());
        // The window lives on the stack, so it exists only for the length of this modal call.
        MediaLibraryWindow library(windows, mainWindow, false);
        library.showModal();
    });
    commands.registerOpener(QStringLiteral("menuassignmedia"), [&windows, mainWindow] {
        // Looked up at each click, not at registration, so services set later are found; while
        // there are none, the entry does nothing.
        MainWindowServices* main = windows.mainWindow;
        if (!main)
            return;
        OpenPrimaryAssignment(windows, mainWindow, main->editing(), main->refreshToDos);
    });
}

} // namespace rw
