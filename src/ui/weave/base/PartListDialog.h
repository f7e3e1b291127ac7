// PartListDialog: the list dialogs of an individual's names, aliases and associations. An
// EntryListPanel with the buttons Remove ("Command2(3)"), New (4), Down (5), Up (6) and Edit (7),
// and where asked "OK and Go To..." (2) and Combine (8); Help, OK and Cancel below. The dialogs
// say how an entry is shown, made and edited, and what OK stores; Cancel puts back what the
// dialog and the editors it opened wrote. An individual without entries goes straight to the
// editor of a new one.
#pragma once

#include "ui/base/Relabelling.h"
#include "ui/weave/base/EntryListPanel.h"
#include "ui/weave/base/RecordDialog.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace rw {

class PictureButton;

class PartListDialog : public RecordDialog, public Relabelling {
    Q_OBJECT
public:
    // The frame's caption and the rows follow a switch of language.
    void relabel(const Translation& now) override;

    enum Button { GoTo = 2, Remove = 3, New = 4, Down = 5, Up = 6, Edit = 7, Combine = 8 };

    PartListDialog(const QString& name, const EditorWindows& windows, QWidget* mainWindow,
                   EditScope* parentScope, const QString& captionWord, int helpContext,
                   QWidget* parent = nullptr);

    const QStringList& entries() const { return panel_->entries(); }
    int highlightedRow() const { return panel_->highlightedRow(); }
    void highlightRow(int row) { panel_->highlightRow(row); }

protected:
    // frameCaption gives the frame's caption in the language in force; headings are in English;
    // recordData: the columns that show the records' own names and texts.
    void build(std::function<QString()> frameCaption, const std::vector<const char*>& headings,
               std::initializer_list<int> recordData, bool goTo, bool combine);
    void setEntries(QStringList entries) { panel_->setEntries(std::move(entries)); }
    PictureButton* button(int index) const { return extra_[size_t(index == GoTo ? 0 : 1)]; }

    virtual QStringList rowCells(const QString& entry) const = 0;
    virtual QString newEntry() = 0;
    virtual QString editEntry(const QString& entry) = 0;
    virtual bool mayRemove() const { return true; }
    virtual bool mayGoTo(int /*row*/) const { return true; }
    virtual void removed(const QString& /*entry*/) {}
    virtual void goTo() {}
    virtual void combine() {}

    void showEvent(QShowEvent* event) override;

private:
    void setExtraButtons();

    int helpContext_;
    bool activated_ = false;
    std::function<QString()> frameCaption_;
    EntryListPanel* panel_ = nullptr;
    std::array<PictureButton*, 2> extra_{}; // OK and Go To..., Combine
};

} // namespace rw
