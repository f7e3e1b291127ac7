/*
 * Keeps the open dialogs as rows of a vector in which count_ is the index of the top dialog and
 * row 0 stands for the main window. Joining and leaving change count_ and then return the
 * placements from AdjustWindows, which reads sizes and the mode but not the recorded corners. Rows
 * above count_ may still hold data of dialogs that have left, so count_ alone decides what is
 * stacked.
 */
#include "weave/FormStack.h"

#include "weave/Rounding.h"

#include <algorithm>

namespace rw {

void FormStack::reset(const QString& baseWord, int base)
{
    count_ = std::clamp(base, 0, int(rows_.size()) - 1);
    rows_[size_t(count_)].CaptionWord = baseWord;
}

void FormStack::recordPosition(double left, double top)
{
    if (count_ < 0 || count_ >= int(rows_.size()))
        return;
    rows_[size_t(count_)].Left = left;
    rows_[size_t(count_)].Top = top;
}

std::vector<WindowMove> FormStack::AddFormStack(quintptr hwnd, double widthPx, double heightPx,
                                                const QString& captionWord,
                                                const QRectF& mainWindow)
{
    // A pop without its push may have left the count below 0; the next dialog stands at 1.
    count_ = std::max(count_, 0) + 1;
    // The vector must grow before the references below are taken, since resizing would leave them
    // dangling. With 6 rows, a count_ of 6 makes it 12.
    if (count_ >= int(rows_.size()))
        rows_.resize(size_t(count_) + 6);
    FormStackEntry& entry = rows_[size_t(count_)];
    entry.Hwnd = hwnd;
    entry.CaptionWord = captionWord;
    entry.WidthPx = widthPx;
    entry.HeightPx = heightPx;
    const FormStackEntry& beneath = rows_[size_t(count_ - 1)];
    entry.Top = beneath.Top + CascadeStep;
    entry.Left = beneath.Left + CascadeStep;
    return AdjustWindows(mainWindow);
}

std::vector<WindowMove> FormStack::RemoveFromFormStack(const QRectF& mainWindow)
{
    // count_ can drop to -1 here; AdjustWindows then returns no moves.
    --count_;
    if (count_ <= 0) {
        CascadeOK = false;
        CascadeCancel = false;
    }
    return AdjustWindows(mainWindow);
}

void FormStack::forgetWindow(quintptr hwnd)
{
    // The search covers levels 1 to count_, so a stale handle in a higher row is not matched; with
    // count_ 0 the range is empty.
    const auto top = rows_.begin() + std::clamp(count_ + 1, 1, int(rows_.size()));
    const auto level = std::find_if(rows_.begin() + 1, top,
                                    [hwnd](const FormStackEntry& e) { return e.Hwnd == hwnd; });
    if (level == top)
        return;
    std::move(level + 1, rows_.end(), level);
    rows_.back() = {};
    if (--count_ <= 0) {
        CascadeOK = false;
        CascadeCancel = false;
    }
}

QString FormStack::FormStackCaption() const
{
    QString caption;
    for (int n = 0; n < count_ && n < int(rows_.size()); ++n)
        caption += rows_[size_t(n)].CaptionWord + BreadcrumbBullet;
    return caption;
}

void FormStack::setTopSize(double widthPx, double heightPx)
{
    if (count_ > 0 && count_ < int(rows_.size())) {
        rows_[size_t(count_)].WidthPx = widthPx;
        rows_[size_t(count_)].HeightPx = heightPx;
    }
}

std::vector<WindowMove> FormStack::AdjustWindows(const QRectF& main) const
{
    std::vector<WindowMove> moves;
    const int n = count_;
    if (n <= 0)
        return moves;
    const double step = CascadeStep;
    double x, y;
    // With a step of 20 and three dialogs, CascadeFromTop puts the top one 60 from the main
    // window's corner and those beneath at 40 and 20. Otherwise the top dialog takes the centred
    // spot and, when cascading, the earlier ones stand 20 and 40 up and left of it.
    if (WinCascadeMode == CascadeFromTop) {
        x = main.left() + n * CascadeStep;
        y = main.top() + n * CascadeStep;
    } else {
        // Where the first-opened dialog stands centred on the main window.
        x = main.left() + (main.width() - rows_[1].WidthPx) / 2;
        y = main.top() + (main.height() - rows_[1].HeightPx) / 2;
    }
    auto move = [&](const FormStackEntry& entry) {
        moves.push_back({entry.Hwnd, RoundEven(x), RoundEven(y), RoundEven(entry.WidthPx),
                         RoundEven(entry.HeightPx)});
    };
    move(rows_[size_t(n)]);
    if (WinCascadeMode == OverlayInCenter)
        return moves;
    for (int k = n - 1; k >= 1; --k) {
        x -= step;
        y -= step;
        move(rows_[size_t(k)]);
    }
    return moves;
}

} // namespace rw
