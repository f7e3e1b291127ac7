/*
 * Lets the user order, edit, add and remove the media items of one record, with marks and a
 * preview for each. list_ holds the working list, counted from 1, while the model has copies of
 * its records, so a change to list_ is followed by reloadRows and then by highlightRow, which puts
 * the selection back. Items are edited in a window of their own, run by runItem inside this
 * window's edit scope. OK and Cancel end in list_.accept and list_.cancel, whose result becomes
 * value_. Dropped files join the list only after the drop event is over.
 */
#include "ui/weave/media/MediaListWindow.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "edit/RecordEdits.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/Relabelling.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/media/MediaLibraryWindow.h"
#include "ui/weave/media/MediaPreview.h"
#include "weave/EditorContext.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace rw {

namespace {

// The four mark pictures: a star (primary), a page (document), a framed face (cut-out), a red
// prohibition sign (not published).
QIcon MarkPicture(int column)
{
    // The column numbers are those of the grid and of the marked test in the constructor; any
    // other number gives a blank transparent picture.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    switch (column) {
    case 1: {
        QPainterPath star;
        // Ten corners, 36 degrees apart, alternate between the outer radius 7.5 and the inner 3.2.
        // The first is at 90 degrees, which gives (8, 1), the top; the sine is subtracted because
        // y grows downwards.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 3.2 : 7.5, a = M_PI / 2 + i * M_PI / 5;
            const QPointF q(8 + r * std::cos(a), 8.5 - r * std::sin(a));
            i ? star.lineTo(q) : star.moveTo(q);
        }
        star.closeSubpath();
        p.fillPath(star, QColor(240, 190, 0));
        p.setPen(QColor(150, 110, 0));
        p.drawPath(star);
        break;
    }
    case 2:
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 14);
        // Draws three lines of text, at 4, 7 and 10; the next step, 13, is past the limit.
        for (int y = 4; y <= 12; y += 3)
            p.drawLine(5, y, 11, y);
        break;
    case 3:
        p.setPen(Qt::black);
        p.drawRect(1, 1, 14, 14);
        p.setBrush(QColor(250, 210, 170));
        p.drawEllipse(QPointF(8, 7), 3.5, 4);
        break;
    case 4:
        p.setPen(QPen(QColor(210, 0, 0), 2));
        p.drawEllipse(QPointF(8, 8), 6, 6);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        break;
    default:
        break;
    }
    return QIcon(picture);
}

} // namespace

// --- The window --------------------------------------------------------------------------------

