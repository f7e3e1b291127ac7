/*
 * Shows the candidates of a PrimaryAssignment in a grid with a preview beside it, and turns
 * clicks, keys, steps and assignments into changes of two row numbers, both counted from 1. One is
 * the highlighted row, the other the row last given to the preview; a turn of the wheel lets them
 * differ. The grid model holds only candidate numbers and asks the assignment for their texts, so
 * it has to be refilled after an assignment and before a row is highlighted. OK and Cancel each
 * settle the assignment first and then unload the window.
 */
#include "ui/weave/media/PrimaryAssignWindow.h"

#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "display/RecordLabels.h"
#include "edit/PrimaryAssignment.h"
#include "media/MediaPictures.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/PendingActionDialog.h"
#include "ui/weave/media/MediaPreview.h"
#include "weave/EditorContext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>

#include <numeric>

namespace rw {

namespace {

constexpr int PrimaryAssignHelp = 27900;

// The candidates as the grid shows them, by their number (from 1): the individual's name with the
// id, the file's name. The rows are never sorted, so grid row r is always candidate r + 1.
CandidateRows* NewCandidateModel(const PrimaryAssignment& assignment, EditorContext& editor,
                                 QObject* parent)
{
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
    // The cell functions keep references to the assignment and the editor, so both must be there
    // whenever a cell is read.
    return new CandidateRows(
        editor.run.textLookup(),
        {{"Name",
          [&assignment, &editor](int candidate) {
              return GetName(editor.display, assignment.at(candidate).indi, IdMode::Always);
          },
          Left, Left},
         {"File",
          [&assignment, &editor](int candidate) {
              const Row media = assignment.at(candidate).media;
              return FileFromPath(
                  StoredMediaPath(editor.store.active().MediaRecords[media].File.toString()));
          },
          Left, Left}},
        parent);
}

} // namespace

PrimaryAssignWindow::PrimaryAssignWindow(const EditorWindows& windows, QWidget* mainWindow,
                                         std::unique_ptr<PrimaryAssignment> assignment,
                                         QWidget* parent)
    : StackedDialog(QStringLiteral("PrimaryAssign"), windows, mainWindow,
                    EditorGui(windows, "Primary Media Assignment"), parent),
      windows_(windows), mainWindow_(mainWindow), assignment_(std::move(assignment))
{
    // The order matters below: the model needs its rows before the grid is highlighted, and
    // highlightRow sets the three row buttons, so they must exist before its first call.
    auto* frame = new QGroupBox(gui("Primary Media Candidates..."), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* layout = new QGridLayout(frame);

    model_ = NewCandidateModel(*assignment_, windows.editor, this);
    showCandidates();
    grid_ = NewListGrid(frame, model_);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumSize(400, 300);
    grid_->setColumnWidth(0, 200);
    // An item view receives its mouse events at the viewport, so the filter goes there and not on
    // the grid itself.
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { clicked(index.row() + 1); });
    // highlightRow stores current_ before it moves the selection, which is how its own moves are
    // told apart: a wheel turn to row 3 sets current_ to 3, the signal arrives with index row 2,
    // and 2 + 1 equals current_.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                // The keys move the highlight as a click does; the code's own moves are not
                // clicks.
                if (index.isValid() && index.row() + 1 != current_)
                    clicked(index.row() + 1);
            });
    connect(grid_, &QTableView::doubleClicked, this, &PrimaryAssignWindow::addPending);
    // The wheel moves the highlight only; the preview waits for a click.
    new ListGridWheel(*grid_, windows.editor.settings, [this](int row) { highlightRow(row + 1); });
    layout->addWidget(grid_, 0, 0, 3, 1);

    preview_ =
        new MediaPreview(QStringLiteral("Picture1"), QSize(185, 185), windows.editor.run, frame);
    QSizePolicy keepPlace = preview_->sizePolicy();
    // The hidden preview keeps its place, so the grid and the step buttons do not shift when a row
    // has no picture to show.
    keepPlace.setRetainSizeWhenHidden(true);
    preview_->setSizePolicy(keepPlace);
    layout->addWidget(preview_, 0, 1, Qt::AlignCenter);
    auto* steps = new QHBoxLayout;
    previous_ = frameButton(*frame, 6, "Previous");
    next_ = frameButton(*frame, 5, "Next");
    steps->addStretch();
    steps->addWidget(previous_);
    steps->addWidget(next_);
    steps->addStretch();
    layout->addLayout(steps, 1, 1, Qt::AlignTop);
    // The third row takes the spare height, which keeps the step buttons close under the preview
    // while the grid spans the three rows.
    layout->setRowStretch(2, 1);
    connect(previous_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { step(1); });

    auto* actions = new QHBoxLayout;
    QPushButton* pending = frameButton(*frame, 7, "Add Individual To Pending List");
    assign_ = frameButton(*frame, 2, "Assign as Primary");
    actions->addWidget(pending);
    actions->addStretch();
    actions->addWidget(assign_);
    actions->addStretch();
    layout->addLayout(actions, 3, 0, 1, 2);
    connect(pending, &QPushButton::clicked, this, &PrimaryAssignWindow::addPending);
    connect(assign_, &QPushButton::clicked, this, &PrimaryAssignWindow::assignCurrent);

    LayOutMediaDialog(*this, frame, PrimaryAssignHelp);
    // Both calls are needed for the first row, since highlighting alone leaves the preview empty.
    highlightRow(1);
    showRowMedia(1);
}

