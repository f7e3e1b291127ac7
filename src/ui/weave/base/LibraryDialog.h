// LibraryDialog: the frame both library dialogs share (the sources' "AllSource" and the notes'
// "AllNote"): a grid of the shared records of one table (weave/SharedLibrary.h) with the
// number of referrers in the library mode, sorted by a heading click; References, New and Edit
// below it; OK hands back the highlighted record's identifier, Cancel undoes every change made
// to the store meanwhile, also those of confirmed child dialogs. What differs — the child editor
// New and Edit open, the web link of a source's title, the change a choice marks — the two
// dialogs add.
#pragma once

#include "store/RecordStore.h"
#include "ui/weave/base/RecordDialog.h"
#include "weave/SharedLibrary.h"

#include <memory>

class QGroupBox;
class QHBoxLayout;
class QTableView;

namespace rw {

template <class T> class RowsModel;

// How one library dialog looks and which of the shared parts it shows.
struct LibraryLook {
    QString name;         // the design's form name
    QString stackWord;    // the word the dialog puts on the caption's breadcrumb
    QString captionTitle; // the word that ends its own caption
    QString frameTitle;
    const char* usedHeading = "Used"; // in English: "Cited", "Used"
    int helpContext = 0;
    ColourValue ColourScheme::*colour = nullptr;
    qint16 referenceKind = 0; // the References window's kind of target
    ChangeKind changeKind = ChangeKind::Notes;
    bool libraryMode = false; // the Used column and References shown
    bool canCreate = true;    // New and Edit shown
};

class LibraryDialog : public RecordDialog {
    Q_OBJECT
public:
    LibraryDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                  LibraryKind table, LibraryLook look, QString chosenId, QWidget* parent = nullptr);
    ~LibraryDialog() override;

    // After OK the chosen identifier (empty when none is highlighted); after Cancel the one given.
    const QString& dialogValue() const { return value_; }
    bool accepted() const { return accepted_; }
    // The References dialog made a record current: the library closed without OK or Cancel.
    bool jumped() const { return jumped_; }
    // The line highlighted (from 0), -1 for none.
    int highlighted() const { return highlighted_; }
    void highlightRow(int line);
    const SharedLibrary& library() const { return library_; }
    QTableView& grid() const { return *grid_; }

    void newRecord();
    void editRecord();
    void references();

protected:
    void onLoad() override;
    void loadRecord() override;
    bool saveRecord() override;
    void restoreValue() override;

    // The child editor of New: the row of the record it made, 0 when it made none.
    virtual Row createRecord() = 0;
    // The child editor of Edit, on the record with the identifier.
    virtual void changeRecord(const QString& id) = 0;
    // The identifier highlighted at opening when the opener gave none.
    virtual QString defaultChoice() const { return {}; }
    // After OK, with the identifier handed back.
    virtual void chosen(const QString& id) { Q_UNUSED(id); }
    // The highlight moved (line -1: none).
    virtual void highlightChanged(int line) { Q_UNUSED(line); }
    // A double click on a line outside the library mode.
    virtual void doubleClicked() { acceptDialog(); }
    // References returned without a jump.
    virtual void afterReferences() {}

    void reload();
    // Hands the identifier back as chosen, keeping every change, and closes.
    void handBack(const QString& id);
    const LibraryLook& look() const { return look_; }
    QGroupBox* frame() const { return frame_; }
    // The row of buttons under the grid, for a dialog's own buttons.
    QHBoxLayout* buttonRow() const { return buttonRow_; }
    const QString& entryId() const { return entryId_; }

private:
    void build();
    void sortByHeading(int section);
    void sizeColumns(int viewportWidth);
    using LineRows = RowsModel<int>; // the lines of the library, in its order
    LineRows* newGridModel();
    void showLines();
    // The library's column a grid column shows, and back.
    SharedLibrary::Column columnOf(int section) const;
    int columnFor(SharedLibrary::Column column) const;

    LibraryLook look_;
    QString entryId_;
    QString value_;
    bool accepted_ = false;
    bool jumped_ = false;
    int highlighted_ = -1;
    SharedLibrary library_;
    LineRows* model_ = nullptr;
    int titleWidth_ = 400; // what the title column has room for
    QGroupBox* frame_ = nullptr;
    QTableView* grid_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QPushButton* references_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
};

} // namespace rw
