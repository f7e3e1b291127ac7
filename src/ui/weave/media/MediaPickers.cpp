/*
 * Lets the user pick a media file or an existing media record and hands the choice back as text in
 * value_. For a new file, the file dialog and drops both end in takeFile, which checks the file,
 * remembers its folder and previews it; OK then settles between the file taken and the path given.
 * For a record, clicks, the wheel, the step buttons and typed letters go through highlightRow,
 * which keeps selection and buttons in step, while showMediaItem loads the preview separately. The
 * result is settled in acceptDialog or cancelDialog, just before the window unloads.
 */
#include "ui/weave/media/MediaPickers.h"

#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/FilePickers.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/media/MediaPreview.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

// --- NewMedia ----------------------------------------------------------------------------------

NewMediaWindow::NewMediaWindow(const EditorWindows& windows, QWidget* mainWindow, QString givenPath,
                               QWidget* parent)
    : StackedDialog(QStringLiteral("NewMedia"), windows, mainWindow, EditorGui(windows, "Specify"),
                    parent),
      windows_(windows), given_(std::move(givenPath))
{
    setAcceptDrops(true);
    auto* frame = new QGroupBox(gui("Select File"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    auto* label = new Label(elementName(QStringLiteral("Label1"), 1), frame);
    label->setText(gui("File:"));
    file_ = new TextBox(elementName(QStringLiteral("Text1"), 1), frame);
    // The brackets mark the path as the one given; takeFile later writes the plain path of the new
    // file over it.
    file_->setText(u'(' + given_ + u')');
    // A typed key or a double click opens the file dialog, once the key's own work is done.
    ChooseOnUse(*file_, [this] { QTimer::singleShot(0, this, &NewMediaWindow::browse); });
    file_->setMinimumWidth(330);
    auto* browseButton = new PictureButton(QStringLiteral("Command1"), frame);
    browseButton->setText(gui("Browse"));
    connect(browseButton, &QPushButton::clicked, this, &NewMediaWindow::browse);
    preview_ =
        new MediaPreview(QStringLiteral("Picture1"), QSize(245, 245), windows.editor.run, frame);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(file_, 1, 0);
    grid->addWidget(browseButton, 1, 1);
    grid->addWidget(preview_, 2, 0, 1, 2, Qt::AlignCenter);

    LayOutMediaDialog(*this, frame, 22400);
}

void NewMediaWindow::showEvent(QShowEvent* event)
{
    StackedDialog::showEvent(event);
    // A window can get more than one show event, so activated_ lets the file dialog open by itself
    // just the first time. The zero timer holds browse back until this event has been dealt with.
    if (activated_)
        return;
    activated_ = true;
    QTimer::singleShot(0, this, &NewMediaWindow::browse);
}

void NewMediaWindow::browse()
{
    const QString path =
        ShowMediaOpen(windows_, this, QString(), windows_.editor.settings.LastMediaFolder);
    takeFile(path);
}

void NewMediaWindow::takeFile(const QString& path)
{
    // An empty path, a missing file or a folder ends here, so an earlier choice and its preview
    // stay as they were.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The folder goes into the settings at once, so a later Cancel does not take it back.
    windows_.editor.settings.LastMediaFolder = FilePath(path, false);
    chosen_ = path;
    file_->setText(path);
    preview_->showMedia(MediaPreview::Request(windows_.editor, path));
}

void NewMediaWindow::acceptDialog()
{
    // Without a file taken the entry keeps its path (its file is then looked for by name).
    value_ = chosen_.isEmpty() ? given_ : chosen_;
    unload();
}

void NewMediaWindow::cancelDialog()
{
    // chosen_ keeps a file taken before the cancel, so chosenFile does not tell OK from Cancel;
    // value_ is the result to read.
    value_.clear();
    unload();
}

void NewMediaWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!FirstDroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void NewMediaWindow::dropEvent(QDropEvent* event)
{
    // The path is read now because the mime data belongs to the drag and need not outlive this
    // event. Taking the file waits until the drop has been answered.
    const QString path = FirstDroppedFile(event->mimeData());
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] { takeFile(path); });
}

// --- MediaRecords ------------------------------------------------------------------------------

