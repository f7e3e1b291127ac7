/*
 * Shows the change record of one owner (date, time, notes and, for two kinds of owner, a
 * restriction) and, in a smaller dialog, a restriction alone. Both dialogs take their choices from
 * RestrictionChoicesFor(), show them with FillRestrictionList() and turn the chosen index back
 * into a text at OK. LastChangeDialog writes through ApplyChangeRecordEdit(), while
 * RestrictionDialog only hands its choice to the caller. The functions at the end wrap the dialogs
 * in callables for other dialogs and menus to run.
 */
#include "ui/weave/base/ChangeRecordDialogs.h"

#include "core/RunContext.h"
#include "dates/ChangeStamps.h"
#include "edit/RecordEdits.h"
#include "store/RefLists.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "weave/EditorContext.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rw {

namespace {

constexpr int LastChangeHelp = 23100;
constexpr int RestrictionHelp = 26900;

// Help, OK ("Command1(0)") and Cancel ("Command1(1)") at the dialog's foot.
void AddFootButtons(StackedDialog& dialog, QBoxLayout& layout, const RunContext& run,
                    DesktopServices& desktop, int helpContext)
{
    auto* bottom = new QHBoxLayout;
    auto* help = new PictureButton(QStringLiteral("HelpCommand"), &dialog);
    help->setText(run.GuiStr(QStringLiteral("Help")));
    auto* ok = new PictureButton(elementName(QStringLiteral("Command1"), 0), &dialog);
    ok->setText(run.GuiStr(QStringLiteral("OK")));
    ok->setDefault(true);
    auto* cancel = new PictureButton(elementName(QStringLiteral("Command1"), 1), &dialog);
    cancel->setText(run.GuiStr(QStringLiteral("Cancel")));
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout.addLayout(bottom);
    // Only Help gets a click handler here; OK and Cancel are handed to the dialog instead. The
    // Help handler keeps a reference to desktop, which must therefore outlive the dialog.
    dialog.setOkButton(ok);
    dialog.setCancelButton(cancel);
    QObject::connect(help, &QPushButton::clicked, &dialog,
                     [&desktop, helpContext] { desktop.showHelp(helpContext); });
}

} // namespace

void FillRestrictionList(QComboBox& list, const RestrictionChoices& choices,
                         const std::function<QString(const QString&)>& guiStr)
{
    list.clear();
    // Items must keep the order of choices.tags, because the callers pass the list's current index
    // to RestrictionOfChoice(). Entries 0 to 3 are translated for display; an entry 4 would be a
    // word from a file.
    for (int i = 0; i < choices.tags.size(); ++i)
        // A word from a file shows as it is stored; the item keeps its English word.
        list.addItem(i < 4 ? guiStr(choices.tags[i]) : choices.tags[i], choices.tags[i]);
    // Set after the items are added, as an empty combo box has no item to select.
    list.setCurrentIndex(choices.selected);
}

