/*
 * Builds the windows that edit one submitter, the list of submitters, the researchers of a person
 * or family, and the submission data, and registers the functions that open them. Each dialog
 * fills its controls from the record store when it is constructed and writes through RecordEditing
 * in saveRecord, while restoreValue only sets the result that the caller reads after Cancel. The
 * list windows keep their entries in a member and treat the grid as a copy: a change goes to the
 * member first, then the grid is reloaded, then the highlight is set, because the buttons follow
 * the highlight. Record dialogs opened from another one get its scope, so that their edits nest in
 * it.
 */
#include "ui/weave/records/SubmitterDialogs.h"

#include "core/RunContext.h"
#include "display/TextPreviews.h"
#include "edit/EventTypes.h"
#include "gedcom/writer/WriteRecords.h"
#include "store/CodedValues.h"
#include "store/RefLists.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/AddressForm.h"
#include "ui/weave/base/ChangeRecordDialogs.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/base/RegisteredListDialogs.h"
#include "ui/weave/base/WindowOpeners.h"
#include "ui/weave/records/HeaderDialogs.h"
#include "ui/weave/records/ReferencesDialog.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QValidator>

namespace rw {

// A line of a submitter grid: an identifier, and the name of the submitter it names (empty for
// none).
struct SubmitterLine {
    // Both are copies taken from the store, so a grid shows a changed name only after it is loaded
    // again.
    QString id, name;
};

namespace {

constexpr int SubmitterHelp = 23600, SubmittersHelp = 23400, ResearchersHelp = 28300,
              SubmissionHelp = 25500;
constexpr int MessageYesNo = 4, IconQuestion = 32;

// The index goes only into the control's name; the place on screen comes from the layout. The
// numbers therefore need not follow the rows: the address caption is number 5 and stands in the
// second row.
QLabel* FrameLabel(QWidget* frame, int index, const QString& caption)
{
    auto* label = new Label(elementName(QStringLiteral("Label1"), index), frame);
    label->setText(caption);
    return label;
}

// The order of the columns matters: ShowSubmitterLines sets the width of column 0 and expects the
// identifier there.
SubmitterLines* NewSubmitterLines(const EditorWindows& windows, QObject* parent)
{
    return new SubmitterLines(windows.editor.run.textLookup(),
                              {{"ID", &SubmitterLine::id}, {"Name", &SubmitterLine::name}}, parent);
}

// A line for each identifier; the identifier column takes a sixth of the grid's width.
void ShowSubmitterLines(SubmitterLines& model, QTableView& grid, const RecordStore& store,
                        const QStringList& ids)
{
    std::vector<SubmitterLine> lines;
    lines.reserve(size_t(ids.size()));
    for (const QString& id : ids) {
        // Row 0 means that the identifier names no submitter. The line is added all the same, so
        // line n of the grid stays entry n of the caller's list and the highlighted row can be
        // used to index that list.
        const Row r = SubmitterRow(store, id);
        lines.push_back({id, r ? store.active().SubmRecords[r].Name.toString() : QString()});
    }
    model.setRows(std::move(lines));
    // The width is the one the grid has at this moment. A grid of 520 pixels gives the column 83;
    // one of 300 would give 48, so it gets the floor of 60.
    grid.horizontalHeader()->resizeSection(0, std::max(60, grid.width() * 16 / 100));
}

// The row (from 1) of a grid's current index, 0 for none.
int CurrentRow(const QTableView& grid)
{
    // Qt counts rows from 0; highlights here count from 1, which leaves 0 free for no row.
    const QModelIndex i = grid.currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

// The reverse of CurrentRow. For 0 the current index is cleared along with the selection, because
// CurrentRow reads the current index and would go on reporting the old row.
void SelectRow(QTableView& grid, int row)
{
    if (row <= 0) {
        grid.selectionModel()->clearSelection();
        grid.setCurrentIndex({});
    } else {
        grid.selectRow(row - 1);
    }
}

// A generation count: a whole number or nothing; any other key is refused with a beep.
class GenerationValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // A lone minus is unfinished rather than wrong. The box keeps Intermediate text, whereas
        // Invalid makes it drop the key and emit inputRejected, which the submission dialog
        // answers with the beep.
        if (input == u"-")
            return Intermediate;
        return IsGenerationCount(input) ? Acceptable : Invalid;
    }
};

// The tag travels as the item's data and saveRecord reads it back with currentData, so the
// translated caption never reaches the record. Texts and tags must run in parallel: the loop
// counts the texts and uses the same index for the tags.
void FillTagged(ComboBox& box, const TaggedList& list)
{
    for (qsizetype i = 0; i < list.texts.size(); ++i)
        box.addItem(list.texts[i], list.tags[i]);
    box.setCurrentIndex(list.selected);
}

} // namespace

// --- One submitter -------------------------------------------------------------------------------

