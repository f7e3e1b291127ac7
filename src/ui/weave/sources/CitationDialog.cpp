/*
 * Edits one source citation: the source cited, a page, quality, event, role and date, an ordered
 * list of data texts, and lists of notes and media. loadRecord copies the record into work_, the
 * boxes and texts_. Choosing a source, notes or media changes work_, the text buttons change
 * texts_, and typed values stay in their boxes until saveRecord gathers all three into the record.
 * The wording of a data text goes to the store as soon as it is edited. Each change to texts_ is
 * followed by loadTexts and then highlightRow, so grid, highlight and buttons agree with it.
 */
#include "ui/weave/sources/CitationDialog.h"

#include "core/RunContext.h"
#include "display/TextPreviews.h"
#include "edit/RecordEdits.h"
#include "store/RefLists.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/DateAgeDialogs.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/sources/SourceLibraryDialog.h"
#include "weave/EditorContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

// The value starts as the row asked for, so a dialog closed without saving reports that row. Zero
// or less means a new citation, which also selects the "New" caption.
CitationDialog::CitationDialog(const EditorWindows& windows, QWidget* mainWindow,
                               EditScope* parentScope, Row row, QWidget* parent)
    : RecordDialog(QStringLiteral("Citation"), windows, mainWindow, parentScope,
                   EditorGui(windows, row > 0 ? "Edit" : "New"), parent),
      entryRow_(row), value_(row)
{
    build();
}

CitationDialog::~CitationDialog() = default;

