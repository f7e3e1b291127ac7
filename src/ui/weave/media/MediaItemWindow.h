// The media item window ("Multimedia") and its cut-out window ("MediaCutout").
//
// MediaItemWindow adds or edits one media record in place: its file (Browse, a double click or
// a key in the File box, a file dropped on the window), title, date, the Primary, Document,
// Publish and Cutout marks, its notes and its cut-out rectangle. A new record (no file yet)
// opens the file dialog at once. OK keeps the row and hands back the chosen file; Cancel puts
// the row back as it was and hands back the file it started with. "View / Edit / Execute"
// hands a document to the desktop's program for it; a program or script is never run.
//
// MediaCutoutWindow shows a picture fitted into a square box; the user drags a rectangle with
// the left button (the right button takes it away). The rectangle comes back in pixels of the
// picture as stored in its file.
#pragma once

#include "edit/MediaEdits.h"
#include "ui/base/Form.h"
#include "ui/weave/base/RecordDialog.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace rw {

class MediaPreview;
struct EditorWindows;

// The picture of the cut-out window with the rectangle being dragged, in its own pixels.
class CutoutCanvas : public QWidget {
    Q_OBJECT
public:
    CutoutCanvas(const QImage& shown, QWidget* parent);
    bool rectShown = false;
    QPoint start, end;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void track(QPointF p);

    QImage picture_;
    bool dragging_ = false;
};

class MediaCutoutWindow : public Form {
    Q_OBJECT
public:
    // picture: the working picture as loaded (possibly reduced); fileSize: the picture's size
    // in its file, in whose pixels edges are given and returned.
    MediaCutoutWindow(const EditorWindows& windows, const QImage& picture, QSize fileSize,
                      CutoutEdges edges, QWidget* parent = nullptr);

    // After OK the rectangle dragged (all 0 when none); after Cancel the one given.
    const CutoutEdges& edges() const { return edges_; }
    // The rectangle shown, in pixels of the box's picture, for tests.
    CutoutCanvas* canvas() const { return canvas_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void confirm();

    const EditorWindows& windows_;
    QSize fileSize_;
    CutoutEdges edges_;
    CutoutCanvas* canvas_ = nullptr;
    bool closing_ = false;
};

class MediaItemWindow : public RecordDialog {
    Q_OBJECT
public:
    // parentScope: the edit scope of the dialog that opens this one, if any; a Cancel there
    // undoes what this window's OK kept.
    MediaItemWindow(const EditorWindows& windows, QWidget* mainWindow, Row media,
                    EditScope* parentScope = nullptr, QWidget* parent = nullptr);
    ~MediaItemWindow() override;

    // Set before showing: the window opens for a dropped file (an empty title is filled from
    // the file's name and selected).
    bool droppedFile = false;

    // After OK the file chosen; after Cancel the file the item had at opening.
    const QString& dialogValue() const { return value_; }
    MediaItemEdit& edit() { return edit_; }
    MediaPreview* preview() const { return preview_; }

    // A file chosen by the file dialog or dropped on the window.
    void processMedia(const QString& path, bool dropped);
    void browse();
    void defineCutout();
    void viewFile();

protected:
    bool saveRecord() override;
    void restoreValue() override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showMediaItem();
    void showPic();
    void checkMediaButtons();
    void cutoutClicked(bool on);
    void flagClicked(MediaItemEdit::Flag flag, bool on);
    void setOpenPath();

    MediaItemEdit edit_;
    QString value_;
    QString openPath_;
    bool activated_ = false;
    bool filling_ = false;

    QGroupBox* frame_ = nullptr;
    QLineEdit* file_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLineEdit* date_ = nullptr;
    MediaPreview* preview_ = nullptr;
    QCheckBox* primary_ = nullptr;
    QCheckBox* document_ = nullptr;
    QCheckBox* publish_ = nullptr;
    QCheckBox* cutout_ = nullptr;
    QPushButton* notesButton_ = nullptr;
    QPushButton* defineCutout_ = nullptr;
    QPushButton* view_ = nullptr;
};

} // namespace rw