MediaListWindow::MediaListWindow(const EditorWindows& windows, QWidget* mainWindow,
                                 RecordEditing& edits, MediaOwner owner, const QString& mediaList,
                                 EditScope* parentScope, QWidget* parent)
    : RecordDialog(QStringLiteral("MediaList"), windows, mainWindow, parentScope,
                   EditorGui(windows, "Media"), parent),
      list_(edits, std::move(owner), mediaList, windows.editor.project.View.CurrentIndi,
            windows.editor.project.View.CurrentFam),
      value_(mediaList)
{
    setAcceptDrops(true);
    const ColourScheme colours = SetRTWVColors(windows.editor.settings.InterfaceContrast);
    auto* frame = new QGroupBox(gui("Media files..."), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);

    missingColour_ = ColourToQColor(colours.GridRedColor);
    // Only the title column has a text function. The other four get their content from the
    // decoration role set below.
    model_ = new RowsModel<MediaRecord>(
        windows.editor.run.textLookup(),
        {{"Title", [](const MediaRecord& m) { return m.Title.toString(); }},
         {"", nullptr},
         {"", nullptr},
         {"", nullptr},
         {"", nullptr}},
        this);
    // Column 4 works the other way round from the rest: its sign appears when Publish is anything
    // but "Y", so an empty Publish is marked too.
    const auto marked = [](int column, const MediaRecord& m) {
        return (column == 1 && m.Primary == u"Y") || (column == 2 && m.Document == u"Y") ||
               (column == 3 && m.CutOut == u"Y") || (column == 4 && m.Publish != u"Y");
    };
    for (int c = 0; c <= 4; ++c) {
        if (c > 0)
            model_->setCellRole(c, Qt::DecorationRole, [c, marked](const MediaRecord& m) {
                return marked(c, m) ? QVariant(MarkPicture(c)) : QVariant();
            });
        // The stored path, as it stands.
        model_->setCellRole(c, Qt::BackgroundRole, [this](const MediaRecord& m) {
            // Worked out each time the view asks, not stored, so the colour goes at the next
            // repaint once the file is back. An empty path is no file and is coloured as well.
            return QFileInfo(m.File.toString()).isFile() ? QVariant() : QVariant(missingColour_);
        });
    }
    model_->setCellRole(0, Qt::ToolTipRole,
                        [](const MediaRecord& m) { return QVariant(m.File.toString()); });
    reloadRows();
    grid_ = NewListGrid(frame, model_);
    MarkRecordDataColumns(*grid_, {0}); // the media's titles
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c <= 4; ++c) {
        grid_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        grid_->setColumnWidth(c, 22);
    }
    grid_->setMinimumSize(380, 300);
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int row = index.row() + 1;
        // Has to be read before highlightRow changes current_; a click on the same row then keeps
        // the preview as it is.
        const bool again = row == current_;
        highlightRow(row);
        if (!again)
            showCurrentMedia(row);
    });
    connect(grid_, &QTableView::doubleClicked, this, [this] { editItem(false); });
    // The wheel steps through the items, each previewed, unless the preferences say scroll.
    new ListGridWheel(*grid_, windows.editor.settings, [this](int row) {
        highlightRow(row + 1);
        showCurrentMedia(current_);
    });
    grid->addWidget(grid_, 0, 0, 2, 1);

    preview_ =
        new MediaPreview(QStringLiteral("Picture1"), QSize(185, 185), windows.editor.run, frame);
    grid->addWidget(preview_, 0, 1, Qt::AlignCenter);
    auto* steps = new QHBoxLayout;
    steps->addStretch();
    steps->addWidget(button("Command2", 6, "Previous"));
    steps->addWidget(button("Command2", 5, "Next"));
    steps->addStretch();
    grid->addLayout(steps, 1, 1, Qt::AlignTop);

    // Three to a row: four of the longer captions of some languages would not fit the screen.
    constexpr int CommandColumns = 3;
    auto* commands = new QGridLayout;
    int place = 0;
    // place runs from 0 to 6 and is divided into row and column: the fifth button, place 4, lands
    // in row 1, column 1, and the seventh alone in row 2. The increment hangs on a comma, so it
    // belongs to the loop's single statement.
    for (auto [array, index, tip] :
         {std::tuple{"Command4", 4, "Copy Existing Media Item"},
          std::tuple{"Command4", 3, "Create New Media Item"}, std::tuple{"Command2", 7, "Edit"},
          std::tuple{"Command2", 2, "Move Media Item Up"},
          std::tuple{"Command2", 3, "Move Media Item Down"},
          std::tuple{"Command2", 4, "View / Edit / Execute"},
          std::tuple{"Command4", 2, "Remove Media Item"}})
        commands->addWidget(button(array, index, tip), place / CommandColumns,
                            place % CommandColumns),
            ++place;
    grid->addLayout(commands, 2, 0, 1, 2);

    connect(buttons_["Command2(6)"], &QPushButton::clicked, this, [this] {
        highlightRow(current_ - 1);
        showCurrentMedia(current_);
    });
    connect(buttons_["Command2(5)"], &QPushButton::clicked, this, [this] {
        highlightRow(current_ + 1);
        showCurrentMedia(current_);
    });
    connect(buttons_["Command2(2)"], &QPushButton::clicked, this, [this] { moveItem(-1); });
    connect(buttons_["Command2(3)"], &QPushButton::clicked, this, [this] { moveItem(+1); });
    connect(buttons_["Command2(7)"], &QPushButton::clicked, this, [this] { editItem(false); });
    connect(buttons_["Command4(2)"], &QPushButton::clicked, this, &MediaListWindow::removeItem);
    connect(buttons_["Command4(3)"], &QPushButton::clicked, this, &MediaListWindow::createItem);
    connect(buttons_["Command4(4)"], &QPushButton::clicked, this, &MediaListWindow::copyExisting);
    connect(buttons_["Command2(4)"], &QPushButton::clicked, this, [this] {
        if (current_ >= 1)
            OpenMediaFile(windows_, this, list_.record(current_).File.toString());
    });

    LayOutMediaDialog(*this, frame, 22000);
    // OK is off until a row has been highlighted, so a list that opens empty cannot be confirmed
    // before something is added. It is not turned off again, so a list emptied by Remove can still
    // be kept.
    okButton()->setEnabled(false);

    if (list_.count() > 0) {
        highlightRow(1);
        showCurrentMedia(1);
    } else {
        highlightRow(0);
    }
}