// Makes the controls and connects them but fills in no record data; loadRecord does that. Features
// whose opener is absent from windows_.dialogs keep their buttons but cannot be used.
void CitationDialog::build()
{
    DisplayContext& d = windows_.editor.display;
    const RecordDialogOpeners* openers = windows_.dialogs;
    auto* frame = new QGroupBox(gui("Citation Detail"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fields = new QGridLayout(frame);
    auto label = [&](int index, const char* text, int row) {
        auto* l = new QLabel(gui(text), frame);
        nameControl(l, QStringLiteral("Label1"), index);
        fields->addWidget(l, row, 0);
    };
    auto box = [&](int index) {
        auto* edit = new QLineEdit(frame);
        nameControl(edit, QStringLiteral("Text1"), index);
        return edit;
    };
    label(4, "Source:", 0);
    source_ = box(5);
    source_->setReadOnly(true);
    fields->addWidget(source_, 0, 1, 1, 2);
    auto* web = new QPushButton(gui("WWW"), frame);
    nameControl(web, QStringLiteral("cmdWeb"), 0);
    web->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    web->setVisible(false);
    fields->addWidget(web, 0, 3);
    // The link is looked up in the full title from sourceTitle, because the box itself may hold a
    // shortened one.
    sourceLink_ = new WebLinkField(d, *source_, *web, [this] { return sourceTitle(); });
    connect(web, &QPushButton::clicked, this,
            [this] { OpenRecordLink(windows_, this, sourceLink_->link()); });
    auto* choose = RecordButton(frame, QStringLiteral("Command3"), -1, gui("Select Source"),
                                style()->standardIcon(QStyle::SP_DirOpenIcon));
    fields->addWidget(choose, 0, 4);
    connect(choose, &QPushButton::clicked, this, [this] { chooseSource(); });

    label(1, "Page:", 1);
    page_ = box(1);
    fields->addWidget(page_, 1, 1, 1, 4);
    label(5, "Quality:", 2);
    quality_ = new QComboBox(frame);
    quality_->setObjectName(QStringLiteral("Combo1"));
    quality_->addItems({QString(), gui("0: Unreliable or estimated"),
                        gui("1: Questionable reliability"), gui("2: Secondary evidence"),
                        gui("3: Primary evidence")});
    freeQuality_ = box(0);
    fields->addWidget(quality_, 2, 1);
    fields->addWidget(freeQuality_, 2, 2, 1, 3);
    // Connected after the entries are added and freeQuality_ exists: filling an empty combo box
    // already changes its index, and followQuality uses that box.
    connect(quality_, &QComboBox::currentIndexChanged, this, [this] { followQuality(); });
    label(9, "Event:", 3);
    event_ = box(4);
    fields->addWidget(event_, 3, 1, 1, 4);
    label(2, "Role:", 4);
    role_ = box(2);
    fields->addWidget(role_, 4, 1, 1, 4);
    label(3, "Date:", 5);
    date_ = box(3);
    fields->addWidget(date_, 5, 1, 1, 3);
    auto* dateButton = RecordButton(frame, QStringLiteral("DateButton"), -1, gui("Format Date"),
                                    style()->standardIcon(QStyle::SP_FileDialogContentsView));
    fields->addWidget(dateButton, 5, 4);
    // The box takes value() however the date dialog was closed; there is no test for acceptance as
    // in chooseSource.
    connect(dateButton, &QPushButton::clicked, this, [this] {
        DateDialog dates(windows_, date_->text(), this);
        showChild(dates);
        date_->setText(dates.value());
        continueCascade();
    });

    model_ = new RowsModel<QString>(windows_.editor.run.textLookup(),
                                    {{"Texts", [](const QString& text) { return text; }}}, this);
    grid_ = ListGrid(frame, model_);
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int row) { highlightRow(row); });
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& at) { highlightRow(at.row()); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { editText(false); });
    fields->addWidget(grid_, 6, 0, 1, 5);
    // The source and the texts are shortened to the room the layout gives them.
    RefitOnResize(*source_, [this] { fitSourceTitle(); });
    // New widths need newly shortened texts, and loadTexts replaces all rows of the model, so the
    // highlight is set again afterwards.
    RefitOnResize(*grid_->viewport(), [this] {
        const int row = highlighted_;
        loadTexts();
        highlightRow(row);
    });
    const struct {
        const char* tip;
        QStyle::StandardPixmap icon;
    } lineButtons[] = {{"New", QStyle::SP_FileDialogNewFolder},
                       {"Edit", QStyle::SP_FileDialogDetailedView},
                       {"Up", QStyle::SP_ArrowUp},
                       {"Down", QStyle::SP_ArrowDown},
                       {"Remove", QStyle::SP_TrashIcon}};
    auto* lines = new QHBoxLayout;
    std::array<PictureButton*, 5> buttons{};
    for (int i = 0; i < 5; ++i) {
        buttons[size_t(i)] =
            RecordButton(frame, QStringLiteral("Command4"), i, gui(lineButtons[i].tip),
                         style()->standardIcon(lineButtons[i].icon));
        lines->addWidget(buttons[size_t(i)]);
    }
    lines->addStretch();
    fields->addLayout(lines, 7, 0, 1, 5);
    fields->setColumnStretch(2, 1);
    newText_ = buttons[0];
    // The data texts are written in the long-text editor.
    const bool texts = openers && openers->longText;
    newText_->setEnabled(texts);
    // Without a long-text editor Edit is passed as null, which keeps it out of the buttons that
    // follow the highlight; it then stays disabled as set below.
    rowButtons_ = {texts ? buttons[1] : nullptr, buttons[2], buttons[3], buttons[4]};
    buttons[1]->setEnabled(false);
    connect(buttons[0], &QPushButton::clicked, this, [this] { editText(true); });
    connect(buttons[1], &QPushButton::clicked, this, [this] { editText(false); });
    connect(buttons[2], &QPushButton::clicked, this, [this] { moveText(-1); });
    connect(buttons[3], &QPushButton::clicked, this, [this] { moveText(1); });
    connect(buttons[4], &QPushButton::clicked, this, [this] { removeText(); });

    auto* side = new QVBoxLayout;
    const struct {
        int index;
        const char* tip;
        QStyle::StandardPixmap icon;
        bool available;
    } sideButtons[] = {{0, "Notes", QStyle::SP_FileIcon, openers && openers->notes},
                       {2, "Media", QStyle::SP_DirIcon, openers && openers->media}};
    for (size_t i = 0; i < 2; ++i) {
        const SideButton button = AddSideButton(
            *side, this, sideButtons[i].index, sideButtons[i].index, gui(sideButtons[i].tip),
            style()->standardIcon(sideButtons[i].icon), sideButtons[i].available);
        markers_[i] = button.marker;
        // Copied into the lambda by value, since the loop variables are gone when the button is
        // clicked. Position 0 is notes and 1 is media, although the media control carries index 2.
        const bool notes = i == 0;
        connect(button.button, &QPushButton::clicked, this,
                [this, notes] { openList(notes ? work_.noteRows : work_.mediaRows, notes); });
    }

    LayOutRecordDialog(*this, frame, side, HelpContext, &ColourScheme::SourceColor);
    setPreferredSize({680, 520});
}

