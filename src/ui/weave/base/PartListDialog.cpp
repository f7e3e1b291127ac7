/*
 * Builds the common frame of dialogs that edit an ordered list of entries: the list panel, the
 * optional Combine and Go To buttons, and Help, OK and Cancel. The panel runs the actions and
 * calls back into the virtual methods of the derived dialog, which supplies the cells and the
 * editors. A derived dialog calls build() first, then setEntries(), both before it is shown, as
 * showEvent() looks at the entries.
 */
#include "ui/weave/base/PartListDialog.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "weave/EditorContext.h"
#include <QHBoxLayout>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

PartListDialog::PartListDialog(const QString& name, const EditorWindows& windows,
                               QWidget* mainWindow, EditScope* parentScope,
                               const QString& captionWord, int helpContext, QWidget* parent)
    : RecordDialog(name, windows, mainWindow, parentScope, captionWord, parent),
      helpContext_(helpContext)
{
}

// The callbacks reach the derived dialog through virtual methods. frameCaption is called at once
// here and again at each relabel, so whatever it captures must live as long as the dialog.
void PartListDialog::build(std::function<QString()> frameCaption,
                           const std::vector<const char*>& headings,
                           std::initializer_list<int> recordData, bool goTo, bool combine)
{
    frameCaption_ = std::move(frameCaption);
    EntryListPanel::Behaviour b;
    b.cells = [this](const QString& e) { return rowCells(e); };
    b.newEntry = [this] { return newEntry(); };
    b.editEntry = [this](const QString& e) { return editEntry(e); };
    b.mayRemove = [this] { return mayRemove(); };
    b.removed = [this](const QString& e) { removed(e); };
    b.highlightChanged = [this] { setExtraButtons(); };
    b.afterAction = [this] { continueCascade(); };
    panel_ = new EntryListPanel(frameCaption_(), headings, QStringLiteral("Command2"),
                                {Remove, New, Down, Up, Edit}, windows_.editor.run.textLookup(),
                                std::move(b), this);
    if (combine) {
        auto* pb = new PictureButton(elementName(QStringLiteral("Command2"), Combine), panel_);
        pb->setText(gui("Combine"));
        pb->setToolTip(gui("Combine"));
        connect(pb, &QPushButton::clicked, this, [this] {
            // The parameter combine hides the method of that name, so the call needs this->; the
            // same holds for goTo below.
            this->combine();
            continueCascade();
        });
        extra_[1] = pb;
        panel_->buttonColumn().insertWidget(EntryListPanel::ActionCount, pb);
    }
    MarkRecordDataColumns(panel_->grid(), recordData);
    // The wheel counts rows from 0, the panel from 1 with 0 for none.
    new ListGridWheel(panel_->grid(), windows_.editor.settings,
                      [this](int row) { panel_->highlightRow(row + 1); });
    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, helpContext_);
    if (goTo) {
        auto* pb = new PictureButton(elementName(QStringLiteral("Command2"), GoTo), this);
        pb->setText(gui("OK and Go To..."));
        pb->setToolTip(gui("OK and Go To..."));
        connect(pb, &QPushButton::clicked, this, [this] { this->goTo(); });
        extra_[0] = pb;
        bottom->addStretch();
        bottom->addWidget(pb);
    }
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_, 1);
    layout->addLayout(bottom);
    paintColours(panel_, &ColourScheme::IndiColor);
    setExtraButtons();
}

void PartListDialog::relabel(const Translation&)
{
    panel_->setTitle(frameCaption_());
    panel_->reload();
}

void PartListDialog::setExtraButtons()
{
    // The panel is given this callback before panel_ is assigned, so a call during its
    // construction counts as no row. The extra buttons are null where the dialog did not ask for
    // them.
    const int r = panel_ ? panel_->highlightedRow() : 0;
    if (extra_[0])
        extra_[0]->setEnabled(r != 0 && mayGoTo(r));
    if (extra_[1])
        extra_[1]->setEnabled(r != 0);
}

void PartListDialog::showEvent(QShowEvent* event)
{
    RecordDialog::showEvent(event);
    // Only the first showing may open the editor; a dialog hidden and shown again stays on its
    // list.
    if (activated_)
        return;
    activated_ = true;
    if (panel_->entries().isEmpty())
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                panel_->run(EntryListPanel::New);
        });
}

} // namespace rw
