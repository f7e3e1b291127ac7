/*
 * Builds two windows on the project's GEDCOM header, one to edit four of its values and one to
 * display nineteen others. The editing window reads the header once while it is constructed, keeps
 * the values in its widgets alone, and passes all four to SaveHeader when it is saved; the answer
 * is kept so that the opener can ask whether something changed. The display window copies its
 * texts from HeaderDetails into read-only boxes and has no save step. Both use the same helpers
 * for the caption, the right-aligned labels and the row of buttons at the foot.
 */
#include "ui/weave/records/HeaderDialogs.h"

#include "core/RunContext.h"
#include "edit/SubmitterEdits.h"
#include "ui/base/Controls.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "weave/EditorContext.h"
#include "weave/FormStack.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace rw {

namespace {

constexpr int HeaderHelp = 23300, HeaderDetailHelp = 23500;

// "Header•Content": the word of both dialogs on the stack and in their captions.
QString HeaderWord(const EditorWindows& windows, const char* part)
{
    const RunContext& run = windows.editor.run;
    return run.GuiStr(QStringLiteral("Header")) + BreadcrumbBullet +
           run.GuiStr(QString::fromLatin1(part));
}

QLabel* RightLabel(QWidget* frame, int index, const QString& caption)
{
    // The frame is the label's parent and deletes it, so callers may drop the pointer once the
    // label is in a grid.
    auto* label = new Label(elementName(QStringLiteral("Label1"), index), frame);
    label->setText(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The frame and the foot of help, OK and (unless left out) Cancel.
void LayOutHeaderDialog(StackedDialog& dialog, QWidget* frame, int help, bool withCancel,
                        const QString& okText = QString())
{
    // The row starts without a parent; the addLayout call further down hands it to the dialog's
    // layout, which then owns it.
    auto* foot = new QHBoxLayout;
    dialog.addHelpButton(*foot, help);
    if (withCancel) {
        dialog.addOkCancel(*foot);
    } else {
        // Without Cancel the OK button is made here and has to be registered with the dialog by
        // hand. Only this branch reads okText, so a caller that wants Cancel can leave it out.
        auto* ok = new PictureButton(elementName(QStringLiteral("Command2"), 0), &dialog);
        ok->setText(okText);
        foot->addStretch();
        foot->addWidget(ok);
        dialog.setOkButton(ok);
        dialog.setEnterButton(ok); // OK is the only way out: Enter in a box presses it
    }
    auto* layout = new QVBoxLayout(&dialog);
    // The stretch of 1 gives spare height to the frame, while the foot keeps its own height.
    layout->addWidget(frame, 1);
    layout->addLayout(foot);
    dialog.paintColours(frame, &ColourScheme::NeutralColor);
}

} // namespace

HeaderDialog::HeaderDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                           QWidget* parent)
    : RecordDialog(QStringLiteral("Header"), windows, mainWindow, nullptr,
                   HeaderWord(windows, "Content"), parent),
      edits_(edits)
{
    const HeaderFields stored = ReadHeader(edits_.store());
    auto* frame = new QGroupBox(gui("Header - Content"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // A group box draws its title in its own font and its children inherit that font. Bold
    // therefore goes on the frame for the title, and the plain copy is kept for the children,
    // which get it at the end.
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    QFont normal = bold;
    normal.setBold(false);
    copyright_ = new TextBox(elementName(QStringLiteral("Text1"), 11), frame);
    copyright_->setText(stored.copyright);
    language_ = new ComboBox(QStringLiteral("Combo1"), frame);
    // Texts and tags run in parallel. The tag travels as the item's data, so saving reads the tag
    // and does not depend on how the language is worded on screen.
    const TaggedList languages =
        LanguageList([&windows](const QString& e) { return windows.editor.run.GuiStr(e); },
                     stored.language, true);
    for (qsizetype i = 0; i < languages.texts.size(); ++i)
        language_->addItem(languages.texts[i], languages.tags[i]);
    language_->setCurrentIndex(languages.selected);
    placeForm_ = new TextBox(elementName(QStringLiteral("Text1"), 16), frame);
    placeForm_->setText(stored.placeForm);
    note_ = new QPlainTextEdit(frame);
    note_->setObjectName(QStringLiteral("RichTextBox1"));
    note_->setPlainText(stored.note);
    note_->setMinimumSize(560, 180);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(RightLabel(frame, 3, gui("Author Copyright:")), 0, 0);
    grid->addWidget(copyright_, 0, 1, 1, 2);
    grid->addWidget(RightLabel(frame, 1, gui("Language:")), 1, 0);
    grid->addWidget(language_, 1, 1);
    grid->addWidget(RightLabel(frame, 2, gui("Place Format:")), 2, 0);
    grid->addWidget(placeForm_, 2, 1, 1, 2);
    auto* noteLabel = new Label(elementName(QStringLiteral("Label1"), 0), frame);
    noteLabel->setText(gui("Content Description:"));
    grid->addWidget(noteLabel, 3, 0, 1, 3);
    grid->addWidget(note_, 4, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    // This has to follow the creation of the frame's contents: findChildren sees only widgets that
    // exist already, and one added later would show the title's bold font.
    for (QWidget* w : frame->findChildren<QWidget*>())
        w->setFont(normal);
    LayOutHeaderDialog(*this, frame, HeaderHelp, true);
    // okButton() is dereferenced here, so the foot with its buttons must have been laid out first.
    FocusAfterDropDown(*language_, *okButton());
}

bool HeaderDialog::saveRecord()
{
    // The four strings fill HeaderFields by position, so swapping two of them would still compile
    // but store them under the wrong header line. With no language selected, currentData() is
    // invalid and its string is empty.
    changed_ = SaveHeader(edits_, {copyright_->text(), language_->currentData().toString(),
                                   placeForm_->text(), note_->toPlainText()});
    return true;
}

void HeaderDialog::restoreValue()
{
    // Only the flag needs resetting, because the boxes write nothing to the store before
    // saveRecord.
    changed_ = false;
}

HeaderDetailDialog::HeaderDetailDialog(const EditorWindows& windows, QWidget* mainWindow,
                                       RecordStore& store, QWidget* parent)
    : StackedDialog(QStringLiteral("HeaderPlus"), windows, mainWindow,
                    HeaderWord(windows, "Details"), parent)
{
    const auto gui = [&windows](const char* e) {
        return windows.editor.run.GuiStr(QString::fromLatin1(e));
    };
    const std::array<QString, 19> texts = HeaderDetails(store);
    auto* frame = new QGroupBox(gui("Header - Details (Read-only)"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The boxes in the order of HeaderDetails with their labels, on a grid of a label and a box
    // to the left and another pair to the right; a full row spans both pairs, and the three
    // phones share one row after their common label.
    struct Cell {
        int box, label;
        const char* caption;
        int row;
        bool right, full;
    };
    // Position in this table picks the text: entry i shows texts[i], while the box number only
    // names the widget. Entry 5, for instance, is box 17 and shows texts[5] as the first phone;
    // entry 8 is box 5 and shows texts[8]. Adding or moving an entry shifts the texts of those
    // after it, so the order must stay that of HeaderDetails.
    static constexpr Cell Cells[] = {
        {0, 0, "Product ID:", 0, false, true},
        {1, 1, "Version:", 1, false, true},
        {2, 2, "Product Name:", 2, false, true},
        {3, 3, "Business Name:", 3, false, true},
        {4, 4, "Address:", 4, false, true},
        {17, 18, "1:", 5, false, false},
        {18, 19, "2:", 5, false, false},
        {19, 11, "3:", 5, false, false},
        {5, 5, "Name of Source Data:", 6, false, true},
        {6, 6, "Publication Date:", 7, false, true},
        {7, 7, "Copyright:", 8, false, true},
        {8, 8, "Receiving System:", 9, false, true},
        {9, 9, "Transmission Date:", 10, false, false},
        {13, 13, "Transmission Time:", 10, true, false},
        {10, 10, "Filename:", 11, false, true},
        {12, 12, "GEDCOM Form:", 12, false, false},
        {16, 16, "Version:", 12, true, false},
        {14, 14, "Character Set:", 13, false, false},
        {15, 15, "Version:", 13, true, false},
    };
    auto* grid = new QGridLayout(frame);
    grid->addWidget(RightLabel(frame, 17, gui("Telephone(s):")), 5, 0);
    // The phones get a row layout of their own across columns 1 to 3, since three label and box
    // pairs do not fit the grid's two.
    auto* phones = new QHBoxLayout;
    grid->addLayout(phones, 5, 1, 1, 3);
    for (size_t i = 0; i < std::size(Cells); ++i) {
        const Cell& c = Cells[i];
        auto* box = new TextBox(elementName(QStringLiteral("Text1"), c.box), frame);
        box->setReadOnly(true);
        box->setText(texts[i]);
        // Setting a text leaves the cursor at its end, which would scroll a long value to its
        // tail; position 0 shows its beginning.
        box->setCursorPosition(0);
        QLabel* label = RightLabel(frame, c.label, gui(c.caption));
        if (c.row == 5) {
            phones->addWidget(label);
            phones->addWidget(box, 1);
            continue;
        }
        // Left pairs use columns 0 and 1, right pairs 2 and 3. "Transmission Time:" in row 10 thus
        // has its label in column 2 and its box in column 3, while a full box starts in column 1
        // and spans three columns.
        const int column = c.right ? 2 : 0;
        grid->addWidget(label, c.row, column);
        grid->addWidget(box, c.row, column + 1, 1, c.full ? 3 : 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(3, 150);
    LayOutHeaderDialog(*this, frame, HeaderDetailHelp, false, gui("OK"));
}

} // namespace rw
