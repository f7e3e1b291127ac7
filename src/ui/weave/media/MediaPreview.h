// MediaPreview: the preview box of the media windows. A picture is shown fitted into the box
// (never enlarged) and centred, with its cut-out applied when one is given; any other file shows
// the desktop's icon for its type at 32 x 32. Pictures are read on a worker thread, so a large
// or slow file never stops the window; a file that cannot be read shows the placeholder picture
// and says why beneath it.
#pragma once

#include "media/MediaPictures.h"

#include <QFrame>
#include <QImage>
#include <QPointer>

class QEvent;
class QLabel;
class QMimeData;
class QTableView;

namespace rw {

class EditorContext;
class RunContext;
struct MediaRecord;
struct EditorWindows;

// Where the editor looks for a media file that is not at its stored path: the project's folder
// and the folder of the GEDCOM file imported last, each with its "media" folder.
MediaLookup EditorMediaLookup(const EditorContext& editor);

// "View / Edit / Execute": hands a document to the desktop's program for its type. A program,
// a script or a launcher is refused with a message; a missing file does nothing.
void OpenMediaFile(const EditorWindows& windows, QWidget* owner, const QString& path);

class StackedDialog;

// The foot of a media dialog: Help (opening the context given) with OK and Cancel, under its
// frame in the media dialogs' colours; the dialog keeps its laid-out size.
void LayOutMediaDialog(StackedDialog& dialog, QWidget* frame, int helpContext);
// The first local file of a drop; empty when it brings none.
QString FirstDroppedFile(const QMimeData* data);
// The selection of a media grid takes the missing-file colour while it is on a missing file,
// and its own colour again elsewhere.
void ShowMissingSelection(QTableView& grid, bool missing, const QColor& missingColour);

class MediaPreview : public QFrame {
    Q_OBJECT
public:
    // box: the preview area in pixels; run words the reason a file could not be read in the
    // interface language.
    MediaPreview(const QString& name, QSize box, const RunContext& run, QWidget* parent = nullptr);

    struct Request {
        Request() = default;
        Request(const EditorContext& editor, QString path);
        // A media record's file, with its cut-out when it has one.
        static Request ForRecord(const EditorContext& editor, const MediaRecord& media);
        QString storedPath; // the path as the record stores it
        MediaLookup lookup; // where a moved or relative file is looked for
        CropRect cut;       // in pixels of the picture as stored; empty for the whole
        bool useCut = false;
        QString noPicFile; // the placeholder picture
    };
    // Shows the file's picture or icon; an empty path clears the box.
    void showMedia(const Request& request);
    void clear();

    // What the box shows now, for tests: the picture and the reason a file could not be read.
    QImage picture() const { return picture_; }
    QString problem() const;
    bool loading() const { return pending_ != 0; }

Q_SIGNALS:
    void shown();

private:
    void present(const QImage& picture, const QString& problem);

    const RunContext& run_;
    QSize box_;
    QLabel* picture_label_ = nullptr;
    QLabel* problem_ = nullptr;
    QImage picture_;
    quint64 generation_ = 0;
    quint64 pending_ = 0;
};

// The picture of a stored media path as the preview shows it: loaded (or the placeholder),
// cut out when the cut-out fits the picture, then fitted into box without enlarging. problem
// gets the reason when the file could not be read. Safe on any thread.
QImage PreviewPicture(const MediaPreview::Request& request, QSize box, QString* problem);

} // namespace rw