SubmitterDialog::SubmitterDialog(const EditorWindows& windows, QWidget* mainWindow,
                                 RecordEditing& edits, Row row, EditScope* parentScope,
                                 QWidget* parent)
    : RecordDialog(QStringLiteral("Submitter"), windows, mainWindow, parentScope,
                   EditorGui(windows, row ? "Edit" : "New"), parent),
      edits_(edits), row_(edits.store().active().SubmRecords.holds(row) ? row : 0), result_(row_)
{
    // A row that the table does not hold has already become 0, and row_ equal to 0 stands for a
    // new submitter from here on. The result starts as the same row.
    const SlotTables& t = edits_.store().active();
    auto* frame = new QGroupBox(gui("Submitter"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    name_ = new TextBox(elementName(QStringLiteral("Text1"), 0), frame);
    name_->setMinimumWidth(240);
    address_ = new TextBox(elementName(QStringLiteral("Text1"), 3), frame);
    // The box starts read-only and the event filter decides at the first key whether it may be
    // typed into. saveRecord uses this state too, to tell whether the text counts as a typed
    // address.
    address_->setReadOnly(true);
    address_->installEventFilter(this);
    auto* addressButton = RecordButton(frame, QStringLiteral("Command3"), -1, gui("Address"),
                                       style()->standardIcon(QStyle::SP_DirHomeIcon));
    connect(addressButton, &QPushButton::clicked, this, &SubmitterDialog::openAddress);
    rfn_ = new TextBox(elementName(QStringLiteral("Text1"), 1), frame);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(FrameLabel(frame, 0, gui("Name:")), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 4);
    grid->addWidget(FrameLabel(frame, 5, gui("Address:")), 1, 0);
    grid->addWidget(address_, 1, 1, 1, 3);
    grid->addWidget(addressButton, 1, 4);
    grid->addWidget(FrameLabel(frame, 1, gui("Preferred Language(s):")), 2, 0, 1, 5);
    if (t.SubmRecords.holds(row_)) {
        const SubmRecord& s = t.SubmRecords[row_];
        // The values go in by position and must follow the order of the members. The typed address
        // stays unset here, since only saveRecord can tell whether there is one. For a new
        // submitter the fields keep their defaults.
        fields_ = {s.Name.toString(),
                   s.Rfn.toString(),
                   {s.Language1.toString(), s.Language2.toString(), s.Language3.toString()},
                   std::nullopt,
                   s.AddrRow,
                   s.MediaRows.toString()};
        name_->setText(fields_.name);
        rfn_->setText(fields_.rfn);
    }
    const GuiText guiText = [this](const QString& e) { return windows_.editor.run.GuiStr(e); };
    auto* languages = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        languages->addWidget(FrameLabel(frame, k + 2, QString::number(k + 1) + u':'));
        languages_[size_t(k)] = new ComboBox(elementName(QStringLiteral("Combo1"), k + 1), frame);
        // Each box needs a list of its own, because the list also carries the entry to select,
        // here the language stored in that place.
        FillTagged(*languages_[size_t(k)],
                   LanguageList(guiText, fields_.languages[size_t(k)], false));
        // Wide enough for most languages' names in most interface languages ("Francouzština");
        // a longer one shows whole in the drop-down.
        languages_[size_t(k)]->setSizeAdjustPolicy(
            QComboBox::AdjustToMinimumContentsLengthWithIcon);
        languages_[size_t(k)]->setMinimumContentsLength(10);
        languages->addWidget(languages_[size_t(k)], 1);
    }
    grid->addLayout(languages, 3, 0, 1, 5);
    setTabOrder(languages_[2], rfn_); // Tab goes down the rows
    // The number's caption is long in some languages: it stands above its box, as the
    // languages' caption does, rather than widening the window.
    grid->addWidget(FrameLabel(frame, 6, gui("Submitter Registration Number (RFN):")), 4, 0, 1, 5);
    grid->addWidget(rfn_, 5, 1, 1, 4);

    auto* change = new QGroupBox(gui("Last Change..."), this);
    change->setObjectName(QStringLiteral("Frame2"));
    lastChange_ = RecordButton(change, QStringLiteral("ChaNotes"), -1, gui("Last Change"),
                               style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The change record of a new submitter is made by its OK.
    lastChange_->setEnabled(row_ > 0);
    connect(lastChange_, &QPushButton::clicked, this, &SubmitterDialog::openLastChange);
    changeDate_ = new Label(QStringLiteral("ChaDate"), change);
    changeTime_ = new Label(QStringLiteral("ChaTime"), change);
    changeNotes_ = Marker(change, QStringLiteral("ShapeCN"), -1);
    auto* changeRow = new QHBoxLayout(change);
    changeRow->addWidget(lastChange_);
    changeRow->addWidget(changeNotes_);
    changeRow->addWidget(changeDate_, 1);
    changeRow->addWidget(changeTime_, 1);

    auto* side = new QVBoxLayout;
    const SideButton media = AddSideButton(*side, this, 2, 2, gui("Media"),
                                           style()->standardIcon(QStyle::SP_DriveCDIcon),
                                           windows_.dialogs && windows_.dialogs->media);
    mediaMark_ = media.marker;
    connect(media.button, &QPushButton::clicked, this, &SubmitterDialog::openMedia);
    side->addWidget(change);
    LayOutRecordDialog(*this, frame, side, SubmitterHelp, &ColourScheme::IndiColor);
    for (ComboBox* list : languages_)
        FocusAfterDropDown(*list, *okButton());
    // These calls fill controls made above, so they come last. The empty text makes showAddress
    // build the line from the record; openAddress passes the line that the address form returned
    // instead.
    showAddress(fields_.addrRow, QString());
    mediaMark_->setVisible(!fields_.mediaRows.isEmpty());
    showChange();
}

// The address on one line: ADR1 and ADR2, else the address text; a structured address is only
// summarised, and its own dialog keeps it.
void SubmitterDialog::showAddress(Row addr, const QString& oneLine)
{
    const SlotTables& t = edits_.store().active();
    DisplayContext& d = windows_.editor.display;
    // A row that the table does not hold counts as no address, and the field is set to 0 so that
    // the dead link is not handed on when the submitter is saved.
    fields_.addrRow = t.AddrRecords.holds(addr) ? addr : 0;
    // Without a record the box just shows the text passed in, and whether it is read-only stays as
    // it was.
    if (!fields_.addrRow) {
        address_->setText(oneLine);
        return;
    }
    const AddrRecord& a = t.AddrRecords[fields_.addrRow];
    QString text = oneLine;
    if (text.isEmpty()) {
        // "Mill House" and "3 High Street" give "Mill House, 3 High Street". With only the second
        // part there is no leading comma, and with neither the line is taken from the address
        // text.
        text = a.Adr1.toString();
        if (!a.Adr2.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + a.Adr2.toString();
        if (text.isEmpty())
            text = ExtractAddress(d, a.AddrText.toString(), QString());
    }
    // A structured address keeps the box read-only whatever was typed before. A simple one opens
    // it only once addressTyped_ is set, so an address that was merely looked at is not saved as
    // typed text.
    const bool complex = IsComplexAddress(d, fields_.addrRow);
    address_->setReadOnly(complex || !addressTyped_);
    // Only the read-only summary is shortened. A shortened text in an open box would be stored by
    // saveRecord as the address. While the dialog is being constructed the box does not have its
    // final width, hence the floor of 300, which leaves 292 pixels for the text.
    address_->setText(complex ? TruncateText(d, text, std::max(address_->width(), 300) - 8,
                                             FontMeasure(*address_))
                              : text);
}

void SubmitterDialog::showChange()
{
    const SlotTables& t = edits_.store().active();
    // The date, time and marker are found in two steps, submitter to change row and change row to
    // record, and each step is checked. If either fails, both labels are empty and the marker is
    // hidden. Reading the store afresh lets openLastChange call this again after its dialog.
    const qint32 chan = t.SubmRecords.holds(row_) ? t.SubmRecords[row_].ChanRow : 0;
    const bool has = t.ChanRecords.holds(chan);
    changeDate_->setText(has ? t.ChanRecords[chan].ChangeDate.toString() : QString());
    changeTime_->setText(has ? t.ChanRecords[chan].ChangeTime.toString() : QString());
    changeNotes_->setVisible(has && !t.ChanRecords[chan].NoteRows.isEmpty());
}

bool SubmitterDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The filter acts only while the box is read-only. Once the box is open for typing, double
    // clicks and keys get their usual handling.
    if (watched == address_ && address_->isReadOnly()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            openAddress();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Moving through the dialog is not typing.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->text().isEmpty())
                return StackedDialog::eventFilter(watched, event);
            // One typed line cannot hold a structured address, so the key that would begin it
            // opens the address dialog and is itself used up.
            if (IsComplexAddress(windows_.editor.display, fields_.addrRow)) {
                openAddress();
                return true;
            }
            // The flag outlasts this key: showAddress reads it whenever it sets the box's
            // read-only state. The event is not consumed, so the first character typed is not
            // lost.
            addressTyped_ = true;
            address_->setReadOnly(false); // the key goes into the box
        }
    }
    return StackedDialog::eventFilter(watched, event);
}

