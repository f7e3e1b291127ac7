#include "output/LineBuffer.h"

#include "output/AttPrimitives.h"
#include "output/PageTarget.h"
#include "report/text/ReportMarks.h"

#include <algorithm>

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
    into.entries.insert(into.entries.end(), entries_.begin(), entries_.end());
    into.text.insert(into.text.end(), text_.begin(), text_.end());
    into.raised.insert(into.raised.end(), lifts.begin(), lifts.end());
    if (shownOn && !layer.settings().justify)
        keepShown(into, layer, *shownOn);
    else
        into.shown.resize(into.entries.size());
    into.ends.push_back({qsizetype(into.entries.size()), qsizetype(into.text.size()),
                         qsizetype(into.raised.size()), qsizetype(into.bytes.size())});
    return true;
}

// A ragged line draws each text run whole in the run's font (a lone tab aside): the bytes the
// target gives each for it, from the start of the line's.
void LineBuffer::keepShown(Kept& into, AttPrimitives& layer, PageTarget& target) const
{
    const FontAttributes saved = FontInForce(layer, target);
    const qsizetype start = into.ends.empty() ? 0 : into.ends.back().bytes;
    for (const LineBufferEntry& entry : entries_) {
        Shown& shown = into.shown.emplace_back();
        const QStringView text = textOf(entry);
        if (entry.Kind != LineBufferEntry::TextRun || text.isEmpty() ||
            (text.size() == 1 && text[0] == Tab))
            continue;
        Apply(layer, target, FontOf(entry));
        const qsizetype at = qsizetype(into.bytes.size());
        into.bytes.resize(size_t(at + text.size()));
        if (target.encodePiece(text, into.bytes.data() + at, &shown.width))
            shown.from = at - start;
        else
            into.bytes.resize(size_t(at));
    }
    Apply(layer, target, saved);
}

void LineBuffer::put(const Kept& kept, qsizetype line, float y)
{
    const Kept::End from = line > 0 ? kept.ends[size_t(line - 1)] : Kept::End{};
    const Kept::End& to = kept.ends[size_t(line)];
    // (runs buffered before stay first; the line's own places move past them)
    const qsizetype entries = count();
    const qsizetype text = qsizetype(text_.size());
    const qsizetype bytes = qsizetype(bytes_.size());
    if (entries > 0 && shown_.empty())
        shown_.resize(size_t(entries));
    entries_.insert(entries_.end(), kept.entries.begin() + from.entries,
                    kept.entries.begin() + to.entries);
    text_.insert(text_.end(), kept.text.begin() + from.text, kept.text.begin() + to.text);
    shown_.insert(shown_.end(), kept.shown.begin() + from.entries, kept.shown.begin() + to.entries);
    bytes_.insert(bytes_.end(), kept.bytes.begin() + from.bytes, kept.bytes.begin() + to.bytes);
    for (qsizetype i = entries; i < count(); ++i) {
        LineBufferEntry& entry = entries_[size_t(i)];
        if (entry.Kind != LineBufferEntry::TextRun)
            continue;
        entry.Y = y;
        entry.From += text;
        if (Shown& shown = shown_[size_t(i)]; shown.from >= 0)
            shown.from += bytes;
    }
    for (qsizetype r = from.raised; r < to.raised; ++r) {
        const auto& [entry, lift] = kept.raised[size_t(r)];
        entries_[size_t(entries + entry)].Y = RaisedY(y, lift);
    }
    flushing_ = false;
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
            QString text = entry.Text;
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
            target.linkLastText(entry.Text);
            break;
        case LineBufferEntry::HyperlinkEnd:
            if (i == 0 || entries_[i - 1].Kind != LineBufferEntry::HyperlinkStart)
                target.linkLastText(entry.Text);
            break;
        default:
            break;
        }
    }

    Apply(layer, target, saved);
    clear();
}

} // namespace rw
