// SourceEditorDialog ("AddSource" of the designs): a new or an existing shared source: its title,
// abbreviation, publication, author and text, its one repository citation, and the notes, media,
// DATA part and change record reached through the dialogs of those records. The title,
// publication and author are one-line boxes over texts that may hold line breaks; a box with a
// web address shows it in blue with a "WWW" button. OK writes the source (a new one takes the
// next "S" number); Cancel undoes everything done meanwhile, also what confirmed child dialogs
// wrote.
#pragma once

#include "edit/SourceEdits.h"
#include "ui/weave/base/RecordDialog.h"
#include "ui/weave/base/RecordDialogParts.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace rw {

class LongTextBox;
class WebLinkField;

class SourceEditorDialog : public RecordDialog {
    Q_OBJECT
public:
    // sourceId: the source to edit, empty for a new one.
    SourceEditorDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                       QString sourceId, QWidget* parent = nullptr);
    ~SourceEditorDialog() override;

    static constexpr int HelpContext = 22200;

    // After OK the source's identifier; after Cancel the identifier given.
    const QString& dialogValue() const { return value_; }
    // The row of the source edited or made (for a new source the row it takes).
    Row sourceRow() const { return row_; }

protected:
    void loadRecord() override;
    bool saveRecord() override;
    void restoreValue() override;

private:
    void build();
    void fill();
    void editLongText(int box);
    void editRepositoryCitation(bool add);
    void removeRepositoryCitation();
    void showRepositoryCitation();
    void openNotes();
    void openMedia();
    void openData();
    void openChange();
    void showChange();
    void showMarkers();
    QString ownerKey() const;

    QString entryId_;
    QString value_;
    Row row_ = 0;
    SourceFields work_;    // the links the child dialogs change, written by OK
    qint32 changeRow_ = 0; // the change record shown

    std::array<LongTextBox*, 3> longBoxes_{}; // Title, Publication, Author
    QLineEdit* abbreviation_ = nullptr;
    QLineEdit* repository_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    std::array<WebLinkField*, 3> links_{};      // Title, Publication, repository
    std::array<QPushButton*, 3> repoButtons_{}; // Edit, Remove, Add
    std::array<QLabel*, 3> markers_{};          // notes, media, DATA part
    ChangeFrame change_;
};

} // namespace rw
