/*
 * Edits the list of individuals recorded as aliases of one individual. AliasesDialog keeps
 * identifiers as its entries and looks up names for display; adding and editing both go through
 * link(), which calls a hook or runs AliasLinkDialog and takes its value(). The edited list
 * reaches the store through saveRecord(), while combine() changes the records as soon as the user
 * agrees. The lists held since opening serve both saving and cancelling.
 */
#include "ui/weave/records/AliasDialogs.h"

#include "core/RunContext.h"
#include "core/Shell.h"
#include "display/ColourScheme.h"
#include "display/RecordLabels.h"
#include "gedcom/writer/WriteRecordText.h"
#include "store/RefLists.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/merge/MergeCompareWindow.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rw {

// An empty openedId gives the "New" caption, any other "Edit". The choice starts as openedId, so
// OK without a search returns the identifier that came in.
AliasLinkDialog::AliasLinkDialog(const EditorWindows& windows, QWidget* mainWindow, Row current,
                                 const QString& openedId, IndividualFinder finder, QWidget* parent)
    : StackedDialog(QStringLiteral("AliasForm"), windows, mainWindow,
                    windows.editor.run.GuiStr(openedId.isEmpty() ? QStringLiteral("New")
                                                                 : QStringLiteral("Edit")),
                    parent),
      windows_(windows), current_(current), finder_(std::move(finder)), chosen_(openedId)
{
    DisplayContext& d = windows_.editor.display;
    auto* frame = new QGroupBox(gui("Alias of ") + GetName(d, current_, IdMode::Never), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* label = new Label(elementName(QStringLiteral("Label1"), 1), frame);
    label->setText(gui("Individual:"));
    box_ = new TextBox(elementName(QStringLiteral("Text1"), 1), frame);
    // Typing is shut out because the box shows a name, while the value handed back is the
    // identifier in chosen_.
    box_->setReadOnly(true);
    box_->setMinimumWidth(320);
    ChooseOnUse(*box_, [this] { find(); });
    auto* findButton = new PictureButton(elementName(QStringLiteral("Command1"), 0), frame);
    findButton->setText(gui("Find"));
    findButton->setToolTip(gui("Find"));
    connect(findButton, &QPushButton::clicked, this, [this] { find(); });
    message_ = new Label(QStringLiteral("Label2"), frame);
    message_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    auto* row = new QHBoxLayout;
    row->addWidget(box_, 1);
    row->addWidget(findButton);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(label);
    inFrame->addLayout(row);
    inFrame->addWidget(message_);

    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 19700);
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    // The window keeps to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    paintColours(frame, &ColourScheme::IndiColor);
    show(chosen_);
}

// Fills the box from an identifier; this is not the QWidget call that makes a window visible. Row
// 0 means no record was found, so an unknown I12 appears as [I12].
void AliasLinkDialog::show(const QString& id)
{
    const Row row = id.isEmpty() ? 0 : windows_.editor.store.GetITableInd(id);
    // The identifier is kept beside the box, so an individual without a name keeps it too.
    box_->setText(id.isEmpty() ? QString()
                  : row        ? GetName(windows_.editor.display, row, IdMode::Always)
                               : QStringLiteral("[") + id + u']');
}

void AliasLinkDialog::find()
{
    message_->clear();
    // A cancelled finder gives nothing, and the box stays as it was.
    const QString id = finder_ ? finder_() : editorFinder();
    // The individual being edited is refused here, before the choice is stored.
    if (id == windows_.editor.store.active().IndiRecords[current_].Id.view()) {
        message_->setText(gui("An individual cannot be an alias of themself."));
        QApplication::beep();
        // The earlier choice goes too, so OK after a refusal returns an empty value.
        chosen_.clear();
        show(chosen_);
    } else if (!id.isEmpty()) {
        chosen_ = id;
        show(chosen_);
    }
    continueCascade();
}

// Used when no finder was passed in. A cancelled search becomes an empty string, which find()
// takes as no choice.
QString AliasLinkDialog::editorFinder()
{
    const std::optional<FinderChoice> choice =
        FinderDialog::Ask(windows_, mainWindow(), FinderMode::Alias, this);
    return choice ? choice->id : QString();
}

void AliasLinkDialog::acceptDialog()
{
    value_ = chosen_;
    unload();
}

// The value is emptied, so a caller cannot tell Cancel from OK with nothing chosen.
void AliasLinkDialog::cancelDialog()
{
    value_.clear();
    unload();
}

AliasesDialog::AliasesDialog(const EditorWindows& windows, QWidget* mainWindow,
                             RecordEditing& edits, Row current, AliasDialogHooks hooks,
                             QWidget* parent)
    : PartListDialog(QStringLiteral("Aliases"), windows, mainWindow, nullptr,
                     EditorGui(windows, "Alias"), 21600, parent),
      edits_(edits), current_(current), hooks_(std::move(hooks)), held_(edits.store(), current)
{
    build(
        [this] {
            return gui("Aliases of ") + GetName(windows_.editor.display, current_, IdMode::Never);
        },
        {"Individual"}, {0}, true, true);
    setEntries(ListEntries(held_.currentList()));
}

