/*
 * Shows and edits one media record, with its file, title, date, notes, flags and preview, and lets
 * the user drag a cut-out rectangle over its picture. Clicks and dropped files go into edit_, and
 * the controls and preview are then refreshed from it, so a change has to reach edit_ before the
 * preview is redrawn. Title and date are the exception: they stay in their boxes until saveRecord.
 * The cut-out window works in canvas pixels but takes and returns edges in file pixels, which
 * defineCutout stores in the record. Two flags, activated_ and filling_, keep the check box
 * handlers from writing to the record before the first showing or while the window fills itself.
 */
#include "ui/weave/media/MediaItemWindow.h"

#include "core/DataFolders.h"
#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "gedcom/MediaPaths.h"
#include "media/MediaPictures.h"
#include "media/PictureWorkspace.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/DateAgeDialogs.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/FilePickers.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/media/MediaPreview.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace rw {

namespace {

qint32 Round(double value)
{
    return qint32(std::nearbyint(value)); // halves to even
}

} // namespace

// --- The cut-out canvas ------------------------------------------------------------------------

CutoutCanvas::CutoutCanvas(const QImage& shown, QWidget* parent) : QWidget(parent), picture_(shown)
{
    setObjectName(QStringLiteral("Picture1"));
    // One widget pixel is one pixel of the shown picture, so mouse positions can be used as
    // picture positions without any scaling in the canvas.
    setFixedSize(shown.size());
    setCursor(Qt::CrossCursor);
}

void CutoutCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    if (!rectShown)
        return;
    // A drag up or to the left leaves end before start. Only this copy is put in order; start and
    // end stay as dragged, and confirm() sorts them for itself.
    const QRect r = QRect(start, end).normalized();
    painter.setPen(QColor(255, 0, 0));
    painter.drawRect(r);
    painter.setPen(QColor(0, 0, 255));
    painter.drawRect(r.adjusted(-1, -1, 1, 1));
}

void CutoutCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Both corners begin at the pressed point, which replaces any earlier rectangle at once.
    start = end = QPoint(Round(event->position().x()), Round(event->position().y()));
    dragging_ = rectShown = true;
    update();
}

void CutoutCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // The comparison is exact: while a second button is held together with the left one, the
    // rectangle does not follow the mouse.
    if (dragging_ && event->buttons() == Qt::LeftButton)
        track(event->position());
}

void CutoutCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // The right button takes the rectangle away. start and end keep their values, so rectShown
    // alone tells confirm() whether there is a cut-out.
    if (event->button() == Qt::RightButton) {
        rectShown = false;
        update();
    } else if (event->button() == Qt::LeftButton && dragging_) {
        track(event->position());
        dragging_ = false;
    }
}

void CutoutCanvas::track(QPointF p)
{
    // Qt keeps sending moves to the pressed widget after the mouse has left it, so the point is
    // held to the canvas. The upper limit is width(), not width() - 1, because these are edges: on
    // a canvas 400 wide for a file 800 wide, 400 becomes 800, the file's full width.
    end = QPoint(std::clamp(Round(p.x()), 0, width()), std::clamp(Round(p.y()), 0, height()));
    update();
}

// --- The cut-out window ------------------------------------------------------------------------

