/*
 * Asks for a short reminder note and adds it, joined to the entry of a person or family, to the
 * to-do list. AddForRecord() makes the record's entry, AskEntry() runs the dialog and joins the
 * note to it, and the result is appended only after OK. The optional action_ carries the outcome:
 * it stays unset unless acceptDialog() ran, so an empty note confirmed with OK still counts as an
 * answer.
 */
#include "ui/weave/base/PendingActionDialog.h"

#include "core/RunContext.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"
#include "weave/PinnedLists.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rw {

namespace {

constexpr int PendingHelp = 30500;

} // namespace

// Strips spaces only, so tabs and other white space stay. "  call the archive " becomes " - call
// the archive", and text of nothing but spaces gives an empty string without the dash.
QString PendingActionText(const QString& typed)
{
    qsizetype first = 0, last = typed.size();
    while (first < last && typed[first] == u' ')
        ++first;
    // The bound is first and not 0, so for text made only of spaces the loop stops at once and the
    // length is 0, never negative.
    while (last > first && typed[last - 1] == u' ')
        --last;
    const QString text = typed.mid(first, last - first);
    return text.isEmpty() ? QString() : QStringLiteral(" - ") + text;
}

PendingActionDialog::PendingActionDialog(const EditorWindows& windows, QWidget* mainWindow,
                                         QWidget* parent)
    : StackedDialog(QStringLiteral("AddToDoAction"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Pending")) + BreadcrumbBullet +
                        windows.editor.run.GuiStr(QStringLiteral("Add")),
                    parent)
{
    const RunContext& run = windows.editor.run;
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(run.GuiStr(QStringLiteral("Reminder Note")), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inFrame = new QVBoxLayout(frame);
    text_ = new TextBox(QStringLiteral("Text1"), frame);
    text_->setMinimumWidth(340);
    inFrame->addWidget(text_);
    layout->addWidget(frame);
    paintColours(frame, &ColourScheme::NeutralColor);
    auto* bottom = new QHBoxLayout;
    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(run.GuiStr(QStringLiteral("Help")));
    bottom->addWidget(help);
    auto* ok = new PictureButton(elementName(QStringLiteral("Command1"), 0), this);
    ok->setText(run.GuiStr(QStringLiteral("OK")));
    ok->setDefault(true);
    auto* cancel = new PictureButton(elementName(QStringLiteral("Command1"), 1), this);
    cancel->setText(run.GuiStr(QStringLiteral("Cancel")));
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    setOkButton(ok);
    setCancelButton(cancel);
    // The lambda keeps a reference to the caller's windows, which must outlive the dialog.
    connect(help, &QPushButton::clicked, this,
            [&windows] { windows.desktop.showHelp(PendingHelp); });
    connect(text_, &QLineEdit::returnPressed, this, [this] { acceptDialog(); });
}

void PendingActionDialog::acceptDialog()
{
    // Set before unload(), so the note is there when AskEntry() continues.
    action_ = PendingActionText(text_->text());
    unload();
}

std::optional<QString> PendingActionDialog::AskEntry(const EditorWindows& windows,
                                                     QWidget* mainWindow, StackedDialog* parent,
                                                     const QString& recordEntry)
{
    PendingActionDialog dialog(windows, mainWindow, parent);
    // With a parent the dialog opens as its child in the stack, otherwise as a modal window of its
    // own. Either way the code below reads action() once the dialog has ended.
    if (parent)
        parent->openChild(dialog);
    else
        dialog.showModal();
    // Nothing is returned after Cancel, nor for a record without an entry text, whatever was
    // typed.
    if (!dialog.action() || recordEntry.isEmpty())
        return std::nullopt;
    // The note brings its own separator: an entry "X" with the note "call" gives "X - call", and
    // with an empty note just "X".
    return recordEntry + *dialog.action();
}

} // namespace rw

namespace rw {

bool PendingActionDialog::AddForRecord(const EditorWindows& windows, QWidget* mainWindow,
                                       StackedDialog* parent, bool family, Row row)
{
    EditorContext& editor = windows.editor;
    const QString record =
        family ? FamilyEntry(editor.display, row) : IndividualEntry(editor.display, row);
    const std::optional<QString> entry = AskEntry(windows, mainWindow, parent, record);
    // After Cancel the left side is false and the list is not touched; otherwise the result is
    // what AppendToDo() reports.
    return entry && AppendToDo(editor.lists.ToDoItems, editor.project, *entry);
}

} // namespace rw
