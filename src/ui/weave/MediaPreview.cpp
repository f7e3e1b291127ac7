/*
 * Shows a stored media file as a small picture inside a dialog, next to a few helpers that media
 * dialogs share for opening files, laying out their buttons and taking dropped files. showMedia
 * settles an empty path or a file that is no image at once; an image is loaded by PreviewPicture
 * on a pool thread and comes back to the GUI thread through the event queue. generation_ ties the
 * two halves together: a new request or a clear raises it, and a result that carries an older
 * number is dropped.
 */
#include "ui/weave/MediaPreview.h"

#include "core/RunContext.h"
#include "editor/EditorContext.h"
#include "media/MediaOpening.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/EditorWindows.h"
#include "ui/weave/StackedDialog.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QThreadPool>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace rw {

MediaLookup EditorMediaLookup(const EditorContext& editor)
{
    return {{editor.project.ProjectFile, editor.settings.LastImportFile}, false};
}

// The check comes before the desktop sees the path: only a Document is opened, and a missing path
// or one that is no file is passed over without a message, so a caller who wants the user told
// must do it.
void OpenMediaFile(const EditorWindows& windows, QWidget* owner, const QString& path)
{
    switch (CheckMediaToOpen(path)) {
    case MediaOpenCheck::Document:
        windows.desktop.openFile(path);
        break;
    case MediaOpenCheck::Executable: {
        const RunContext& run = windows.editor.run;
        windows.desktop.message(
            owner,
            run.GuiStr(
                QStringLiteral("This file is a program or a script. It is not opened from here.")),
            run.GuiStr(QStringLiteral("View / Edit / Execute")), 0, 48);
        break;
    }
    case MediaOpenCheck::Missing:
    case MediaOpenCheck::NotAFile:
        break;
    }
}

