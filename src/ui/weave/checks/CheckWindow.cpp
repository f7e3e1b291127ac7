/*
 * Lists the findings of a check session in a grid and runs the repairs, look-ups and edits that
 * the session's plan offers for them. The plan supplies the headings, column widths, buttons and
 * captions, so one class can serve different checks. Buttons and double clicks go through run(),
 * which asks the session whether the action is allowed, carries it out and refills the grid when
 * findings were acted on. The highlighted row is kept in highlighted_, counted from 1 with 0 for
 * none, and the actions work on that row. OK commits the session's changes if there is an editing
 * service to commit them with; Cancel and Stop Cycle roll them back.
 */
#include "ui/weave/checks/CheckWindow.h"

#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/base/WholeHeads.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"
#include "weave/PinnedLists.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <numeric>

namespace rw {

namespace {

// A pale green, paired with black text in build().
const QColor SelectedRowColor(192, 255, 192);

// The text of a finding's cell; nothing for a finding the session no longer holds (a repair
// just took it, and the grid has not been refilled yet).
QString FindingCell(const CheckSession& session, int finding, int column)
{
    if (finding < 0 || size_t(finding) >= session.rows().size())
        return {};
    // value() gives an empty string when the row has fewer cells than the column asked for, where
    // an index operator would not allow that.
    return RowCells(session.plan(), session.rows()[size_t(finding)]).value(column);
}

// The session's findings in the plan's columns, each cell's whole text as its tip.
FindingRows* NewFindingModel(const CheckSession& session, const TextLookup& lookup, QObject* parent)
{
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
    const std::vector<const char*>& headings = session.plan().headings;
    std::vector<FindingRows::Column> columns;
    // The model's rows are plain finding numbers, and each cell asks the session for its text when
    // it is read, so the session has to outlive the model. The column number is captured by value
    // because the loop variable is gone by then.
    for (int c = 0; c < int(headings.size()); ++c)
        columns.push_back({headings[size_t(c)],
                           [&session, c](int finding) { return FindingCell(session, finding, c); },
                           Left, Left});
    auto* model = new FindingRows(lookup, std::move(columns), parent);
    for (int c = 0; c < model->columnCount(); ++c)
        model->setCellRole(c, Qt::ToolTipRole, [&session, c](int finding) {
            return QVariant(FindingCell(session, finding, c));
        });
    return model;
}

} // namespace

CheckWindow::CheckWindow(const EditorWindows& windows, QWidget* mainWindow, CheckSession& session,
                         const CheckWindowServices& services, bool cycleRunning, QWidget* parent)
    : StackedDialog(QString::fromLatin1(session.plan().window), windows, mainWindow,
                    session.display().GuiStr(QString::fromLatin1(session.plan().stackWord)),
                    parent),
      windows_(windows), session_(session), services_(services), cycleRunning_(cycleRunning)
{
    // Stacked as one finding ("Missing File"), captioned as the list ("Missing Files").
    setTitleWord(session.display().GuiStr(QString::fromLatin1(session.plan().captionWord)));
    build();
}

CheckWindow::~CheckWindow() = default;

void CheckWindow::build()
{
    const CheckPlan& plan = session_.plan();
    DisplayContext& d = session_.display();
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { font-weight: bold; }"));

    grid_ = new QTableView(frame_);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Highlight, SelectedRowColor);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    grid_->setPalette(palette);
    model_ = NewFindingModel(session_, windows_.editor.run.textLookup(), this);
    grid_->setModel(model_);
    for (int column = 0; column < int(plan.headings.size()); ++column)
        if (ShowsRecordData(plan, column))
            MarkRecordDataColumns(*grid_, {column});
    QHeaderView* header = grid_->horizontalHeader();
    // A share above 0 is set by fitColumns(), and the user may still drag such a column; the
    // dragged width lasts until the next refill or resize of the viewport. A column with a share
    // of 0 stretches instead.
    for (int column = 0; column < int(plan.widths.size()); ++column)
        header->setSectionResizeMode(column, plan.widths[size_t(column)] > 0
                                                 ? QHeaderView::Interactive
                                                 : QHeaderView::Stretch);
    KeepHeadsWhole(*grid_);
    // Both filters are needed: wheel and resize events arrive at the viewport, key events at the
    // grid itself.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);

