#include "output/LineBuffer.h"

#include "core/ReportMarks.h"
#include "output/AttPrimitives.h"
#include "output/PageTarget.h"

#include <algorithm>
#include <cstring>

namespace rw {

namespace {

constexpr QChar Bullet{0x2022};
constexpr QChar Tab{u'\t'};

bool IsBlank(QChar c)
{
    return c == u' ' || c == NoBreakSpace;
}

// A run of blanks ending in a tab: the run becomes the tab alone.
bool MakesTab(const LineBufferEntry& entry, QStringView text)
{
    if (entry.Kind != LineBufferEntry::TextRun)
        return false;
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    return first + 1 == text.size() && text[first] == Tab;
}

// The run that MakesTab: its last character, the tab.
void MakeTab(LineBufferEntry& entry)
{
    entry.From += entry.Length - 1;
    entry.Length = 1;
    entry.Width = 1;
}

bool IsLoneBlank(QStringView text)
{
    return text.size() == 1 && IsBlank(text[0]);
}

bool IsTab(const LineBufferEntry& entry, QStringView text)
{
    return entry.Kind == LineBufferEntry::TextRun && text.size() == 1 && text[0] == Tab;
}

struct FontAttributes {
    float size = 0;
    bool linkColour = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Puts the font of a buffered run (or the font saved before the flush) back in force, in one
// change of size and style together, and only when something really changes (most runs of a
// line share one font).
void Apply(AttPrimitives& layer, PageTarget& target, const FontAttributes& font)
{
    TextState& state = layer.state();
    const qint32 style = target.fontStyle();
    const auto differs = [style](bool on, bool recorded, qint32 bit) {
        return on != recorded || on != ((style & bit) != 0);
    };
    if ((font.size > 0 && font.size != state.RecordedFontSize) ||
        differs(font.bold, state.CurrentFontBold, StyleBold) ||
        differs(font.italic, state.CurrentFontItalic, StyleItalic) ||
        differs(font.underline, state.CurrentFontUnderline, StyleUnderline)) {
        const qint32 wanted = (font.bold ? StyleBold : 0) | (font.italic ? StyleItalic : 0) |
                              (font.underline ? StyleUnderline : 0);
        layer.AttSetFontAttributes(font.size > 0 ? font.size : 0, wanted);
    }
    if (font.linkColour != state.PDFHyperColourOn)
        target.hyperColour(font.linkColour);
}

FontAttributes FontOf(const LineBufferEntry& entry)
{
    return {entry.FontSize, entry.Number != 0, entry.Bold, entry.Italic, entry.Underline};
}

// The font in force before a line is drawn, which the line's end puts back.
FontAttributes FontInForce(AttPrimitives& layer, PageTarget& target)
{
    const TextState& state = layer.state();
    const qint32 style = target.fontStyle();
    return {state.RecordedFontSize, state.PDFHyperColourOn, (style & StyleBold) != 0,
            (style & StyleItalic) != 0, (style & StyleUnderline) != 0};
}

// Draws a text from x, each blank widened by spacing: every word is placed where the stretched
// line puts it, so the spacing works in any font. Returns the X at which the text ends. The text
// goes to the target piece by piece through piece, one string for every run and word.
float DrawSpaced(PageTarget& target, float x, float y, QStringView text, float spacing,
                 QString& piece)
{
    const auto draw = [&](QStringView part) { return target.drawPiece(x, y, part, piece); };
    if (text.size() == 1 && text[0] == Tab)
        return x + 1;
    if (spacing == 0)
        return draw(text);
    const qsizetype length = text.size();
    qsizetype start = 0;
    while (start < length) {
        qsizetype end = start;
        while (end < length && !IsBlank(text[end]))
            ++end;
        const qsizetype wordEnd = end;
        while (end < length && IsBlank(text[end]))
            ++end;
        x = draw(text.mid(start, end - start)) + spacing * float(end - wordEnd);
        start = end;
    }
    return x;
}

} // namespace

namespace {

// Where a text run raised by lift above a line on base y stands (AttPrimitives::BufferTextAt).
float RaisedY(float y, float lift)
{
    return float(RoundHalfEven(y - lift));
}

} // namespace

LineBuffer::Kept::Line LineBuffer::Kept::lineAt(qsizetype at) const
{
    const std::byte* line = room_.data() + at;
    Line view;
    std::memcpy(&view.head, line, sizeof(Head));
    const Head& head = view.head;
    view.entries = reinterpret_cast<const LineBufferEntry*>(line + sizeof(Head));
    view.shown = reinterpret_cast<const Shown*>(line + head.shownAt());
    view.raised = reinterpret_cast<const Raised*>(line + head.raisedAt());
    view.text = reinterpret_cast<const char16_t*>(line + head.textAt());
    view.bytes = reinterpret_cast<const char*>(line + head.bytesAt());
    return view;
}

bool LineBuffer::keep(Kept& into, float y, const std::vector<std::pair<qsizetype, float>>& lifts,
                      AttPrimitives& layer, PageTarget* shownOn) const
{
    auto lift = lifts.begin();
    for (qsizetype i = 0; i < qsizetype(entries_.size()); ++i) {
        const LineBufferEntry& entry = entries_[size_t(i)];
        if (entry.Kind == LineBufferEntry::InternalLink || entry.Kind == LineBufferEntry::LinkJump)
            continue;
        const bool raised = lift != lifts.end() && lift->first == i;
        const float at = raised ? RaisedY(y, (lift++)->second) : y;
        if (entry.Kind != LineBufferEntry::TextRun || entry.Y != at)
            return false;
    }
    if (lift != lifts.end())
        return false;
    const bool shown = shownOn && !layer.settings().justify;
    Kept::Head head;
    head.entries = qint32(entries_.size());
    head.shown = shown ? head.entries : 0;
    head.raised = qint32(lifts.size());
    head.text = qint32(text_.size());
    // (room for a byte a character, as many as the runs can be shown in)
    const qsizetype at = qsizetype(into.room_.size());
    into.room_.resize(size_t(at + head.bytesAt() + (shown ? head.text : 0)));
    std::byte* line = into.room_.data() + at;
    for (qint32 i = 0; i < head.entries; ++i) {
        LineBufferEntry entry = entries_[size_t(i)];
        if (HasText(entry.Kind)) {
            const QString& text = texts_[size_t(entry.From)];
            entry.From = qint32(into.texts_.size());
            into.texts_.push_back(text);
        }
        std::memcpy(line + sizeof(Kept::Head) + size_t(i) * sizeof entry, &entry, sizeof entry);
    }
    for (qint32 r = 0; r < head.raised; ++r) {
        const Kept::Raised raised{qint32(lifts[size_t(r)].first), lifts[size_t(r)].second};
        std::memcpy(line + head.raisedAt() + r * qint32(sizeof raised), &raised, sizeof raised);
    }
    if (!text_.empty())
        std::memcpy(line + head.textAt(), text_.data(), text_.size() * sizeof(char16_t));
    if (shown)
        head.bytes = keepShown(reinterpret_cast<Shown*>(line + head.shownAt()),
                               reinterpret_cast<char*>(line + head.bytesAt()), layer, *shownOn);
    head.size = Kept::Aligned(head.bytesAt() + head.bytes);
    std::memcpy(line, &head, sizeof head);
    into.room_.resize(size_t(at + head.size));
    ++into.lines_;
    into.raises_ = into.raises_ || head.raised > 0;
    return true;
}

// A ragged line draws each text run whole in the run's font (a lone tab aside): the bytes the
// target gives each for it, from the start of the line's.
qint32 LineBuffer::keepShown(Shown* shown, char* bytes, AttPrimitives& layer,
                             PageTarget& target) const
{
    const FontAttributes saved = FontInForce(layer, target);
    qint32 count = 0;
    for (const LineBufferEntry& entry : entries_) {
        Shown& run = *shown++;
        run = Shown{};
        const QStringView text = textOf(entry);
        if (entry.Kind != LineBufferEntry::TextRun || text.isEmpty() ||
            (text.size() == 1 && text[0] == Tab))
            continue;
        Apply(layer, target, FontOf(entry));
        double width = 0;
        if (target.encodePiece(text, bytes + count, &width)) {
            run = {count, float(width)};
            count += qint32(text.size());
        }
    }
    Apply(layer, target, saved);
    return count;
}

qsizetype LineBuffer::put(const Kept& kept, qsizetype at, float y)
{
    const Kept::Line line = kept.lineAt(at);
    const Kept::Head& head = line.head;
    // (runs buffered before stay first; the line's own places move past them)
    const qsizetype entries = count();
    const qint32 text = qint32(text_.size());
    const qint32 bytes = qint32(bytes_.size());
    entries_.insert(entries_.end(), line.entries, line.entries + head.entries);
    text_.insert(text_.end(), line.text, line.text + head.text);
    bytes_.insert(bytes_.end(), line.bytes, line.bytes + head.bytes);
    if (head.shown > 0 || !shown_.empty()) {
        shown_.resize(size_t(entries));
        shown_.insert(shown_.end(), line.shown, line.shown + head.shown);
        shown_.resize(entries_.size());
    }
    for (qsizetype i = entries; i < count(); ++i) {
        LineBufferEntry& entry = entries_[size_t(i)];
        if (HasText(entry.Kind)) {
            const QString& own = kept.texts_[size_t(entry.From)];
            entry.From = qint32(texts_.size());
            texts_.push_back(own);
        }
        if (entry.Kind != LineBufferEntry::TextRun)
            continue;
        entry.Y = y;
        entry.From += text;
        if (!shown_.empty() && shown_[size_t(i)].from >= 0)
            shown_[size_t(i)].from += bytes;
    }
    for (qint32 r = 0; r < head.raised; ++r) {
        const Kept::Raised& raised = line.raised[r];
        entries_[size_t(entries + raised.entry)].Y = RaisedY(y, raised.lift);
    }
    flushing_ = false;
    return at + head.size;
}

void LineBuffer::flush(AttPrimitives& layer, PageTarget& target)
{
    if (entries_.empty())
        return;
    flushing_ = true;
    TextState& state = layer.state();
    const bool justifyText = layer.settings().justify;
    const float lineY = target.currentY();
    const FontAttributes saved = FontInForce(layer, target);

    // A tab at the start of the line, perhaps after a lone blank, is the line's indent.
    if (MakesTab(entries_[0], textOf(entries_[0]))) {
        MakeTab(entries_[0]);
    } else if (entries_.size() > 1 && MakesTab(entries_[1], textOf(entries_[1])) &&
               entries_[0].Kind == LineBufferEntry::TextRun && IsLoneBlank(textOf(entries_[0]))) {
        entries_[0].Length = 0;
        entries_[0].Width = 0;
        MakeTab(entries_[1]);
    }

    // The last text run, the blanks to stretch, and whether a tab inside the line forbids it.
    qsizetype last = -1;
    qint32 blanks = 0;
    qint32 firstBlanks = 0; // of the first entry, when it is a text run
    bool tabulated = false;
    bool tabSeen = false;
    for (qsizetype i = 0; i < qsizetype(entries_.size()); ++i) {
        LineBufferEntry& entry = entries_[i];
        if (justifyText && entry.Kind == LineBufferEntry::TextRun) {
            last = i;
            const qint32 count = Spacecount(textOf(entry));
            blanks += count;
            if (i == 0)
                firstBlanks = count;
        }
        if (!tabSeen && IsTab(entry, textOf(entry))) {
            tabSeen = true;
            bool leading = true;
            for (qsizetype j = 0; j < i; ++j) {
                if (entries_[j].Kind == LineBufferEntry::TextRun && entries_[j].Length > 0)
                    leading = false;
            }
            bool another = false;
            for (qsizetype j = i + 1; j < qsizetype(entries_.size()); ++j)
                another = another || IsTab(entries_[j], textOf(entries_[j]));
            if (!leading || another) {
                entry.Kind = LineBufferEntry::DisabledTab;
                tabulated = true;
            }
        }
        // Pieces buffered before a page break come onto the new page's line.
        if (entry.Y > lineY + state.MainLineHeight)
            entry.Y = lineY;
    }

    // The slack of a full line, shared out over its blanks; more than 25 points a blank would
    // tear the line apart, so such a line stays as it is.
    float slack = 0;
    float spacing = 0;
    bool fromSecond = false;
    if (!tabulated && justifyText && last >= 0) {
        LineBufferEntry& end = entries_[last];
        if (textOf(end).endsWith(u' ')) {
            Apply(layer, target, FontOf(end));
            while (textOf(end).endsWith(u' '))
                --end.Length;
            piece_ = textOf(end).toString();
            end.Width = RoundHalfEven(layer.AttGetTextWidth(piece_));
        }
        const float room = float(state.JustifyRightEdge) - (end.X + float(end.Width));
        if (room > 0 && !state.PlateCaptionActive) {
            slack = room;
            if (contentOf(entries_[0]).contains(Bullet)) {
                blanks -= firstBlanks;
                fromSecond = true;
            }
            if (blanks >= 1) {
                spacing = slack / float(blanks);
                if (spacing > 25)
                    slack = spacing = 0;
            }
        }
    }

    float r = 0;
    float previousSize = 0;
    for (qsizetype i = 0; i < qsizetype(entries_.size()); ++i) {
        LineBufferEntry& entry = entries_[i];
        switch (entry.Kind) {
        case LineBufferEntry::TextRun: {
            const QStringView text = textOf(entry);
            if (r == 0)
                r = entry.X;
            Apply(layer, target, FontOf(entry));
            // A closing parenthesis after smaller raised text keeps clear of it.
            if (previousSize > 0 && text.startsWith(u')') && previousSize < entry.FontSize)
                r += state.HalfBlankWidth;
            if (r < entry.X)
                r = entry.X;
            const float s = fromSecond && i == 0 ? 0 : spacing;
            const qsizetype lastBlank = slack > 0 && i == last ? text.lastIndexOf(u' ') : -1;
            if (const Shown* shown = shownOf(i); shown && s == 0 && lastBlank < 0) {
                const QByteArrayView bytes(bytes_.data() + shown->from, text.size());
                r = target.drawEncodedPiece(r, entry.Y, bytes, shown->width);
            } else if (lastBlank >= 0) {
                r = DrawSpaced(target, r, entry.Y, text.left(lastBlank + 1), s, piece_);
                const bool linkFollows = i + 1 < qsizetype(entries_.size()) &&
                                         entries_[i + 1].Kind == LineBufferEntry::InternalLink;
                if (linkFollows)
                    target.writeLinkNow(entries_[i + 1].Letter, entries_[i + 1].Number);
                // the last word through the same string as the others
                const QStringView lastWord = text.mid(lastBlank + 1);
                piece_.resize(lastWord.size());
                std::copy(lastWord.begin(), lastWord.end(), piece_.data());
                r = target.drawText(float(state.JustifyRightEdge) - layer.AttGetTextWidth(piece_),
                                    entry.Y, piece_);
            } else {
                r = DrawSpaced(target, r, entry.Y, text, s, piece_);
            }
            previousSize = entry.FontSize;
            break;
        }
        case LineBufferEntry::InternalLink:
            target.writeLinkNow(entry.Letter, entry.Number);
            break;
        case LineBufferEntry::EmbeddedLink: {
            if (state.PDFHyperColourOn)
                target.hyperColour(false);
            QString text = texts_[size_t(entry.From)];
            while (!text.isEmpty()) {
                if (text.contains(EmbedLinkOpen)) {
                    state.PDFCurrentX = r;
                    text = target.embedLinkNow(text);
                    r = state.PDFCurrentX;
                } else {
                    r = target.drawText(r, lineY, text);
                    text.clear();
                }
            }
            break;
        }
        case LineBufferEntry::LinkJump:
            target.linkLastText(QString(texts_[size_t(entry.From)]));
            break;
        case LineBufferEntry::HyperlinkEnd:
            if (i == 0 || entries_[i - 1].Kind != LineBufferEntry::HyperlinkStart)
                target.linkLastText(QString(texts_[size_t(entry.From)]));
            break;
        default:
            break;
        }
    }

    Apply(layer, target, saved);
    clear();
}

} // namespace rw
