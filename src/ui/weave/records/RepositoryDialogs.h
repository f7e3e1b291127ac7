// The repository dialogs: "AddRepository", the editor of one repository; "RepositoryList", the
// repository library, to browse (its library role) or to choose one repository; "AddRepoCite",
// the repository citation of a source with its call numbers; "AddRepoCall", one call number.
#pragma once

#include "edit/RepositoryEdits.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/RecordDialog.h"
#include "ui/weave/base/RecordDialogParts.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace rw {

class AddressLine;

class EntryListPanel;
class PictureButton;
struct RepoGridRow;
template <class T> class RowsModel;

class RepoCallDialog : public RecordDialog {
    Q_OBJECT
public:
    RepoCallDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                   Row callRow, EditScope* parentScope = nullptr, QWidget* parent = nullptr);
    // After OK the row written; after Cancel the row opened (0 for a new call number).
    Row result() const { return result_; }

protected:
    bool saveRecord() override;
    void restoreValue() override;

private:
    RecordEditing& edits_;
    Row callRow_;
    Row result_;
    QLineEdit* number_ = nullptr;
    QComboBox* media_ = nullptr;
};

// What the repository dialogs open besides each other: the notes dialog (the list in, the list
// out), the web browser through the desktop.
struct RepoDialogHooks {
    std::function<QString(const QString& noteRows)> notes;
    std::function<QString(const QString& citeRows)> placeCitations;
    std::function<QString(const QString& noteRows)> placeNotes;
};

class RepositoryDialog : public RecordDialog {
    Q_OBJECT
public:
    // An empty id makes a new repository.
    RepositoryDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                     const QString& repoId, RepoDialogHooks hooks = {},
                     EditScope* parentScope = nullptr, QWidget* parent = nullptr);
    // After OK the stored repository's id; after Cancel the id opened.
    const QString& result() const { return result_; }

protected:
    bool saveRecord() override;
    void restoreValue() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void useRegisteredDialogs();
    void pickPlace();
    void openChange();
    void checkWebLink();

    RecordEditing& edits_;
    QString repoId_;
    Row repoRow_ = 0;
    RepoDialogHooks hooks_;
    QString result_;
    RepoFields fields_;
    AddressLine* addressLine_ = nullptr;
    ChangeFrame change_;
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* place_ = nullptr;
    PictureButton* web_ = nullptr;
};

class RepositoryLibrary : public RecordDialog {
    Q_OBJECT
public:
    enum class Role { Library, Choose, ChooseForAssociation };
    RepositoryLibrary(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                      Role role, const QString& initialId, EditScope* parentScope = nullptr,
                      QWidget* parent = nullptr);
    ~RepositoryLibrary() override;

    // After OK the highlighted repository's id; empty after Cancel or with none highlighted.
    const QString& result() const { return result_; }
    QTableView* view() const { return view_; }
    void highlightId(const QString& id);
    // The editor is opened on the id (empty for New); the default opens RepositoryDialog.
    std::function<QString(const QString& id)> editor;

protected:
    bool saveRecord() override;
    void restoreValue() override;

private:
    QString currentId() const;
    void edit(bool isNew);
    // The records that cite the highlighted repository (library mode).
    void references();
    void setButtons();
    void reload();

    RecordEditing& edits_;
    Role role_;
    QString initialId_;
    QString result_;
    RowsModel<RepoGridRow>* model_ = nullptr;
    QTableView* view_ = nullptr;
    PictureButton* ok_ = nullptr;
    PictureButton* editButton_ = nullptr;
    PictureButton* references_ = nullptr;
    PictureButton* web_ = nullptr;
};

// What the repository citation editor opens: the repository library as a chooser (the id shown;
// the chosen id back, empty for none), the call editor (a row, 0 for new; the row written, 0 for
// none) and the notes dialog.
struct RepoCiteHooks {
    std::function<QString(const QString& repoId)> chooseRepository;
    std::function<Row(Row callRow)> callEditor;
    std::function<QString(const QString& noteRows)> notes;
};

class RepoCiteDialog : public RecordDialog, public Relabelling {
    Q_OBJECT
public:
    // The call numbers' media types follow a switch of language.
    void relabel(const Translation& now) override;

    RepoCiteDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                   Row citeRow, RepoCiteHooks hooks = {}, EditScope* parentScope = nullptr,
                   QWidget* parent = nullptr);
    // After OK the citation's row; after Cancel the row opened (0 for a new citation).
    Row result() const { return result_; }
    EntryListPanel& calls() const { return *calls_; }
    void chooseRepository();

protected:
    bool saveRecord() override;
    void restoreValue() override;

private:
    void showRepository();
    Row openCallEditor(Row row);

    RecordEditing& edits_;
    Row citeRow_;
    RepoCiteHooks hooks_;
    Row result_;
    QString repoId_;
    QString noteRows_;
    QLineEdit* repository_ = nullptr;
    EntryListPanel* calls_ = nullptr;
};

} // namespace rw
