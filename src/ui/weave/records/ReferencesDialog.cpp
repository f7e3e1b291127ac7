#include "ui/weave/records/ReferencesDialog.h"

#include "core/RunContext.h"
#include "store/RefLists.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/PendingActionDialog.h"
#include "ui/weave/records/RecordEditors.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

constexpr int ReferencesHelp = 22800;

// A referring record's name or title on one line.
QString OneLine(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\t', u' ');
}

// The editor of a row's key: an event of an individual ("E") or a family ("e"), media, a
// source (also through its recorded events), a note, a repository, a submitter or the
// submission.
std::optional<EditableRecord> EditableOfKey(const QString& key)
{
    if (key == u"SUBMISSION")
        return EditableRecord::Submission;
    if (key.size() < 2)
        return std::nullopt;
    switch (key[0].unicode()) {
    case u'E':
        return EditableRecord::IndiEvent;
    case u'e':
        return EditableRecord::FamEvent;
    case u'M':
        return EditableRecord::Media;
    case u'S':
    case u's':
        return EditableRecord::Source;
    case u'N':
        return EditableRecord::Note;
    case u'R':
        return EditableRecord::Repository;
    case u'B':
        return EditableRecord::Submitter;
    default:
        return std::nullopt;
    }
}

// The place text of an event, empty when it has none.
QString EventPlace(const SlotTables& t, Row event)
{
    if (!t.EventRecords.holds(event))
        return {};
    const Row place = t.EventRecords[event].PlaceRow;
    return t.PlaceDetailRecords.holds(place) ? t.PlaceDetailRecords[place].Place.toString()
                                             : QString();
}

} // namespace

ReferencesDialog::ReferencesDialog(const EditorWindows& windows, QWidget* mainWindow,
                                   ReferenceTargetInfo target, QWidget* parent, EditScope* scope)
    : StackedDialog(QStringLiteral("References"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("References")), parent),
      windows_(windows), mainWindow_(mainWindow), target_(std::move(target)), scope_(scope)
{
    const RunContext& run = windows.editor.run;
    const bool submitter = target_.kind == ReferenceTarget::Submitter;
    auto* layout = new QVBoxLayout(this);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* inFrame = new QVBoxLayout(frame_);
    model_ =
        new RowsModel<ReferenceRow>(run.textLookup(),
                                    {{submitter ? "Type" : "Record", &ReferenceRow::kind},
                                     {submitter ? "Name" : "Name / Title",
                                      [](const ReferenceRow& row) { return OneLine(row.name); }}},
                                    this);
    grid_ = new QTableView(frame_);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setTextElideMode(Qt::ElideRight);
    grid_->setWordWrap(false);
    grid_->setMinimumSize(520, 200);
    grid_->setColumnWidth(0, 170);
    MarkRecordDataColumns(*grid_, {1}); // the referring records' names and titles
    inFrame->addWidget(grid_);
    const VisitListButtons buttons = AddVisitListButtons(*this, *frame_, *inFrame, *layout, run);
    pendingFamily_ = buttons.pendingFamily;
    pendingIndividual_ = buttons.pendingIndividual;
    editButton_ = buttons.edit;
    goToButton_ = buttons.goTo;
    auto* help = buttons.help;
    auto* cancel = buttons.cancel;
    // The close box cancels here, whatever the preference: a list of references leads nowhere
    // by itself.
    setCancelButton(cancel);
    connect(goToButton_, &QPushButton::clicked, this, &ReferencesDialog::acceptDialog);

    connect(help, &QPushButton::clicked, this,
            [this] { windows_.desktop.showHelp(ReferencesHelp); });
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { chooseRow(index.row()); });
    // A double click edits the record; on an individual or a family it does nothing.
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        chooseRow(index.row());
        if (editButton_->isVisible())
            editChosen();
    });
    connect(editButton_, &QPushButton::clicked, this, &ReferencesDialog::editChosen);
    // A media file's references in the media colour, every other list in the general one.
    paintColours(frame_, target_.kind == ReferenceTarget::MediaEntry ? &ColourScheme::MediaColor
                                                                     : &ColourScheme::PlaceColor);
    new ListGridWheel(*grid_, windows.editor.settings, [this](int row) { chooseRow(row); });
    connect(pendingFamily_, &QPushButton::clicked, this, &ReferencesDialog::addPending);
    connect(pendingIndividual_, &QPushButton::clicked, this, &ReferencesDialog::addPending);
    loadRows();
    chooseRow(-1);
    resize(700, 460);
}

