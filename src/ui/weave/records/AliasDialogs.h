// The aliases of an individual: "Aliases", the list of the individuals this one names as the
// same person recorded twice (kept on both sides at OK, and a listed one can be combined into
// this one), and "AliasForm", the choice of one alias through the finder.
#pragma once

#include "edit/AliasEdits.h"
#include "ui/weave/base/PartListDialog.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace rw {

// The finder in its alias mode: the chosen individual's identifier, empty when cancelled. None
// given: the editor's finder.
using IndividualFinder = std::function<QString()>;

class AliasLinkDialog : public StackedDialog {
    Q_OBJECT
public:
    AliasLinkDialog(const EditorWindows& windows, QWidget* mainWindow, Row current,
                    const QString& openedId, IndividualFinder finder, QWidget* parent = nullptr);

    // After OK the chosen identifier (the one opened with when nothing else was chosen), empty
    // after Cancel or when the box was emptied.
    const QString& value() const { return value_; }
    void find();

    void acceptDialog() override;
    void cancelDialog() override;

private:
    void show(const QString& id);
    QString editorFinder();

    const EditorWindows& windows_;
    Row current_;
    IndividualFinder finder_;
    QString chosen_;
    QString value_;
    QLineEdit* box_ = nullptr;
    QLabel* message_ = nullptr;
};

// What the aliases dialog opens: the alias link dialog (the identifier to change, empty for a
// new alias; the chosen one back, empty for none; none given: AliasLinkDialog over the list), the
// comparison of a combine (the alias's and the current individual's GEDCOM texts; the combined
// text, or empty or "NOCHANGE" when cancelled; none given: the merge comparison window) and the
// panel's going to an individual.
struct AliasDialogHooks {
    std::function<QString(const QString& openedId)> link;
    std::function<QString(const QString& aliasText, const QString& currentText)> compare;
    std::function<void(Row indi)> goTo;
    std::function<void(const QString& status)> status;
};

class AliasesDialog : public PartListDialog {
    Q_OBJECT
public:
    AliasesDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                  Row current, AliasDialogHooks hooks, QWidget* parent = nullptr);

    // Cancel keeps a combine the user confirmed and puts the alias lists back by hand.
    void cancelDialog() override;

protected:
    bool saveRecord() override;
    QStringList rowCells(const QString& entry) const override;
    QString newEntry() override;
    QString editEntry(const QString& entry) override;
    void goTo() override;
    void combine() override;

private:
    QString link(const QString& openedId);
    QString recordText(Row row);

    RecordEditing& edits_;
    Row current_;
    AliasDialogHooks hooks_;
    // The alias lists held at opening: the current individual's first, then those of the
    // individuals it listed.
    HeldAliasLists held_;
};

} // namespace rw