// Fills the dialog from the record at entryRow_, or from a newly made row when the table doesn't
// hold that one. row_ is the row that will be saved, while entryRow_ keeps what the opener asked
// for.
void CitationDialog::loadRecord()
{
    RecordStore& store = windows_.editor.store;
    // Lets the next showEvent offer the source choice again after a reload.
    activated_ = false;
    const bool existing = store.active().CiteRecords.holds(entryRow_);
    row_ = existing ? entryRow_ : NewCitationRow(store);
    work_ = CitationFieldsOf(store.active().CiteRecords[row_]);
    page_->setText(work_.page);
    const int entry = QualityEntryOf(work_.quality);
    quality_->setCurrentIndex(entry);
    // A quality that matches no entry of the list appears as free text; for a listed one the free
    // box is emptied.
    freeQuality_->setText(entry == 0 ? work_.quality : QString());
    // Called directly because the combo box signals only a change of index, and a reload may leave
    // the index as it was.
    followQuality();
    event_->setText(work_.eventCited);
    role_->setText(work_.role);
    date_->setText(work_.dataDate);
    texts_.clear();
    ForEachListedRow(work_.textRows, store.active().CiteTextRecords.count(),
                     [&](Row row) { texts_.push_back(row); });
    loadTexts();
    highlightRow(-1);
    showSource();
    showMarkers();
    // A new citation can be kept once it cites a source.
    okButton()->setEnabled(existing || !work_.sourceId.isEmpty());
}

// Acts on the first show after a load only, so hiding and showing the dialog again doesn't reopen
// the source library.
void CitationDialog::showEvent(QShowEvent* event)
{
    StackedDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    // A new citation starts with the choice of its source.
    if (entryRow_ <= 0)
        QTimer::singleShot(0, this, [this] {
            if (isLoaded())
                chooseSource();
        });
}

// The free box is shown for the blank entry, index 0, and for no selection, index -1.
void CitationDialog::followQuality()
{
    freeQuality_->setVisible(quality_->currentIndex() <= 0);
}

// The full title of the cited source, or an empty string when its identifier leads to no row in
// the source table.
QString CitationDialog::sourceTitle() const
{
    const RecordStore& store = windows_.editor.store;
    const Row source = store.GetSTableInd(work_.sourceId);
    return store.active().SourceRecords.holds(source)
               ? store.active().SourceRecords[source].Title.toString()
               : QString();
}

void CitationDialog::showSource()
{
    fitSourceTitle();
    source_->setToolTip(sourceTitle().left(2000));
    sourceLink_->check();
}

// Shortens the title to the box width less 8 pixels, but never to under 60: a box 300 wide gives
// 292, one 50 wide gives 60. The low limit matters while the layout has not yet given the box its
// real width.
void CitationDialog::fitSourceTitle()
{
    const FontMeasure measure(*source_);
    source_->setText(TruncateText(windows_.editor.display, sourceTitle(),
                                  std::max(source_->width() - 8, 60), measure));
    // Shows the start of the title, as setText leaves the cursor at the end.
    source_->setCursorPosition(0);
}

// Opens the source library within this dialog's edit scope, with the present source passed in. The
// new identifier goes into work_ only and reaches the record in saveRecord.
void CitationDialog::chooseSource()
{
    SourceLibraryDialog library(windows_, mainWindow(), &scope(), SourcePick::Citation,
                                work_.sourceId, this);
    showChild(library);
    // No source chosen keeps the source the citation has.
    if (library.accepted() && !library.dialogValue().isEmpty()) {
        work_.sourceId = library.dialogValue();
        okButton()->setEnabled(true);
        showSource();
    }
    continueCascade();
}

void CitationDialog::loadTexts()
{
    const RecordTable<CiteTextRecord>& lines = windows_.editor.store.active().CiteTextRecords;
    const FontMeasure measure(*grid_);
    const int width = std::max(grid_->viewport()->width() - 8, 60);
    std::vector<QString> shown;
    shown.reserve(texts_.size());
    for (const Row row : texts_)
        shown.push_back(
            TruncateText(windows_.editor.display, lines[row].Text.toString(), width, measure));
    model_->setRows(std::move(shown));
}

