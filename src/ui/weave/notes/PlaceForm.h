// PlaceForm: one place of the place library, its name, latitude and longitude. Coordinates are
// typed, pasted or dropped in any notation the coordinate reader knows, or entered as degrees,
// minutes and seconds in the coordinate dialog. It takes and gives place, Chr(7), latitude,
// Chr(7), longitude; OK refuses coordinates out of range with a message and stays open; Cancel
// gives back what it was given. It writes no record itself.
#pragma once

#include "ui/base/Relabelling.h"
#include "ui/weave/base/StackedDialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace rw {

struct EditorWindows;

class PlaceForm : public StackedDialog, public Relabelling {
    Q_OBJECT
public:
    // The message about the coordinates, when one shows, follows a switch of language.
    void relabel(const Translation& now) override;

    // fromLibrary: opened by the place library window (the frame then names the change).
    PlaceForm(const EditorWindows& windows, QWidget* mainWindow, QString value,
              bool fromLibrary = true, QWidget* parent = nullptr);

    const QString& dialogValue() const { return value_; }
    // Reads coordinate text into the two boxes (the Paste button and drops); a beep when the text
    // holds no coordinates.
    void insertLatLon(const QString& text);
    // The message OK shows for the boxes as they stand; empty when they may be stored.
    QString ValidateLatLong() const;
    void openLatLong();

    void acceptDialog() override;
    void cancelDialog() override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameFrame();

    const EditorWindows& windows_;
    QString given_;
    QString value_;
    std::array<QLineEdit*, 3> boxes_{}; // Text1(0) place, Text1(1) latitude, Text1(2) longitude
    QLabel* message_ = nullptr;
    QGroupBox* frame_ = nullptr; // the frame that names the change, when the library opened us
};

} // namespace rw