void SubmitterDialog::openAddress()
{
    AddressForm form(windows_, mainWindow(), {24, fields_.addrRow, address_->text(), QString()},
                     this);
    showChild(form); // a cascade from the address dialog stops here
    // No row came back, so the address, the box and its read-only state stay as they were.
    if (form.editRecNo() <= 0)
        return;
    // Set before showAddress, which reads the flag. An address that the form left simple may be
    // typed over afterwards; one that became structured closes the box again.
    addressTyped_ = !IsComplexAddress(windows_.editor.display, form.editRecNo());
    // The address dialog wrote the row; the box only shows it now.
    showAddress(form.editRecNo(), form.dialogValue());
    if (addressTyped_)
        address_->setReadOnly(false);
}

void SubmitterDialog::openMedia()
{
    // The registry and the media entry in it are both optional; without them the fields stay
    // unchanged.
    if (!windows_.dialogs || !windows_.dialogs->media)
        return;
    // The dialog takes the list of media rows and gives back the new one. It is kept in the fields
    // only and reaches the submitter's record through saveRecord, while the marker follows it at
    // once.
    fields_.mediaRows = windows_.dialogs->media(
        *this, scope(), fields_.mediaRows, OwnerKeyFor(edits_.store().active().SubmRecords, row_));
    mediaMark_->setVisible(!fields_.mediaRows.isEmpty());
    continueCascade();
}

void SubmitterDialog::openLastChange()
{
    // A new submitter has no row to hand over, which is also why the button is disabled for it.
    if (row_ <= 0)
        return;
    // This dialog is given the record's letter and row rather than the fields held here, so its
    // outcome is read back from the store by showChange.
    LastChangeDialog dialog(windows_, mainWindow(), edits_, {SubmRecord::Letter, row_}, this,
                            &scope());
    showChild(dialog);
    showChange();
    continueCascade();
}

bool SubmitterDialog::saveRecord()
{
    // The controls are read only now, at OK. Nothing is refused: an empty name goes on to
    // SaveSubmitter like any other.
    fields_.name = name_->text();
    fields_.rfn = rfn_->text();
    for (size_t k = 0; k < 3; ++k)
        fields_.languages[k] = languages_[k]->currentData().toString();
    // The text is handed over only from a box open for typing. A read-only box may show a
    // shortened summary, which must not pass for the address; the address is then left unset and
    // only its row goes along.
    fields_.address.reset();
    if (!address_->isReadOnly())
        fields_.address = address_->text();
    // A new submitter goes in as row 0 and gets its row only here, so the result has to come from
    // the return value.
    result_ = SaveSubmitter(edits_, row_, fields_).row;
    return true;
}