MediaRecordsWindow::MediaRecordsWindow(const EditorWindows& windows, QWidget* mainWindow,
                                       QWidget* parent)
    : StackedDialog(QStringLiteral("MediaRecords"), windows, mainWindow,
                    EditorGui(windows, "Media Records"), parent),
      windows_(windows)
{
    auto* frame = new QGroupBox(gui("Select media record..."), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    model_ = new RowsModel<MediaRecordRow>(windows.editor.run.textLookup(),
                                           {{"ID", &MediaRecordRow::id},
                                            {"File", &MediaRecordRow::file},
                                            {"Path", &MediaRecordRow::folder}},
                                           this);
    model_->setRows(ListMediaRecords(windows.editor.store));
    grid_ = NewListGrid(frame, model_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 60);
    grid_->setColumnWidth(1, 160);
    grid_->setMinimumSize(420, 300);
    grid_->installEventFilter(this);
    // Model rows count from 0 and highlighted_ from 1, so a click on the top line gives row 1. The
    // comparison has to come before highlightRow changes highlighted_; it spares loading the same
    // picture again.
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int row = index.row() + 1;
        const bool again = row == highlighted_;
        highlightRow(row);
        if (!again)
            showMediaItem(row);
    });
    // The first click of the pair has already highlighted the row, so acceptDialog finds it in
    // highlighted_.
    connect(grid_, &QTableView::doubleClicked, this, [this] { acceptDialog(); });
    new ListGridWheel(*grid_, windows.editor.settings, [this](int row) { highlightRow(row + 1); });
    grid->addWidget(grid_, 0, 0, 2, 1);
    preview_ =
        new MediaPreview(QStringLiteral("Picture1"), QSize(198, 198), windows.editor.run, frame);
    grid->addWidget(preview_, 0, 1, Qt::AlignCenter);
    auto* steps = new QHBoxLayout;
    // The element numbers matter: highlightRow finds Next and Previous by the names Command2(5)
    // and Command2(6).
    for (auto [index, tip, delta] : {std::tuple{6, "Previous", -1}, std::tuple{5, "Next", 1}}) {
        auto* b = new PictureButton(elementName(QStringLiteral("Command2"), index), frame);
        b->setText(gui(tip));
        connect(b, &QPushButton::clicked, this, [this, delta = delta] {
            highlightRow(highlighted_ + delta);
            showMediaItem(highlighted_);
        });
        steps->addWidget(b);
    }
    grid->addLayout(steps, 1, 1, Qt::AlignTop);

    LayOutMediaDialog(*this, frame, 28400);
    // This needs the OK button, made by LayOutMediaDialog, and both step buttons, so it comes
    // last. Row 0 opens the window with nothing selected and OK disabled.
    highlightRow(0);
}

MediaRecordsWindow::~MediaRecordsWindow() = default;

void MediaRecordsWindow::highlightRow(int row)
{
    // The row is held within 0 to n, so a step past either end stays in range. With 3 records, row
    // 4 becomes 3: the third line is selected, Next is disabled and Previous enabled. An empty
    // list gives 0 and disables OK and both step buttons.
    const int n = int(model_->rows().size());
    highlighted_ = std::clamp(row, 0, n);
    if (highlighted_ > 0)
        grid_->selectRow(highlighted_ - 1);
    else
        grid_->clearSelection();
    okButton()->setEnabled(highlighted_ > 0);
    findChild<QPushButton*>(QStringLiteral("Command2(5)"))
        ->setEnabled(highlighted_ > 0 && highlighted_ < n);
    findChild<QPushButton*>(QStringLiteral("Command2(6)"))->setEnabled(highlighted_ > 1);
}

void MediaRecordsWindow::showMediaItem(int row)
{
    // Row 0 stands for no highlight; the preview then keeps what it shows.
    if (row < 1 || row > int(model_->rows().size()))
        return;
    const Row media = model_->rows()[size_t(row - 1)].media;
    const QString stored = windows_.editor.store.active().MediaRecords[media].File.toString();
    MediaPreview::Request request(windows_.editor, StoredMediaPath(stored));
    // Only pictures are previewed here; anything else shows the placeholder.
    if (!IsImageMedia(request.storedPath))
        request.storedPath = request.noPicFile;
    preview_->showMedia(request);
}

void MediaRecordsWindow::typeAhead(QChar letter)
{
    const QString upper = QString(letter).toUpper();
    // The search starts at the top each time, so typing the same letter again finds the same
    // record.
    for (int r = 0; r < int(model_->rows().size()); ++r)
        if (model_->rows()[size_t(r)].file.startsWith(upper, Qt::CaseInsensitive)) {
            grid_->scrollTo(model_->index(r, 0), QAbstractItemView::PositionAtTop);
            highlightRow(r + 1);
            return;
        }
    QApplication::beep();
}

bool MediaRecordsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // A printable key is used up here, so the table's own keyboard search does not act on it
        // too. Arrow keys and Enter give no printable text and go on to the grid.
        if (text.size() == 1 && text[0].isPrint()) {
            typeAhead(text[0]);
            return true;
        }
    }
    return StackedDialog::eventFilter(watched, event);
}

void MediaRecordsWindow::acceptDialog()
{
    // With nothing highlighted value_ stays empty, which reads the same as a Cancel.
    if (highlighted_ > 0)
        value_ = model_->rows()[size_t(highlighted_ - 1)].id;
    unload();
}

void MediaRecordsWindow::cancelDialog()
{
    value_.clear();
    unload();
}

} // namespace rw