    // The row buttons under the grid, three to a line.
    auto* rowButtons = new QGridLayout;
    // Counts only the buttons placed under the grid, so Go To leaves no gap. The fifth button,
    // with placed at 4, lands in row 1, column 1.
    int placed = 0;
    for (const CheckButtonPlan& b : plan.buttons) {
        // Go To belongs to the window because it sits in the foot beside OK; the others belong to
        // the frame whose layout holds them.
        auto* button =
            new PictureButton(elementName(QString::fromLatin1(b.control), b.index),
                              b.action == CheckAction::GoTo ? static_cast<QWidget*>(this) : frame_);
        const QString tip = d.GuiStr(QString::fromLatin1(b.tip));
        // A Go To beside OK says where it goes, whatever its tip ("OK" in the empty families).
        button->setText(b.action == CheckAction::GoTo ? d.GuiStr(QStringLiteral("Go To...")) : tip);
        button->setToolTip(tip);
        // The map holds one button per action, so a plan has to list an action only once;
        // updateButtons() and button() would reach just the last of two.
        buttons_[b.action] = button;
        // The action is copied into the lambda because b refers to a plan entry only for this pass
        // of the loop.
        connect(button, &QPushButton::clicked, this, [this, action = b.action] { run(action); });
        if (b.action != CheckAction::GoTo) {
            rowButtons->addWidget(button, placed / 3, placed % 3);
            ++placed;
        }
    }
    // The empty fourth column takes the spare width and keeps the three button columns together on
    // the left.
    rowButtons->setColumnStretch(3, 1);
    auto* inFrame = new QVBoxLayout(frame_);
    inFrame->addWidget(grid_, 1);
    inFrame->addLayout(rowButtons);

    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(d.GuiStr(QStringLiteral("Help")));
    help->setToolTip(help->text());
    connect(help, &QPushButton::clicked, this,
            [this] { windows_.desktop.showHelp(session_.plan().help); });
    stop_ = new PictureButton(QStringLiteral("cmdStopCycle"), this);
    stop_->setText(d.GuiStr(QStringLiteral("Stop Cycle")));
    stop_->setToolTip(stop_->text());
    stop_->setVisible(cycleRunning_);
    connect(stop_, &QPushButton::clicked, this, &CheckWindow::stopCycle);
    auto* ok = new PictureButton(elementName(QStringLiteral("Command2"), plan.okIndex), this);
    ok->setText(d.GuiStr(QStringLiteral("OK")));
    ok->setToolTip(ok->text());
    auto* cancel =
        new PictureButton(elementName(QStringLiteral("Command2"), plan.cancelIndex), this);
    cancel->setText(d.GuiStr(QStringLiteral("Cancel")));
    cancel->setToolTip(cancel->text());
    setOkButton(ok);
    setCancelButton(cancel);

    auto* foot = new QHBoxLayout;
    foot->addWidget(help);
    foot->addStretch(1);
    foot->addWidget(stop_);
    foot->addStretch(1);
    // A plan without a Go To gives null here, and the foot then has no such button.
    if (PictureButton* goTo = button(CheckAction::GoTo))
        foot->addWidget(goTo);
    foot->addWidget(ok);
    foot->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(foot);
    // Painted once the grid is there: the frame's filter then sees the grid's events too.
    paintColours(frame_, plan.frameColour);
    setMinimumSize(680, 420);
    resize(730, 454); // 10965 by 6810 twips

    // highlightRow() also stores the row and updates the buttons, which the grid's own selection
    // on a click would not do.
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { highlightRow(index.row() + 1); });
    // The row is highlighted first because run() acts on highlighted_, not on the index that was
    // clicked.
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (session_.plan().doubleClick && index.isValid()) {
            highlightRow(index.row() + 1);
            run(*session_.plan().doubleClick);
        }
    });
    // Has to be the last step: it fills the model, titles the frame and sets the state of the
    // buttons, so all of them must exist.
    refill(0);
}

void CheckWindow::refill(int select)
{
    // Each model row is an index into session_.rows(), so three findings give 0, 1, 2. The list is
    // numbered afresh each time because a repair can remove findings and shift the later ones.
    std::vector<int> rows(session_.rows().size());
    std::iota(rows.begin(), rows.end(), 0);
    model_->setRows(std::move(rows));
    fitColumns();
    const CheckPlan& plan = session_.plan();
    frame_->setTitle(FrameCaption(session_.display(), plan, qsizetype(session_.rows().size())));
    // Comes after the new rows are set, since the row is checked against the new count. If two
    // findings remain, asking for row 3 leaves none highlighted.
    highlightRow(select);
}

void CheckWindow::relabel(const Translation&)
{
    // The session words its findings anew first, so that the refill picks up the new texts; the
    // same row number is then highlighted again.
    session_.rephrase();
    refill(highlighted_);
}