void SubmitterDialog::restoreValue()
{
    // A cancelled edit reports the row that was opened, and a cancelled new submitter reports 0,
    // which newSubmitter takes as nothing made.
    result_ = row_;
}

// --- The list ------------------------------------------------------------------------------------

SubmittersDialog::SubmittersDialog(const EditorWindows& windows, QWidget* mainWindow,
                                   RecordEditing& edits, Mode mode, EditScope* parentScope,
                                   QWidget* parent)
    : RecordDialog(QStringLiteral("Submitters"), windows, mainWindow, parentScope,
                   EditorGui(windows, "Submitter"), parent),
      edits_(edits), mode_(mode)
{
    setTitleWord(gui("Submitters"));
    // The list holds table rows, which count from 1, in the order shown. Removing and moving
    // change only this list; the table follows when saveRecord applies it.
    for (Row r = 1; r <= edits_.store().active().SubmRecords.count(); ++r)
        order_.push_back(r);
    auto* frame = new QGroupBox(
        mode_ == Mode::Picker ? gui("Select submitter") + QStringLiteral("...") : gui("Submitters"),
        this);
    frame->setObjectName(QStringLiteral("Frame1"));
    model_ = NewSubmitterLines(windows_, this);
    grid_ = ListGrid(frame, model_);
    grid_->setMinimumSize(520, 220);
    // The wheel reports rows from 0 and highlightRow counts from 1. Wheel, click and double click
    // all go through highlightRow, so the buttons stay in step with the grid.
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int row) { highlightRow(row + 1); });
    connect(grid_, &QTableView::clicked, this, [this] { highlightRow(CurrentRow(*grid_)); });
    // A double click edits in Manage mode and means OK in the other modes. The highlight is set
    // first because saveRecord reads it to find the submitter chosen.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        highlightRow(CurrentRow(*grid_));
        if (highlighted_ == 0)
            return;
        if (mode_ == Mode::Manage)
            editSubmitter();
        else
            acceptDialog();
    });
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(grid_, 1);
    auto* row = new QHBoxLayout;
    // The index is both the number in the control's name and the button's slot in buttons_, where
    // highlightRow finds it. A changed index must be changed there too; the order of the entries
    // is only the order on screen.
    const struct {
        int index;
        const char* tip;
        QStyle::StandardPixmap picture;
        std::function<void()> act;
    } specs[] = {
        {4, "New", QStyle::SP_FileDialogNewFolder, [this] { newSubmitter(); }},
        {7, "Edit", QStyle::SP_FileDialogDetailedView, [this] { editSubmitter(); }},
        {6, "Move Up", QStyle::SP_ArrowUp, [this] { move(-1); }},
        {5, "Move Down", QStyle::SP_ArrowDown, [this] { move(1); }},
        {3, "Remove", QStyle::SP_TrashIcon, [this] { removeSubmitter(); }},
        {2, "References", QStyle::SP_FileDialogContentsView, [this] { showReferences(); }},
    };
    row->addStretch();
    for (const auto& spec : specs) {
        PictureButton* b = RecordButton(frame, QStringLiteral("Command2"), spec.index,
                                        gui(spec.tip), style()->standardIcon(spec.picture));
        connect(b, &QPushButton::clicked, this, spec.act);
        buttons_[spec.index] = b;
        // In Picker mode the buttons are made but hidden, so highlightRow can enable and disable
        // them without testing for null.
        b->setVisible(mode_ != Mode::Picker);
        row->addWidget(b);
    }
    row->addStretch();
    layout->addLayout(row);
    LayOutRecordDialog(*this, frame, nullptr, SubmittersHelp, &ColourScheme::IndiColor);
    // The rows must be in the model before one can be selected. The Picker opens with nothing
    // highlighted, so that with submitters in the list its OK waits for a choice; the other modes
    // start on the first row.
    loadGrid();
    highlightRow(mode_ != Mode::Picker && !order_.empty() ? 1 : 0);
}

SubmittersDialog::~SubmittersDialog()
{
    // The view lets go of the model while both still exist. The dialog's children are deleted
    // after this, and the view must not be working on a model that is going away.
    grid_->setModel(nullptr);
}

void SubmittersDialog::loadGrid()
{
    const RecordStore& store = edits_.store();
    // The identifiers are gathered in list order, so line n of the grid is order_[n - 1].
    QStringList ids;
    for (const Row r : order_)
        ids << store.active().SubmRecords[r].Id.toString();
    ShowSubmitterLines(*model_, *grid_, store, ids);
}

void SubmittersDialog::highlightRow(int row)
{
    const int count = int(order_.size());
    // The highlight counts from 1, and anything outside the list becomes 0. Callers may therefore
    // pass 0 for none, or a row that no longer exists after a removal.
    highlighted_ = row >= 1 && row <= count ? row : 0;
    SelectRow(*grid_, highlighted_);
    const bool on = highlighted_ > 0;
    // An empty list leaves OK enabled. When the last submitter has been removed nothing can be
    // highlighted, yet the user must still be able to confirm the empty list.
    okButton()->setEnabled(on || count == 0);
    for (const int i : {2, 3, 7})
        buttons_[i]->setEnabled(on);
    // Of three rows, the first can only move down, the third only up and the second both ways.
    buttons_[5]->setEnabled(on && highlighted_ < count);
    buttons_[6]->setEnabled(on && highlighted_ > 1);
}

