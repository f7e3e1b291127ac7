// MainWindowServices: what the dialogs take of the editor's main window, filled by the window
// itself: the edits of its record panels (whose hooks keep the change marks and the lists up to
// date), its status line and the record it shows. A dialog reaches them through the
// EditorWindows it is handed, so no dialog includes the main window; without them (a dialog
// shown on its own) a dialog edits the store directly and says nothing on a status line.
#pragma once

#include "store/Records.h"
#include "weave/RecordList.h"

#include <functional>

class QString;
class QWidget;

namespace rw {

class RecordEditing;

struct MainWindowServices {
    // The main window, parent of the dialogs it opens.
    QWidget* window = nullptr;
    // The edits of the person and family panels.
    std::function<RecordEditing&()> editing;
    // An error on the status line.
    std::function<void(const QString& text)> statusError;
    // A confirmation on the status line, kept there while the panels reload.
    std::function<void(const QString& text)> statusConfirm;
    // Makes a record current as a choice in the record list does (with a visit history entry
    // when asked).
    std::function<void(ListKind kind, Row record, bool addToHistory)> showRecord;
    // The record made current in its panel, the lists following as the panel tells them.
    std::function<void(ListKind kind, Row record)> showInPanels;
    // The to-do list read again from the store.
    std::function<void()> refreshToDos;
};

} // namespace rw