// The dialog must not have a layout yet, as the one made here becomes its top layout. The help
// button keeps a reference to windows, which therefore has to outlive the dialog.
void LayOutMediaDialog(StackedDialog& dialog, const EditorWindows& windows, QWidget* frame,
                       int helpContext)
{
    auto* help = new PictureButton(QStringLiteral("HelpCommand"), &dialog);
    help->setText(windows.editor.run.GuiStr(QStringLiteral("Help")));
    QObject::connect(help, &QPushButton::clicked, &dialog,
                     [&windows, helpContext] { windows.desktop.showHelp(helpContext); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    dialog.addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Links that are not local files are skipped, not refused, so a file further down the list is
// still found; null data gives an empty string.
QString FirstDroppedFile(const QMimeData* data)
{
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                return url.toLocalFile();
    return {};
}

// The key itself is not looked at: Tab counts as much as Enter, so a caller that wants certain
// keys must sort them out first.
bool AsksForAFile(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::KeyPress;
}

MediaPreview::Request::Request(const EditorContext& editor, QString path)
    : storedPath(std::move(path)), lookup(EditorMediaLookup(editor)),
      noPicFile(editor.start.NoPicFile)
{
}

// A failed load does not return early: problem gets the text, and whatever picture the workspace
// holds still goes through the steps below. problem may be null.
QImage PreviewPicture(const MediaPreview::Request& request, QSize box, QString* problem)
{
    PictureWorkspace workspace(request.noPicFile);
    const int loaded = LoadPic(workspace, request.storedPath, request.lookup);
    if (loaded != 1 && problem)
        *problem = workspace.lastError();
    if (loaded == 1 && request.useCut && request.cut.CropWidth > 0 && request.cut.CropHeight > 0 &&
        workspace.PicFileWidth() > 0 && workspace.PicFileHeight() > 0) {
        // The cut-out is measured on the file's size, while the workspace may hold the picture at
        // another. With a file 4000 wide held at 1000, sx is 0.25, so CropLeft 400 becomes 100 and
        // CropWidth 2000 becomes 500.
        const double sx = double(workspace.PicPixWidth()) / workspace.PicFileWidth();
        const double sy = double(workspace.PicPixHeight()) / workspace.PicFileHeight();
        const int x = int(std::nearbyint(sx * request.cut.CropLeft));
        const int y = int(std::nearbyint(sy * request.cut.CropTop));
        const int w = int(std::nearbyint(sx * request.cut.CropWidth));
        const int h = int(std::nearbyint(sy * request.cut.CropHeight));
        // A cut-out that does not fit the picture: the whole picture.
        if (w > 0 && h > 0 && x + w <= workspace.PicPixWidth() && y + h <= workspace.PicPixHeight())
            workspace.ExtractStdPic(x, y, w, h);
    }
    // This also keeps the divisions below away from zero.
    if (workspace.PicPixWidth() <= 0 || workspace.PicPixHeight() <= 0)
        return {};
    // The 1.0 keeps small pictures from being enlarged. An 800 x 600 picture in a 200 x 200 box
    // gives min(1, 0.25, 0.33) = 0.25, hence 200 x 150.
    const double factor = std::min({1.0, double(box.width()) / workspace.PicPixWidth(),
                                    double(box.height()) / workspace.PicPixHeight()});
    if (factor < 1.0)
        workspace.ResizeStdPic(factor);
    return workspace.picture();
}

MediaPreview::MediaPreview(const QString& name, QSize box, QWidget* parent)
    : QFrame(parent), box_(box)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    picture_label_ = new QLabel(this);
    picture_label_->setObjectName(name + QStringLiteral("Picture"));
    picture_label_->setAlignment(Qt::AlignCenter);
    picture_label_->setFixedSize(box);
    problem_ = new QLabel(this);
    problem_->setObjectName(name + QStringLiteral("Problem"));
    problem_->setWordWrap(true);
    problem_->setFixedWidth(box.width());
    problem_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Room for two lines is held even without a text, so that a short message does not change the
    // dialog's height.
    problem_->setMinimumHeight(problem_->fontMetrics().height() * 2);
    layout->addWidget(picture_label_);
    layout->addWidget(problem_);
}

QString MediaPreview::problem() const
{
    return problem_->text();
}

void MediaPreview::clear()
{
    ++generation_;
    pending_ = 0;
    present(QImage(), QString());
}

void MediaPreview::showMedia(const Request& request)
{
    // Taken before the branches, so that an empty path or an icon also outdates a load still
    // running.
    const quint64 generation = ++generation_;
    if (request.storedPath.isEmpty()) {
        pending_ = 0;
        present(QImage(), QString());
        return;
    }
    if (!IsImageMedia(request.storedPath)) {
        pending_ = 0;
        const QString found = GetMediaLocation(request.storedPath, request.lookup.folders);
        const QIcon icon = found.isEmpty() ? QFileIconProvider().icon(QFileIconProvider::File)
                                           : QFileIconProvider().icon(QFileInfo(found));
        QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        icon.paint(&painter, QRect(0, 0, 32, 32));
        painter.end();
        present(picture, QString());
        return;
    }
    // If file A gets number 5 and file B then 6, A's late picture finds 5 against 6 and is
    // dropped, and pending_ stays 6 until B arrives.
    pending_ = generation;
    QPointer<MediaPreview> self(this);
    const QSize box = box_;
    QThreadPool::globalInstance()->start([self, request, box, generation] {
        QString problem;
        const QImage picture = PreviewPicture(request, box, &problem);
        // Posted to the application object because the widget may be gone by then. The worker only
        // passes self along; it is tested and used on the GUI thread, where widgets are also
        // destroyed.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, picture, problem, generation] {
                if (!self || self->generation_ != generation)
                    return; // another file is on show meanwhile
                self->pending_ = 0;
                self->present(picture, problem);
            },
            Qt::QueuedConnection);
    });
}

// Must run on the GUI thread, as it makes a pixmap and sets labels. shown() is emitted for an
// empty picture too.
void MediaPreview::present(const QImage& picture, const QString& problem)
{
    picture_ = picture;
    picture_label_->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    problem_->setText(problem);
    Q_EMIT shown();
}

} // namespace rw
