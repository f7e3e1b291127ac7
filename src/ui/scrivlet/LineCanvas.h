// The canvas of Scrivlet's main window: the lines from the editor's top line on, one a row,
// indented by level and drawn in the style of their edit state; only the rows that fit are
// drawn. Mouse and keys select lines (click, Shift-click, drag with automatic scrolling past the
// edges), follow pointers and ask for the popup menu; what they change in the view the window
// hears through the signals.
#pragma once

#include "textedit/LineEditor.h"
#include "textedit/LineView.h"

#include <QTimer>
#include <QWidget>

#include <vector>

namespace rw::scrivlet {

using textedit::LineNo;

class LineCanvas : public QWidget {
    Q_OBJECT
public:
    LineCanvas(textedit::LineEditor& editor, QWidget* parent = nullptr);

    // The whole rows that fit, at least 1.
    int visibleRows() const;
    int lineHeight() const;
    // The line on a row counted from 1, 0 for an empty row or one outside the canvas.
    LineNo lineOnRow(int row) const;
    // The row under a y of the canvas, from 1 (0 and below: above it).
    int rowAt(int y) const;
    // Shifts the text left by value × width ÷ 1000 when value is not 1.
    void setSideways(int value);
    // Lines drawn in place of the file's (the reason a file was refused); none: the file's.
    void setMessage(const QStringList& lines);
    const QStringList& message() const { return message_; }
    // True from a press to its release.
    bool pressed() const { return pressed_; }
    // True while a drag past an edge scrolls the view a line at each tick.
    bool autoScrolling() const { return autoScroll_.isActive(); }

Q_SIGNALS:
    // A press or a key: the last search no longer stands (its fix buttons go off).
    void interacted();
    // The selection changed by the mouse; copyToFind: the selected line goes to the find box.
    void selectionChanged(bool copyToFind);
    // The view's top line moved by the automatic scrolling of a drag.
    void topLineMoved();
    void scrollKey(int key);
    // The mouse wheel turned by so many rows (down the file when positive).
    void wheelRows(int rows);
    void editKey(int key);
    void pointerClicked(LineNo line);
    // A release ended the mouse's work: the controls are set again; popup at globalPos when due.
    void released(bool popup, QPoint globalPos);
    // The mouse over a pointer (line 0: over none).
    void hoverPointer(LineNo line, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Where each row's text, pointer and end lie.
    struct RowSpan {
        LineNo line = 0;
        int leadX = 0;
        int dataX = 0;
        int linkStartX = 0; // 0: no pointer
        int linkEndX = 0;
        int textEndX = 0;
    };
    // The rows from the top line as they are drawn, laid out again from the editor.
    void layoutRows() const;
    const RowSpan* spanOnRow(int row) const;
    bool onPointer(int row, int x) const;
    // One pass of a drag at y: scrolls when beyond an edge, extends the selection.
    void dragPass(int y);
    void autoScrollTick();
    void selectRange(LineNo from, LineNo to);
    int wheelTurned_ = 0; // eighths of a degree not yet a whole step

    textedit::LineEditor& editor_;
    mutable std::vector<textedit::ViewRow> rows_;
    mutable std::vector<RowSpan> spans_;
    QStringList message_;
    int sideways_ = 1;
    LineNo dragAnchor_ = 0;
    bool linkClickPending_ = false;
    bool pressed_ = false;
    int keyDown_ = 0; // the edit key pressed here, which its release runs
    bool autoScrolling_ = false;
    int lastDragY_ = 0;
    QTimer autoScroll_;
};

} // namespace rw::scrivlet
