// EventListDialog: "EventsList", the events and attributes of an individual or the events of a
// family in a grid, where events are added (the principal ones by their own buttons), edited,
// removed, moved and sorted. It mirrors weave/EventList.h; the event editors it opens nest
// their edit scopes in its own, so its Cancel undoes every event added or changed meanwhile.
#pragma once

#include "edit/EventEdits.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/RecordDialog.h"
#include "ui/weave/events/EventEditor.h"
#include "weave/EventList.h"

#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace rw {

template <class T> class RowsModel;

class EventListDialog : public RecordDialog, public Relabelling {
    Q_OBJECT
public:
    // The caption and the grid's event names follow a switch of language.
    void relabel(const Translation& now) override;

    EventListDialog(const EditorWindows& windows, QWidget* mainWindow, bool family, Row owner,
                    EventLinkDialogs links = {}, QWidget* parent = nullptr);
    ~EventListDialog() override;

    // After the dialog has closed: OK stored a list or events that differ from the opening.
    bool changed() const { return changed_; }
    const EventList& list() const { return list_; }
    QTableView* grid() const { return grid_; }

protected:
    bool saveRecord() override;
    void restoreValue() override;

private:
    QString captionText() const;
    void loadGrid();
    void highlightRow(int row); // from 0, -1 for none
    void addEvent(const QString& tag);
    void editEvent(int row);
    void addQuickEvents();
    void removeEvent();
    void moveEvent(int delta);
    QPushButton* button(int index) const;

    EventLinkDialogs links_;
    EventList list_;
    PendingBirth pendingBirth_;
    QLabel* caption_ = nullptr;
    RowsModel<EventGridRow>* model_ = nullptr;
    QTableView* grid_ = nullptr;
    int highlighted_ = -1;
    bool changed_ = false;
};

// Opens the event list of the owner ("I12", "E3") from the panels; true when the owner's events
// changed.
bool OpenEventList(const EditorWindows& windows, QWidget* mainWindow, const QString& ownerKey);

} // namespace rw