void CheckWindow::fitColumns()
{
    // Each column its share of the grid's width; the one without a share takes the rest.
    const std::vector<double>& widths = session_.plan().widths;
    // The viewport's width leaves out the scroll bar. At 700 pixels, a share of 0.25 gives a
    // column of 175.
    const int width = grid_->viewport()->width();
    for (int column = 0; column < int(widths.size()); ++column)
        if (widths[size_t(column)] > 0)
            grid_->setColumnWidth(column, int(width * widths[size_t(column)]));
}

PictureButton* CheckWindow::button(CheckAction action) const
{
    const auto found = buttons_.find(action);
    return found == buttons_.end() ? nullptr : found->second;
}

void CheckWindow::highlightRow(int row)
{
    if (row < 1 || row > model_->rowCount()) {
        // Anything out of range becomes 0, so highlighted_ is either 0 or a row of the grid as
        // last filled.
        row = 0;
        grid_->clearSelection();
        grid_->setCurrentIndex({});
    } else {
        grid_->selectRow(row - 1);
        grid_->scrollTo(model_->index(row - 1, 0));
    }
    // Stored before the buttons are updated, because updateButtons() reads it.
    highlighted_ = row;
    updateButtons();
}

void CheckWindow::updateButtons()
{
    for (const auto& [action, button] : buttons_) {
        bool on = session_.enabled(action, highlighted_);
        // Edit needs an editor from the caller, while canEdit is optional and its absence means no
        // further limit. The row index below is valid only if session_.enabled() refuses Edit when
        // nothing is highlighted; testing the flag first then skips the look-up.
        if (action == CheckAction::Edit)
            on = on && services_.editRecord &&
                 (!services_.canEdit ||
                  services_.canEdit(session_.rows()[size_t(highlighted_ - 1)]));
        // References and Browse also depend on a service from the caller; without it the button
        // stays disabled even where the session would allow the action.
        if (action == CheckAction::References)
            on = on && bool(services_.showReferences);
        if (action == CheckAction::Browse)
            on = on && bool(services_.pickFile);
        button->setEnabled(on);
    }
}

void CheckWindow::run(CheckAction action)
{
    const int row = highlighted_;
    // Asked again here because a double click reaches run() without passing a button that could be
    // disabled.
    if (!session_.enabled(action, row))
        return;
    switch (action) {
    case CheckAction::Edit:
        edit();
        return;
    case CheckAction::AddToDo:
        addToDo();
        return;
    case CheckAction::Browse:
        browse();
        return;
    case CheckAction::References:
        references();
        return;
    case CheckAction::ViewIndividual:
    case CheckAction::ViewFamily: {
        // A record row of 0 or less means there is nothing to show, and the action ends without
        // effect.
        const CheckSession::Shown shown = session_.shownRecord(row);
        if (services_.show && shown.row > 0)
            services_.show(shown.family, shown.row, !shown.family);
        return;
    }
    case CheckAction::GoTo: {
        // The record is looked up before act() runs, so it is taken from the row as it stood
        // before the action.
        const CheckSession::Shown shown = session_.shownRecord(row);
        const CheckActionResult result = session_.act(action, row);
        if (services_.show && shown.row > 0) {
            services_.show(shown.family, shown.row, !shown.family);
            if (shown.family2 > 0)
                services_.show(true, shown.family2, false);
        }
        // Both results are set before unload(), so they are in place by the time the window has
        // closed.
        cycleEnded_ = result.endCycle;
        ending_ = Ending::GoTo;
        unload();
        return;
    }
    default: {
        // The remaining actions are carried out by the session alone. When it did nothing, the
        // grid and the highlight stay as they are; otherwise its result names the row to highlight
        // next.
        const CheckActionResult result = session_.act(action, row);
        if (result.acted)
            refill(result.select);
        return;
    }
    }
}

void CheckWindow::addToDo()
{
    const CheckSession::Shown record = session_.toDoRecord(highlighted_);
    if (record.row < 1 || !services_.askToDo)
        return;
    const std::optional<QString> text = services_.askToDo(record.family);
    if (!text)
        return;
    DisplayContext& d = session_.display();
    const QString entry = ToDoEntry(
        record.family ? FamilyEntry(d, record.row) : IndividualEntry(d, record.row), *text);
    EditorContext& editor = windows_.editor;
    // The entry goes to the editor's own list and project rather than through the session. The
    // listener below is told only when AppendToDo() reports success.
    if (!AppendToDo(editor.lists.ToDoItems, editor.project, entry))
        return;
    if (services_.toDosChanged)
        services_.toDosChanged();
}

void CheckWindow::edit()
{
    // Taken before the editor opens, so that session_.edited() is told of the same finding even if
    // highlighted_ changes meanwhile.
    const int row = highlighted_;
    if (!services_.editRecord || !services_.editRecord(*this, session_.rows()[size_t(row - 1)]))
        return;
    refill(session_.edited(row).select);
}