// Defined here, where PrimaryAssignment is a complete type; the header only declares it, and the
// unique_ptr must see the whole type to delete it.
PrimaryAssignWindow::~PrimaryAssignWindow() = default;

QPushButton* PrimaryAssignWindow::frameButton(QWidget& frame, int index, const char* tip)
{
    auto* button = new PictureButton(elementName(QStringLiteral("Command2"), index), &frame);
    button->setText(gui(tip));
    button->setToolTip(gui(tip));
    return button;
}

// Numbers the rows afresh, so a count of 3 gives 1, 2, 3. It restores no highlight; the caller
// sets one afterwards.
void PrimaryAssignWindow::showCandidates()
{
    std::vector<int> candidates(size_t(assignment_->count()));
    std::iota(candidates.begin(), candidates.end(), 1);
    model_->setRows(std::move(candidates));
}

void PrimaryAssignWindow::highlightRow(int row)
{
    const int n = assignment_->count();
    // A row outside 1 to n becomes 0, no highlight. With three candidates, row 4 clears the
    // selection and disables the three buttons.
    current_ = row >= 1 && row <= n ? row : 0;
    if (current_ > 0) {
        grid_->selectionModel()->setCurrentIndex(model_->index(current_ - 1, 0),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        grid_->scrollTo(model_->index(current_ - 1, 0));
    } else {
        grid_->clearSelection();
    }
    assign_->setEnabled(current_ > 0);
    // With three rows, row 1 offers only Next, row 2 both steps and row 3 only Previous; a single
    // row offers neither.
    next_->setEnabled(current_ > 0 && current_ < n);
    previous_->setEnabled(current_ > 1);
}

void PrimaryAssignWindow::showRowMedia(int row)
{
    // Recorded before the checks, so a row without a picture also counts as shown and another
    // click on it does no work.
    shown_ = row;
    if (row < 1 || row > assignment_->count()) {
        preview_->clear();
        preview_->hide();
        return;
    }
    const MediaRecord& media =
        windows_.editor.store.active().MediaRecords[assignment_->at(row).media];
    const MediaPreview::Request request = MediaPreview::Request::ForRecord(windows_.editor, media);
    // Only pictures are previewed; for anything else the box stays hidden.
    if (!IsImageMedia(request.storedPath)) {
        preview_->clear();
        preview_->hide();
        return;
    }
    preview_->show();
    preview_->showMedia(request);
}

void PrimaryAssignWindow::clicked(int row)
{
    // After this call current_ is either a valid row or 0. The preview is loaded only if it shows
    // another row, as it does when the wheel has moved the highlight since.
    highlightRow(row);
    if (current_ > 0 && current_ != shown_)
        showRowMedia(current_);
}

void PrimaryAssignWindow::assignCurrent()
{
    if (current_ == 0)
        return;
    // assign returns the row to go to next and may leave fewer candidates, so the grid is refilled
    // before that row is used. If it is out of range, the highlight is cleared and the preview
    // hidden.
    const int next = assignment_->assign(current_);
    showCandidates();
    highlightRow(next);
    showRowMedia(next);
}

void PrimaryAssignWindow::step(int delta)
{
    const int row = current_ + delta;
    // Steps stop at both ends and do not wrap. The test of current_ is needed as well: with no
    // highlight, a step of 1 would otherwise land on row 1.
    if (current_ == 0 || row < 1 || row > assignment_->count())
        return;
    highlightRow(row);
    showRowMedia(row);
}

void PrimaryAssignWindow::addPending()
{
    if (current_ == 0)
        return;
    // The callback runs only when an entry was added and the opener has set one.
    if (PendingActionDialog::AddForRecord(windows_, mainWindow_, this, false,
                                          assignment_->at(current_).indi) &&
        onToDoAdded)
        onToDoAdded();
}

bool PrimaryAssignWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click below the rows leaves the highlight where it was (the grid lets go of its
    // selection as it handles the click, so the highlight comes back after it).
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        !grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
        QTimer::singleShot(0, this, [this] { highlightRow(current_); });
    // The filter only watches; the event goes on to the grid, and the queued highlight runs on a
    // later pass of the event loop. With the window as its context, the timer does nothing once
    // the window is gone.
    return StackedDialog::eventFilter(watched, event);
}

void PrimaryAssignWindow::acceptDialog()
{
    assignment_->accept();
    unload();
}

void PrimaryAssignWindow::cancelDialog()
{
    assignment_->cancel();
    unload();
}

bool OpenPrimaryAssignment(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                           const std::function<void()>& toDoAdded)
{
    auto assignment = std::make_unique<PrimaryAssignment>(edits);
    // The window requires at least one candidate, so the empty case ends here with a message.
    if (assignment->count() == 0) {
        windows.desktop.message(mainWindow, EditorGui(windows, "No assignable media."),
                                EditorGui(windows, "Primary Media Assignment"), 0, 64);
        return false;
    }
    EditorContext& editor = windows.editor;
    editor.formStack.reset(editor.run.GuiStr(QStringLiteral("Tools")));
    editor.formStack.recordPosition(mainWindow->x(), mainWindow->y());
    PrimaryAssignWindow window(windows, mainWindow, std::move(assignment));
    window.onToDoAdded = toDoAdded;
    // Blocks until the window is closed. The result is true after OK and Cancel alike; it tells
    // only that the window was opened.
    window.showModal();
    return true;
}

} // namespace rw