MediaListWindow::~MediaListWindow() = default;

// The button is filed under its object name, such as "Command2(6)", and the keys written out in
// the constructor and in highlightRow have to match that form exactly.
QPushButton* MediaListWindow::button(const char* array, int index, const char* tip)
{
    auto* b = new PictureButton(elementName(QString::fromLatin1(array), index), this);
    b->setText(gui(tip));
    b->setToolTip(gui(tip));
    buttons_[b->objectName()] = b;
    return b;
}

// Clamps the row, selects it and sets the buttons; the preview is a separate step because a moved
// item needs no new one. 0 means no row.
void MediaListWindow::highlightRow(int row)
{
    const int n = list_.count();
    row = std::clamp(row, 0, n);
    current_ = row;
    if (row > 0) {
        grid_->selectRow(row - 1);
        okButton()->setEnabled(true); // stays enabled once a row was highlighted
        ShowMissingSelection(*grid_, !QFileInfo(list_.record(row).File.toString()).isFile(),
                             missingColour_);
    } else {
        grid_->clearSelection();
    }
    // Row 0 counts as both first and last, which turns off all four stepping and moving buttons.
    // With 3 items, row 1 leaves Next and Move Down on, and row 3 leaves Previous and Move Up on.
    const bool last = row == n || row == 0, first = row <= 1;
    buttons_["Command2(5)"]->setEnabled(!last);
    buttons_["Command2(3)"]->setEnabled(!last);
    buttons_["Command2(2)"]->setEnabled(!first);
    buttons_["Command2(6)"]->setEnabled(!first);
    for (const char* name : {"Command4(2)", "Command2(4)", "Command2(7)"})
        buttons_[name]->setEnabled(row > 0);
}

// A row outside the list clears the preview, so callers may pass 0.
void MediaListWindow::showCurrentMedia(int row)
{
    if (row < 1 || row > list_.count()) {
        preview_->clear();
        return;
    }
    preview_->showMedia(MediaPreview::Request::ForRecord(windows_.editor, list_.record(row)));
}

// The model gets a fresh copy of every record, because it does not see changes made in list_.
// Record 1 becomes model row 0, hence the shift by one wherever the grid is addressed.
void MediaListWindow::reloadRows()
{
    std::vector<MediaRecord> rows;
    rows.reserve(size_t(list_.count()));
    for (int i = 1; i <= list_.count(); ++i)
        rows.push_back(list_.record(i));
    model_->setRows(std::move(rows));
}

// Selects again after the rows are replaced, so current_ must already have its new value.
void MediaListWindow::reloadGrid()
{
    reloadRows();
    highlightRow(current_);
}

void MediaListWindow::moveItem(int delta)
{
    // When list_ reports no move, current_ and the grid stay as they are. Otherwise the selection
    // follows the item: row 3 moved up makes current_ 2.
    const bool moved = delta < 0 ? list_.moveUp(current_) : list_.moveDown(current_);
    if (!moved)
        return;
    current_ += delta;
    reloadGrid(); // the preview shows the same item, which moved with its row
}

// Runs the item window to its end and returns the file it hands back. The window works in this
// window's scope, so a later Cancel here also undoes what its OK kept. An empty result means the
// item has no file, as when a new one is cancelled.
QString MediaListWindow::runItem(Row media, bool dropped)
{
    MediaItemWindow item(windows_, mainWindow(), media, &scope(), this);
    item.droppedFile = dropped;
    setAcceptDrops(false); // the item window takes drops itself meanwhile
    QString file;
    if (runItemWindow) {
        file = runItemWindow(item);
    } else {
        showChild(item);
        file = item.dialogValue();
    }
    // Drops were turned off for the item window's time only; without this line the list would take
    // no more files.
    setAcceptDrops(true);
    return file;
}

