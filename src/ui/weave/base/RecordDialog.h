// RecordDialog: the dialog that edits one record, or one list of a record's entries, over the
// store. It keeps the edit scope that makes Cancel exact: the scope opens as the dialog loads,
// nested in the opener's when there is one, and takes in whatever is stored from then on, by this
// dialog or by the dialogs it opens. OK stores the dialog's fields (saveRecord) and keeps every
// change, within the opener's scope when there is one; Cancel puts the store back as it was at
// loading and lets the dialog hand back what it was given (restoreValue). A dialog that unloads
// by neither, on an error path or by a jump elsewhere, leaves the store as it found it unless it
// kept its changes first (keepChanges).
#pragma once

#include "store/Records.h"
#include "ui/weave/base/StackedDialog.h"

#include <memory>

namespace rw {

class EditScope;

class RecordDialog : public StackedDialog {
    Q_OBJECT
public:
    // captionWord is in the interface language already.
    RecordDialog(const QString& name, const EditorWindows& windows, QWidget* mainWindow,
                 EditScope* parentScope, QString captionWord, QWidget* parent = nullptr);
    ~RecordDialog() override;

    void acceptDialog() override;
    void cancelDialog() override;

    // The scope of the loaded dialog, which the dialogs it opens nest theirs in.
    EditScope& scope() const { return *scope_; }

protected:
    // Fills the controls from the store, the scope open (a dialog may fill them as it is made).
    virtual void loadRecord() {}
    // Stores what the controls hold; false keeps the dialog open and nothing is kept yet.
    virtual bool saveRecord() = 0;
    // After Cancel has put the store back: the dialog's answer goes back to the one it was given.
    virtual void restoreValue() {}

    void onLoad() override;
    bool onUnload() override;

    // Keeps every change made so far and closes the scope; the dialog then unloads.
    void keepChanges();

    const EditorWindows& windows_;

private:
    EditScope* parentScope_;
    std::unique_ptr<EditScope> scope_;
};

} // namespace rw
