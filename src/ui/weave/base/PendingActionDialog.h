// PendingActionDialog ("AddToDoAction"): the action text of an entry about to go on the pending
// (to-do) list. The opener has chosen the record; it builds the entry from the record's display
// text and what OK hands back, and appends it with AppendToDo.
#pragma once

#include "store/Records.h"
#include "ui/weave/base/StackedDialog.h"

#include <optional>

class QLineEdit;

namespace rw {

class PendingActionDialog : public StackedDialog {
    Q_OBJECT
public:
    PendingActionDialog(const EditorWindows& windows, QWidget* mainWindow,
                        QWidget* parent = nullptr);

    QLineEdit* textBox() const { return text_; }
    // After OK: "" for no action text, else " - " and the text without blanks at its ends.
    // Nothing after Cancel.
    const std::optional<QString>& action() const { return action_; }

    void acceptDialog() override;

    // The entry of a record's display text and the action, after the dialog; nothing when the
    // user cancelled. `parent` is the dialog that opens it, if any.
    static std::optional<QString> AskEntry(const EditorWindows& windows, QWidget* mainWindow,
                                           StackedDialog* parent, const QString& recordEntry);

    // The pending entry of an individual or family chosen in a list: the action asked, the entry
    // appended to the to-do list (the project marked changed). True when an entry was added.
    static bool AddForRecord(const EditorWindows& windows, QWidget* mainWindow,
                             StackedDialog* parent, bool family, Row row);

private:
    QLineEdit* text_ = nullptr;
    std::optional<QString> action_;
};

// The action as OK hands it back: trimmed of blanks (spaces only), then " - " in front unless
// it is empty.
QString PendingActionText(const QString& typed);

} // namespace rw
