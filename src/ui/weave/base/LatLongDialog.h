// LatLongDialog ("LatLong" of the designs): the latitude and longitude of a place as degrees,
// minutes and seconds with their hemispheres, or read from coordinate text pasted or dropped
// on the dialog. It takes and gives both in the GEDCOM form joined by Chr(7) ("N51.5072" Chr(7)
// "W0.1276"); Cancel gives back what it was given.
#pragma once

#include "store/Coordinates.h"
#include "ui/weave/base/StackedDialog.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace rw {

class LatLongDialog : public StackedDialog {
    Q_OBJECT
public:
    LatLongDialog(const EditorWindows& windows, QWidget* mainWindow, QString entryValue,
                  QWidget* parent = nullptr);

    // After OK the coordinates made of the boxes; after Cancel the value given.
    const QString& dialogValue() const { return value_; }
    // Reads coordinate text into the boxes (the Paste button and drops); a beep when unreadable.
    void insertLatLon(const QString& text);

    void acceptDialog() override;
    void cancelDialog() override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void fill(const DmsCoordinate& latitude, const DmsCoordinate& longitude);
    void checkBox(int index);
    DmsCoordinate boxes(int axis) const;

    const EditorWindows& windows_;
    QString entry_;
    QString value_;
    bool filling_ = false;
    std::array<QLineEdit*, 6> boxes_{}; // Text1(1) to Text1(6)
    std::array<QComboBox*, 2> hemispheres_{};
};

} // namespace rw
