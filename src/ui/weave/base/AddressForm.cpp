/*
 * Edits one address as twelve element boxes beside a multi-line text, and keeps that text in step
 * with the first six boxes while AutoSync is ticked. The constructor builds the widgets and ends
 * with load(), which fills them from the stored row or the opener's texts and remembers the place
 * they make. Later edits of the address elements, the post code position or the tick go through
 * updateMultiLine(). The store is written in acceptDialog() alone; the opener then reads the row
 * and texts from the getters.
 */
#include "ui/weave/base/AddressForm.h"

#include "core/RunContext.h"
#include "display/TextPreviews.h"
#include "edit/AddressEdits.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace rw {

namespace {

constexpr int Submitter = 24;

// The element boxes: their label, the label's index and the record field.
struct Element {
    const char* caption;
    // Not the row's own index: "Post Code:" is box 4 but label 5, and 7 goes to the
    // "Telephone(s):" heading.
    int label;
    Text AddrRecord::*field;
};
// The position here is also the index in boxes_ and in the Text1 names. elements(), load() and the
// addBox() calls use fixed numbers, so a moved or inserted row must be followed there, and the six
// address elements must stay first.
const Element Elements[12] = {
    {"Address Line 1:", 0, &AddrRecord::Adr1},
    {"Address Line 2:", 1, &AddrRecord::Adr2},
    {"City:", 2, &AddrRecord::City},
    {"State:", 3, &AddrRecord::State},
    {"Post Code:", 5, &AddrRecord::Post},
    {"Country:", 6, &AddrRecord::Country},
    {"1:", 10, &AddrRecord::Phone1},
    {"2:", 8, &AddrRecord::Phone2},
    {"3:", 9, &AddrRecord::Phone3},
    {"WWW:", 11, &AddrRecord::Web},
    {"Email:", 12, &AddrRecord::Email},
    {"FAX:", 13, &AddrRecord::Fax},
};
// The boxes that make the multi-line and place texts.
constexpr int AddressElementCount = 6;

// Must follow the order of PostCodePosition, as the list index is cast to that type and back:
// choosing the third line makes position() return the value 2.
const char* const Positions[] = {"Post Code before City",    "Post Code after City",
                                 "Post Code before State",   "Post Code after State",
                                 "Post Code before Country", "Post Code after Country"};

} // namespace