void SubmittersDialog::showEvent(QShowEvent* event)
{
    StackedDialog::showEvent(event);
    // A window can get more than one show event; only the first may start a new submitter.
    if (activated_)
        return;
    activated_ = true;
    // A project without submitters starts with a new one, in every mode.
    if (order_.empty())
        QTimer::singleShot(0, this, [this] {
            // The call is queued, so the editor opens after the show event has been dealt with. By
            // then the list may have been closed or filled, hence both tests again. The timer does
            // not fire if the dialog is destroyed first.
            if (isLoaded() && order_.empty())
                newSubmitter();
        });
}

Row SubmittersDialog::openEditor(Row row)
{
    // A function set here takes the place of SubmitterDialog and must answer in the same way: it
    // gets the row to edit, 0 for a new submitter, and returns the row stored, or 0 if a new one
    // was given up.
    if (editor)
        return editor(row);
    SubmitterDialog dialog(windows_, mainWindow(), edits_, row, &scope(), this);
    showChild(dialog);
    return dialog.result();
}

void SubmittersDialog::newSubmitter()
{
    // Kept so that a cancelled editor can put the highlight back. With four submitters and the
    // second highlighted, Cancel returns to row 2, while OK appends the new one and highlights row
    // 5.
    const int before = highlighted_;
    highlightRow(0);
    const Row made = openEditor(0);
    if (made > 0) {
        order_.push_back(made);
        loadGrid();
        highlightRow(int(order_.size()));
    } else {
        highlightRow(before);
    }
    continueCascade();
}

void SubmittersDialog::editSubmitter()
{
    if (highlighted_ == 0)
        return;
    const int row = highlighted_;
    // The returned row is not needed: the submitter keeps its place in the list, and loading the
    // grid again picks up a changed name.
    openEditor(order_[size_t(row - 1)]);
    loadGrid();
    highlightRow(row);
    continueCascade();
}

void SubmittersDialog::removeSubmitter()
{
    if (highlighted_ == 0)
        return;
    const int row = highlighted_;
    const SubmRecord& s = edits_.store().active().SubmRecords[order_[size_t(row - 1)]];
    const int links = SubmitterLinkCount(edits_.store(), s.Id.view());
    // A removal takes every link to the submitter with it: the user sees how many first.
    if (links > 0 &&
        windows_.desktop.message(this,
                                 gui("%1 is named by %2 links of individuals, families or the "
                                     "submission. Remove the submitter and these links?")
                                     .arg(s.Name.isEmpty() ? s.Id.toString() : s.Name.toString())
                                     .arg(links),
                                 gui("Remove Submitter"), MessageYesNo,
                                 IconQuestion) != MessageBoxAnswer::Yes)
        return;
    // Only the entry in the list goes here. The record is still in the table until saveRecord
    // hands the list to ApplySubmitterOrder.
    order_.erase(order_.begin() + (row - 1));
    loadGrid();
    // RowAfterRemoval counts places from 0 and highlightRow counts from 1, hence the minus and
    // plus one.
    highlightRow(RowAfterRemoval(row - 1, int(order_.size())) + 1);
    continueCascade();
}

void SubmittersDialog::move(int delta)
{
    const int row = highlighted_;
    // Nothing is reloaded unless the entry really moved. When it did, the highlight goes with it:
    // row 3 moved by -1 is highlighted as row 2.
    if (!MoveEntry(order_, row - 1, delta))
        return;
    loadGrid();
    highlightRow(row + delta);
    continueCascade();
}

void SubmittersDialog::showReferences()
{
    if (highlighted_ == 0)
        return;
    // The uses are counted afresh: a Cancel since the last count may have put the links back.
    BuildSubmitterRefs(edits_.store(), windows_.editor.run.errorReporter());
    // Taken after the count, because the dialog is given the BackRefs of this record.
    const SubmRecord& s = edits_.store().active().SubmRecords[order_[size_t(highlighted_ - 1)]];
    // The records edited from there nest in this list's scope, so its Cancel takes them back.
    ReferencesDialog dialog(
        windows_, mainWindow(),
        {ReferenceTarget::Submitter, s.Name.toString(), s.Id.toString(), s.BackRefs.toString()},
        this, &scope());
    showChild(dialog);
    // Without a record to go to, the references were only looked at and the list stays open.
    if (!dialog.goTo()) {
        continueCascade();
        return;
    }
    // A record was made current: the list closes, keeping what its dialogs stored.
    if (windows_.mainWindow)
        windows_.mainWindow->showRecord(dialog.goTo()->kind, dialog.goTo()->row, true);
    // This way of closing is no choice of a submitter, so a caller gets an empty identifier.
    result_.clear();
    keepChanges();
    unload();
}

bool SubmittersDialog::saveRecord()
{
    result_.clear();
    // The Picker leaves the table's order alone, so the highlighted row still has to be looked up
    // through order_. With nothing highlighted the result stays empty.
    if (mode_ == Mode::Picker) {
        if (highlighted_ > 0)
            result_ =
                edits_.store().active().SubmRecords[order_[size_t(highlighted_ - 1)]].Id.toString();
    } else {
        // This renumbers the table, so order_ must not be used for the lookup afterwards. With
        // order_ as 3, 1, 2 and the first line highlighted, the chosen submitter was row 3 and is
        // now row 1, which is the highlight itself; order_[0] would still say 3 and name another
        // one.
        ApplySubmitterOrder(edits_, order_);
        // The table now stands in list order.
        if (highlighted_ > 0)
            result_ = edits_.store().active().SubmRecords[highlighted_].Id.toString();
    }
    return true;
}

