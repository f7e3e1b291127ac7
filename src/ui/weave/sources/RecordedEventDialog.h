// RecordedEventDialog ("EventsRecorded" of the designs): one event recorded by a source's DATA
// part: the event types, the period covered (typed, or built in the date dialog), an address
// kept with the event (typed, or in the address dialog) and the place, completed from the place
// library as it is typed or chosen from it, with its coordinates in brackets when it has them
// ("York (53.96, -1.08)"). OK stays
// disabled while no event type is given, so typed dates and places are never dropped unsaid. OK
// writes the event and answers its row; Cancel undoes everything done meanwhile and answers 0 for
// a new event, the row given for an existing one. The place's notes and citations are its place
// detail's, made when first needed.
#pragma once

#include "ui/weave/base/RecordDialog.h"

class QLabel;
class QLineEdit;

namespace rw {

class AddressLine;

class RecordedEventDialog : public RecordDialog {
    Q_OBJECT
public:
    // row: the event's row in SourceEventRecords, 0 for a new one.
    RecordedEventDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                        Row row, QWidget* parent = nullptr);
    ~RecordedEventDialog() override;

    static constexpr int HelpContext = 20400;

    Row dialogValue() const { return value_; }

protected:
    void loadRecord() override;
    bool saveRecord() override;
    void restoreValue() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void formatDate();
    void pickPlace();
    Row placeRow();
    void openPlaceNotes();
    void openPlaceCitations();
    void showMarkers();

    Row entryRow_;
    Row value_;
    QLineEdit* types_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* place_ = nullptr;
    QLineEdit* address_ = nullptr;
    AddressLine* addressLine_ = nullptr;
    Row placeRow_ = 0;
    QLabel* notesMarker_ = nullptr;
    QLabel* citationsMarker_ = nullptr;
};

} // namespace rw
