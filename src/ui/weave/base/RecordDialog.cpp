/*
 * Ties an edit scope to the time the dialog is loaded: loading opens it, OK commits it, Cancel
 * rolls it back, and unloading destroys it.
 */
#include "ui/weave/base/RecordDialog.h"

#include "core/RunContext.h"
#include "edit/EditScope.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"

namespace rw {

RecordDialog::RecordDialog(const QString& name, const EditorWindows& windows, QWidget* mainWindow,
                           EditScope* parentScope, QString captionWord, QWidget* parent)
    : StackedDialog(name, windows, mainWindow, std::move(captionWord), parent), windows_(windows),
      parentScope_(parentScope)
{
}

// Defined here, where EditScope is a complete type, as the unique_ptr needs to delete it.
RecordDialog::~RecordDialog() = default;

// scope() may be used only from here until onUnload, as scope_ is null otherwise.
void RecordDialog::onLoad()
{
    scope_ = std::make_unique<EditScope>(windows_.editor.store, parentScope_);
    scope_->holdMarks(windows_.editor.project);
    loadRecord();
    StackedDialog::onLoad();
}

bool RecordDialog::onUnload()
{
    scope_.reset();
    return StackedDialog::onUnload();
}

void RecordDialog::keepChanges()
{
    if (scope_ && scope_->isOpen())
        scope_->commit();
}

void RecordDialog::acceptDialog()
{
    if (!saveRecord())
        return;
    keepChanges();
    unload();
}

void RecordDialog::cancelDialog()
{
    if (scope_ && scope_->isOpen())
        scope_->rollback();
    // Runs after the rollback, so it finds the store's old contents.
    restoreValue();
    unload();
}

} // namespace rw
