/*
 * Edits a single personal name, and the ordered list of names that belongs to an individual. The
 * name editor copies the stored parts, note rows and citation rows into its own boxes and members,
 * and writes them through SaveName only when it is saved. The list keeps each name as its row
 * number in text form, opens the name editor to add or change one, and passes the resulting order
 * to StoreNameList on its own save. The link between the two is the editor's result: a row of 1 or
 * more is a name the list can show, and anything lower adds none.
 */
#include "ui/weave/records/NameDialogs.h"

#include "core/RunContext.h"
#include "core/Shell.h"
#include "display/ColourScheme.h"
#include "display/RecordLabels.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RegisteredListDialogs.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace rw {

namespace {

// The name editor's boxes in the order of NameParts, with their labels and grid places.
struct NameBox {
    int text;  // Text1(i)
    int label; // Label1(i)
    const char* caption;
    int row, column, span;
};
// An entry's index is also the index of the part in PartOf and of the box in boxes_, so the three
// must keep one order. The row is that of the label and the box stands one row below, which is why
// rows go 0, 2, 4. The two "Prefix:" captions differ by index: 0 belongs to the whole name, 3 to
// the surname.
constexpr NameBox NameBoxes[6] = {
    {0, 0, "Prefix:", 0, 0, 1},  {6, 13, "First names:", 0, 1, 2}, {4, 11, "Nickname(s):", 4, 0, 2},
    {10, 1, "Prefix:", 2, 0, 1}, {1, 15, "Last name:", 2, 1, 1},   {11, 14, "Suffix:", 2, 2, 1}};

QString* PartOf(NameParts& parts, int i)
{
    // The pointers lead into the caller's parts, so one function serves both reading and writing.
    // The index is not checked and must be 0 to 5.
    QString* all[] = {&parts.prefix,        &parts.given,   &parts.nickname,
                      &parts.surnamePrefix, &parts.surname, &parts.suffix};
    return all[i];
}

} // namespace

void NameDialog::focusRowByRow()
{
    // Sorting by row and then column turns the indexes into 0, 1, 3, 4, 5, 2: the nickname, third
    // in the table, comes last because it stands in the lowest row.
    std::array<int, 6> order{0, 1, 2, 3, 4, 5};
    std::sort(order.begin(), order.end(), [](int a, int b) {
        return std::pair(NameBoxes[a].row, NameBoxes[a].column) <
               std::pair(NameBoxes[b].row, NameBoxes[b].column);
    });
    QWidget* previous = nullptr;
    for (const int i : order) {
        if (previous)
            setTabOrder(previous, boxes_[size_t(i)]);
        previous = boxes_[size_t(i)];
    }
    // The sex list exists only while a new individual is named. After the loop, previous is the
    // last box in screen order.
    if (sex_)
        setTabOrder(previous, sex_);
}

