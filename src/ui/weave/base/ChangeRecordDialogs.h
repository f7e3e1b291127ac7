// The change record and restriction dialogs: "LastChange" (the date, time and notes of a record's
// last change, and the restriction of an individual or family) and "Restrict" (the restriction
// of an event). Nothing is written before OK; Cancel leaves the record, its change record and
// the notes' back references as they were.
#pragma once

#include "edit/ChangeRecordEdits.h"
#include "ui/weave/base/RecordDialog.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rw {

class EditScope;
class RecordEditing;
struct RecordDialogOpeners;

// The restriction list of both dialogs: the four words, and a fifth for a word read from a file.
void FillRestrictionList(QComboBox& list, const RestrictionChoices& choices,
                         const std::function<QString(const QString&)>& guiStr);

class LastChangeDialog : public RecordDialog {
    Q_OBJECT
public:
    LastChangeDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& editing,
                     ChangeOwner owner, QWidget* parent = nullptr,
                     EditScope* parentScope = nullptr);

    QComboBox* restrictionList() const { return restriction_; }
    QLineEdit* dateBox() const { return date_; }
    const ChangeRecordOutcome& outcome() const { return outcome_; }

    // The notes of the change, through the notes dialog when the editor has one (the button is
    // off otherwise); what it writes is undone by Cancel.
    void notesPressed();

protected:
    bool saveRecord() override;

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
    // restriction: the event's as stored.
    RestrictionDialog(const EditorWindows& windows, QWidget* mainWindow, const QString& restriction,
                      QWidget* parent = nullptr);

    QComboBox* restrictionList() const { return restriction_; }
    // The restriction to store after OK ("", a word in lower case, or the word from the file as
    // it stands); nothing after Cancel.
    const std::optional<QString>& chosen() const { return chosen_; }
    void acceptDialog() override;

private:
    RestrictionChoices choices_;
    QComboBox* restriction_ = nullptr;
    std::optional<QString> chosen_;
};

// Registers the change record dialog with the record dialogs' openers: the change of a source,
// a repository or any other record its dialog names by table letter and row.
void RegisterChangeRecordDialog(RecordDialogOpeners& openers, const EditorWindows& windows,
                                QWidget* mainWindow);

// The event editor's restriction button: the dialog over the editor, the restriction to store
// or nothing when cancelled.
std::function<std::optional<QString>(StackedDialog& owner, const QString& restriction)>
EventRestrictionPicker(const EditorWindows& windows, QWidget* mainWindow);

// The panels' "Last Change / Restriction" of an individual ("I" and its row) or a family ("E").
std::function<bool(const QString& ownerKey)> LastChangeOpener(const EditorWindows& windows,
                                                              QWidget* mainWindow);

} // namespace rw