void SubmittersDialog::restoreValue()
{
    // The submitters made, changed and numbered meanwhile are as they were.
    result_.clear();
}

// --- Researchers ---------------------------------------------------------------------------------

ResearchersDialog::ResearchersDialog(const EditorWindows& windows, QWidget* mainWindow,
                                     RecordEditing& edits, bool family, Row row, QWidget* parent)
    : RecordDialog(QStringLiteral("Researchers"), windows, mainWindow, nullptr,
                   EditorGui(windows, family ? "Submitter" : "Researchers"), parent),
      edits_(edits), family_(family), row_(row), lists_(ReadResearchers(edits.store(), family, row))
{
    if (family_)
        setTitleWord(gui("Submitters"));
    static constexpr const char* Captions[] = {"Submitters ...", "Interested in Ancestors...",
                                               "Interested in Descendants ..."};
    auto* frames = new QWidget(this);
    frames->setObjectName(QStringLiteral("Frames"));
    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    // A family has only the first of the three lists. The grids, models and buttons of the other
    // two then stay null, which highlightRow and the destructor allow for.
    for (int k = 0; k < (family_ ? 1 : 3); ++k) {
        auto* frame = new QGroupBox(gui(Captions[k]), frames);
        frame->setObjectName(QStringLiteral("Frame") + QString::number(k + 1));
        models_[size_t(k)] = NewSubmitterLines(windows_, this);
        QTableView* grid = ListGrid(frame, models_[size_t(k)]);
        nameControl(grid, QStringLiteral("Grid") + QString::number(k + 1));
        grid->setMinimumSize(420, 80);
        grids_[size_t(k)] = grid;
        new ListGridWheel(*grid, windows_.editor.settings,
                          [this, k](int r) { highlightRow(k, r + 1); });
        connect(grid, &QTableView::clicked, this,
                [this, k] { highlightRow(k, CurrentRow(*grids_[size_t(k)])); });
        // Two numbers for each list keep the names apart: 3 and 4 for the first, 5 and 6 for the
        // second, 7 and 8 for the third.
        auto* adder =
            RecordButton(frame, QStringLiteral("Command2"), 3 + 2 * k, gui("Add Submitter"),
                         style()->standardIcon(QStyle::SP_ArrowLeft));
        removers_[size_t(k)] =
            RecordButton(frame, QStringLiteral("Command2"), 4 + 2 * k, gui("Remove Submitter"),
                         style()->standardIcon(QStyle::SP_TrashIcon));
        connect(adder, &QPushButton::clicked, this, [this, k] { add(k); });
        connect(removers_[size_t(k)], &QPushButton::clicked, this, [this, k] { remove(k); });
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(adder);
        buttons->addWidget(removers_[size_t(k)]);
        buttons->addStretch();
        auto* inside = new QHBoxLayout(frame);
        inside->addWidget(grid, 1);
        inside->addLayout(buttons);
        column->addWidget(frame);
        loadGrid(k);
    }
    LayOutRecordDialog(*this, frames, nullptr, ResearchersHelp, &ColourScheme::IndiColor);
    // Runs once all the lists are built, and turns each Remove button off until a row is
    // highlighted.
    for (int k = 0; k < (family_ ? 1 : 3); ++k)
        highlightRow(k, 0);
}

ResearchersDialog::~ResearchersDialog()
{
    // As in the submitter list, the views let go of their models before the children are deleted.
    // For a family two of the three entries are null.
    for (QTableView* grid : grids_)
        if (grid)
            grid->setModel(nullptr);
}

// Every entry has its row, also one naming no submitter (its name stays empty), so that such a
// dangling link can be seen and removed.
void ResearchersDialog::loadGrid(int k)
{
    ShowSubmitterLines(*models_[size_t(k)], *grids_[size_t(k)], edits_.store(),
                       lists_.lists[size_t(k)]);
}

void ResearchersDialog::highlightRow(int k, int row)
{
    // A list that a family does not have is skipped, so the loop below can run over all three.
    if (!grids_[size_t(k)])
        return;
    const int count = int(lists_.lists[size_t(k)].size());
    highlighted_[size_t(k)] = row >= 1 && row <= count ? row : 0;
    SelectRow(*grids_[size_t(k)], highlighted_[size_t(k)]);
    removers_[size_t(k)]->setEnabled(highlighted_[size_t(k)] > 0);
    // This return also ends the recursion. Highlighting row 2 of the first list calls this method
    // with 0 for the other two, and each call stops here. Without it those calls would clear the
    // first list again and go on calling each other without end.
    if (highlighted_[size_t(k)] == 0)
        return;
    // One highlighted row in the whole dialog.
    for (int other = 0; other < 3; ++other)
        if (other != k)
            highlightRow(other, 0);
}

void ResearchersDialog::add(int k)
{
    const int before = highlighted_[size_t(k)];
    highlightRow(k, 0);
    QString chosen;
    // A function set here takes the place of the submitter list; it returns the identifier chosen,
    // empty for none.
    if (picker) {
        chosen = picker();
    } else {
        // This mode keeps the list's buttons, so submitters can be made and edited while choosing.
        // Its scope nests in the one of this dialog.
        SubmittersDialog list(windows_, mainWindow(), edits_,
                              SubmittersDialog::Mode::ResearcherPick, &scope(), this);
        showChild(list);
        chosen = list.result();
    }
    // Nothing was chosen: the entries stay as they are and the highlight cleared above comes back.
    if (chosen.isEmpty()) {
        highlightRow(k, before);
    } else {
        // A submitter may stand twice in a list.
        lists_.lists[size_t(k)] << chosen;
        loadGrid(k);
        highlightRow(k, int(lists_.lists[size_t(k)].size()));
    }
    continueCascade();
}