void CheckWindow::browse()
{
    const int row = highlighted_;
    if (!services_.pickFile)
        return;
    const QString path = services_.pickFile(*this, session_.rows()[size_t(row - 1)]);
    // An empty path means that no file was chosen: the finding stays as it is, but the cascade
    // below is still continued.
    if (!path.isEmpty())
        if (const CheckActionResult result = session_.relink(row, path); result.acted)
            refill(result.select);
    continueCascade(); // the chooser closed with a cascading OK or Cancel: so does this window
}

void CheckWindow::references()
{
    // A result of true closes this window just as OK does, including the commit of the session's
    // changes.
    if (services_.showReferences &&
        services_.showReferences(*this, session_.rows()[size_t(highlighted_ - 1)]))
        acceptDialog();
}

void CheckWindow::acceptDialog()
{
    if (services_.editing) {
        // The changes are committed before the window closes, and the listener, if there is one,
        // learns exactly what was applied.
        const RecordRemovals::Applied applied =
            session_.commit(windows_.editor.project, *services_.editing);
        if (services_.committed)
            services_.committed(applied);
    } else {
        session_.rollback(); // nothing can mark the changes: keep none
    }
    ending_ = Ending::Ok;
    unload();
}

void CheckWindow::cancelDialog()
{
    // The close box of a window that always cancels, and Cancel itself.
    session_.rollback();
    ending_ = Ending::Cancel;
    unload();
}

void CheckWindow::stopCycle()
{
    session_.rollback();
    // This is what sets it apart from cancelDialog(), which rolls back as well but leaves
    // cycleEnded_ untouched.
    cycleEnded_ = true;
    ending_ = Ending::StopCycle;
    unload();
}

bool CheckWindow::wheel(bool down, Qt::KeyboardModifiers modifiers)
{
    // With the preference to select, the wheel moves the highlight; Shift alone scrolls.
    if (modifiers == Qt::ShiftModifier || highlighted_ < 1 ||
        windows_.editor.settings.WheelScrollMode != 0)
        return false;
    if (down && highlighted_ < model_->rowCount())
        highlightRow(highlighted_ + 1);
    else if (!down && highlighted_ > 1)
        highlightRow(highlighted_ - 1);
    // True even on the first and the last row, where the highlight cannot move on: the event is
    // used up and the grid does not scroll either.
    return true;
}

bool CheckWindow::letterJump(const QString& typed)
{
    const int column = session_.plan().letterJumpColumn;
    // False leaves the key to the grid. That covers plans with a negative jump column and keys
    // without a printable character, such as the arrows; a space is printable and counts as a
    // letter here.
    if (column < 0 || typed.size() != 1 || !typed.at(0).isPrint())
        return false;
    const QString letter = typed.toUpper();
    for (int r = 0; r < model_->rowCount(); ++r) {
        // Both sides are upper-cased, so "m" finds "Miller" as well as "miller". The search starts
        // at the top each time, so repeating a letter finds the same row again.
        if (model_->index(r, column).data().toString().toUpper().startsWith(letter)) {
            grid_->scrollTo(model_->index(r, 0), QAbstractItemView::PositionAtTop);
            highlightRow(r + 1);
            return true;
        }
    }
    QApplication::beep();
    // A letter without a match is still used up, so that the grid's own keyboard search does not
    // act on it after the beep.
    return true;
}

bool CheckWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed: the columns are fitted and the base class still gets it.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    if (watched == grid_->viewport() && event->type() == QEvent::Wheel) {
        const auto* w = static_cast<QWheelEvent*>(event);
        // A negative vertical delta means that the wheel turns down. A delta of 0, as from a
        // purely sideways movement, is left to the grid.
        const int delta = w->angleDelta().y();
        if (delta != 0 && wheel(delta < 0, w->modifiers()))
            return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers are compared exactly, so combinations with Ctrl or Alt pass through and
        // keep their usual meaning.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier)
            if (letterJump(key->text()))
                return true;
    }
    // Handled on release because this filter sees the press before the grid does, when the current
    // row has not moved yet.
    if (watched == grid_ && event->type() == QEvent::KeyRelease) {
        // Arrow keys move the current row: the buttons follow.
        const int current = grid_->currentIndex().isValid() ? grid_->currentIndex().row() + 1 : 0;
        // Equal rows are skipped to avoid selecting and scrolling again at each key, and a grid
        // without a current row leaves the highlight alone.
        if (current != highlighted_ && current > 0)
            highlightRow(current);
    }
    return StackedDialog::eventFilter(watched, event);
}

} // namespace rw