// One cell for the one column. The name is asked for without its identifier because the brackets
// are added here: entry I5 gives the name, a space and [I5].
QStringList AliasesDialog::rowCells(const QString& entry) const
{
    const Row r = windows_.editor.store.GetITableInd(entry);
    // An identifier that names nobody is shown by itself, so the user can remove it.
    return {(r ? GetName(windows_.editor.display, r, IdMode::Never) + u' ' : QString()) + u'[' +
            entry + u']'};
}

QString AliasesDialog::link(const QString& openedId)
{
    if (hooks_.link)
        return hooks_.link(openedId);
    // The empty finder makes the dialog search through editorFinder(). Its value is set by OK or
    // Cancel, so it is read only after showChild() returns.
    AliasLinkDialog dialog(windows_, mainWindow(), current_, openedId, {}, this);
    showChild(dialog);
    return dialog.value();
}

QString AliasesDialog::newEntry()
{
    return link(QString());
}

QString AliasesDialog::editEntry(const QString& entry)
{
    return link(entry);
}

bool AliasesDialog::saveRecord()
{
    AliasHooks hooks;
    hooks.SetIndiChange = [this](Row r) { edits_.SetIndiChange(r); };
    hooks.StatusConfirm = hooks_.status;
    // The new entries go in beside the list held since opening, so both states are at hand for the
    // store.
    StoreAliases(edits_, windows_.editor.display, current_, entries(), held_.currentList(), hooks);
    return true;
}

void AliasesDialog::goTo()
{
    // Rows count from 1 and entries from 0: row 3 is entries()[2], and a row below 1 ends the
    // command.
    const int row = highlightedRow();
    if (row < 1)
        return;
    // The target is found before the save and the unload, and the hook runs last. If the
    // identifier names nobody, the list is still saved and the window closed, but there is no
    // jump.
    const Row target = windows_.editor.store.GetITableInd(entries()[row - 1]);
    saveRecord();
    keepChanges();
    unload();
    if (target && hooks_.goTo)
        hooks_.goTo(target);
}

void AliasesDialog::cancelDialog()
{
    // A combine the user confirmed stays: only the lists are put back.
    held_.restore(edits_.store());
    // This comes after the restore, so the lists are already back as they were when the changes
    // are kept.
    keepChanges();
    unload();
}

QString AliasesDialog::recordText(Row row)
{
    // A fresh context for each call keeps the texts of the two individuals in a combine apart.
    RenderContext render(edits_.store(), windows_.editor.display.reporter());
    HoldINDIRec(render, TargetRootweave, row, 0);
    return render.buffers.element(HoldKind::Individual, 0);
}

void AliasesDialog::combine()
{
    const int row = highlightedRow();
    if (row < 1)
        return;
    const QString aliasId = entries()[row - 1];
    const Row alias = windows_.editor.store.GetITableInd(aliasId);
    // An entry that names nobody has no record to combine, and an individual cannot be combined
    // with itself.
    if (!alias || alias == current_)
        return;
    // Both texts are taken before anything changes; currentText serves the comparison, the prompt
    // and the combine alike.
    const QString currentText = recordText(current_);
    const QString aliasText = recordText(alias);
    const QString combined = hooks_.compare
                                 ? hooks_.compare(aliasText, currentText)
                                 : OpenAliasComparison(windows_, *this, aliasText, currentText);
    // Either result ends the command with records and list untouched.
    if (combined.isEmpty() || combined == QStringLiteral("NOCHANGE"))
        return;
    DisplayContext& d = windows_.editor.display;
    const QString prompt =
        FamCountChange(d, GetName(d, current_, IdMode::Never), currentText, combined) +
        gui("This action will remove this individual and all connecting references.") +
        QStringLiteral("\r\n\r\n") + gui("Proceed?");
    if (windows_.desktop.message(this, prompt, gui("Are you sure?"), int(MessageButtons::YesNo),
                                 int(MessageIcon::Question)) != MessageBoxAnswer::Yes)
        return;
    const CombinedAlias combine =
        CombineAlias(edits_.store(), current_, combined, currentText, alias);
    // When the combine is not applied, the entry stays in the list.
    if (!ApplyAliasCombine(edits_, current_, alias, combine))
        return;
    // The held list loses the alias too, since a later Cancel restores from it and a later save
    // passes it on.
    held_.forget(aliasId);
    QStringList left = entries();
    // The same index that gave aliasId: with row 2 of three highlighted, index 1 goes and the
    // other two stay.
    left.removeAt(row - 1);
    setEntries(left);
}

} // namespace rw
