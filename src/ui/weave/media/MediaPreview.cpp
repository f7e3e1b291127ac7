/*
 * Shows a media file in a fixed box and holds the helpers the media windows share for opening
 * files, taking drops, colouring selections and laying out their foot. A Request carries all that
 * a load needs, so PreviewPicture can run on a worker thread without touching the widget.
 * showMedia numbers each request, answers empty paths and icons at once and sends pictures to the
 * worker. Results end in present, which updates the box and then emits shown.
 */
#include "ui/weave/media/MediaPreview.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "edit/MediaEdits.h"
#include "media/MediaOpening.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/JobRunner.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/base/StackedDialog.h"
#include "weave/EditorContext.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace rw {

MediaLookup EditorMediaLookup(const EditorContext& editor)
{
    return {{editor.project.ProjectFile, editor.settings.LastImportFile}, false};
}

void OpenMediaFile(const EditorWindows& windows, QWidget* owner, const QString& path)
{
    // The check comes before the desktop sees the path, so just the Document case is handed on.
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
    // Nothing is opened and no message appears in these two cases.
    case MediaOpenCheck::Missing:
    case MediaOpenCheck::NotAFile:
        break;
    }
}

// Call this once per dialog, since a widget takes one layout. It also creates the OK button, so
// code that enables or disables OK has to run after it.
void LayOutMediaDialog(StackedDialog& dialog, QWidget* frame, int helpContext)
{
    auto* bottom = new QHBoxLayout;
    dialog.addHelpButton(*bottom, helpContext);
    dialog.addOkCancel(*bottom);
    dialog.paintColours(frame, &ColourScheme::MediaColor);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    // The dialog follows the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString FirstDroppedFile(const QMimeData* data)
{
    // Links that are not local are passed over: a web link followed by two files gives the first
    // file. A folder counts as local too, so the caller has to check what it got.
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                return url.toLocalFile();
    return {};
}

void ShowMissingSelection(QTableView& grid, bool missing, const QColor& missingColour)
{
    static constexpr const char* NormalBack = "normalSelection";
    static constexpr const char* NormalText = "normalSelectionText";
    // The normal colours are stored on the grid at the first call, before its palette is changed.
    // Read later, they could be the missing-file colour, and the selection would never get its own
    // colour back.
    if (!grid.property(NormalBack).isValid()) {
        grid.setProperty(NormalBack, grid.palette().color(QPalette::Highlight));
        grid.setProperty(NormalText, grid.palette().color(QPalette::HighlightedText));
    }
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Highlight,
                     missing ? missingColour : grid.property(NormalBack).value<QColor>());
    palette.setColor(QPalette::HighlightedText,
                     missing ? QColor(Qt::black) : grid.property(NormalText).value<QColor>());
    grid.setPalette(palette);
}

MediaPreview::Request::Request(const EditorContext& editor, QString path)
    : storedPath(std::move(path)), lookup(EditorMediaLookup(editor)),
      noPicFile(editor.start.NoPicFile)
{
}

MediaPreview::Request MediaPreview::Request::ForRecord(const EditorContext& editor,
                                                       const MediaRecord& media)
{
    Request request(editor, StoredMediaPath(media.File.toString()));
    // A cut-out without area, such as 0 x 200, counts as none and the whole picture is shown. The
    // product is taken in 64 bits because large sides overflow 32: 70000 x 70000 is 4900000000.
    request.useCut = media.CutOut == u"Y" && qint64(media.CropWidth) * media.CropHeight >= 1;
    request.cut = {media.CropLeft, media.CropTop, media.CropWidth, media.CropHeight};
    return request;
}

QImage PreviewPicture(const MediaPreview::Request& request, QSize box, QString* problem)
{
    // A null cut-out pointer asks for the whole picture, so request.cut has no effect while useCut
    // is false.
    return MediaPreviewPicture(request.storedPath, request.lookup, request.noPicFile,
                               request.useCut ? &request.cut : nullptr, box, problem);
}

MediaPreview::MediaPreview(const QString& name, QSize box, const RunContext& run, QWidget* parent)
    : QFrame(parent), run_(run), box_(box)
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
    // Room for two lines is kept even without a message, so a short reason appearing does not
    // shift the layout.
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
    // A new number makes a load still running out of date, so its picture cannot appear in the
    // cleared box.
    ++generation_;
    pending_ = 0;
    present(QImage(), QString());
}

void MediaPreview::showMedia(const Request& request)
{
    // Empty paths and icons take a number as well, so a slow picture asked for earlier cannot
    // replace them.
    const quint64 generation = ++generation_;
    if (request.storedPath.isEmpty()) {
        pending_ = 0;
        present(QImage(), QString());
        return;
    }
    if (!IsImageMedia(request.storedPath)) {
        pending_ = 0;
        // A file that is found gives its own icon; otherwise the general file icon stands in.
        const QString found = GetMediaLocation(request.storedPath, request.lookup.folders);
        const QIcon icon = found.isEmpty() ? QFileIconProvider().icon(QFileIconProvider::File)
                                           : QFileIconProvider().icon(QFileInfo(found));
        QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the icon is painted over
        // it.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        icon.paint(&painter, QRect(0, 0, 32, 32));
        painter.end();
        present(picture, QString());
        return;
    }
    pending_ = generation;
    const QSize box = box_;
    // The outer function does the slow reading on the worker and uses copies of the request and
    // the box size. The function it returns changes the widget, so it belongs on the interface
    // thread.
    RunBeside(this, [this, request, box, generation]() -> std::function<void()> {
        QString problem;
        const QImage picture = PreviewPicture(request, box, &problem);
        return [this, picture, problem, generation] {
            // If request 8 arrives while 7 is loading, 7 finds generation_ at 8 and drops its
            // picture. It leaves pending_ at 8, so loading() stays true until 8 is done.
            if (generation_ != generation)
                return; // another file is on show meanwhile
            // Reset before present, so that whoever receives shown already finds loading() false.
            pending_ = 0;
            present(picture, problem);
        };
    });
}

namespace {

// The picture loader words its reasons in English, with the picture's sizes put in: the reason
// in the interface language, the numbers put into the translated text.
QString ShownProblem(const QString& problem, const RunContext& run)
{
    // Numbers become markers, so one translation serves all sizes. "Size 5000 x 4000" is looked up
    // as "Size %1 x %2", with 5000 and 4000 kept in numbers.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QString english;
    QStringList numbers;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : number.globalMatch(problem)) {
        numbers << m.captured();
        english +=
            problem.mid(from, m.capturedStart() - from) + u'%' + QString::number(numbers.size());
        from = m.capturedEnd();
    }
    english += problem.mid(from);
    QString shown = run.GuiStr(english);
    // Each arg call fills the lowest marker left, so the numbers go in by marker and a translation
    // may change their order.
    for (const QString& n : std::as_const(numbers))
        shown = shown.arg(n);
    return shown;
}

} // namespace

void MediaPreview::present(const QImage& picture, const QString& problem)
{
    // Picture and text are both set before the signal, so a receiver reads the new state. A null
    // picture empties the label.
    picture_ = picture;
    picture_label_->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    problem_->setText(ShownProblem(problem, run_));
    Q_EMIT shown();
}

} // namespace rw