// result_ starts as the value that a cancelled dialog reports. For row 12 that is 12 in plain
// editing but -12 while a new individual is named, so the opener can tell a cancelled naming from
// a row that was written.
NameDialog::NameDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                       Row nameRow, const QString& ownerId, bool namingNewIndi,
                       NamePartDialogs children, EditScope* parentScope, QWidget* parent)
    : RecordDialog(QStringLiteral("AddName"), windows, mainWindow, parentScope,
                   EditorGui(windows, nameRow ? "Edit" : "Add"), parent),
      edits_(edits), nameRow_(nameRow), ownerId_(ownerId), namingNewIndi_(namingNewIndi),
      children_(std::move(children)), result_(namingNewIndi ? -nameRow : nameRow)
{
    // This must come before the Notes and Source Citations buttons are set up, since they are
    // enabled by whether children_ has a function for them.
    useRegisteredDialogs();
    const SlotTables& t = edits_.store().active();
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The frame names whose name this is, over the layout file's caption for a new individual.
    MarkRecordData(*frame);
    frame_ = frame;
    showFrameCaption();
    auto* grid = new QGridLayout(frame);
    NameFields stored;
    // A row that the table does not hold, as for a new name, leaves the fields at their defaults.
    if (t.NameRecords.holds(nameRow_))
        stored = NameFieldsOf(t.NameRecords[nameRow_]);
    noteRows_ = stored.noteRows;
    citeRows_ = stored.citeRows;
    for (int i = 0; i < 6; ++i) {
        const NameBox& b = NameBoxes[i];
        auto* label = new Label(elementName(QStringLiteral("Label1"), b.label), frame);
        label->setText(gui(b.caption));
        auto* box = new TextBox(elementName(QStringLiteral("Text1"), b.text), frame);
        box->setText(*PartOf(stored.parts, i));
        box->setMinimumWidth(b.span > 1 ? 240 : 110);
        // textEdited reports typing but not setText, so filling the boxes does not trigger it.
        // That matters because message_ is created only further down.
        connect(box, &QLineEdit::textEdited, this, [this] { message_->clear(); });
        boxes_[size_t(i)] = box;
        grid->addWidget(label, b.row, b.column, 1, b.span);
        grid->addWidget(box, b.row + 1, b.column, 1, b.span);
    }
    if (namingNewIndi_) {
        auto* label = new Label(elementName(QStringLiteral("Label1"), 2), frame);
        label->setText(gui("Sex:"));
        sex_ = new ComboBox(QStringLiteral("cboSex"), frame);
        sex_->addItems({gui("Male"), gui("Female"), gui("Unknown")});
        const Row owner = edits_.store().GetITableInd(ownerId_);
        const QStringView code =
            t.IndiRecords.holds(owner) ? t.IndiRecords[owner].Sex.view() : QStringView();
        // An owner that is not in the table, and a code other than M or F, both select "Unknown".
        sex_->setCurrentIndex(code == u"M" ? 0 : code == u"F" ? 1 : 2);
        // The nickname takes columns 0 and 1 of these two rows, which leaves column 2 free.
        grid->addWidget(label, 4, 2);
        grid->addWidget(sex_, 5, 2);
    }
    focusRowByRow();
    message_ = new Label(QStringLiteral("Label2"), this);
    message_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));

    auto* notes = new PictureButton(elementName(QStringLiteral("Command1"), 0), this);
    notes->setText(gui("Notes"));
    notes->setToolTip(gui("Notes"));
    auto* cites = new PictureButton(elementName(QStringLiteral("Command1"), 1), this);
    cites->setText(gui("Source Citations"));
    cites->setToolTip(gui("Source Citations"));
    notesMark_ = notes;
    citesMark_ = cites;
    connect(notes, &QPushButton::clicked, this, [this] { editList(true); });
    connect(cites, &QPushButton::clicked, this, [this] { editList(false); });
    notes->setEnabled(bool(children_.notes));
    cites->setEnabled(bool(children_.citations));
    notes->setProperty("marked", !noteRows_.isEmpty());
    cites->setProperty("marked", !citeRows_.isEmpty());

    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 19000);
    bottom->addWidget(notes);
    bottom->addWidget(cites);
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(message_);
    layout->addLayout(bottom);
    // The window keeps to the size its layout asks for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    paintColours(frame, &ColourScheme::IndiColor);
}

void NameDialog::showFrameCaption()
{
    // The name is fetched afresh on each call, so a later call picks up a changed language. Naming
    // a new individual takes precedence over the row, so its caption also appears when the name
    // already has one.
    const QString owner =
        GetName(windows_.editor.display, edits_.store().GetITableInd(ownerId_), IdMode::Never);
    frame_->setTitle(namingNewIndi_ ? gui("Name and sex of new individual")
                     : nameRow_     ? gui("Edit name for ") + owner
                                    : gui("Add name for ") + owner);
}

// The notes and citations dialogs that the editor registered, where the opener gave none. Their
// links name the row this name has, or the one a new name will take.
void NameDialog::useRegisteredDialogs()
{
    // The owner key is worked out when a list dialog asks for it, not here, so it uses nameRow_ as
    // it is at that moment.
    const ListDialogs lists = RegisteredListDialogs(
        windows_, *this,
        [this] { return OwnerKeyFor(edits_.store().active().NameRecords, nameRow_); }, 9);
    // Each function is filled in separately: an opener that supplies only notes keeps its own and
    // gets the registered citations.
    if (!children_.notes)
        children_.notes = lists.notes;
    if (!children_.citations)
        children_.citations = lists.citations;
}

NameFields NameDialog::fields() const
{
    NameFields f;
    for (int i = 0; i < 6; ++i)
        *PartOf(f.parts, i) = boxes_[size_t(i)]->text(); // as typed: no trimming
    f.noteRows = noteRows_;
    f.citeRows = citeRows_;
    return f;
}

void NameDialog::editList(bool notes)
{
    const auto& open = notes ? children_.notes : children_.citations;
    if (!open)
        return;
    // The reference makes the returned list replace the member directly. The name's record is
    // untouched until saveRecord collects both lists through fields().
    QString& list = notes ? noteRows_ : citeRows_;
    list = open(list);
    (notes ? notesMark_ : citesMark_)->setProperty("marked", !list.isEmpty());
}

