/*
 * Shows the pedigree of one child link as four options with a button for its notes, and writes
 * both back on OK. The opener turns an owner key into the link's row, runs the dialog modally and
 * returns whether saving changed something. In between, the constructor copies code and notes out
 * of the link record, the notes dialog replaces the copy in notes_, and saveRecord passes the copy
 * and the chosen code to SavePedigreeLink. The code in the record, the option's number and its
 * index in the word and button arrays are one and the same number.
 */
#include "ui/weave/records/PedigreeDialog.h"

#include "core/RunContext.h"
#include "display/RecordLabels.h"
#include "edit/RecordEdits.h"
#include "store/RefLists.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "weave/EditorContext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rw {

namespace {

constexpr int PedigreeHelp = 20800;
// The options in the order they stand, by their codes.
constexpr int OptionOrder[] = {1, 0, 2, 3};
// The words are indexed by code, not by place on screen; read through OptionOrder they appear as
// Birth, Adopted, Foster, Sealing.
constexpr const char* OptionWords[] = {"Adopted", "Birth", "Foster", "Sealing"};

} // namespace

PedigreeDialog::PedigreeDialog(const EditorWindows& windows, QWidget* mainWindow,
                               RecordEditing& editing, Row link, QWidget* parent)
    : RecordDialog(QStringLiteral("Pedigree"), windows, mainWindow, nullptr,
                   EditorGui(windows, "Pedigree"), parent),
      editing_(editing), link_(link)
{
    const SlotTables& t = editing.store().active();
    // 4 lies outside the codes 0 to 3, so a link that the table does not hold shows no option
    // chosen.
    qint16 code = 4;
    if (t.FamcLinkRecords.holds(link)) {
        const FamcLinkRecord& record = t.FamcLinkRecords[link];
        code = record.PediCode;
        notes_ = record.NoteRows.toString();
        const QStringView owner = record.Owner.view();
        // The owner text has its record letter in second place and the row number after it. The
        // length test protects both reads, and child_ stays 0 when the owner is not an individual.
        if (owner.size() > 2 && owner[1] == IndiRecord::Letter)
            child_ = ListEntryRow(owner.mid(2));
    }
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame_ = frame;
    showFrameCaption();
    auto* choices = new QVBoxLayout(frame);
    for (const int option : OptionOrder) {
        auto* button = new QRadioButton(gui(OptionWords[option]), frame);
        button->setObjectName(elementName(QStringLiteral("Option1"), option));
        options_[size_t(option)] = button;
        choices->addWidget(button);
    }
    // An unknown pedigree leaves every option unchosen.
    for (QRadioButton* button : options_)
        button->setAutoExclusive(false);
    if (code >= 0 && code <= 3)
        options_[size_t(code)]->setChecked(true);
    // Exclusiveness returns once the stored code is set, so a click switches the former option
    // off. From then on a chosen option can be exchanged for another but not cleared.
    for (QRadioButton* button : options_)
        button->setAutoExclusive(true);
    top->addWidget(frame, 1);
    paintColours(frame, &ColourScheme::FamColor);
    notesButton_ = new PictureButton(QStringLiteral("Command1"), this);
    notesButton_->setText(gui("Notes"));
    top->addWidget(notesButton_, 0, Qt::AlignTop);
    layout->addLayout(top);
    auto* bottom = new QHBoxLayout;
    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(gui("Help"));
    bottom->addWidget(help);
    addOkCancel(*bottom);
    layout->addLayout(bottom);
    connect(help, &QPushButton::clicked, this,
            [&windows] { windows.desktop.showHelp(PedigreeHelp); });
    notesButton_->setEnabled(windows.dialogs && windows.dialogs->notes);
    connect(notesButton_, &QPushButton::clicked, this, &PedigreeDialog::notesPressed);
}

void PedigreeDialog::showFrameCaption()
{
    frame_->setTitle(gui("Pedigree of ") + GetName(windows_.editor.display, child_, IdMode::Never) +
                     u' ' + gui("within this family"));
}

void PedigreeDialog::notesPressed()
{
    // The button is off without a notes dialog, but this method is public and can be called
    // without it, so the test is repeated.
    if (!windows_.dialogs || !windows_.dialogs->notes)
        return;
    // The key is "F" and the link's row, "F12" for row 12, the same form that PedigreeOpener takes
    // apart.
    notes_ = windows_.dialogs->notes(*this, scope(), notes_,
                                     QStringLiteral("F") + QString::number(link_));
}

bool PedigreeDialog::saveRecord()
{
    // -1 stays when no option is chosen and tells SavePedigreeLink so.
    qint16 code = -1;
    for (int option = 0; option <= 3; ++option)
        if (options_[size_t(option)]->isChecked())
            code = qint16(option);
    // The call stands left of the || so that it runs even when changed_ is already true.
    changed_ = editing_.SavePedigreeLink(link_, notes_, code) || changed_;
    return true;
}

std::function<bool(const QString& ownerKey)> PedigreeOpener(const EditorWindows& windows,
                                                            QWidget* mainWindow)
{
    // The function keeps a reference to windows, which must therefore outlive it.
    return [&windows, mainWindow](const QString& ownerKey) {
        // Dropping the first character turns "F12" into row 12. A row below 1 ends in false before
        // a dialog is made, as does a missing main window, whose editing() is needed below.
        const Row link = ListEntryRow(QStringView(ownerKey).mid(1));
        if (!windows.mainWindow || link <= 0)
            return false;
        windows.editor.formStack.reset(windows.editor.run.GuiStr(QStringLiteral("Child")));
        PedigreeDialog dialog(windows, mainWindow, windows.mainWindow->editing(), link);
        dialog.showModal();
        return dialog.changed();
    };
}

} // namespace rw
