// SourceLibraryDialog ("AllSource" of the designs): every shared source of the project, from the
// library menu (with the number of records citing each, and the records themselves through
// References) or as the picker of a citation's or an association's source. New and Edit open the
// source editor. OK answers the chosen source's identifier (empty for none); Cancel undoes every
// change made to the sources meanwhile, also those of confirmed child dialogs. The picker only
// names the source: the record that cites it keeps the back references when it is saved.
#pragma once

#include "edit/EditScope.h"
#include "editor/SourceLibrary.h"
#include "ui/weave/StackedDialog.h"

#include <memory>

class QTableView;

namespace rw {

class SourceLibraryModel;

enum class SourcePick {
    Library,    // the library menu
    Citation,   // a citation's source
    Association // the source an association points to: choosing only
};

class SourceLibraryDialog : public StackedDialog {
    Q_OBJECT
public:
    SourceLibraryDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                        SourcePick mode, QString chosenId, QWidget* parent = nullptr);
    ~SourceLibraryDialog() override;

    static constexpr int HelpContext = 22100;

    // After OK the chosen identifier (empty when none is highlighted); after Cancel the one given.
    const QString& dialogValue() const { return value_; }
    bool accepted() const { return accepted_; }
    // The References dialog made a record current: the library closed without OK or Cancel.
    bool jumped() const { return jumped_; }
    // The line highlighted (from 0), -1 for none.
    int highlighted() const { return highlighted_; }
    void highlightRow(int line);
    const SourceLibrary& library() const { return library_; }

    void acceptDialog() override;
    void cancelDialog() override;

protected:
    void onLoad() override;
    bool onUnload() override;

private:
    void build();
    void newSource();
    void editSource();
    void references();
    void afterChild();
    void showLink();
    QString gui(const char* english) const;

    const EditorWindows& windows_;
    EditScope* parentScope_;
    std::unique_ptr<EditScope> scope_;
    SourcePick mode_;
    QString entryId_;
    QString value_;
    bool accepted_ = false;
    bool jumped_ = false;
    int highlighted_ = -1;
    SourceLibrary library_;
    SourceLibraryModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* web_ = nullptr;
    QPushButton* references_ = nullptr;
    QPushButton* edit_ = nullptr;
};

} // namespace rw