void ResearchersDialog::remove(int k)
{
    const int row = highlighted_[size_t(k)];
    if (row == 0)
        return;
    QStringList& list = lists_.lists[size_t(k)];
    // Removed by place and not by identifier, because the same submitter may stand twice and only
    // the highlighted entry is meant. The submitter's record stays.
    list.removeAt(row - 1);
    loadGrid(k);
    highlightRow(k, RowAfterRemoval(row - 1, int(list.size())) + 1);
    continueCascade();
}

bool ResearchersDialog::saveRecord()
{
    // The lists are written together, and only here; until then adding and removing touch just the
    // copy in lists_. The answer is kept for the caller, who gets it from changed().
    changed_ = SaveResearchers(edits_, family_, row_, lists_);
    return true;
}

void ResearchersDialog::restoreValue()
{
    changed_ = false;
}

// --- Submission ----------------------------------------------------------------------------------

SubmissionDialog::SubmissionDialog(const EditorWindows& windows, QWidget* mainWindow,
                                   RecordEditing& edits, EditScope* parentScope, QWidget* parent)
    : RecordDialog(QStringLiteral("Submission"), windows, mainWindow, parentScope,
                   EditorGui(windows, "Submission"), parent),
      edits_(edits)
{
    const SubmissionFields stored = ReadSubmission(edits_.store());
    // The identifier needs a member of its own because the box shows a label made from it, from
    // which it could not be read back.
    submitterId_ = stored.submitterId;
    auto* frame = new QGroupBox(gui("Submission Data"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    submitter_ = new TextBox(elementName(QStringLiteral("Text1"), 3), frame);
    submitter_->setReadOnly(true);
    submitter_->setMinimumWidth(360);
    // The box is never typed into, so the filter makes it work like a button that opens the
    // picker.
    submitter_->installEventFilter(this);
    auto* find = RecordButton(frame, QStringLiteral("Command1"), 0, gui("Find"),
                              style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(find, &QPushButton::clicked, this, &SubmissionDialog::chooseSubmitter);
    familyFile_ = new TextBox(elementName(QStringLiteral("Text1"), 0), frame);
    familyFile_->setText(stored.familyFile);
    const GuiText guiText = [this](const QString& e) { return windows_.editor.run.GuiStr(e); };
    ordinance_ = new ComboBox(QStringLiteral("Combo1"), frame);
    FillTagged(*ordinance_, OrdinanceList(guiText, stored.ordinance));
    ancestors_ = new TextBox(elementName(QStringLiteral("Text1"), 1), frame);
    descendants_ = new TextBox(elementName(QStringLiteral("Text1"), 2), frame);
    for (QLineEdit* box : {ancestors_, descendants_}) {
        // The number is checked as it is typed; a count read from a file stays as it came.
        box->setValidator(new GenerationValidator(box));
        box->setMaximumWidth(90);
        connect(box, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    }
    ancestors_->setText(stored.ancestorGens);
    descendants_->setText(stored.descendantGens);
    temple_ = new ComboBox(QStringLiteral("Combo2"), frame);
    const CodedList temples = TempleList(windows_.editor.display, stored.temple);
    temple_->addItems(temples.entries);
    // The first entry stands for no temple. A list without a selection falls back to it, and
    // saveRecord stores an empty code for it.
    temple_->setCurrentIndex(std::max(0, temples.selected));

    auto* grid = new QGridLayout(frame);
    // Labels and boxes run in parallel: entry i of both makes row i of the grid, so a new field
    // must go into the same place in both. The number in each pair is only for the label's name.
    const std::pair<int, const char*> labels[] = {{5, "Submitter:"},
                                                  {0, "Name of Family File:"},
                                                  {1, "Ordinance Process Flag:"},
                                                  {2, "Ancestor Generations:"},
                                                  {3, "Descendent Generations:"},
                                                  {4, "Temple Code:"}};
    QWidget* boxes[] = {submitter_, familyFile_, ordinance_, ancestors_, descendants_, temple_};
    for (int i = 0; i < 6; ++i) {
        QLabel* label = FrameLabel(frame, labels[i].first, gui(labels[i].second));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes[i], i, 1, Qt::AlignLeft);
    }
    grid->addWidget(find, 0, 2);
    grid->setColumnStretch(1, 1);
    submitter_->setMinimumWidth(360);
    familyFile_->setMinimumWidth(360);
    LayOutRecordDialog(*this, frame, nullptr, SubmissionHelp, &ColourScheme::NeutralColor);
    FocusAfterDropDown(*ordinance_, *okButton());
    FocusAfterDropDown(*temple_, *okButton());
    showSubmitter();
}

// A stored identifier that names no submitter is kept and shown as missing until another is
// chosen.
void SubmissionDialog::showSubmitter()
{
    showSubmitter([this](const QString& english) { return windows_.editor.run.GuiStr(english); });
}

// The caller supplies the translation, so the label can be built again for another language
// without a change to the stored identifier.
void SubmissionDialog::showSubmitter(const Translation& text)
{
    submitter_->setText(
        SubmitterLabel(edits_.store(), submitterId_, text(QStringLiteral("(missing)"))));
}

bool SubmissionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == submitter_) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            chooseSubmitter();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            // Enter, Space or F4 opens the picker; every other key moves on as usual.
            const int key = static_cast<QKeyEvent*>(event)->key();
            // These keys are consumed here. If Enter were passed on, it could also reach the
            // dialog and press its default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
                key == Qt::Key_F4) {
                chooseSubmitter();
                return true;
            }
        }
    }
    return StackedDialog::eventFilter(watched, event);
}