void MediaListWindow::editItem(bool dropped)
{
    if (current_ < 1)
        return;
    const int row = current_;
    // The memo has to be taken before the item window opens, since afterEdit needs the state from
    // before the edit to tell whether anything changed.
    const MediaListEdit::EditMemo memo = list_.beforeEdit(row);
    const QString file = runItem(list_.mediaAt(row), dropped);
    const bool changed = list_.afterEdit(row, memo, file, false);
    // The rows are replaced even when nothing is reported as changed; only the preview depends on
    // that answer.
    reloadRows();
    if (changed)
        showCurrentMedia(row);
    highlightRow(row);
    continueCascade();
}

// The row number is kept where possible, so the item that followed takes the place: of 5 items,
// removing row 2 shows the former row 3, and removing row 5 shows row 4. After the last item the
// preview is cleared.
void MediaListWindow::removeItem()
{
    if (current_ < 1)
        return;
    const int row = current_;
    list_.remove(row);
    reloadRows();
    if (list_.count() == 0) {
        highlightRow(0);
        preview_->clear();
        return;
    }
    highlightRow(std::min(row, list_.count()));
    showCurrentMedia(current_);
}

// The record is made first because the item window edits an existing row. It joins the list only
// if a file comes back; otherwise it is discarded and the grid is left untouched.
void MediaListWindow::createItem()
{
    const Row n = list_.newRecord();
    const QString file = runItem(n, false);
    if (file.isEmpty()) {
        list_.discardNew(n);
        return;
    }
    list_.addNew(n, file);
    reloadRows();
    highlightRow(list_.count());
    showCurrentMedia(current_);
}

void MediaListWindow::copyExisting()
{
    MediaLibraryWindow library(windows_, mainWindow(), true, this, &scope());
    // What the library repairs and keeps lands in this window's scope: its Cancel undoes it.
    if (runLibraryWindow)
        runLibraryWindow(library);
    else
        showChild(library);
    const QString path = library.chosenMediaPath();
    // The library gives an empty path after Cancel, and then no item is added.
    if (path.isEmpty()) {
        continueCascade();
        return;
    }
    const int row = list_.addFromLibrary(path);
    reloadRows();
    highlightRow(row);
    // From here the new row is edited like an existing one. Cancelling the item window does not
    // take the row out again.
    const MediaListEdit::EditMemo memo = list_.beforeEdit(row);
    const QString file = runItem(list_.mediaAt(row), false);
    // If the item window returns no file, the path picked in the library stands.
    list_.afterEdit(row, memo, file.isEmpty() ? path : file, true);
    reloadRows();
    highlightRow(row);
    showCurrentMedia(row);
    continueCascade();
}

// Several files are added together without opening a window. An empty list, as from a drop with no
// local file, does nothing.
void MediaListWindow::addDropped(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    list_.addDropped(paths);
    reloadRows();
    highlightRow(list_.count());
    showCurrentMedia(current_);
    if (paths.size() == 1) // one file: its media item window opens at once
        editItem(true);
}

bool MediaListWindow::saveRecord()
{
    // Whether there are changes is asked before list_.accept() is called. Saving cannot be refused
    // here, so the result is always true.
    keptChanges_ = list_.changed();
    value_ = list_.accept();
    accepted_ = true;
    return true;
}

// value_ becomes what list_.cancel() returns, replacing whatever it held.
void MediaListWindow::restoreValue()
{
    value_ = list_.cancel();
}

// Any drag with addresses is let in; which of them are local files is sorted out only at the drop.
void MediaListWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MediaListWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    // The paths are copied and handled after the drop event has returned, because a single file
    // opens the item window, which would otherwise hold up the program the files were dragged
    // from. With this as context, the call lapses if the window is destroyed first.
    QTimer::singleShot(0, this, [this, paths] { addDropped(paths); });
}

} // namespace rw
