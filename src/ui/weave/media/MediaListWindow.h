// The media list window ("MediaList"): the ordered media links of one owner record (an
// individual, a family, a source, a citation, an event or a submitter), each with its title and
// its Primary, Document, Cutout and not-published marks, a missing file coloured, and a preview
// of the item on show. Items move up and down, open in the media item window, are removed,
// created, copied from the media library or added by dropping files on the window. OK hands the
// new list back with the back references written; Cancel puts back every record, the count of
// media records and the library as they were at opening.
#pragma once

#include "edit/MediaEdits.h"
#include "ui/weave/base/RecordDialog.h"
#include "ui/weave/media/MediaItemWindow.h"

#include <QColor>

#include <functional>
#include <map>
#include <memory>

class QTableView;

namespace rw {

class MediaLibraryWindow;
class MediaPreview;
class RecordEditing;
template <class T> class RowsModel;

class MediaListWindow : public RecordDialog {
    Q_OBJECT
public:
    // parentScope: the edit scope of the dialog that opens the list, if any.
    MediaListWindow(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                    MediaOwner owner, const QString& mediaList, EditScope* parentScope = nullptr,
                    QWidget* parent = nullptr);
    ~MediaListWindow() override;

    // Run the media item window of a row and the media library (pick mode); tests replace them.
    std::function<QString(MediaItemWindow& item)> runItemWindow;
    std::function<void(MediaLibraryWindow& library)> runLibraryWindow;

    // After OK the new list; after Cancel the list given.
    const QString& dialogValue() const { return value_; }
    bool accepted() const { return accepted_; }
    // Whether OK kept a list or records that differ from the opening state.
    bool keptChanges() const { return keptChanges_; }
    MediaListEdit& list() { return list_; }
    MediaPreview* preview() const { return preview_; }
    int currentRow() const { return current_; }

    void highlightRow(int row);
    void moveItem(int delta);
    // The media item window on the highlighted row (for a dropped file: its title selected).
    void editItem(bool dropped = false);
    void removeItem();
    void createItem();
    void copyExisting();
    void addDropped(const QStringList& paths);

protected:
    bool saveRecord() override;
    void restoreValue() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showCurrentMedia(int row);
    // The grid's rows from the list: title and the four marks.
    void reloadRows();
    void reloadGrid();
    QString runItem(Row media, bool dropped);
    QPushButton* button(const char* array, int index, const char* tip);

    MediaListEdit list_;
    QString value_;
    QColor missingColour_;
    bool accepted_ = false;
    bool keptChanges_ = false;
    int current_ = 0;
    RowsModel<MediaRecord>* model_ = nullptr;
    QTableView* grid_ = nullptr;
    MediaPreview* preview_ = nullptr;
    std::map<QString, QPushButton*> buttons_;
};

} // namespace rw