void SubmissionDialog::chooseSubmitter()
{
    QString chosen;
    if (picker) {
        chosen = picker();
    } else {
        SubmittersDialog list(windows_, mainWindow(), edits_, SubmittersDialog::Mode::Picker,
                              &scope(), this);
        showChild(list); // a cascade from the picker stops here
        chosen = list.result();
    }
    // A cancelled picker gives an empty identifier. That and one naming no submitter both leave
    // the present choice alone, even when it is itself shown as missing.
    if (chosen.isEmpty() || SubmitterRow(edits_.store(), chosen) == 0)
        return;
    submitterId_ = chosen;
    showSubmitter();
}

bool SubmissionDialog::saveRecord()
{
    SubmissionFields f;
    f.submitterId = submitterId_;
    f.familyFile = familyFile_->text();
    f.ancestorGens = ancestors_->text();
    f.descendantGens = descendants_->text();
    // The temple entries carry no tag, unlike the ordinance ones, so the code is taken out of the
    // text shown. The first entry, and a box with no entry at all, give an empty code.
    f.temple = temple_->currentIndex() > 0 ? ExtractGEDCode(temple_->currentText()) : QString();
    f.ordinance = OrdinanceValue(ordinance_->currentData().toString());
    changed_ = SaveSubmission(edits_, f);
    return true;
}

void SubmissionDialog::restoreValue()
{
    changed_ = false;
}

// --- Openers -------------------------------------------------------------------------------------

std::function<bool(const QString& ownerKey)> ResearchersOpener(const EditorWindows& windows,
                                                               QWidget* mainWindow, bool family)
{
    // The function returned keeps a reference to the windows and a plain pointer to the main
    // window, so both must outlive it.
    return [&windows, mainWindow, family](const QString& ownerKey) {
        EditorContext& editor = windows.editor;
        editor.formStack.reset(
            editor.run.GuiStr(family ? QStringLiteral("Family") : QStringLiteral("Individual")));
        // Made before the dialog, which works through it by reference, so that it is also
        // destroyed after the dialog.
        RecordEditing edits(editor.store, editor.project);
        // The first character of the key is skipped and the rest is read as the row: a letter
        // followed by 12 leaves 12.
        ResearchersDialog dialog(windows, mainWindow, edits, family,
                                 ListEntryRow(QStringView(ownerKey).mid(1)));
        dialog.showModal();
        return dialog.changed();
    };
}

void RegisterSubmitterDialogs(WindowOpeners& openers, const EditorWindows& windows,
                              QWidget* mainWindow)
{
    // Gives the menu entries below a common start: the form stack is reset, the main window's
    // position recorded and a new RecordEditing made for this one opening. The inner function is
    // copied into the one returned, but the windows are held by reference and must live as long as
    // the openers.
    const auto opener = [&windows, mainWindow](auto open) {
        return [&windows, mainWindow, open] {
            EditorContext& editor = windows.editor;
            editor.formStack.reset(editor.run.GuiStr(QStringLiteral("Database")));
            editor.formStack.recordPosition(mainWindow->x(), mainWindow->y());
            RecordEditing edits(editor.store, editor.project);
            open(edits);
        };
    };
    openers.add(
        QStringLiteral("menuSubmitter"), opener([&windows, mainWindow](RecordEditing& edits) {
            // No scope or parent dialog is passed, since a menu starts a chain of dialogs and does
            // not continue one.
            SubmittersDialog list(windows, mainWindow, edits, SubmittersDialog::Mode::Manage);
            list.showModal();
        }));
    openers.add(QStringLiteral("menuSubmission"),
                opener([&windows, mainWindow](RecordEditing& edits) {
                    SubmissionDialog dialog(windows, mainWindow, edits);
                    dialog.showModal();
                }));
    openers.add(QStringLiteral("menuHeader"), opener([&windows, mainWindow](RecordEditing& edits) {
                    HeaderDialog dialog(windows, mainWindow, edits);
                    dialog.showModal();
                }));
    // This dialog gets the store alone, so it has no RecordEditing to write through.
    openers.add(QStringLiteral("menuHeaderDetail"),
                opener([&windows, mainWindow](RecordEditing& edits) {
                    HeaderDetailDialog dialog(windows, mainWindow, edits.store());
                    dialog.showModal();
                }));
    // These two hooks open the same dialogs from inside another one. They leave the form stack as
    // it is and pass on the parent's scope, so the edits belong to the parent's. The registry is
    // optional; without it only the menu entries are added.
    if (windows.dialogs)
        windows.dialogs->submitter = [&windows](StackedDialog& parent, EditScope& scope, Row row,
                                                Row) {
            RecordEditing edits(windows.editor.store, windows.editor.project);
            SubmitterDialog dialog(windows, parent.mainWindow(), edits, row, &scope, &parent);
            parent.showChild(dialog);
            // The row stored after OK, or the row passed in after Cancel; the hook's last argument
            // is not used.
            return dialog.result();
        };
    if (windows.dialogs)
        windows.dialogs->submission = [&windows](StackedDialog& parent, EditScope& scope) {
            RecordEditing edits(windows.editor.store, windows.editor.project);
            SubmissionDialog dialog(windows, parent.mainWindow(), edits, &scope, &parent);
            parent.showChild(dialog);
            // False after Cancel, otherwise what SaveSubmission reported.
            return dialog.changed();
        };
}

} // namespace rw