ReferencesDialog::~ReferencesDialog() = default;

void ReferencesDialog::loadRows()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DisplayContext& d = windows_.editor.display;
    // The rows keep the list's order until a heading is clicked.
    grid_->setSortingEnabled(false);
    model_->setRows(ReferenceRows(d, target_.kind, target_.backRefs));
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid_->setSortingEnabled(true);
    QApplication::restoreOverrideCursor();
    frame_->setTitle(ReferencesCaption(
        d, model_->rows().size(), ReferenceTargetName(target_.kind, target_.name), target_.id));
}

void ReferencesDialog::relabel(const Translation&)
{
    const QString key = chosenKey();
    loadRows();
    int again = -1;
    for (int r = 0; r < model_->rowCount() && again < 0 && !key.isEmpty(); ++r)
        if (rowKey(r) == key)
            again = r;
    chooseRow(again);
}

QString ReferencesDialog::rowKey(int line) const
{
    return line >= 0 && line < model_->rowCount() ? model_->row(line).key : QString();
}

QString ReferencesDialog::chosenKey() const
{
    return rowKey(chosenRow());
}

void ReferencesDialog::chooseRow(int row)
{
    if (row >= 0 && row < model_->rowCount())
        grid_->selectRow(row);
    else
        grid_->clearSelection();
    const QString key = chosenKey();
    const QChar letter = key.isEmpty() ? QChar() : key[0];
    const bool individual = letter == u'I', family = letter == u'F';
    goToButton_->setVisible(individual || family);
    pendingIndividual_->setVisible(individual);
    pendingFamily_->setVisible(family);
    const std::optional<EditableRecord> editable = EditableOfKey(key);
    editButton_->setVisible(editable && CanEditListedRecord(windows_, *editable));
}

int ReferencesDialog::chosenRow() const
{
    const QModelIndexList chosen = grid_->selectionModel()->selectedRows();
    return chosen.isEmpty() ? -1 : chosen.front().row();
}

void ReferencesDialog::editChosen()
{
    const QString key = chosenKey();
    const std::optional<EditableRecord> kind = EditableOfKey(key);
    if (!kind || !CanEditListedRecord(windows_, *kind))
        return;
    const int row = chosenRow();
    const Row record = ListEntryRow(QStringView(key).mid(1));
    const bool event = *kind == EditableRecord::IndiEvent || *kind == EditableRecord::FamEvent;
    const SlotTables& t = windows_.editor.store.active();
    const QString placeBefore = event ? EventPlace(t, record) : QString();
    EditListedRecord(windows_, *this, scope_, *kind, record);
    // The references of a place no longer include an event moved to another place: the list
    // closes, and its opener shows the place's references as they now are.
    if (event && target_.kind == ReferenceTarget::Place && EventPlace(t, record) != placeBefore) {
        unload();
        return;
    }
    // The edit may have changed what refers to the target: the list is made again, and the
    // same row is chosen while there is one.
    if (const std::optional<QString> backRefs =
            TargetBackRefs(windows_.editor.store, target_.kind, target_.id))
        target_.backRefs = *backRefs;
    loadRows();
    chooseRow(row);
    continueCascade();
}

void ReferencesDialog::acceptDialog()
{
    const QString key = chosenKey();
    if (key.size() < 2)
        return;
    const Row row = ListEntryRow(QStringView(key).mid(1));
    if (key[0] == u'I')
        goTo_ = RecordToShow{ListKind::Individuals, row};
    else if (key[0] == u'F')
        goTo_ = RecordToShow{ListKind::Families, row};
    else
        return;
    unload();
}

void ReferencesDialog::addPending()
{
    const QString key = chosenKey();
    if (key.size() < 2)
        return;
    const Row row = ListEntryRow(QStringView(key).mid(1));
    if (PendingActionDialog::AddForRecord(windows_, mainWindow_, this, key[0] == u'F', row) &&
        onToDoAdded)
        onToDoAdded();
}

} // namespace rw
