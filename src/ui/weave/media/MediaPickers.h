// Two small media windows that choose and change nothing in the project themselves:
//
// NewMediaWindow ("NewMedia", "Specify"): another file for a media library entry, taken by the
// file dialog (which opens at once) or dropped on the window, with a preview. OK gives the file
// taken, or the path it was given when none was taken; Cancel gives the empty text.
//
// MediaRecordsWindow ("MediaRecords"): every media record with an identifier in a grid (ID,
// file, folder) with a preview of the highlighted one; OK gives its identifier, Cancel the
// empty text.
#pragma once

#include "edit/MediaEdits.h"
#include "ui/weave/base/StackedDialog.h"

#include <memory>
#include <vector>

class QLineEdit;
class QTableView;

namespace rw {

class MediaPreview;
template <class T> class RowsModel;

class NewMediaWindow : public StackedDialog {
    Q_OBJECT
public:
    NewMediaWindow(const EditorWindows& windows, QWidget* mainWindow, QString givenPath,
                   QWidget* parent = nullptr);

    const QString& mediaPathValue() const { return value_; }
    const QString& chosenFile() const { return chosen_; }
    MediaPreview* preview() const { return preview_; }
    // A file from the dialog or a drop; one that does not exist changes nothing.
    void takeFile(const QString& path);
    void browse();

    void acceptDialog() override;
    void cancelDialog() override;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    const EditorWindows& windows_;
    QString given_;
    QString chosen_;
    QString value_;
    bool activated_ = false;
    QLineEdit* file_ = nullptr;
    MediaPreview* preview_ = nullptr;
};

class MediaRecordsWindow : public StackedDialog {
    Q_OBJECT
public:
    MediaRecordsWindow(const EditorWindows& windows, QWidget* mainWindow,
                       QWidget* parent = nullptr);
    ~MediaRecordsWindow() override;

    // The identifier chosen with OK; empty after Cancel.
    const QString& dialogValue() const { return value_; }
    MediaPreview* preview() const { return preview_; }
    int highlightedRow() const { return highlighted_; }
    // Grid rows from 1; 0 for none.
    void highlightRow(int row);
    void showMediaItem(int row);
    // The first record whose file name begins with the letter; a beep when none does.
    void typeAhead(QChar letter);

    void acceptDialog() override;
    void cancelDialog() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    const EditorWindows& windows_;
    QString value_;
    int highlighted_ = 0;
    RowsModel<MediaRecordRow>* model_ = nullptr;
    QTableView* grid_ = nullptr;
    MediaPreview* preview_ = nullptr;
};

} // namespace rw
