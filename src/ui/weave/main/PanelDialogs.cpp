#include "ui/weave/main/PanelDialogs.h"

#include "ui/weave/base/ChangeRecordDialogs.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/events/EventEditor.h"
#include "ui/weave/events/EventListDialog.h"
#include "ui/weave/main/MediaCommands.h"
#include "ui/weave/main/PersonDialogOpeners.h"
#include "ui/weave/notes/RecordNotesDialog.h"
#include "ui/weave/records/PedigreeDialog.h"
#include "ui/weave/records/SubmitterDialogs.h"
#include "ui/weave/sources/SourceDialogs.h"

namespace rw {

void PanelDialogs::add(int button, Opener open)
{
    openers_[button] = std::move(open);
}

void PanelDialogs::setEventEditor(EventEditor open)
{
    eventEditor_ = std::move(open);
}

bool PanelDialogs::hasPanelDialog(int button) const
{
    return openers_.contains(button);
}

bool PanelDialogs::openPanelDialog(int button, const QString& ownerKey)
{
    const auto opener = openers_.find(button);
    return opener != openers_.end() && opener->second(ownerKey);
}

void PanelDialogs::openEvent(Row event, const QString& ownerKey)
{
    if (eventEditor_)
        eventEditor_(event, ownerKey);
}

void RegisterPanelDialogs(PanelDialogs& dialogs, const EditorWindows& windows, QWidget* mainWindow)
{
    // One line per dialog, grouped by the kind of record it edits.
    dialogs.setEventEditor([&windows, mainWindow](Row event, const QString& ownerKey) {
        OpenEventEditor(windows, mainWindow, event, ownerKey);
    });
    for (int eventsButton : {3, 17})
        dialogs.add(eventsButton, [&windows, mainWindow](const QString& ownerKey) {
            return OpenEventList(windows, mainWindow, ownerKey);
        });
    dialogs.add(2, PanelMediaList(windows, mainWindow));  // the individual's media
    dialogs.add(18, PanelMediaList(windows, mainWindow)); // the family's media
    // Sources: the citations of the individual (button 1) and of the family (19).
    for (const int citations : {1, 19})
        dialogs.add(citations, [&windows, mainWindow](const QString& owner) {
            return EditOwnerCitations(windows, mainWindow, owner);
        });
    // The notes of the individual, the family, the partners' and the selected child's links.
    for (const int notes : {0, 20, 12, 28, 11})
        dialogs.add(notes, [&windows, mainWindow](const QString& ownerKey) {
            return OpenRecordNotes(windows, mainWindow, ownerKey);
        });
    // An individual's names, aliases and associates.
    if (windows.mainWindow) {
        dialogs.add(
            15, [&windows](const QString& o) { return OpenNamesDialog(windows, OwnerKeyRow(o)); });
        dialogs.add(
            7, [&windows](const QString& o) { return OpenAliasesDialog(windows, OwnerKeyRow(o)); });
        dialogs.add(4, [&windows](const QString& o) {
            return OpenAssociatesDialog(windows, OwnerKeyRow(o));
        });
    }
    // The finder links a partner or a child into the family.
    dialogs.add(25, FinderLinkOpener(windows, mainWindow, FinderMode::Husband));
    dialogs.add(26, FinderLinkOpener(windows, mainWindow, FinderMode::Wife));
    dialogs.add(27, FinderLinkOpener(windows, mainWindow, FinderMode::Child));
    // The change record and restriction of the individual and of the family.
    dialogs.add(29, LastChangeOpener(windows, mainWindow));
    dialogs.add(30, LastChangeOpener(windows, mainWindow));
    // How a child belongs to the family.
    dialogs.add(8, PedigreeOpener(windows, mainWindow));
    // The researchers of the individual and the submitters of the family.
    dialogs.add(35, ResearchersOpener(windows, mainWindow, false));
    dialogs.add(36, ResearchersOpener(windows, mainWindow, true));
}

} // namespace rw
