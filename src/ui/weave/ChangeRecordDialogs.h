// The change record and restriction dialogs: "LastChange" (the date, time and notes of a record's
// last change, and the restriction of an individual or family) and "Restrict" (the restriction
// of an event). Nothing is written before OK; Cancel leaves the record, its change record and
// the notes' back references as they were.
#pragma once

#include "edit/ChangeRecordEdits.h"
#include "ui/weave/StackedDialog.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rw {

class RecordEditing;

// The restriction list of both dialogs: the four words, and a fifth for a word read from a file.
void FillRestrictionList(QComboBox& list, const RestrictionChoices& choices,
                         const std::function<QString(const QString&)>& guiStr);

class LastChangeDialog : public StackedDialog {
    Q_OBJECT
public:
    LastChangeDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& editing,
                     ChangeOwner owner, QWidget* parent = nullptr);

    // The notes list of the change, edited by the Notes button: given the owner key ("X" and
    // the change row) and the list, the list after the notes dialog. Unset: the button is off.
    std::function<QString(const QString& ownerKey, const QString& notes)> editNotes;

    QComboBox* restrictionList() const { return restriction_; }
    QLineEdit* dateBox() const { return date_; }
    const ChangeRecordOutcome& outcome() const { return outcome_; }

    void acceptDialog() override;
    void notesPressed();

private:
    RecordEditing& editing_;
    ChangeOwner owner_;
    RestrictionChoices choices_;
    QString notes_;
    QLineEdit* date_ = nullptr;
    QLineEdit* time_ = nullptr;
    QComboBox* restriction_ = nullptr;
    QPushButton* notesButton_ = nullptr;
    ChangeRecordOutcome outcome_;
};

class RestrictionDialog : public StackedDialog {
    Q_OBJECT
public:
    RestrictionDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& editing,
                      Row event, QWidget* parent = nullptr);

    QComboBox* restrictionList() const { return restriction_; }
    bool changed() const { return changed_; }
    void acceptDialog() override;

private:
    RecordEditing& editing_;
    Row event_;
    RestrictionChoices choices_;
    QComboBox* restriction_ = nullptr;
    bool changed_ = false;
};

// The panels' "Last Change / Restriction" of an individual ("I" and its row) or a family ("E").
std::function<bool(const QString& ownerKey)> LastChangeOpener(const EditorWindows& windows,
                                                              QWidget* mainWindow);

} // namespace rw
