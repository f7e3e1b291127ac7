#include "output/docx/DocxPageModel.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// The next tab stop after x: a set stop, or a multiple of the default.
std::pair<float, bool> NextStop(const DocxLineSetting& setting, float x)
{
    for (const auto& stop : setting.stops)
        if (stop.first > x + 0.01f)
            return stop;
    const float step = setting.defaultStop > 0 ? setting.defaultStop : 36;
    return {(std::floor(x / step) + 1) * step, false};
}

} // namespace

qint32 DocxWrappedLines(const std::vector<DocxModelPiece>& pieces, const DocxLineSetting& setting,
                        const std::function<float(const QString&, qint32, float)>& width)
{
    qint32 lines = 1;
    // Where the line being set begins and ends.
    const auto startOf = [&](qint32 line, float start) {
        return line <= setting.narrowLines ? std::max(start, setting.narrowLeft) : start;
    };
    const auto endOf = [&](qint32 line) {
        const float end =
            line <= setting.narrowLines ? setting.right - setting.narrowRight : setting.right;
        return std::max(end, startOf(line, setting.left) + 1);
    };
    float x = startOf(1, setting.first);
    bool lineHasWord = false;
    const auto newLine = [&] {
        ++lines;
        x = startOf(lines, setting.left);
        lineHasWord = false;
    };
    // A word is set on the line when it fits; a blank at a line's end takes no room.
    const auto place = [&](float w) {
        if (lineHasWord && x + w > endOf(lines))
            newLine();
        while (x + w > endOf(lines) && w > 0) { // wider than the column: broken within itself
            w -= std::max(endOf(lines) - x, 1.0f);
            newLine();
        }
        x += w;
        lineHasWord = true;
    };
    for (const DocxModelPiece& piece : pieces) {
        if (piece.tab) {
            const auto [stop, right] = NextStop(setting, x);
            if (right) {
                // The piece's text ends at the stop, or beyond it where it is wider.
                x = std::max(x + width(piece.text, piece.face, piece.size), stop);
                lineHasWord = true;
                continue;
            }
            x = std::min(stop, endOf(lines));
            lineHasWord = true;
        }
        // Words between blanks; a line break (CR LF, or either alone) begins a line.
        const QString& text = piece.text;
        qsizetype from = 0;
        while (from < text.size()) {
            qsizetype to = from;
            while (to < text.size() && text[to] != u' ' && text[to] != u'\r' && text[to] != u'\n')
                ++to;
            if (to > from)
                place(width(text.mid(from, to - from), piece.face, piece.size));
            if (to == text.size())
                break;
            if (text[to] == u' ') {
                x += width(QStringLiteral(" "), piece.face, piece.size);
            } else {
                newLine();
                if (text[to] == u'\r' && to + 1 < text.size() && text[to + 1] == u'\n')
                    ++to;
            }
            from = to + 1;
        }
    }
    return lines;
}

float DocxLineHeight(float size)
{
    return 1.15f * (size > 0 ? size : 10);
}

void DocxPageModel::beginPage(float height)
{
    height_ = height;
    used_ = 0;
    known_ = true;
    besideUntil_ = 0;
}

qint32 DocxPageModel::addParagraph(qint32 lines, float lineHeight)
{
    if (height_ <= 0)
        return 0; // no page begun
    qint32 pages = 0;
    qint32 beforeFirst = 0;
    paragraphTop_ = used_;
    for (qint32 k = 0; k < lines; ++k) {
        if (used_ > 0 && used_ + lineHeight > height_ + 0.01f) {
            ++pages;
            used_ = 0;
            besideUntil_ = 0;
        }
        if (k == 0) {
            paragraphTop_ = used_;
            beforeFirst = pages;
        }
        used_ += lineHeight;
    }
    paragraphPages_ = pages - beforeFirst;
    return pages;
}

qint32 DocxPageModel::addBlock(float height)
{
    if (height_ <= 0)
        return 0;
    qint32 pages = 0;
    if (used_ > 0 && used_ + height > height_ + 0.01f) {
        pages = 1;
        used_ = 0;
        besideUntil_ = 0;
    }
    paragraphTop_ = used_;
    paragraphPages_ = 0;
    used_ += std::min(height, height_);
    return pages;
}

qint32 DocxPageModel::reach(float y)
{
    if (height_ <= 0)
        return 0;
    qint32 pages = 0;
    const float page = height_;
    while (y > page + 0.01f) {
        ++pages;
        y -= page;
    }
    if (pages > 0)
        besideUntil_ = 0;
    used_ = pages > 0 ? y : std::max(used_, y);
    return pages;
}

qint32 DocxPageModel::holdBelowParagraph(float height)
{
    // A paragraph that ran onto the next page has left its picture behind it.
    if (paragraphPages_ > 0)
        return 0;
    return reach(paragraphTop_ + height);
}

qint32 DocxPageModel::clearBeside()
{
    if (besideUntil_ <= used_)
        return 0;
    const float until = besideUntil_;
    besideUntil_ = 0;
    return reach(until);
}

void DocxPageModel::addPictureBeside(float height, float width, bool right)
{
    besideUntil_ = used_ + height;
    besideWidth_ = width;
    besideRight_ = right;
}

void DocxPageModel::narrowing(float lineHeight, DocxLineSetting& setting) const
{
    setting.narrowLines = 0;
    if (besideUntil_ <= used_ || lineHeight <= 0)
        return;
    // Every line that reaches down beside the picture.
    setting.narrowLines = qint32(std::ceil((besideUntil_ - used_) / lineHeight - 0.01f));
    (besideRight_ ? setting.narrowRight : setting.narrowLeft) = besideWidth_;
}

float DocxPageModel::linesLeft(float line) const
{
    return line > 0 ? (height_ - used_) / line - 1 : 0;
}

} // namespace rw