// value_ and value2_ start from setup_ because the parameter has been moved from by then; this
// relies on setup_ being declared before them in the class. load() comes last since it needs the
// boxes, the position list and both check boxes to exist.
AddressForm::AddressForm(const EditorWindows& windows, QWidget* mainWindow, AddressFormSetup setup,
                         QWidget* parent)
    : StackedDialog(QStringLiteral("AddressForm"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Address")), parent),
      windows_(windows), setup_(std::move(setup)), value_(setup_.dialogValue),
      value2_(setup_.dialogValue2)
{
    auto* outer = new QGroupBox(gui("Address Structure"), this);
    outer->setObjectName(QStringLiteral("Frame1"));
    auto* elementsFrame = new QGroupBox(gui("Individual Elements"), outer);
    elementsFrame->setObjectName(QStringLiteral("Frame3"));
    auto* grid = new QGridLayout(elementsFrame);
    auto addBox = [&](int index, QWidget* owner, QGridLayout* layout, int row, int column,
                      int span) {
        const Element& e = Elements[index];
        auto* label = new Label(elementName(QStringLiteral("Label1"), e.label), owner);
        label->setText(gui(e.caption));
        auto* box = new TextBox(elementName(QStringLiteral("Text1"), index), owner);
        boxes_[size_t(index)] = box;
        layout->addWidget(label, row, column);
        layout->addWidget(box, row, column + 1, 1, span);
        if (index < AddressElementCount)
            connect(box, &QLineEdit::textChanged, this, [this] { updateMultiLine(); });
    };
    addBox(0, elementsFrame, grid, 0, 0, 5);
    addBox(1, elementsFrame, grid, 1, 0, 5);
    addBox(2, elementsFrame, grid, 2, 0, 5);
    addBox(3, elementsFrame, grid, 3, 0, 1);
    addBox(4, elementsFrame, grid, 3, 2, 1);
    addBox(5, elementsFrame, grid, 3, 4, 1);
    position_ = new ComboBox(QStringLiteral("Combo1"), elementsFrame);
    for (const char* p : Positions)
        position_->addItem(gui(p));
    position_->setCurrentIndex(int(PostCodePosition::AfterState));
    // activated is sent for a choice by the user only, so setCurrentIndex() here and in load()
    // starts no rebuild.
    connect(position_, &QComboBox::activated, this, [this] { updateMultiLine(); });
    grid->addWidget(position_, 4, 3);
    addBox(9, elementsFrame, grid, 5, 0, 5);
    addBox(10, elementsFrame, grid, 6, 0, 3);
    addBox(11, elementsFrame, grid, 6, 4, 1);

    auto* multiFrame = new QGroupBox(gui("Multi-line format"), outer);
    multiFrame->setObjectName(QStringLiteral("Frame2"));
    multiLine_ = new QPlainTextEdit(multiFrame);
    multiLine_->setObjectName(QStringLiteral("multiline"));
    multiLine_->setMinimumHeight(48); // shorter when the window must fit a scaled screen
    multiLine_->setMaximumHeight(72);
    auto* multiLayout = new QVBoxLayout(multiFrame);
    multiLayout->addWidget(multiLine_);
    // Typed by hand, the text is the user's own until they ask for a rebuild.
    connect(multiLine_, &QPlainTextEdit::textChanged, this, [this] {
        // The signal also comes when updateMultiLine() sets the text. The focus test keeps a
        // rebuild, made while the user types in an element box, from unticking the choice it
        // depends on.
        if (!loading_ && multiLine_->hasFocus())
            autoSync_->setChecked(false);
    });

    auto* phones = new QGridLayout;
    auto* phoneLabel = new Label(elementName(QStringLiteral("Label1"), 7), outer);
    phoneLabel->setText(gui("Telephone(s):"));
    phones->addWidget(phoneLabel, 0, 0, 1, 6);
    addBox(6, outer, phones, 1, 0, 1);
    addBox(7, outer, phones, 1, 2, 1);
    addBox(8, outer, phones, 1, 4, 1);

    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->addWidget(elementsFrame);
    outerLayout->addWidget(multiFrame);
    outerLayout->addLayout(phones);

    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(gui("Help"));
    connect(help, &QPushButton::clicked, this, [this] { windows_.desktop.showHelp(19500); });
    autoSync_ = new QCheckBox(gui("AutoSync Multi-Line format"), this);
    autoSync_->setObjectName(QStringLiteral("Check1(0)"));
    connect(autoSync_, &QCheckBox::toggled, this, [this] { updateMultiLine(); });
    placeSync_ = new QCheckBox(gui("Synchronize Place data"), this);
    placeSync_->setObjectName(QStringLiteral("Check1(1)"));
    placeSync_->setVisible(setup_.openerKind != Submitter);
    // The two choices stand in a row of their own: with the buttons they would be too wide in
    // languages with longer captions.
    auto* choices = new QHBoxLayout;
    choices->addWidget(autoSync_);
    choices->addWidget(placeSync_);
    choices->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    addOkCancel(*bottom);
    setEnterButton(okButton()); // Enter in an element's box confirms the address
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outer);
    layout->addLayout(choices);
    layout->addLayout(bottom);
    load();
}

void AddressForm::load()
{
    // Filling the widgets sends the same signals as editing them. Without the flag, ticking
    // AutoSync below would rebuild the text at once; with it, elements split from the opener's
    // place enter the multi-line text at the next edit.
    loading_ = true;
    const Row row = setup_.editRecNo;
    EditorContext& editor = windows_.editor;
    const RecordTable<AddrRecord>& addresses = editor.store.active().AddrRecords;
    // Only a structured address is read from its record. A stored simple one shows the opener's
    // text and leaves the element boxes empty.
    if (addresses.holds(row) && IsComplexAddress(editor.display, row)) {
        const AddrRecord& a = addresses[row];
        multiLine_->setPlainText(a.AddrText.toString());
        for (size_t i = 0; i < boxes_.size(); ++i)
            boxes_[i]->setText((a.*Elements[i].field).toString());
    } else {
        multiLine_->setPlainText(setup_.dialogValue);
    }
    // A new address starts from the opener's place split into its elements; a stored one shows
    // what it holds, so that OK without an edit leaves it as it is.
    const AddressElements e = elements();
    if (!addresses.holds(row) && !setup_.dialogValue2.isEmpty() && setup_.openerKind != Submitter &&
        e.city.isEmpty() && e.state.isEmpty() && e.post.isEmpty() && e.country.isEmpty()) {
        const PlaceTransfer t = TransferPlace(
            setup_.dialogValue2, [&](QStringView s) { return editor.store.DataUCase(s); });
        boxes_[2]->setText(t.elements.city);
        boxes_[3]->setText(t.elements.state);
        boxes_[4]->setText(t.elements.post);
        boxes_[5]->setText(t.elements.country);
        // When the place reveals no position, the list stays at AfterState from the constructor. A
        // stored address skips this branch and so opens with AfterState as well.
        if (t.positionFound)
            position_->setCurrentIndex(int(t.position));
    }
    // The text stays in step with the elements only when it is theirs to begin with.
    const QString stored = multiLine_->toPlainText();
    // The edit box gives plain line feeds, so the CR LF pairs of the built text are replaced
    // before comparing; otherwise a two-line text would not match its own elements and would open
    // unticked.
    autoSync_->setChecked(stored.isEmpty() ||
                          stored == QString(BuildMultiLine(elements(), position()))
                                        .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    placeSync_->setChecked(true);
    // Taken after the split, so elements that came from the opener's place count as unchanged. The
    // position goes in too: choosing another one can by itself make the place differ at OK.
    openingPlace_ = MakePlace(elements(), position());
    loading_ = false;
}

AddressElements AddressForm::elements() const
{
    return {boxes_[0]->text(), boxes_[1]->text(), boxes_[2]->text(),
            boxes_[3]->text(), boxes_[4]->text(), boxes_[5]->text()};
}

PostCodePosition AddressForm::position() const
{
    return PostCodePosition(position_->currentIndex());
}

void AddressForm::updateMultiLine()
{
    if (loading_ || !autoSync_->isChecked())
        return;
    const QString built = BuildMultiLine(elements(), position());
    // Elements that make no text leave a text that is there alone.
    if (built.isEmpty() && !multiLine_->toPlainText().isEmpty())
        return;
    multiLine_->setPlainText(QString(built).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void AddressForm::acceptDialog()
{
    AddrRecord address;
    // Turns the line ends back into CR LF, the reverse of the step in updateMultiLine(): "A", line
    // feed, "B" is three characters in the box and four in the record.
    const QString multi = multiLine_->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    address.AddrText = multi;
    for (size_t i = 0; i < boxes_.size(); ++i)
        address.*Elements[i].field = boxes_[i]->text();
    // The row that comes back is kept because a new address was opened with row 0, and
    // AddressLine::edit() takes a row above 0 as the sign of OK.
    row_ =
        SaveAddress(windows_.editor.store, windows_.editor.project, setup_.editRecNo, address).row;
    value_ = MakeAddress(elements(), multi);
    const QString place = MakePlace(elements(), position());
    // Compared with the place at opening, not tracked by edits: a city changed and then set back
    // gives an empty text, which AddressLine::edit() takes as "leave the place alone".
    value2_ = placeSync_->isChecked() && setup_.openerKind != Submitter && place != openingPlace_
                  ? place
                  : QString();
    unload();
}

void AddressForm::cancelDialog()
{
    // Row 0 means "nothing saved" here even when a stored address was open, so an opener must not
    // take it over as its address row.
    row_ = 0;
    value_ = setup_.dialogValue;
    value2_ = setup_.dialogValue2;
    unload();
}

} // namespace rw
