// PrivateSourceDialog ("AddPrivSource" of the designs): the source of one citation alone: a
// description, a text and notes. OK writes it (a new one takes the next private number, its
// number followed by Chr(7)) and answers its identifier; Cancel undoes everything done meanwhile
// and answers the identifier given.
#pragma once

#include "ui/weave/base/RecordDialog.h"

class QLabel;
class QPlainTextEdit;

namespace rw {

class PrivateSourceDialog : public RecordDialog {
    Q_OBJECT
public:
    // sourceId: the private source to edit, empty for a new one.
    PrivateSourceDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                        QString sourceId, QWidget* parent = nullptr);
    ~PrivateSourceDialog() override;

    static constexpr int HelpContext = 19300;

    const QString& dialogValue() const { return value_; }

protected:
    void loadRecord() override;
    bool saveRecord() override;
    void restoreValue() override { value_ = entryId_; }

private:
    void build();
    void openNotes();

    QString entryId_;
    QString value_;
    Row row_ = 0;
    QString notes_;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLabel* notesMarker_ = nullptr;
};

} // namespace rw
