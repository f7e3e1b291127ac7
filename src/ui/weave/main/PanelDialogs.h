// PanelDialogs: the record dialogs behind the buttons of the person and family panels (notes,
// sources, media, names, aliases, associates, addresses...) and the event editor behind their
// event grids. Each dialog registers its opener for its button in RegisterPanelDialogs; a
// button without one tells the user it is not available.
#pragma once

#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/main/RecordPanels.h"

#include <functional>
#include <map>

class QWidget;

namespace rw {

class PanelDialogs : public PanelDialogOpener {
public:
    // Opens the dialog for the owner ("I12", "E3", "G7", "F9"); true when the record changed.
    using Opener = std::function<bool(const QString& ownerKey)>;
    using EventEditor = std::function<void(Row event, const QString& ownerKey)>;

    void add(int button, Opener open);
    void setEventEditor(EventEditor open);

    bool hasPanelDialog(int button) const override;
    bool hasEventEditor() const { return bool(eventEditor_); }
    bool openPanelDialog(int button, const QString& ownerKey) override;
    void openEvent(Row event, const QString& ownerKey) override;

private:
    std::map<int, Opener> openers_;
    EventEditor eventEditor_;
};

// Registers the editor's record dialogs with the panels' opener; the main window calls it once.
void RegisterPanelDialogs(PanelDialogs& dialogs, const EditorWindows& windows, QWidget* mainWindow);

} // namespace rw
