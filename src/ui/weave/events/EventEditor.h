// EventEditor: the dialog "EventForm" in which one event or attribute of an individual or a
// family is created or changed, and "AddEvent", which adds a custom event type. The dialog
// mirrors an EventDraft of edit/EventEdits.h: the chosen type lays it out (on every change
// of the type, however it was chosen), OK saves the draft, Cancel rolls its scope back so that
// the store is exactly as it was when the dialog opened.
#pragma once

#include "edit/EventEdits.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/RecordDialog.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rw {

class EditScope;

// The dialogs of linked records that other parts of the editor provide; a button whose dialog
// is not given is disabled. Each list dialog gets the list and the owner key ("D12", "W3") and
// gives the list back (unchanged after its Cancel).
struct EventLinkDialogs {
    using ListDialog =
        std::function<QString(StackedDialog& owner, const QString& list, const QString& ownerKey)>;
    ListDialog notes, cites, media, placeNotes, placeCites;
    // The family finder for an adoptive (sealing false) or sealing family: the chosen family's
    // id, empty when cancelled.
    std::function<QString(StackedDialog& owner, EditScope& scope, bool sealing)> findFamily;
    // The restriction dialog on the event's restriction: the new one, nothing when cancelled.
    std::function<std::optional<QString>(StackedDialog& owner, EditScope& scope,
                                         const QString& restriction)>
        restriction;
    // The address dialog on the event's address row (0 for none) and its place without
    // coordinates: the address row and text to show, and a place built from it (may be empty);
    // nothing when cancelled.
    struct Address {
        Row row = 0;
        QString shown;
        QString place;
    };
    std::function<std::optional<Address>(StackedDialog& owner, EditScope& scope, Row row,
                                         const QString& shown, const QString& place)>
        address;
    // The place picker: the chosen library place, or the text given.
    std::function<QString(StackedDialog& owner, EditScope& scope, const QString& place)> places;
};

class EventForm : public RecordDialog, public Relabelling {
    Q_OBJECT
public:
    // The captions come from the event's layout in the language in force: a switch lays it out
    // again (the labels then fit the texts they are given).
    void relabel(const Translation&) override;

    // parentScope: the opener's edit scope, when the opener has a Cancel of its own.
    EventForm(const EditorWindows& windows, QWidget* mainWindow, const EventOpening& opening,
              EventLinkDialogs links = {}, PendingBirth* pendingBirth = nullptr,
              EditScope* parentScope = nullptr, QWidget* parent = nullptr);
    ~EventForm() override;

    // After the dialog has closed: what OK saved (nothing after Cancel).
    const std::optional<SaveOutcome>& saved() const { return saved_; }
    const EventDraft& draft() const { return draft_; }
    const EventLayout& layout() const { return layout_; }

    // The whole design; a smaller window scrolls it.
    QSize sizeHint() const override;

protected:
    bool saveRecord() override;
    void restoreValue() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void fillControls();
    void showFrameCaption();
    void readControls();
    void layOut();
    void applyLayout();
    void fitLabel(EvCtl c);
    void makeRoomBesideHappened();
    void makeRoomForAdoptionList();
    void enableEventForm(bool enable);
    void showMarkers();

    void typeChosen();
    void dateEdited();
    bool boxKey(int box, QKeyEvent* key);
    void boxDoubleClicked(int box);

    enum class Linked { Notes, Cites, Media, PlaceNotes, PlaceCites };
    void openLinked(Linked which);
    bool linkedAvailable(Linked which) const;
    void formatDate();
    void formatAge(int which);
    void calculateAge(int which);
    void findFamily();
    void editRestriction();
    void editAddress();
    void pickPlace();
    void addCustomType();
    void setPlaceText(const QString& text);
    void updatePlaceButtons();
    void updateAgeButtons();

    QLineEdit* box(int i) const { return boxes_[size_t(i)]; }
    QWidget* control(EvCtl c) const { return controls_[size_t(c)]; }

    DisplayContext& display_;
    EventLinkDialogs links_;
    PendingBirth* pendingBirth_;
    EventDraft draft_;
    EventLayout layout_;
    std::optional<SaveOutcome> saved_;
    bool filling_ = true;
    bool settingText_ = false;
    bool laidOut_ = false;

    QWidget* canvas_ = nullptr;
    QFrame* frame_ = nullptr;
    std::array<QWidget*, EvCtlCount> controls_{};
    std::array<QLineEdit*, 9> boxes_{};
    std::array<QFrame*, MarkerCount> markers_{};
    QComboBox* types_ = nullptr;
    QComboBox* temples_ = nullptr;
    QComboBox* adoption_ = nullptr;
    QComboBox* statuses_ = nullptr;
    QComboBox* happened_ = nullptr;
};

// Opens the event editor on an existing event of the owner ("I12", "E3") from the main window's
// panels; true when the event came back changed.
bool OpenEventEditor(const EditorWindows& windows, QWidget* mainWindow, Row event,
                     const QString& ownerKey);

// "AddEvent": the name of a new custom type, for individuals an event or an attribute. OK with a
// name adds it (as typed) unless it is there already; the opener tells by the count of types.
class AddEventDialog : public StackedDialog {
    Q_OBJECT
public:
    AddEventDialog(const EditorWindows& windows, QWidget* mainWindow, bool family,
                   QWidget* parent = nullptr);

    void acceptDialog() override;

private:
    CustomEventTypes& custom_;
    bool family_;
    QLineEdit* name_ = nullptr;
    QRadioButton* attribute_ = nullptr;
};

} // namespace rw