bool NameDialog::saveRecord()
{
    const NameFields f = fields();
    // The parts are checked before the question about the sex, so the user is not asked about a
    // name that is then refused.
    if (HasNameDelimiter(f.parts)) {
        // A "/" would end the surname inside the NAME value: said on the dialog, nothing written.
        QApplication::beep();
        message_->setText(gui("A name part cannot hold \"/\"."));
        return false;
    }
    NewIndiSex sex;
    if (namingNewIndi_) {
        if (sex_->currentIndex() == 2 &&
            windows_.desktop.message(this,
                                     gui("You have not specified a sex for this individual.") +
                                         QStringLiteral("\r\n\r\n") + gui("Proceed?"),
                                     gui("Are you sure?"), int(MessageButtons::YesNo),
                                     int(MessageIcon::Question)) != MessageBoxAnswer::Yes)
            return false; // the window stays open, also when its close box was used
        // The codes follow the order of the list's items: Male, Female, Unknown, the last stored
        // as an empty code. The constructor selects one of the three, so the index fits.
        static const QString codes[] = {QStringLiteral("M"), QStringLiteral("F"), QString()};
        sex.code = codes[sex_->currentIndex()];
    }
    const NameSave saved = SaveName(edits_, nameRow_, ownerId_, f, namingNewIndi_ ? &sex : nullptr);
    // A new individual's change is recorded even when SaveName reports that the name stayed the
    // same.
    if (namingNewIndi_ && !saved.changed)
        edits_.SetIndiChange(edits_.store().GetITableInd(ownerId_));
    result_ = saved.row;
    return true;
}

void NameDialog::restoreValue()
{
    result_ = namingNewIndi_ ? -nameRow_ : nameRow_;
}

NamesDialog::NamesDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                         Row indi, NameEditorOpener editor, EditScope* parentScope, QWidget* parent)
    : PartListDialog(QStringLiteral("Names"), windows, mainWindow, parentScope,
                     EditorGui(windows, "Name"), 21500, parent),
      edits_(edits), indi_(indi), editor_(std::move(editor)), held_(HoldNames(edits.store(), indi))
{
    // The title is handed over as a function, so that it can be built again from the individual's
    // name.
    build(
        [this] {
            return gui("Personal Names for ") +
                   GetName(windows_.editor.display, indi_, IdMode::Never);
        },
        {"Name"}, {0}, false, false);
    QStringList entries;
    // Entries are row numbers in decimal, so row 7 becomes "7"; the other methods turn them back
    // with toInt().
    for (Row r : held_.rows)
        entries << QString::number(r);
    setEntries(entries);
}

QStringList NamesDialog::rowCells(const QString& entry) const
{
    const RecordTable<NameRecord>& names = edits_.store().active().NameRecords;
    const Row r = entry.toInt();
    // A row that the table does not hold gives an empty cell and is not looked up.
    return {names.holds(r) ? NameListText(names[r]) : QString()};
}

Row NamesDialog::openEditor(Row row)
{
    const QString owner = edits_.store().active().IndiRecords[indi_].Id.toString();
    // An opener given to the constructor takes the place of the built-in editor. The built-in one
    // gets empty children and so falls back on the registered notes and citations dialogs.
    if (editor_)
        return editor_(row, owner);
    NameDialog dialog(windows_, mainWindow(), edits_, row, owner, false, {}, &scope(), this);
    showChild(dialog); // the list goes on with a cascade once it has the row
    return dialog.result();
}

QString NamesDialog::newEntry()
{
    const Row row = openEditor(0);
    // Opening on row 0 asks for a new name; a cancelled editor answers 0, which becomes an empty
    // string here.
    return row >= 1 ? QString::number(row) : QString();
}

QString NamesDialog::editEntry(const QString& entry)
{
    // Editing keeps the name in its row, so the entry is returned as it was and the result can be
    // ignored; rowCells reads the new text from the store.
    openEditor(entry.toInt());
    return entry;
}

QList<Row> NamesDialog::rows() const
{
    QList<Row> out;
    for (const QString& e : entries())
        out << e.toInt();
    return out;
}

bool NamesDialog::saveRecord()
{
    // Only the list itself is stored here, in its present order, along with the names held at
    // opening. The parts of each name were already written by the name editor.
    StoreNameList(edits_, held_, rows());
    return true;
}

} // namespace rw