// Reads the owner's data once, at opening; until OK the changes live in notes_ and in the
// restriction list. An owner without a change record opens with date, time and notes empty.
LastChangeDialog::LastChangeDialog(const EditorWindows& windows, QWidget* mainWindow,
                                   RecordEditing& editing, ChangeOwner owner, QWidget* parent,
                                   EditScope* parentScope)
    : RecordDialog(QStringLiteral("LastChange"), windows, mainWindow, parentScope,
                   EditorGui(windows, "Change"), parent),
      editing_(editing), owner_(owner)
{
    const RunContext& run = windows.editor.run;
    const SlotTables& t = editing.store().active();
    const qint32 chanRow = ChangeRowOf(editing.store().active(), owner);
    QString restriction;
    // For other owners the restriction list is hidden but still made and filled, since
    // saveRecord() reads its index for every owner.
    const bool restricted = owner.letter == IndiRecord::Letter || owner.letter == FamRecord::Letter;
    if (owner.letter == IndiRecord::Letter && t.IndiRecords.holds(owner.row))
        restriction = t.IndiRecords[owner.row].Restriction.toString();
    else if (owner.letter == FamRecord::Letter && t.FamRecords.holds(owner.row))
        restriction = t.FamRecords[owner.row].Restriction.toString();
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(gui("Last Change..."), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    const QString captions[] = {gui("Date:"), gui("Time:")};
    QLineEdit** boxes[] = {&date_, &time_};
    for (int i = 0; i < 2; ++i) {
        auto* label = new Label(elementName(QStringLiteral("Label1"), i), frame);
        label->setText(captions[i]);
        grid->addWidget(label, 0, i);
        *boxes[i] = new TextBox(elementName(QStringLiteral("Text1"), i), frame);
        (*boxes[i])->setReadOnly(true);
        (*boxes[i])->setMinimumWidth(180);
        grid->addWidget(*boxes[i], 1, i);
    }
    auto* restrictionLabel = new Label(elementName(QStringLiteral("Label1"), 2), frame);
    restrictionLabel->setText(gui("Restriction:"));
    restrictionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    restriction_ = new ComboBox(QStringLiteral("Combo2"), frame);
    grid->addWidget(restrictionLabel, 2, 0);
    grid->addWidget(restriction_, 2, 1);
    restrictionLabel->setVisible(restricted);
    restriction_->setVisible(restricted);
    notesButton_ = new PictureButton(elementName(QStringLiteral("Command1"), 2), frame);
    notesButton_->setText(gui("Notes"));
    grid->addWidget(notesButton_, 0, 2, 2, 1, Qt::AlignTop);
    layout->addWidget(frame);
    AddFootButtons(*this, *layout, run, windows.desktop, LastChangeHelp);
    paintColours();

    choices_ = RestrictionChoicesFor(restriction);
    FillRestrictionList(*restriction_, choices_,
                        [&run](const QString& english) { return run.GuiStr(english); });
    if (t.ChanRecords.holds(chanRow)) {
        date_->setText(t.ChanRecords[chanRow].ChangeDate.toString());
        time_->setText(t.ChanRecords[chanRow].ChangeTime.toString());
        notes_ = t.ChanRecords[chanRow].NoteRows.toString();
    }
    // Without an opener for notes the button stays disabled; notesPressed() tests the same
    // pointers again before calling it.
    notesButton_->setEnabled(windows.dialogs && windows.dialogs->notes);
    connect(notesButton_, &QPushButton::clicked, this, &LastChangeDialog::notesPressed);
}

void LastChangeDialog::notesPressed()
{
    if (!windows_.dialogs || !windows_.dialogs->notes)
        return;
    const SlotTables& t = editing_.store().active();
    const QString before = notes_;
    const qint32 chanRow = ChangeRowOf(editing_.store().active(), owner_);
    // The notes need an owner key even when no change record exists yet, so the number after the
    // last row stands in: with 41 change records and none for this owner, the key is "X42".
    const Row row = t.ChanRecords.holds(chanRow) ? chanRow : t.ChanRecords.count() + 1;
    notes_ =
        windows_.dialogs->notes(*this, scope(), notes_, QStringLiteral("X") + QString::number(row));
    if (notes_ != before) { // shown only; OK stamps the record
        // One reading of the clock serves both boxes, so date and time cannot fall on different
        // sides of midnight.
        const QDateTime now = editing_.now();
        date_->setText(DateOfChange(now.date()));
        time_->setText(TimeOfChange(now.time()));
    }
}

// Passes on the notes and the restriction but not the date and time shown. The outcome is kept for
// LastChangeOpener(), which reports whether anything changed.
bool LastChangeDialog::saveRecord()
{
    ChangeRecordEdit edit;
    edit.notes = notes_;
    edit.setsRestriction =
        owner_.letter == IndiRecord::Letter || owner_.letter == FamRecord::Letter;
    // Filled in for every owner, from the hidden list if need be; setsRestriction tells whether it
    // is meant to count.
    edit.restriction = RestrictionOfChoice(choices_, restriction_->currentIndex());
    outcome_ = ApplyChangeRecordEdit(editing_, owner_, edit);
    return true;
}

// Works on a text alone: it gets no record and no edit scope, and the caller fetches the result
// with chosen() after the dialog has closed.
RestrictionDialog::RestrictionDialog(const EditorWindows& windows, QWidget* mainWindow,
                                     const QString& restriction, QWidget* parent)
    : StackedDialog(QStringLiteral("Restrict"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Restriction")), parent)
{
    const RunContext& run = windows.editor.run;
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(run.GuiStr(QStringLiteral("Restriction")), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(frame);
    auto* label = new Label(QStringLiteral("Label1"), frame);
    label->setText(run.GuiStr(QStringLiteral("Restriction:")));
    restriction_ = new ComboBox(QStringLiteral("Combo2"), frame);
    restriction_->setMinimumWidth(180);
    row->addWidget(label);
    row->addWidget(restriction_, 1);
    layout->addWidget(frame);
    AddFootButtons(*this, *layout, run, windows.desktop, RestrictionHelp);
    paintColours();
    choices_ = RestrictionChoicesFor(restriction);
    FillRestrictionList(*restriction_, choices_,
                        [&run](const QString& english) { return run.GuiStr(english); });
}

// The one place here that sets chosen_, so a dialog closed without OK leaves it as it was at the
// start.
void RestrictionDialog::acceptDialog()
{
    chosen_ = RestrictionOfChoice(choices_, restriction_->currentIndex());
    unload();
}

// The returned function holds windows by reference and mainWindow as a pointer, so both must live
// as long as it does. The dialog is a local object with owner as its parent; it is destroyed on
// return, after chosen() has been read.
std::function<std::optional<QString>(StackedDialog& owner, const QString& restriction)>
EventRestrictionPicker(const EditorWindows& windows, QWidget* mainWindow)
{
    return [&windows, mainWindow](StackedDialog& owner, const QString& restriction) {
        RestrictionDialog dialog(windows, mainWindow, restriction, &owner);
        owner.showChild(dialog);
        return dialog.chosen();
    };
}

// The first character of the key picks the kind of owner and the rest gives the row: "E12" is a
// FamRecord with "12" read as its row, while any other first character means an IndiRecord. A key
// under two characters gives false without a dialog. windows.mainWindow is tested at each call, so
// it may be set after the opener is made.
std::function<bool(const QString& ownerKey)> LastChangeOpener(const EditorWindows& windows,
                                                              QWidget* mainWindow)
{
    return [&windows, mainWindow](const QString& ownerKey) {
        if (!windows.mainWindow || ownerKey.size() < 2)
            return false;
        const ChangeOwner owner{ownerKey[0] == u'E' ? FamRecord::Letter : IndiRecord::Letter,
                                ListEntryRow(QStringView(ownerKey).mid(1))};
        LastChangeDialog dialog(windows, mainWindow, windows.mainWindow->editing(), owner);
        dialog.showModal();
        return dialog.outcome().changed;
    };
}

// Here windows.mainWindow is tested once, at registration: if it is null, openers.lastChange is
// left untouched, so it must be set beforehand. The stored function then uses the pointer without
// a further test.
void RegisterChangeRecordDialog(RecordDialogOpeners& openers, const EditorWindows& windows,
                                QWidget* mainWindow)
{
    if (!windows.mainWindow)
        return;
    openers.lastChange = [&windows, mainWindow](StackedDialog& parent, EditScope& scope,
                                                char16_t letter, Row owner) {
        RecordEditing& editing = windows.mainWindow->editing();
        LastChangeDialog dialog(windows, mainWindow, editing, {letter, owner}, &parent, &scope);
        parent.showChild(dialog);
        // Looked up again after the dialog, because OK may have given the owner its first change
        // record. The row is returned after Cancel too, so it does not tell whether anything was
        // saved.
        return Row(ChangeRowOf(editing.store().active(), {letter, owner}));
    };
}

} // namespace rw
