// The associations of an individual: "Associates", the list of the individual's associations
// with records of eight kinds, and "AssocForm", the editor of one association, which keeps the
// inverse association of an associated individual in step.
#pragma once

#include "edit/AssociationEdits.h"
#include "ui/weave/base/PartListDialog.h"
#include "ui/weave/base/RecordDialog.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace rw {

// The chooser of one kind of record, given the identifier shown: the chosen identifier, empty
// when nothing was chosen (the association keeps its record).
using AssocChooser = std::function<QString(const QString& shownId)>;

// What the association editor opens: the chooser of each kind (by its position in AssocKinds;
// a kind without one has its Find button off), and the citations and notes dialogs (the list
// in, the list out). Those not given are the editor's own: the finder for individuals and
// families, the source, repository and media record libraries.
struct AssocDialogHooks {
    std::array<AssocChooser, 8> choose;
    std::function<QString(const QString& citeRows)> citations;
    std::function<QString(const QString& noteRows)> notes;
};

class AssocDialog : public RecordDialog {
    Q_OBJECT
public:
    // assocRow 0 makes a new association of the owner.
    AssocDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits, Row owner,
                Row assocRow, AssocDialogHooks hooks, EditScope* parentScope = nullptr,
                QWidget* parent = nullptr);

    // After OK what the save did; after Cancel a row of 0.
    const AssocSave& result() const { return result_; }
    void setKind(int kind);
    void find();

protected:
    bool saveRecord() override;
    void restoreValue() override;

private:
    void useRegisteredDialogs();
    void useEditorChoosers();
    void showChosen();
    void relayout();

    RecordEditing& edits_;
    Row owner_;
    Row assocRow_;
    AssocDialogHooks hooks_;
    AssocSave result_;
    QString chosenId_; // kept beside the box: the box only shows it
    QString citeRows_, noteRows_;
    int kind_ = 0;
    QComboBox* kinds_ = nullptr;
    QLabel* recordLabel_ = nullptr;
    QLineEdit* record_ = nullptr;
    QWidget* findButton_ = nullptr;
    QLineEdit* relation_ = nullptr;
    QLabel* inverseLabel_ = nullptr;
    QLineEdit* inverse_ = nullptr;
};

// Opens the association editor on a row (0 for a new association); what it saved.
using AssocEditorOpener = std::function<AssocSave(Row assocRow)>;

struct AssociatesHooks {
    AssocEditorOpener editor; // none: the association editor with the hooks below
    AssocDialogHooks form;
    std::function<void(Row indi)> goToIndi;
    std::function<void(Row fam)> goToFam;
};

class AssociatesDialog : public PartListDialog {
    Q_OBJECT
public:
    AssociatesDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                     Row owner, AssociatesHooks hooks, EditScope* parentScope = nullptr,
                     QWidget* parent = nullptr);

protected:
    bool saveRecord() override;
    QStringList rowCells(const QString& entry) const override;
    QString newEntry() override;
    QString editEntry(const QString& entry) override;
    bool mayGoTo(int row) const override;
    void removed(const QString& entry) override;
    void goTo() override;

private:
    void keep(const AssocSave& saved);
    QList<Row> rows() const;

    RecordEditing& edits_;
    Row owner_;
    AssociatesHooks hooks_;
    HeldAssocs held_;
    QList<Row> touched_;
};

} // namespace rw