MediaCutoutWindow::MediaCutoutWindow(const EditorWindows& windows, const QImage& picture,
                                     QSize fileSize, CutoutEdges edges, QWidget* parent)
    : Form(QStringLiteral("MediaCutout"), windows.forms, parent), windows_(windows),
      fileSize_(fileSize), edges_(edges)
{
    setWindowTitle(EditorGui(windows, "Media Cutout"));
    constexpr int Box = 400; // the design's 529 would not fit a small screen
    // The smaller ratio lets the whole picture fit and keeps its proportions: 1600 x 1000 gives
    // min(0.25, 0.4) = 0.25, thus 400 x 250. Small pictures are enlarged: 200 x 100 gives 2, thus
    // 400 x 200.
    const double s = picture.isNull()
                         ? 1.0
                         : std::min(double(Box) / picture.width(), double(Box) / picture.height());
    // The lower limit of 1 matters for very thin pictures: 1000 x 1 scales by 0.4, and the height
    // would round to 0.
    const QImage shown = picture.isNull()
                             ? QImage(Box, Box, QImage::Format_RGB32)
                             : picture.scaled(std::max(1, Round(picture.width() * s)),
                                              std::max(1, Round(picture.height() * s)),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto* frame = new QGroupBox(EditorGui(windows, "Define Cutout"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QGridLayout(frame);
    canvas_ = new CutoutCanvas(shown, frame);
    frameLayout->addWidget(canvas_, 0, 0, Qt::AlignCenter);
    // The frame keeps its square of 400 even where the picture fills only one direction; the
    // canvas is centred in it.
    frameLayout->setRowMinimumHeight(0, Box);
    frameLayout->setColumnMinimumWidth(0, Box);
    // Earlier edges are given in file pixels and brought down to the canvas: with a file 800 wide
    // shown 400 wide, left 100 and right 300 become 50 and 150. The size checks also keep the
    // divisions below from dividing by zero.
    if (!edges.isEmpty() && fileSize.width() > 0 && fileSize.height() > 0) {
        const double fx = double(shown.width()) / fileSize.width();
        const double fy = double(shown.height()) / fileSize.height();
        canvas_->start = QPoint(Round(edges.left * fx), Round(edges.top * fy));
        canvas_->end = QPoint(Round(edges.right * fx), Round(edges.bottom * fy));
        canvas_->rectShown = true;
    }

    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(EditorGui(windows, "Help"));
    connect(help, &QPushButton::clicked, this, [this] { windows_.desktop.showHelp(20000); });
    auto* ok = new PictureButton(elementName(QStringLiteral("Command2"), 0), this);
    ok->setText(EditorGui(windows, "OK"));
    // confirm() has to run before the window goes. With closing_ set, closeEvent does not confirm
    // a second time.
    connect(ok, &QPushButton::clicked, this, [this] {
        confirm();
        closing_ = true;
        unload();
    });
    auto* cancel = new PictureButton(elementName(QStringLiteral("Command2"), 1), this);
    cancel->setText(EditorGui(windows, "Cancel"));
    // edges_ keeps what the constructor was given, so the caller gets its own edges back. closing_
    // is needed here too: without it, a close event would confirm the rectangle when
    // CloseButtonIsOK is 1.
    connect(cancel, &QPushButton::clicked, this, [this] {
        closing_ = true;
        unload();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(help);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Turns the rectangle on the canvas into edges in file pixels, whichever way it was dragged. For a
// file of 800 x 500 on a canvas of 400 x 250, a drag from (150, 90) to (50, 20) gives left 100,
// right 300, top 40 and bottom 180. The result is as fine as one canvas pixel, here two file
// pixels.
void MediaCutoutWindow::confirm()
{
    if (canvas_->rectShown && canvas_->width() > 0 && canvas_->height() > 0) {
        const double fx = double(fileSize_.width()) / canvas_->width();
        const double fy = double(fileSize_.height()) / canvas_->height();
        const QPoint a = canvas_->start, b = canvas_->end;
        edges_ = {Round(std::min(a.x(), b.x()) * fx), Round(std::max(a.x(), b.x()) * fx),
                  Round(std::min(a.y(), b.y()) * fy), Round(std::max(a.y(), b.y()) * fy)};
    } else {
        edges_ = {};
    }
}

void MediaCutoutWindow::closeEvent(QCloseEvent* event)
{
    // The title bar's close confirms when the preferences say so.
    if (!closing_ && windows_.editor.settings.CloseButtonIsOK == 1)
        confirm();
    closing_ = true;
    Form::closeEvent(event);
}

// --- The media item window ---------------------------------------------------------------------

MediaItemWindow::MediaItemWindow(const EditorWindows& windows, QWidget* mainWindow, Row media,
                                 EditScope* parentScope, QWidget* parent)
    : RecordDialog(
          QStringLiteral("Multimedia"), windows, mainWindow, parentScope,
          EditorGui(windows, windows.editor.store.active().MediaRecords[media].File.isEmpty()
                                 ? "Add"
                                 : "Edit"),
          parent),
      edit_(windows.editor.store, windows.editor.project, media)
{
    setAcceptDrops(true);
    // The base class got its caption by reading the store directly, because edit_ is built after
    // it; from here on edit_ can be asked.
    frame_ = new QGroupBox(gui(edit_.addMode() ? "Add Media Item" : "Edit Media Item"), this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame_);

    auto* fileLabel = new Label(elementName(QStringLiteral("Label1"), 0), frame_);
    fileLabel->setText(gui("File:"));
    file_ = new TextBox(elementName(QStringLiteral("Text1"), 0), frame_);
    file_->setReadOnly(true);
    // A typed key or a double click opens the file dialog, once the key's own work is done.
    ChooseOnUse(*file_, [this] { QTimer::singleShot(0, this, &MediaItemWindow::browse); });
    auto* browseButton = new PictureButton(elementName(QStringLiteral("Command1"), 2), frame_);
    browseButton->setText(gui("Browse"));
    connect(browseButton, &QPushButton::clicked, this, &MediaItemWindow::browse);
    grid->addWidget(fileLabel, 0, 0, 1, 3);
    grid->addWidget(file_, 1, 0, 1, 2);
    grid->addWidget(browseButton, 1, 2);

    auto* titleLabel = new Label(elementName(QStringLiteral("Label1"), 1), frame_);
    titleLabel->setText(gui("Title:"));
    title_ = new TextBox(elementName(QStringLiteral("Text1"), 1), frame_);
    auto* dateLabel = new Label(elementName(QStringLiteral("Label1"), 2), frame_);
    dateLabel->setText(gui("Date:"));
    date_ = new TextBox(elementName(QStringLiteral("Text1"), 2), frame_);
    date_->setFixedWidth(140);
    auto* dateButton = new PictureButton(QStringLiteral("DateButton"), frame_);
    dateButton->setText(gui("Format Date"));
    connect(dateButton, &QPushButton::clicked, this, [this] {
        // The box takes value() whichever way the dialog was left. The record gets the date only
        // in saveRecord().
        DateDialog dates(windows_, date_->text(), this);
        dates.showModal();
        date_->setText(dates.value());
    });
    grid->addWidget(titleLabel, 2, 0);
    grid->addWidget(dateLabel, 2, 1);
    grid->addWidget(title_, 3, 0);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(date_);
    dateRow->addWidget(dateButton);
    grid->addLayout(dateRow, 3, 1, 1, 2);

    preview_ =
        new MediaPreview(QStringLiteral("Picture1"), QSize(240, 240), windows.editor.run, frame_);
    grid->addWidget(preview_, 4, 0, Qt::AlignCenter);

    auto* side = new QVBoxLayout;
    notesButton_ = new PictureButton(elementName(QStringLiteral("Command1"), 0), frame_);
    notesButton_->setText(gui("Notes"));
    connect(notesButton_, &QPushButton::clicked, this, [this] {
        // The notes dialog is an optional hook; showMediaItem() disables the button under the same
        // condition.
        if (!windows_.dialogs || !windows_.dialogs->notes)
            return;
        // The key is built from the record's row: row 12 gives "U12".
        const QString key = QStringLiteral("U%1").arg(edit_.row());
        edit_.setNotes(
            windows_.dialogs->notes(*this, scope(), edit_.media().NoteRows.toString(), key));
        continueCascade();
        notesButton_->setProperty("marked", !edit_.media().NoteRows.isEmpty());
    });
    auto check = [&](int index, const char* text) {
        auto* box = new QCheckBox(gui(text), frame_);
        box->setObjectName(elementName(QStringLiteral("Check1"), index));
        return box;
    };
    publish_ = check(2, "Publish");
    primary_ = check(0, "Primary");
    document_ = check(1, "Document");
    cutout_ = check(3, "Cutout");
    // Qt emits clicked for the user's action but not for setChecked(), so filling the boxes from
    // the record does not come through here.
    connect(publish_, &QCheckBox::clicked, this,
            [this](bool on) { flagClicked(MediaItemEdit::Flag::Publish, on); });
    connect(primary_, &QCheckBox::clicked, this,
            [this](bool on) { flagClicked(MediaItemEdit::Flag::Primary, on); });
    connect(document_, &QCheckBox::clicked, this,
            [this](bool on) { flagClicked(MediaItemEdit::Flag::Document, on); });
    connect(cutout_, &QCheckBox::clicked, this, &MediaItemWindow::cutoutClicked);
    defineCutout_ = new PictureButton(elementName(QStringLiteral("Command1"), 1), frame_);
    defineCutout_->setText(gui("Define Cutout"));
    connect(defineCutout_, &QPushButton::clicked, this, &MediaItemWindow::defineCutout);
    view_ = new PictureButton(elementName(QStringLiteral("Command2"), 2), frame_);
    view_->setText(gui("View / Edit / Execute"));
    view_->setEnabled(false);
    connect(view_, &QPushButton::clicked, this, &MediaItemWindow::viewFile);
    side->addWidget(notesButton_);
    side->addSpacing(8);
    for (QWidget* w : {static_cast<QWidget*>(publish_), static_cast<QWidget*>(primary_),
                       static_cast<QWidget*>(document_)})
        side->addWidget(w);
    side->addSpacing(8);
    side->addWidget(cutout_);
    side->addWidget(defineCutout_);
    side->addStretch();
    side->addWidget(view_);
    grid->addLayout(side, 4, 1, 1, 2);
    grid->setColumnStretch(0, 1);

    LayOutMediaDialog(*this, frame_, 20600);
    frame_->setMinimumWidth(560);

    // An item that already has a file can be opened at once. The text has to be set first, since
    // setOpenPath() reads it to decide whether the view button is enabled. A new item keeps that
    // button disabled until processMedia() gets a file.
    if (!edit_.addMode()) {
        file_->setText(edit_.chosenFile());
        setOpenPath();
    }
}

MediaItemWindow::~MediaItemWindow() = default;

void MediaItemWindow::showEvent(QShowEvent* event)
{
    RecordDialog::showEvent(event);
    // Only the first showing does the work below; a window that is hidden and shown again does not
    // open the file dialog once more.
    if (activated_)
        return;
    activated_ = true;
    // The file dialog of a new item opens once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        // A new item opened for a dropped file already has its source, so no file dialog is shown.
        // The fill below runs even when the dialog was cancelled, and checkMediaButtons() comes
        // last because it reads the file box.
        if (edit_.addMode() && edit_.chosenFile().isEmpty() && !droppedFile)
            browse();
        showMediaItem();
        checkMediaButtons();
    });
}

// Fills the controls from the record. Title and date are overwritten with the stored texts, so a
// call after the user has typed there would lose the typing.
void MediaItemWindow::showMediaItem()
{
    filling_ = true;
    const MediaRecord& m = edit_.media();
    file_->setText(m.File.toString());
    title_->setText(m.Title.toString());
    date_->setText(m.Date.toString());
    // For a dropped file an empty title is proposed from the file's name and selected, ready to be
    // typed over. The flag is cleared so that this happens once.
    if (droppedFile) {
        if (title_->text().isEmpty())
            title_->setText(StripExt(FileFromPath(m.File.toString())));
        title_->selectAll();
        title_->setFocus();
        droppedFile = false;
    }
    // The flags are stored as text: "Y" is on, and anything else, an empty text included, counts
    // as off.
    primary_->setChecked(m.Primary == u"Y");
    document_->setChecked(m.Document == u"Y");
    publish_->setChecked(m.Publish == u"Y");
    cutout_->setChecked(m.CutOut == u"Y");
    defineCutout_->setEnabled(m.CutOut == u"Y");
    notesButton_->setEnabled(windows_.dialogs && windows_.dialogs->notes);
    notesButton_->setProperty("marked", !m.NoteRows.isEmpty());
    filling_ = false;
    showPic();
}

void MediaItemWindow::showPic()
{
    // The picture comes from the record and not from the controls, so callers update edit_ first.
    preview_->showMedia(MediaPreview::Request::ForRecord(windows_.editor, edit_.media()));
}

// Shows the primary, document and cut-out controls for image files only; Publish stays for every
// kind of file. It judges by the text in the file box, which therefore has to be current.
void MediaItemWindow::checkMediaButtons()
{
    const bool picture = !file_->text().isEmpty() && IsImageMedia(file_->text());
    for (QWidget* w : {static_cast<QWidget*>(primary_), static_cast<QWidget*>(document_),
                       static_cast<QWidget*>(cutout_), static_cast<QWidget*>(defineCutout_)})
        w->setVisible(picture);
    // The button is marked when the crop has an area. The product is taken in 64 bits because
    // 50000 x 50000 = 2500000000 exceeds the 32-bit limit of 2147483647.
    defineCutout_->setProperty("marked",
                               qint64(edit_.media().CropWidth) * edit_.media().CropHeight > 0);
}

// Looks the item's file up in the editor's media folders. The view button needs both a name in the
// box and a path that was found.
void MediaItemWindow::setOpenPath()
{
    openPath_ = GetMediaLocation(edit_.chosenFile(), EditorMediaLookup(windows_.editor).folders);
    view_->setEnabled(!file_->text().isEmpty() && !openPath_.isEmpty());
}

void MediaItemWindow::flagClicked(MediaItemEdit::Flag flag, bool on)
{
    if (!activated_ || filling_)
        return;
    edit_.setFlag(flag, on);
}

void MediaItemWindow::browse()
{
    // The window's position is recorded before a modal window opens over it, as defineCutout()
    // does too.
    windows_.editor.formStack.recordPosition(frameGeometry().left(), frameGeometry().top());
    const QString path =
        ShowMediaOpen(windows_, this, edit_.chosenFile(), windows_.editor.settings.LastMediaFolder);
    // An empty path leaves the item and the window as they were.
    if (path.isEmpty())
        return;
    processMedia(path, false);
}

// Takes a picked or dropped file as the item's. The steps depend on their order: edit_ accepts the
// file first, then the box shows its name, then the buttons and the preview are renewed from both.
void MediaItemWindow::processMedia(const QString& path, bool dropped)
{
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        // A file that is not there (or no file) never becomes the item's.
        openPath_.clear();
        view_->setEnabled(false);
        return;
    }
    // The folder is remembered even when edit_ then refuses the file.
    windows_.editor.settings.LastMediaFolder = FilePath(path, false);
    if (!edit_.takeFile(path))
        return;
    // The full path is at hand here, so no search through the media folders is needed.
    openPath_ = path;
    view_->setEnabled(true);
    filling_ = true;
    file_->setText(edit_.chosenFile());
    // The cut-out box and its button go off with a new file, under filling_ like the other changes
    // made by the program.
    cutout_->setChecked(false);
    defineCutout_->setEnabled(false);
    filling_ = false;
    checkMediaButtons();
    showPic();
    // A title already typed is kept; only an empty one is filled from the dropped file's name.
    if (dropped && title_->text().isEmpty()) {
        title_->setText(StripExt(FileFromPath(edit_.chosenFile())));
        title_->selectAll();
    }
}

void MediaItemWindow::cutoutClicked(bool on)
{
    if (!activated_ || filling_)
        return;
    defineCutout_->setEnabled(on);
    edit_.setFlag(MediaItemEdit::Flag::Cutout, on);
    const MediaRecord& m = edit_.media();
    // Switching the cut-out on without a stored area leads straight to drawing one. defineCutout()
    // renews the preview itself unless the picture could not be loaded; the other branch has to do
    // it here.
    if (on && qint64(m.CropWidth) * m.CropHeight == 0)
        defineCutout();
    else
        showPic();
}

// Loads the record's picture, lets the user draw on it and stores the edges. The workspace lives
// until the end because the cached cut-out is made from the same loaded picture.
void MediaItemWindow::defineCutout()
{
    const QString path =
        GetMediaLocation(edit_.media().File.toString(), EditorMediaLookup(windows_.editor).folders);
    PictureWorkspace workspace(windows_.editor.start.NoPicFile);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int loaded = workspace.ReuseStdPicFromFile(path);
    // The cursor is restored before the result is checked, so the message does not appear under
    // the wait cursor.
    QApplication::restoreOverrideCursor();
    if (loaded != 1) {
        windows_.desktop.message(this, workspace.lastError(), gui("Define Cutout"), 0, 48);
        return;
    }
    windows_.editor.formStack.recordPosition(frameGeometry().left(), frameGeometry().top());
    // The file's own size goes along with the picture, because the edges are counted in file
    // pixels whatever the size of the loaded picture.
    MediaCutoutWindow cut(windows_, workspace.picture(),
                          QSize(workspace.PicFileWidth(), workspace.PicFileHeight()),
                          EdgesOf(edit_.media()), this);
    cut.showModal();
    const CutoutEdges edges = cut.edges();
    // The cached file is made only when setCutout() returned true, an area was chosen and the
    // settings ask for it. setCutout() has to run first, since the crop values read below come
    // from the record.
    if (edit_.setCutout(edges) && !edges.isZero() && windows_.editor.settings.CacheCutouts) {
        CacheFolders caches;
        CheckCacheFolders(caches, windows_.editor.project.ProjectFolder, false, true);
        MediaRecord& m = edit_.media();
        // MakeCacheCutout() gets this local copy, so width and height are written back to the
        // record after the call.
        CropRect rect{m.CropLeft, m.CropTop, m.CropWidth, m.CropHeight};
        edit_.setCutoutFile(MakeCacheCutout(workspace, caches.CutoutFolder, path, rect));
        m.CropWidth = rect.CropWidth; // ends at the picture's edge
        m.CropHeight = rect.CropHeight;
    }
    // Zero edges mean there is no cut-out. Box, button and flag go off together, so the record is
    // not left with the flag on and nothing to cut.
    if (edges.isZero()) {
        filling_ = true;
        cutout_->setChecked(false);
        filling_ = false;
        defineCutout_->setEnabled(false);
        edit_.setFlag(MediaItemEdit::Flag::Cutout, false);
    }
    checkMediaButtons();
    showPic();
}

void MediaItemWindow::viewFile()
{
    // The file is looked up again at each click, so one moved between the media folders since the
    // window opened can still be found.
    setOpenPath();
    OpenMediaFile(windows_, this, openPath_);
}

// Title and date go into the record here, while flags, notes and cut-out were handed to edit_ as
// they changed. It returns true in every case, so no input makes it refuse.
bool MediaItemWindow::saveRecord()
{
    value_ = edit_.accept(title_->text(), date_->text(), scope());
    return true;
}

// The counterpart of saveRecord() for leaving without saving: edit_ ends the editing, and its
// answer becomes value_.
void MediaItemWindow::restoreValue()
{
    value_ = edit_.cancel();
}

void MediaItemWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only where the drag was accepted, so data without a file is turned away
    // here.
    if (!FirstDroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MediaItemWindow::dropEvent(QDropEvent* event)
{
    const QString path = FirstDroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    // The path is captured by value because the event and its data are gone when the timer fires.
    // With this window as the timer's context, the call is dropped if the window is destroyed
    // first.
    event->acceptProposedAction();
    // Taken once the drop has ended, never inside the drag and drop's own handling.
    QTimer::singleShot(0, this, [this, path] { processMedia(path, true); });
}

} // namespace rw
