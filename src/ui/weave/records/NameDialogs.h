// The personal names of an individual: "AddName", the editor of one name (the six parts, its
// notes and citations, and for an individual just made in the family view its sex), and
// "Names", the list of the individual's names, whose first is the main name.
#pragma once

#include "edit/NameEdits.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/PartListDialog.h"
#include "ui/weave/base/RecordDialog.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace rw {

// The notes and citations dialogs as the name editor opens them: the list in, the list out.
struct NamePartDialogs {
    std::function<QString(const QString& noteRows)> notes;
    std::function<QString(const QString& citeRows)> citations;
};

class NameDialog : public RecordDialog, public Relabelling {
    Q_OBJECT
public:
    // nameRow 0 adds a name; namingNewIndi asks for the sex of the individual too.
    NameDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits, Row nameRow,
               const QString& ownerId, bool namingNewIndi, NamePartDialogs children = {},
               EditScope* parentScope = nullptr, QWidget* parent = nullptr);

    // After OK the row written; after Cancel the row opened, negated while naming a new
    // individual (0 for a new name).
    Row result() const { return result_; }
    // The caption, built from the owner's name, follows a switch of language.
    void relabel(const Translation&) override { showFrameCaption(); }

protected:
    bool saveRecord() override;
    void restoreValue() override;

private:
    void useRegisteredDialogs();
    void showFrameCaption();
    // Tab takes the boxes as they stand, row by row, the sex list last.
    void focusRowByRow();
    NameFields fields() const;
    void editList(bool notes);

    RecordEditing& edits_;
    Row nameRow_;
    QString ownerId_;
    bool namingNewIndi_;
    NamePartDialogs children_;
    Row result_;
    QGroupBox* frame_ = nullptr;
    QString noteRows_, citeRows_;
    std::array<QLineEdit*, 6> boxes_{}; // prefix, given, nickname, surname prefix, surname, suffix
    QComboBox* sex_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* notesMark_ = nullptr;
    QWidget* citesMark_ = nullptr;
};

// Opens the name editor on a row (0 for a new name) of the owner; the row written, below 1 when
// nothing was written.
using NameEditorOpener = std::function<Row(Row nameRow, const QString& ownerId)>;

class NamesDialog : public PartListDialog {
    Q_OBJECT
public:
    NamesDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits, Row indi,
                NameEditorOpener editor = {}, EditScope* parentScope = nullptr,
                QWidget* parent = nullptr);

protected:
    bool saveRecord() override;
    QStringList rowCells(const QString& entry) const override;
    QString newEntry() override;
    QString editEntry(const QString& entry) override;
    bool mayRemove() const override { return entries().size() > 1; }

private:
    Row openEditor(Row row);
    QList<Row> rows() const;

    RecordEditing& edits_;
    Row indi_;
    NameEditorOpener editor_;
    HeldNames held_;
};

} // namespace rw
