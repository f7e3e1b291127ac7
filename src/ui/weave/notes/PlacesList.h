// PlacesList: the place library window. In library mode (opened by the main window's library
// menu) it maintains the library, and Cancel puts the library and the place details back as they
// were at opening; in selection mode (a record dialog's place button) it also hands the chosen
// place back to its opener. New and Edit go through the place dialog, Google Map through the map
// window, a coordinate text dropped on a row asks and then sets that place's coordinates; a
// rename or merge reaches every record that uses the place (store/Libraries.h). In selection mode
// what the window changed stays after its Cancel, within the opener's scope, whose Cancel takes
// it back.
#pragma once

#include "store/Records.h"
#include "ui/weave/base/RecordDialog.h"

#include <memory>
#include <vector>

class QTableView;

namespace rw {

class PlaceLibraryModel;
class PictureButton;
class TypeAhead;
struct EditorWindows;

class PlacesList : public RecordDialog {
    Q_OBJECT
public:
    // libraryMode: the main window's "All Places"; value: the opener's place text; parentScope:
    // the opener's edit scope in selection mode.
    PlacesList(const EditorWindows& windows, QWidget* mainWindow, bool libraryMode,
               QString value = {}, QWidget* parent = nullptr, EditScope* parentScope = nullptr);
    ~PlacesList() override;

    // After OK the chosen place with its bracketed coordinates and "Y" or "N" for whether it has
    // any; otherwise what the opener gave.
    const QString& dialogValue() const { return value_; }
    const QString& dialogValue2() const { return value2_; }
    Row currentRow() const;
    QTableView& grid() const { return *grid_; }

    // The actions of the buttons.
    void newPlace();
    void editPlace();
    void mergeWith(int direction); // -1 up, +1 down
    void openMap();
    // The records that use the current place (library mode).
    void references();
    // A coordinate text dropped on a library row; asks before it changes the place.
    void dropCoordinates(Row row, const QString& text);

    void cancelDialog() override;

protected:
    bool saveRecord() override;
    void restoreValue() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlight(Row row);
    void reload(Row highlighted);
    void sizeColumns();
    void changePlace(Row row, const QString& value);
    void typed(QChar c);
    void rowClicked();
    PictureButton* button(int index) const;

    bool libraryMode_;
    QString entry_;
    QString value_;
    QString value2_;
    bool activated_ = false;
    std::unique_ptr<TypeAhead> typing_;
    PlaceLibraryModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    std::vector<PictureButton*> buttons_; // Command2(0) to Command2(7)
};

} // namespace rw
