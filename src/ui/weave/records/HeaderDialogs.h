// The header dialogs: "Header", the lines of the project's GEDCOM header that the user writes
// (copyright, language, place format and the description of the content); "HeaderPlus", the
// lines that came with the file, shown read-only.
#pragma once

#include "edit/RecordEdits.h"
#include "ui/weave/base/RecordDialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace rw {

class ComboBox;

class HeaderDialog : public RecordDialog {
    Q_OBJECT
public:
    HeaderDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                 QWidget* parent = nullptr);

    bool changed() const { return changed_; }

protected:
    bool saveRecord() override;
    void restoreValue() override;

private:
    RecordEditing& edits_;
    bool changed_ = false;
    QLineEdit* copyright_ = nullptr;
    QLineEdit* placeForm_ = nullptr;
    ComboBox* language_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
};

class HeaderDetailDialog : public StackedDialog {
    Q_OBJECT
public:
    HeaderDetailDialog(const EditorWindows& windows, QWidget* mainWindow, RecordStore& store,
                       QWidget* parent = nullptr);
};

} // namespace rw
