// FormStack: the stack of the editor's open dialogs above the main window (level 0). Each dialog
// joins it when it loads and leaves it when it unloads; the stack gives it the breadcrumb
// caption of the levels beneath it ("Library•Place Library•Edit") and says where every stacked
// dialog stands over the main window in the user's placement mode. Windows are named by an
// opaque handle; placing returns the moves for the window layer to apply, so the stack is
// tested as data.
//
// Positions and sizes are in the main window's pixels.
#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace rw {

// The placement modes of the preferences' list; any other value acts as ShiftingCascade.
enum CascadeMode : qint16 { OverlayInCenter = 0, CascadeFromTop = 1, ShiftingCascade = 2 };

inline constexpr QChar BreadcrumbBullet = QChar(0x2022);

struct FormStackEntry {
    quintptr Hwnd = 0;   // the dialog's window
    QString CaptionWord; // this level's word, in the interface language
    double Top = 0;      // recorded top-left corner
    double Left = 0;
    double WidthPx = 0; // outer size
    double HeightPx = 0;
};

struct WindowMove {
    quintptr Hwnd = 0;
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const WindowMove&, const WindowMove&) = default;
};

class FormStack {
public:
    FormStack() : rows_(6) {}

    // The main window's command that opens a dialog: the count back to base (0, or 1 when a
    // window stays open beneath, the family view's own) and the word of that level.
    void reset(const QString& baseWord, int base = 0);
    // Records the main window's (or the top dialog's) corner before it opens a child.
    void recordPosition(double left, double top);

    // A dialog joins: its window, outer size and word. Its recorded corner is one cascade step
    // below and right of the level beneath. Returns the moves that place the stack.
    std::vector<WindowMove> AddFormStack(quintptr hwnd, double widthPx, double heightPx,
                                         const QString& captionWord, const QRectF& mainWindow);
    // The top dialog leaves; the stack is placed again. Reaching 0 clears both cascade flags.
    std::vector<WindowMove> RemoveFromFormStack(const QRectF& mainWindow);
    // A dialog destroyed while it stood in the stack (destroyed with its owner, never unloaded)
    // leaves its level, those above it moving down one, so no placement names a window that
    // no longer exists. A window not in the stack changes nothing.
    void forgetWindow(quintptr hwnd);
    // The words of the levels beneath the top dialog, each followed by the bullet; empty
    // when no dialog is stacked.
    QString FormStackCaption() const;
    // The moves that place the stacked dialogs over the main window (outer rectangle).
    std::vector<WindowMove> AdjustWindows(const QRectF& mainWindow) const;
    // A dialog that changed its size after joining (or learnt its frame's size when shown).
    void setTopSize(double widthPx, double heightPx);

    int FormStackCount() const { return count_; }
    int rowCount() const { return int(rows_.size()); }
    const FormStackEntry& row(int n) const { return rows_[size_t(n)]; }

    qint16 WinCascadeMode = ShiftingCascade;
    int CascadeStep = 0; // pixels between stacked dialogs
    bool CascadeOK = false;
    bool CascadeCancel = false;

private:
    std::vector<FormStackEntry> rows_;
    int count_ = 0;
};

} // namespace rw
