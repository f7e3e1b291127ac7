// SourceLibraryDialog ("AllSource" of the designs): every shared source of the project, from the
// library menu (with the number of records citing each, and the records themselves through
// References) or as the picker of a citation's or an association's source. New and Edit open the
// source editor. OK answers the chosen source's identifier (empty for none); Cancel undoes every
// change made to the sources meanwhile, also those of confirmed child dialogs. The picker only
// names the source: the record that cites it keeps the back references when it is saved. A title
// holding a web address shows in blue; the WWW button, or Shift with a click, opens it.
#pragma once

#include "ui/weave/base/LibraryDialog.h"

namespace rw {

enum class SourcePick {
    Library,    // the library menu
    Citation,   // a citation's source
    Association // the source an association points to: choosing only
};

class SourceLibraryDialog : public LibraryDialog {
    Q_OBJECT
public:
    SourceLibraryDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                        SourcePick mode, QString chosenId, QWidget* parent = nullptr);

    static constexpr int HelpContext = 22100;

protected:
    Row createRecord() override;
    void changeRecord(const QString& id) override;
    QString defaultChoice() const override;
    void chosen(const QString& id) override;
    void highlightChanged(int line) override;

private:
    QPushButton* web_ = nullptr;
};

} // namespace rw
