// The media library window ("MediaLibrary"): every media file of the project once, with the
// number of its users, its name, its size in megapixels and its folder, a missing file
// coloured, and a preview of the file on show. Opened from the Library menu to look at and
// repair the library (References, View / Edit / Execute, the reduction of a large picture,
// Browse for replacement of a missing file), or by a media list to pick a file (OK gives its
// path). The list is a model: ten thousand files show at once, and whether each file is there
// and its megapixels are read on a worker thread and filled in as they come.
#pragma once

#include "edit/MediaLibraryEdits.h"
#include "ui/weave/base/StackedDialog.h"

#include <QColor>

#include <functional>
#include <map>
#include <memory>

class QSortFilterProxyModel;
class QTableView;
class QGroupBox;

namespace rw {

class MediaPreview;
class NewMediaWindow;

class MediaLibraryWindow : public StackedDialog {
    Q_OBJECT
public:
    // parentScope: the edit scope of the dialog that opens the library, if any: what the
    // library repairs and keeps, that dialog's Cancel takes back.
    MediaLibraryWindow(const EditorWindows& windows, QWidget* mainWindow, bool pickMode,
                       QWidget* parent = nullptr, EditScope* parentScope = nullptr);
    ~MediaLibraryWindow() override;

    // The records that use a file (the library entry's key and referrers): true when the user
    // went to one of them, which closes the library keeping its changes. None: no References.
    std::function<bool(QWidget* owner, const QString& key, const QString& referrers)> references;
    // Runs the replacement chooser; tests replace it.
    std::function<void(NewMediaWindow& chooser)> runChooser;

    // After OK the path of the file on show (pick mode); empty after Cancel.
    const QString& chosenMediaPath() const { return chosen_; }
    MediaLibrarySession& session() { return session_; }
    MediaPreview* preview() const { return preview_; }
    // The grid row on show (from 1, in the grid's order); 0 for none.
    int currentRow() const { return current_; }
    // Whether the worker has read every file's facts.
    bool factsDone() const { return factsPending_ == 0; }

    void highlightRow(int row);
    void browseForReplacement();
    void reducePicture();
    void typeAhead(QChar letter);

    void acceptDialog() override;
    void cancelDialog() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    int sessionRow(int gridRow) const;
    void showButtonsFor(int gridRow);
    void readFacts();
    QPushButton* button(int index, const char* tip);

    const EditorWindows& windows_;
    bool pickMode_;
    MediaLibrarySession session_;
    MediaLibraryModel* model_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
    QTableView* grid_ = nullptr;
    QGroupBox* frame_ = nullptr;
    MediaPreview* preview_ = nullptr;
    std::map<int, QPushButton*> buttons_;
    QString chosen_;
    QColor missingColour_;
    int current_ = 0;
    int factsPending_ = 0;
};

} // namespace rw