// Rows count from 0, and a row outside texts_ becomes -1, no highlight. The other methods index
// texts_ with highlighted_ on the strength of this, so call it after every change to the list.
void CitationDialog::highlightRow(int row)
{
    highlighted_ = row >= 0 && row < int(texts_.size()) ? row : -1;
    if (highlighted_ < 0)
        grid_->clearSelection();
    else
        grid_->setCurrentIndex(model_->index(highlighted_, 0));
    rowButtons_.follow(highlighted_, int(texts_.size()));
}

// Adds a text or edits the highlighted one. An empty result adds no line, but for an existing line
// it is written like any other text.
void CitationDialog::editText(bool add)
{
    if (!windows_.dialogs || !windows_.dialogs->longText || (!add && highlighted_ < 0))
        return;
    RecordStore& store = windows_.editor.store;
    // Kept in a local so that the result goes to the line that was opened, whatever happens to the
    // highlight while the editor is up.
    const int at = highlighted_;
    const QString shown =
        add ? QString()
            : std::as_const(store).active().CiteTextRecords[texts_[size_t(at)]].Text.toString();
    const QString text = windows_.dialogs->longText(*this, scope(), shown);
    if (add && !text.isEmpty())
        texts_.push_back(NewCitationText(store, text));
    else if (!add)
        SetCitationText(store, texts_[size_t(at)], text);
    loadTexts();
    highlightRow(add ? int(texts_.size()) - 1 : at);
    continueCascade();
}

void CitationDialog::moveText(int delta)
{
    if (!MoveEntry(texts_, highlighted_, delta))
        return;
    loadTexts();
    // highlighted_ still holds the old position here, so adding delta follows the moved text: from
    // row 2, Up gives row 1.
    highlightRow(highlighted_ + delta);
}

void CitationDialog::removeText()
{
    const int at = highlighted_;
    if (at < 0)
        return;
    // Only the entry in this citation's list goes; the text record itself is not touched here.
    texts_.erase(texts_.begin() + at);
    loadTexts();
    highlightRow(RowAfterRemoval(at, int(texts_.size())));
}

// The list is a reference into work_, so the opener's result replaces the notes or media there and
// waits for saveRecord. With no openers at all, the const reference keeps the empty opener alive
// for the test below.
void CitationDialog::openList(QString& list, bool notes)
{
    const RecordDialogOpeners::ListOpener& open =
        windows_.dialogs ? (notes ? windows_.dialogs->notes : windows_.dialogs->media)
                         : RecordDialogOpeners::ListOpener();
    if (!open)
        return;
    // The notes and media are the citation's, whatever a child dialog keyed last.
    list = open(*this, scope(), list, QStringLiteral("B") + QString::number(row_));
    showMarkers();
    continueCascade();
}

void CitationDialog::showMarkers()
{
    markers_[0]->setVisible(!work_.noteRows.isEmpty());
    markers_[1]->setVisible(!work_.mediaRows.isEmpty());
}

// Starts from work_, which already has the source, notes and media, then adds the boxes and
// rebuilds the text list in grid order.
bool CitationDialog::saveRecord()
{
    CitationFields fields = work_;
    fields.page = page_->text();
    // Entry 0 is blank, so the stored digit is the index less one: "3: Primary evidence" at index
    // 4 is saved as "3". At index 0 the free text is saved as typed.
    fields.quality = quality_->currentIndex() > 0 ? QString::number(quality_->currentIndex() - 1)
                                                  : freeQuality_->text();
    fields.eventCited = event_->text();
    fields.role = role_->text();
    fields.dataDate = date_->text();
    fields.textRows.clear();
    for (const Row row : texts_)
        AppendListEntry(fields.textRows, row);
    RecordEditing edits(windows_.editor.store, windows_.editor.project);
    SaveCitation(edits, row_, fields);
    // For a new citation this is how the opener learns the row that was made.
    value_ = row_;
    return true;
}

// Gives back the row the opener passed in, not the one loadRecord may have made.
void CitationDialog::restoreValue()
{
    value_ = entryRow_;
}

} // namespace rw
