// Running text: one paragraph filled word by word on the printer and PDF targets, or written as
// one line on the plain text file.
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/Strings.h"
#include "output/AttPrimitives.h"
#include "output/MadeOutput.h"
#include "output/PageTarget.h"
#include "report/layout/LayoutGuard.h"
#include "report/layout/PageLayout.h"
#include "report/layout/PrintPartSum_p.h"
#include "report/options/ReportOptions.h"

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rw {

namespace {

constexpr QChar LeftToRightMark{0x200E};
constexpr QChar Bullet{0x2022};
constexpr QChar Tab{u'\t'};
constexpr QChar LineFeed{u'\n'};
// Words laid out between two looks at the events.
constexpr size_t EventInterval = 8;
// More letters than any line holds at any font size on any page: a longer word is cut a line at
// a time from a head this long.
constexpr qsizetype LongWordHead = 4096;

// One piece of a paragraph split at its style tokens: a token ("«b»") or running text.
struct Segment {
    bool token = false;
    QString text;
};

const std::array<QStringView, 12> StyleCodes{u"i", u"/i", u"b", u"/b", u"u", u"/u",
                                             u"s", u"/s", u"h", u"/h", u"H", u"/H"};

bool IsStyleCode(QStringView code)
{
    return std::find(StyleCodes.begin(), StyleCodes.end(), code) != StyleCodes.end();
}

// The paragraph cut at its style tokens; anything else between guillemets stays text.
std::vector<Segment> SplitAtStyleTokens(QString text)
{
    text.replace(QStringLiteral("sup»"), QStringLiteral("s»"));
    std::vector<Segment> segments;
    qsizetype from = 0;
    qsizetype search = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'«', search);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'»', open + 1);
        if (close < 0)
            break;
        const QStringView code = QStringView(text).mid(open + 1, close - open - 1);
        if (!IsStyleCode(code)) {
            search = open + 1;
            continue;
        }
        if (open > from)
            segments.push_back({false, text.mid(from, open - from)});
        segments.push_back({true, text.mid(open, close - open + 1)});
        from = search = close + 1;
    }
    if (from < text.size() || segments.empty())
        segments.push_back({false, text.mid(from)});
    return segments;
}

// Where c stands first in text from from on, or -1: words are short, and looked through here
// rather than by a call to the library's general search.
qsizetype IndexOf(QStringView text, QChar c, qsizetype from = 0)
{
    const auto at = std::find(text.begin() + from, text.end(), c);
    return at == text.end() ? -1 : at - text.begin();
}

// A word of a piece, a view into it, and whether it is plain: it holds no in-band mark, line
// feed, tab or bullet (no control character at all), so that it prints as it stands and needs
// no closer look. Split with a width table, a word carries its sum in the table (summed) when
// the table can tell it: what TableSum gives for its text, found in the same pass.
struct Word {
    QStringView text;
    bool plain = true;
    bool summed = false;
    qint32 ahead = -1; // a word looked at ahead that is not plain: its sums as it prints
    qint64 units = 0;  // the widths of its characters, when summed
    // A word looked at ahead for a target without a width table: its width as it prints (a
    // word that is not plain up to its first line feed), whole and without the blank it starts
    // with, measured there (below 0: not measured).
    std::array<float, 2> measured{-1, -1};
};
using Words = std::vector<Word>;

// The sum of a word's text in table, with n blanks of its ends left out; only for a summed word.
WidthSum SumWithoutBlanks(const WidthTable& table, const Word& word, qsizetype n)
{
    return {word.units - n * table.units[u' '], word.text.size() - n, 0};
}

// Whether words are summed as they are split: a table that counts blanks is left to TableSum.
bool SumsWords(const WidthTable* table)
{
    return table && table->units && !table->countsBlanks;
}

// What a word with a character past U+00FF sums to in table after all, or -1 when the table
// cannot tell: such a word ("Łukasz") is summed again character by character (out of line:
// few words need it).
[[gnu::noinline]] qint64 SumBeyondLatin1(const WidthTable& table, QStringView word)
{
    WidthSum sum;
    return TableSumBeyondLatin1(table, word, &sum) ? sum.units : -1;
}

// The words of piece, added to words: each is its first character and those up to the next
// blank. Summed in table (with Summed) as they are split, up to exact characters. A blank and
// a control character are told apart only past the one test for both. references: set when a
// word opens a cross-reference that it does not close, which the words after it continue.
template <bool Summed>
void SplitWords(const QString& piece, const WidthTable* table, qsizetype exact, Words& words,
                bool& references)
{
    const int* const units = Summed ? table->units : nullptr;
    // The characters end in a null, which ends the last word without a test of the length a
    // character.
    const char16_t* const text = reinterpret_cast<const char16_t*>(piece.utf16());
    const qsizetype size = piece.size();
    for (qsizetype start = 0; start < size;) {
        bool controls = text[start] < 0x20;
        // a cross-reference opened in the word, and closed after it opened
        bool opened = text[start] == CrossRefOpen.unicode();
        bool closed = false;
        char16_t all = text[start]; // every character ORed, to tell one past U+00FF
        qint64 sum = Summed ? units[text[start] & 0xFF] : 0;
        qsizetype end = start + 1;
        for (;; ++end) {
            const char16_t c = text[end];
            if (c <= u' ') {
                if (c == u' ' || end == size)
                    break;
                controls = true;
                closed = closed || (opened && c == CrossRefClose.unicode());
                opened = opened || c == CrossRefOpen.unicode();
            }
            if constexpr (Summed) {
                all |= c;
                sum += units[c & 0xFF];
            }
        }
        const QStringView word(text + start, end - start);
        references = references || (opened && !closed);
        bool summed = Summed && word.size() < exact;
        if (Summed && all >= 256 && summed) {
            sum = SumBeyondLatin1(*table, word);
            summed = sum >= 0;
        }
        words.push_back({word, !controls, summed, -1, sum});
        start = end;
    }
}

// The words of a piece, which outlives them: a new word starts at every blank, so each word but
// the first carries its one leading blank, and two blanks make a word of a single blank. A
// cross-reference that spans words stays one word. With a width table (null: none) the words
// are summed in it on the way.
Words WordsOf(const QString& piece, const WidthTable* table)
{
    Words words;
    words.reserve(size_t(piece.size() / 5 + 1));
    bool references = false;
    const qsizetype exact = SumsWords(table) ? table->exactLength : 0;
    if (SumsWords(table))
        SplitWords<true>(piece, table, exact, words, references);
    else
        SplitWords<false>(piece, nullptr, 0, words, references);
    if (!references)
        return words;
    Words joined;
    joined.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        Word w = words[i];
        const qsizetype open = w.plain ? -1 : IndexOf(w.text, CrossRefOpen);
        if (open >= 0 && IndexOf(w.text, CrossRefClose, open) < 0) {
            // the words of a piece follow each other in it: the joined word is one view
            while (i + 1 < words.size() && IndexOf(w.text, CrossRefClose) < 0) {
                const Word& next = words[++i];
                w.text = QStringView(w.text.data(), next.text.data() + next.text.size());
                w.plain = w.plain && next.plain;
                w.units += next.units;
                w.summed = w.summed && next.summed && w.text.size() < exact;
            }
        }
        joined.push_back(w);
    }
    return joined;
}

// A text with the words from index on joined to it again: all of them, or as many as make it at
// least atLeast characters long.
QString JoinedFrom(QString text, const Words& words, size_t index, qsizetype atLeast)
{
    for (size_t i = index; i < words.size() && text.size() < atLeast; ++i)
        text += words[i].text;
    return text;
}

// Whether a text holds a control character: an in-band mark, a line feed or a tab.
bool HasControls(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// What one look through a word finds of its reference: whether its only control characters
// are cross-reference marks (no line feed, tab, bullet or link mark) and it has one, how many
// of each kind, and where its first open mark and the first close mark after it stand. Or
// else whether its only control characters are those of a name link (linkOnly): its head,
// text mark and end.
struct ReferenceLook {
    bool only = false;
    bool linkOnly = false;
    qsizetype opens = 0, closes = 0;
    const QChar* open = nullptr;  // null: none
    const QChar* close = nullptr; // null: none after the open mark
};

ReferenceLook LookAtReference(QStringView text)
{
    ReferenceLook look;
    bool links = false;
    for (const QChar& ch : text) {
        if (ch.unicode() >= 0x20)
            continue;
        if (ch == CrossRefOpen) {
            ++look.opens;
            if (!look.open)
                look.open = &ch;
        } else if (ch == CrossRefClose) {
            ++look.closes;
            if (look.open && !look.close)
                look.close = &ch;
        } else if (ch == LinkStartMark || ch == LinkTextMark || ch == LinkEndMark) {
            links = true;
        } else {
            return {};
        }
    }
    if (links) {
        ReferenceLook linked;
        linked.linkOnly = look.opens + look.closes == 0;
        return linked;
    }
    look.only = look.opens + look.closes > 0;
    return look;
}

// The number of a link head's target: nearly always plain digits, read directly.
qint32 LinkNumber(QStringView number)
{
    const std::optional<qint64> digits = PlainDigitsValue(number, 9);
    return digits ? qint32(*digits) : number.toInt();
}

// A plain text as it prints: its trailing blanks go.
QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return end == text.size() ? text : text.left(end);
}

QStringView WithoutTrailingBlanks(QStringView text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// A word being placed drops its leading blanks as it goes.
void DropFront(QString& text, qsizetype n)
{
    text.remove(0, n);
}

void DropFront(QStringView& text, qsizetype n)
{
    text = text.mid(n);
}

QString Owned(const QString& text)
{
    return text;
}

QString Owned(QStringView text)
{
    return text.toString();
}

// Calls keep with each piece of text that is left when the link heads and embedded link marks
// are taken out (with references, the cross-reference marks as well), in order; true when the
// text has any such mark.
template <typename Keep> bool ForEachUnmarked(QStringView text, bool references, Keep&& keep)
{
    const auto isMark = [references](QChar c) {
        return c.unicode() < 0x20 &&
               (c == LinkStartMark || c == LinkEndMark || c == EmbedLinkOpen ||
                c == EmbedLinkClose || (references && (c == CrossRefOpen || c == CrossRefClose)));
    };
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* mark = std::find_if(begin, end, isMark);
    if (mark == end)
        return false;
    const QChar* from = begin; // the start of the text not yet kept
    while (mark != end) {
        keep(QStringView(from, mark));
        const qsizetype i = mark - begin;
        qsizetype next = i + 1; // where the text goes on after the mark
        if (*mark == LinkStartMark) {
            const qsizetype visible = text.indexOf(LinkTextMark, i);
            if (visible >= 0)
                next = visible + 1;
            else
                keep(QStringView(mark, 1)); // a head without its text mark stays
        } else if (*mark == EmbedLinkOpen && next < text.size() && text[next].isLetter()) {
            ++next;
        }
        from = begin + next;
        mark = std::find_if(from, end, isMark);
    }
    keep(QStringView(from, end));
    return true;
}

// Where the start of text that is measured for the whole may end, at limit at the latest: not
// in a link head (which the whole leaves out as far as its text mark, and a cut start would
// show), heads found as ForEachUnmarked finds them.
qsizetype CutOutsideLinkHeads(const QString& text, qsizetype limit)
{
    for (qsizetype head = text.indexOf(LinkStartMark); head >= 0 && head < limit;) {
        const qsizetype visible = text.indexOf(LinkTextMark, head);
        if (visible < 0)
            break; // heads without their text stay as they are, cut or not
        if (visible >= limit)
            return head;
        head = text.indexOf(LinkStartMark, visible + 1);
    }
    return limit;
}

// Whether a link head that starts before limit has no visible text after it in this text: in a
// longer text that goes on, the head may end further on and move the cut.
bool HeadRunsOn(const QString& text, qsizetype limit)
{
    for (qsizetype head = text.indexOf(LinkStartMark); head >= 0 && head < limit;) {
        const qsizetype visible = text.indexOf(LinkTextMark, head);
        if (visible < 0)
            return true;
        head = text.indexOf(LinkStartMark, visible + 1);
    }
    return false;
}

// Link heads and embedded link marks removed, for a text without hyperlinks; with references,
// the cross-reference marks go as well.
QString WithoutLinks(const QString& text, bool references = false)
{
    QString result;
    const bool marked = ForEachUnmarked(text, references, [&result, &text](QStringView piece) {
        if (result.isEmpty())
            result.reserve(text.size());
        result.append(piece);
    });
    return marked ? result : text;
}

} // namespace

namespace layout {

bool PiecewisePrintPartSum(const WidthTable& table, QStringView text, WidthSum* sum)
{
    WidthSum total;
    qsizetype trailing = 0; // the blanks at the end of the pieces so far
    bool known = true;
    const auto keep = [&](QStringView piece) {
        WidthSum part;
        if (!known || piece.isEmpty())
            return;
        if (HasControls(piece) || !TableSum(table, piece, &part)) {
            known = false;
            return;
        }
        total.units += part.units;
        total.chars += part.chars;
        const qsizetype shown = WithoutTrailingBlanks(piece).size();
        trailing = shown == 0 ? trailing + piece.size() : piece.size() - shown;
    };
    if (!ForEachUnmarked(text, true, keep))
        keep(text);
    if (!known)
        return false;
    total.units -= trailing * table.units[u' '];
    total.chars -= trailing;
    if (total.chars >= table.exactLength)
        return false;
    *sum = total;
    return true;
}

bool PrintPartSum(const WidthTable& table, QStringView text, WidthSum* sum)
{
    if (!table.units || table.countsBlanks)
        return false;
    qint64 units = 0;
    qsizetype chars = 0;
    qsizetype trailing = 0; // the blanks at the end so far
    char16_t all = 0;
    bool linked = false; // a link mark was left out
    qsizetype piece = 0; // the characters since the last mark
    qsizetype longestPiece = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20) {
            const QChar ch(c);
            longestPiece = std::max(longestPiece, piece);
            piece = 0;
            if (ch == CrossRefOpen || ch == CrossRefClose)
                continue;
            if (ch == LinkStartMark) {
                // the head is left out as far as its text mark; one without it prints
                const qsizetype visible = text.indexOf(LinkTextMark, i);
                if (visible < 0)
                    return false;
                linked = true;
                i = visible;
                continue;
            }
            if (ch == LinkEndMark || ch == EmbedLinkClose) {
                linked = true;
                continue;
            }
            if (ch == EmbedLinkOpen) {
                linked = true;
                if (i + 1 < size && text[i + 1].isLetter())
                    ++i;
                continue;
            }
            return false; // a control character that prints
        }
        all |= c;
        units += table.units[c & 0xFF];
        ++chars;
        ++piece;
        trailing = c == u' ' ? trailing + 1 : 0;
    }
    longestPiece = std::max(longestPiece, piece);
    // Letters past U+00FF, and pieces too long to add up exactly, are left to the pieces' own
    // sums where links cut the text.
    if (linked && (all >= 256 || longestPiece >= table.exactLength))
        return PiecewisePrintPartSum(table, text, sum);
    units -= trailing * table.units[u' '];
    chars -= trailing;
    if (all >= 256 || chars >= table.exactLength)
        return false;
    *sum = {units, chars, 0};
    return true;
}

} // namespace layout

namespace {

// The text as it prints, for measuring: marks out, trailing blanks trimmed.
QString PrintPart(const QString& text)
{
    QString shown = WithoutLinks(text, true);
    while (shown.endsWith(u' '))
        shown.chop(1);
    return shown;
}

// What a paragraph holds, found in one look through it.
struct Contents {
    quint32 controls = 0; // bit n: character n (below U+0020) occurs
    bool guillemets = false;
    bool holds(QChar c) const { return (controls >> c.unicode() & 1) != 0; }
    // link or cross-reference marks
    bool marks() const
    {
        return holds(LinkStartMark) || holds(LinkEndMark) || holds(EmbedLinkOpen) ||
               holds(EmbedLinkClose) || holds(CrossRefOpen) || holds(CrossRefClose);
    }
};

// Notes a character of a paragraph the look is for, and ignores any other.
void Note(Contents& found, char16_t c)
{
    if (c < 0x20)
        found.controls |= 1u << c;
    else if (c == u'«')
        found.guillemets = true;
}

Contents LookThrough(QStringView text)
{
    Contents found;
    const char16_t* const p = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
#ifdef __SSE2__
    // Eight characters at a time: most stretches of a paragraph hold neither kind, and only the
    // characters of a block that do are looked at one by one.
    const __m128i highestControl = _mm_set1_epi16(0x1F);
    const __m128i guillemet = _mm_set1_epi16(short(u'«'));
    const __m128i zero = _mm_setzero_si128();
    for (; at + 8 <= size; at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        // a control character saturates to 0 less 0x1F
        const __m128i control = _mm_cmpeq_epi16(_mm_subs_epu16(block, highestControl), zero);
        unsigned hits =
            unsigned(_mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi16(block, guillemet))));
        while (hits != 0) {
            const int byte = __builtin_ctz(hits);
            Note(found, p[at + byte / 2]);
            hits &= ~(3u << byte);
        }
    }
#endif
    for (; at < size; ++at)
        Note(found, p[at]);
    return found;
}

// breaks: whether the text holds a line feed or a carriage return.
QString NormalisedLineBreaks(QString text, bool justify, bool breaks)
{
    if (!justify && !breaks)
        return text;
    if (breaks) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QStringLiteral("\n"), QStringLiteral("\n "));
        text.replace(QStringLiteral("\r"), QStringLiteral("\n "));
        if (text.startsWith(QStringLiteral("\n ")))
            text.prepend(u' ');
    }
    if (!justify)
        return text;
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == u' ')
        text[lead++] = NoBreakSpace;
    if (breaks) {
        text.replace(QStringLiteral("\n  "), QStringLiteral("\n \u00A0"));
        const QString pair = QStringLiteral("\u00A0 ");
        while (text.contains(pair))
            text.replace(pair, QStringLiteral("\u00A0\u00A0"));
    }
    return text;
}

// A paragraph as the plain text file shows it: references in brackets, links as their visible
// text, bullets drawn, and style tokens gone (a web link is its text and its address).
QString PlainTextForm(const QString& text, bool styleTokens)
{
    QString plain = WithoutLinks(text);
    // Most paragraphs hold none of the marks: one look finds which to replace.
    const Contents found = LookThrough(plain);
    // (ReplaceEvery: QString::replace of a character by a text goes a character at a time.)
    if (found.holds(CrossRefOpen)) {
        const QChar open[] = {u'[', LeftToRightMark};
        ReplaceEvery(plain, QStringView(&CrossRefOpen, 1), QStringView(open, 2));
    }
    if (found.holds(CrossRefClose))
        plain.replace(CrossRefClose, u']');
    if (found.holds(BulletMarker))
        ReplaceEvery(plain, QStringView(&BulletMarker, 1), u"   \u2022 ");
    if (!styleTokens || !found.guillemets)
        return plain;
    const std::vector<Segment> segments = SplitAtStyleTokens(plain);
    QString result;
    QString address;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        if (!segment.token) {
            result += segment.text;
        } else if (segment.text == u"«H»" && i + 1 < segments.size() && !segments[i + 1].token) {
            address = segments[++i].text.trimmed();
        } else if (segment.text == u"«/h»" && !address.isEmpty()) {
            if (!result.endsWith(address))
                result += QStringLiteral(" (") + address + u')';
            address.clear();
        }
    }
    return result;
}

// Whether words summed in one width table sum alike in the other: the tables of one font
// record (which stay as they are once made), blanks counted alike. Null: no table.
bool SumAlike(const WidthTable* a, const WidthTable* b)
{
    if (!a || !b)
        return !a && !b;
    return a->units == b->units && a->bytes == b->bytes && a->exactLength == b->exactLength &&
           a->countsBlanks == b->countsBlanks && a->beyond == b->beyond &&
           a->beyondCount == b->beyondCount && a->missingUnits == b->missingUnits &&
           a->missingBelow == b->missingBelow;
}

// The link marks a paragraph may hold and still go on its first line whole.
constexpr quint32 LinkMarks =
    1u << LinkStartMark.unicode() | 1u << LinkTextMark.unicode() | 1u << LinkEndMark.unicode();

// Whether a paragraph may go on its first line whole by what it holds (the room aside).
bool MayFitOneLine(const QString& text, const Contents& found)
{
    return (found.controls & ~LinkMarks) == 0 && !text.isEmpty() && text.front() != u' ';
}

} // namespace

// The font a target without a width table measures a paragraph's words in ahead, as the layer
// names it.
struct MeasuringFont {
    QString face;
    float size = 0;
    qint32 style = 0;
};

// A paragraph laid out in lines ahead, on a page maker of the target's kind, as it would stand
// from the top of a page that never ends: what each line left in the line buffer as it ended,
// and the layer's state it began in, for the writing thread to end the same lines itself where
// the paragraph begins in that state. Where the page has room for them all, the lines are
// ended as they are; otherwise only lines that all end where the flow breaks a line are ended
// across the page's end, the page-break test asked at each line's end as the flow asks it.
struct MadeLines {
    struct Line {
        qint32 justifyEdge = 0;
        float penX = 0;    // where the pen stood as the line ended
        qint8 colour = -1; // the link colour last asked for on the line: -1 none, 0 off, 1 on
        // Where the flow broke the line before a word that did not fit: that word as it stood
        // and its place among the paragraph's words (the rest of the paragraph the page-break
        // test reads), whether text was still held and whether a link ran on. restWord < 0:
        // the line ends otherwise (the paragraph's last, a forced break, a word cut in two).
        qint32 restWord = -1;
        bool pending = false;
        bool linkOpen = false;
        QString restHead;
    };
    ParagraphIndents indents;
    TextState from; // its pen and page aside
    qint32 scaleWidth = 0;
    // Every line but the last broken by the flow before a word, every run in the font the
    // paragraph began in and none raised: the lines may be ended across a page's end.
    bool crossesPages = false;
    std::vector<Line> lines;
    LineBuffer::Kept kept; // the buffer of each line, in one room
};

namespace {

// Whether a paragraph laid out in state a is laid out alike in state b, the pen and the page
// aside: the fonts, margins and pictures beside the text, and what a line's end reads.
bool SameForLines(const TextState& a, const TextState& b)
{
    return a.RecordedFontSize == b.RecordedFontSize && a.CurrentFontBold == b.CurrentFontBold &&
           a.CurrentFontItalic == b.CurrentFontItalic &&
           a.CurrentFontUnderline == b.CurrentFontUnderline && a.PDFFontSize == b.PDFFontSize &&
           a.PDFFontStyle == b.PDFFontStyle && a.PDFHyperColourOn == b.PDFHyperColourOn &&
           a.MainLineHeight == b.MainLineHeight && a.HalfBlankWidth == b.HalfBlankWidth &&
           a.PageLeftMargin == b.PageLeftMargin && a.PageRightMargin == b.PageRightMargin &&
           a.PDFHyperlinks == b.PDFHyperlinks && a.PendingInlinePic == b.PendingInlinePic &&
           a.PictureBottomY == b.PictureBottomY && a.PictureWrapWidth == b.PictureWrapWidth &&
           a.NarrativePicWrapOn == b.NarrativePicWrapOn && a.IndexPicWrapOn == b.IndexPicWrapOn &&
           a.LineBufferActive == b.LineBufferActive && a.JustifyRightEdge == b.JustifyRightEdge &&
           a.PlateCaptionActive == b.PlateCaptionActive && a.PDFFontName == b.PDFFontName &&
           a.ParaIndentText == b.ParaIndentText;
}

} // namespace

// What one look through a paragraph finds before it is laid out, none of it hanging on where
// the paragraph goes: its text with the line breaks made even, tabs set apart and (without PDF
// links) the link marks out; what it holds; its pieces between style tokens. Looked at ahead,
// a paragraph of one piece also has its words split and summed, and its whole sum as it prints,
// in the width table of the font it was looked at for.
struct ParagraphLook {
    QString text;
    Contents found;
    bool pdfLinks = false;    // looked at with PDF links kept
    bool styleTokens = false; // with style tokens read
    int tabMode = 0;
    std::vector<Segment> segments; // empty: one piece, the text
    // Made ahead only: the words (views into text) and the whole, summed in summedIn (a copy
    // of the font's table without its spacing, which sums do not read; no units: none).
    bool ahead = false;
    WidthTable summedIn;
    Words words;
    bool wholeSummed = false;
    WidthSum whole;
    // A word that is not plain as it prints up to its first line feed (PrintPartSum), whole and
    // without the blank it starts with; by Word::ahead.
    struct Shown {
        bool known[2] = {false, false};
        WidthSum sum[2];
    };
    std::vector<Shown> shown;
    // Made ahead for a target without a width table: the font its plain words were measured in
    // (Word::measured), where they were.
    bool measured = false;
    MeasuringFont measuredIn;
    // Made ahead for a paragraph of running text whose indents were known: its lines.
    std::shared_ptr<const MadeLines> lines;
};

namespace {

ParagraphLook LookAt(const QString& text, const ReportOptions& options, bool styleTokens,
                     bool pdfLinks)
{
    ParagraphLook look;
    look.pdfLinks = pdfLinks;
    look.styleTokens = styleTokens;
    static_assert(BulletMarker.unicode() < 0x20 && LinkStartMark.unicode() < 0x20 &&
                  LinkEndMark.unicode() < 0x20 && EmbedLinkOpen.unicode() < 0x20 &&
                  EmbedLinkClose.unicode() < 0x20 && CrossRefOpen.unicode() < 0x20 &&
                  CrossRefClose.unicode() < 0x20 && Tab.unicode() < 0x20 &&
                  LineFeed.unicode() < 0x20);
    Contents& found = look.found;
    found = LookThrough(text);
    const bool breaks = found.holds(LineFeed) || found.holds(u'\r');
    look.text = NormalisedLineBreaks(text, options.BlockJustify == 1, breaks);
    if (breaks) // every break is a line feed now
        found.controls = (found.controls & ~(1u << u'\r')) | 1u << LineFeed.unicode();
    if (styleTokens && options.TabFormatting != 0) {
        look.tabMode = options.TabFormatting;
        if (found.holds(Tab))
            look.text.replace(Tab, QStringLiteral(" \t"));
    }
    // (tabs made into other text bring no character the look is for)
    const bool links = found.holds(LinkStartMark) || found.holds(LinkEndMark) ||
                       found.holds(EmbedLinkOpen) || found.holds(EmbedLinkClose);
    if (links && !pdfLinks) {
        look.text = WithoutLinks(look.text);
        found = LookThrough(look.text);
    }
    if (styleTokens && found.guillemets)
        look.segments = SplitAtStyleTokens(look.text);
    return look;
}

// The words of a look measured in measurer's font (selected in it as font), whole and without
// the blank they start with, as the layout measures them: a plain word without its trailing
// blanks, any other as it prints up to its first line feed (with PDF links, their marks left
// out).
void MeasureWords(ParagraphLook& look, PageTarget& measurer, const MeasuringFont& font)
{
    look.measured = true;
    look.measuredIn = font;
    const bool marks = look.found.marks();
    QString text; // one string for every plain word measured: the measurer keeps none
    const auto plainWidth = [&](QStringView view) {
        view = WithoutTrailingBlanks(view);
        if (view.isEmpty())
            return 0.0f;
        text.resize(view.size());
        std::copy(view.begin(), view.end(), text.data());
        return measurer.measure(text);
    };
    const auto shownWidth = [&](QStringView view) {
        QString shown = marks ? PrintPart(view.toString()) : WithoutTrailingBlanks(view).toString();
        if (HasControls(shown)) {
            if (const qsizetype lineFeed = shown.indexOf(u'\n'); lineFeed >= 0)
                shown.truncate(lineFeed);
            if (look.pdfLinks && shown.size() > 6)
                shown = WithoutLinkMarks(shown, 0);
        }
        return shown.isEmpty() ? 0.0f : measurer.measure(shown);
    };
    for (Word& word : look.words) {
        const auto width = [&](QStringView view) {
            return word.plain ? plainWidth(view) : shownWidth(view);
        };
        word.measured[0] = width(word.text);
        if (word.text.startsWith(u' '))
            word.measured[1] = width(word.text.mid(1));
    }
}

// LookAt, and for a paragraph of one piece its words and whole summed in table (null: none),
// or without a table its plain words measured by measurer (null: none) in font.
ParagraphLook LookAtAhead(const QString& text, const ReportOptions& options, bool styleTokens,
                          bool pdfLinks, const WidthTable* table, PageTarget* measurer,
                          const MeasuringFont& font)
{
    ParagraphLook look = LookAt(text, options, styleTokens, pdfLinks);
    look.ahead = true;
    if (table) {
        look.summedIn = *table;
        look.summedIn.spacing = nullptr;
    }
    if (!look.segments.empty())
        return look;
    look.words = WordsOf(look.text, table);
    if (!table && measurer)
        MeasureWords(look, *measurer, font);
    if (!SumsWords(table))
        return look;
    if (MayFitOneLine(look.text, look.found))
        look.wholeSummed = layout::PrintPartSum(*table, look.text, &look.whole);
    if (!look.found.marks())
        return look;
    for (Word& word : look.words) {
        if (word.plain)
            continue;
        ParagraphLook::Shown& shown = look.shown.emplace_back();
        word.ahead = qint32(look.shown.size() - 1);
        shown.known[0] = layout::PrintPartSum(*table, word.text, &shown.sum[0]);
        if (word.text.startsWith(u' '))
            shown.known[1] = layout::PrintPartSum(*table, word.text.mid(1), &shown.sum[1]);
    }
    return look;
}

} // namespace

// The state of one paragraph being filled on a page target.
class TextFlow {
public:
    TextFlow(PageLayout& layout, float firstIndent, float leftIndent, float rightIndent)
        : layout_(layout), out_(layout.out_), page_(layout.page_), options_(layout.options()),
          firstIndent_(firstIndent), leftIndent_(leftIndent), rightIndent_(rightIndent)
    {
    }

    // look: the paragraph looked through ahead, taken where it was looked at as the layout
    // stands now; null, or looked at otherwise: looked through here. Its lines made ahead are
    // ended as they were made where the paragraph begins as they began.
    void run(const QString& text, const ParagraphLook* look);

    // Keeps each line in made as it ends (laying lines out ahead); spoiled() tells whether
    // the paragraph did more than end lines of plain running text on one page.
    void record(MadeLines* made) { recording_ = made; }
    bool spoiled() const { return spoiled_ || aborted_; }

private:
    MadeLines* recording_ = nullptr;
    bool spoiled_ = false;
    qint8 lineColour_ = -1; // the link colour last asked for on the line being recorded
    // The references raised on the line being recorded: their entry, and their lift.
    std::vector<std::pair<qsizetype, float>> raisedOnLine_;
    // The flow's line break being recorded (MadeLines::Line's restWord on): none when the line
    // ends otherwise.
    MadeLines::Line breakSeen_;
    void recordLine(float justifyEdge);
    bool startsAsMade(const MadeLines& made);
    bool fitsOnPage(const MadeLines& made);
    // acrossPages: the page may end after a line, as the flow would end it there.
    void endMadeLines(const MadeLines& made, const ParagraphLook& look, bool acrossPages);
    // The link colour on or off (with PDF links), as the line being recorded asks for it.
    void linkColour(bool on)
    {
        layout_.hyperColour(on);
        lineColour_ = on ? 1 : 0;
    }

    // Both edges are asked for several times a word, and change only with the margins and
    // indents.
    float rightEdge() const
    {
        const float margin = out_.state().PageRightMargin;
        if (!rightEdge_.known || rightEdge_.margin != margin)
            rightEdge_ = workOutRightEdge(margin);
        return rightEdge_.edge;
    }
    float lineStart() const
    {
        const float margin = out_.state().PageLeftMargin;
        if (!lineStart_.known || lineStart_.margin != margin || lineStart_.first != firstIndent_ ||
            lineStart_.hanging != hangingIndent_)
            lineStart_ = workOutLineStart(margin);
        return lineStart_.edge;
    }
    float width(const QString& text) { return out_.AttGetTextWidth(shown(text)); }
    // PrintPart of a word of this paragraph: a paragraph without link or reference marks has
    // only its trailing blanks to lose.
    QString shown(const QString& text) const
    {
        return marks_ ? PrintPart(text) : WithoutTrailingBlanks(text);
    }
    // The width of a plain word as it prints, its trailing blanks left out.
    float plainWidth(const QString& text)
    {
        return out_.AttGetTextWidth(WithoutTrailingBlanks(text));
    }
    float plainWidth(QStringView text) { return measured(WithoutTrailingBlanks(text)); }
    // plainWidth of view, the word as it stands or with blanks of its front dropped: from the
    // word's sum when it holds.
    float plainWidth(const Word& word, QStringView view)
    {
        if (const float* width = measuredAhead(word, view))
            return *width;
        if (!sumHolds(word))
            return plainWidth(view);
        const qsizetype shown = WithoutTrailingBlanks(view).size();
        return widthOf(SumWithoutBlanks(*table_, word, word.text.size() - shown));
    }
    // The width a sum in the current font's table comes to: inline through the table's
    // spacing when it carries one.
    float widthOf(const WidthSum& sum) const
    {
        return table_->spacing ? TableWidth(*table_, sum) : pageTarget_->widthOfSum(sum);
    }
    // The width of a view without marks: by the target's width table where it can tell, else
    // through one string kept for it (no string a word). A target that keeps the string shares
    // it, and the next view gets a string of its own.
    float measured(QStringView text)
    {
        WidthSum sum;
        if (table_ && TableSum(*table_, text, &sum))
            return widthOf(sum);
        scratch_.resize(text.size());
        std::copy(text.begin(), text.end(), scratch_.data());
        return out_.AttGetTextWidth(scratch_);
    }
    // The width of a text as it prints up to its first line feed.
    float widthToLineFeed(const QString& text)
    {
        return HasControls(text) ? out_.AttGetTextWidthToLF(text) : measured(text);
    }
    // widthToLineFeed(shown(text)), summed in the table without making the shown text where the
    // table can tell.
    float shownToLineFeed(QStringView text)
    {
        WidthSum sum;
        if (marks_ && table_ && layout::PrintPartSum(*table_, text, &sum))
            return widthOf(sum);
        return widthToLineFeed(shown(text.toString()));
    }
    // shownToLineFeed of a word that is not plain, whole or less the blank it starts with: from
    // its sum made ahead where the look has one.
    float shownToLineFeed(const Word& word, QStringView view)
    {
        if (const float* width = measuredAhead(word, view))
            return *width;
        const bool whole = view.size() == word.text.size();
        if (!summedAhead_ || word.ahead < 0 || (!whole && view.size() + 1 != word.text.size()))
            return shownToLineFeed(view);
        const ParagraphLook::Shown& sums = look_->shown[size_t(word.ahead)];
        const int k = whole ? 0 : 1;
        return sums.known[k] ? widthOf(sums.sum[k]) : widthToLineFeed(shown(view.toString()));
    }
    // Where a word much longer than any line is cut: the longest part of its head that fits in
    // room, when the head alone is wider than room and holds no mark (so it prints as it
    // stands, and the whole word gives the same cut). 0 for any other word: it is measured
    // whole.
    qsizetype longWordCut(QStringView word, float room)
    {
        if (word.size() <= LongWordHead)
            return 0;
        // (a head of a few lines' letters is tried first: most lines hold far fewer)
        for (qsizetype length = 256; length <= LongWordHead; length *= 4) {
            const QStringView head = word.left(length);
            if (HasControls(head) || head.endsWith(u' '))
                return 0;
            if (measured(head) >= room)
                return LongLineBreak(out_, head.toString(), room);
        }
        return 0;
    }
    // The width of a text as it prints, its link marks left out.
    float unmarkedWidth(const QString& text)
    {
        if (!HasControls(text))
            return measured(text);
        return out_.AttGetTextWidth(marks_ ? WithoutLinks(text) : text);
    }
    bool pdfLinks() const { return layout_.toPDF() && out_.state().PDFHyperlinks; }
    // The pen, asked for at every word: a page target keeps it in the layer's state.
    float penX() { return pageTarget_ ? out_.state().PDFCurrentX : out_.AttGetCurrentX(); }
    // Prints a text at the pen without ending the line; one without marks is measured here, by
    // the target's table when it has one.
    void printNoLF(QStringView text, bool controls)
    {
        WidthSum sum;
        if (!controls && table_ && TableSum(*table_, text, &sum))
            printMeasured(text, widthOf(sum));
        else
            out_.AttActionPrintOutNoLF(text.toString());
    }
    // printNoLF of a text without marks measured in the current font: while the line is being
    // buffered, straight into the line buffer.
    void printMeasured(QStringView text, float width)
    {
        const TextState& s = out_.state();
        if (pageTarget_ && s.LineBufferActive)
            out_.BufferTextIn(text, s.RecordedFontSize, pageTarget_->fontStyle(), width);
        else
            out_.AttActionPrintOutNoLF(text, width);
    }

    void token(const QString& code, const std::vector<Segment>& segments, size_t& next);
    bool fitsOneLine(const QString& text, const Contents& found);
    bool placeOneLine(const QString& text);
    size_t placePlainRow(const Words& words, size_t index);
    // What placePlainRow reads of the line: from one plain word it places to the next nothing
    // moves the pen, the edges or the font, so they are read once for a row of such words.
    struct PlainLine {
        bool known = false;
        bool summable = false; // the words' sums hold for the current font
        float edge = 0, start = 0, x = 0;
    };
    PlainLine plainLine_;
    size_t eventsBefore_ = 0; // the word of the piece the events were let through for last
    bool flowPiece(const QString& piece, float glueAfter);
    bool flowWords(const QString& piece, float glueAfter);
    // The paragraph as looked through, and whether its words and sums made ahead hold for the
    // current width table.
    const ParagraphLook* look_ = nullptr;
    bool summedAhead_ = false;
    // Whether its words were measured ahead in the face of the paragraph; their widths then hold
    // while the size and style are those they were measured in.
    bool measuredAhead_ = false;
    // The width of a word of the look as it prints, the word whole or less the blank it starts
    // with (view), as it was measured ahead in the current font; null where it was not.
    const float* measuredAhead(const Word& word, QStringView view) const
    {
        if (!measuredAhead_)
            return nullptr;
        const TextState& s = out_.state();
        if (s.PDFFontSize != look_->measuredIn.size || s.PDFFontStyle != look_->measuredIn.style)
            return nullptr;
        const qsizetype k = word.text.size() - view.size();
        return (k == 0 || k == 1) && word.measured[size_t(k)] >= 0 ? &word.measured[size_t(k)]
                                                                   : nullptr;
    }
    // reserve: the room kept for the reference that follows; shownWidth: the width of the word
    // as it prints when the caller has measured it, else below 0. A plain word is placed as a
    // view (Text QStringView), any other as a string of its own (QString).
    template <typename Text>
    void placeWord(Text word, const Words& words, size_t index, float glue, float reserve,
                   float shownWidth);
    // lasting: the text outlives the line it is held for (the paragraph's own), so that it can
    // be held as a view.
    void appendText(QStringView text, bool lasting = false);
    // Whether text follows the held view in the text they are both of.
    bool followsHeldTail(QStringView text) const
    {
        return !heldTail_.isEmpty() && text.data() == heldTail_.data() + heldTail_.size();
    }
    // Holds a text of the piece being laid out (the words of a piece follow each other in it)
    // as the held view, or the view's end: a view that it does not follow is settled first.
    void holdInPlace(QStringView text)
    {
        if (!followsHeldTail(text))
            settleHeld();
        heldTail_ =
            heldTail_.isEmpty() ? text : QStringView(heldTail_.data(), text.data() + text.size());
    }
    // Holds a piece of a text given to appendText: as a view where nothing is held before it
    // but the view it follows, and the text lasts (or the piece goes to the line at once), else
    // copied.
    void holdPiece(QStringView piece, bool asView)
    {
        if (asView && held_.isEmpty() && (heldTail_.isEmpty() || followsHeldTail(piece))) {
            holdInPlace(piece);
        } else {
            settleHeld();
            held_ += piece;
        }
    }
    // appendText of a text without marks; width: of the text in the current font, when the
    // caller has measured it, else below 0.
    // sum: of the text in the width table, when known (else null).
    void appendPlain(QStringView text, float width, const WidthSum* sum)
    {
        if (text.isEmpty())
            return;
        holdInPlace(text);
        WidthSum own;
        if (!sum && table_ && TableSum(*table_, text, &own))
            sum = &own;
        if (width < 0)
            width = sum ? widthOf(*sum) : measured(text);
        heldWidth_ += width;
        addHeldSum(sum);
    }
    // look: what flowWords found of the word's reference, when the word is a view into the
    // piece (which outlives the call); else null.
    void placeReference(QStringView word, const ReferenceLook* look);
    // The reference word being placed, as flowWords looked at it.
    ReferenceLook reference_;
    const QChar* restOfCut_ = nullptr; // where the rest of a word cut from its head begins
    // shownToLineFeed of the reference word whole or of view, the word less blanks of its
    // front: from the word's sum where it holds.
    float referenceWidth(const Word& whole, QStringView view)
    {
        if (view.size() != whole.text.size() || !sumHolds(whole))
            return shownToLineFeed(view);
        // the integers PrintPartSum (or, past U+00FF, TableSum of the printed text) adds up: the
        // marks and the blanks at the end of what prints left out
        qsizetype trailing = 0;
        for (qsizetype i = view.size(); i-- > 0 && view[i].unicode() <= u' ';)
            trailing += view[i] == u' ';
        const int* units = table_->units;
        const qint64 marks = reference_.opens * units[CrossRefOpen.unicode()] +
                             reference_.closes * units[CrossRefClose.unicode()];
        const WidthSum sum{whole.units - marks - trailing * units[u' '],
                           view.size() - reference_.opens - reference_.closes - trailing, 0};
        return widthOf(sum);
    }
    void printRaised(QStringView reference);
    // The width of a text without marks in the current face at size and style, the font
    // selected staying: by the target's table for that style where it can tell.
    float raisedWidth(QStringView text, float size, qint32 style);
    // The width of a blank in the current face at size and style, asked once for them a run.
    float raisedBlank(float size, qint32 style);
    void flushHeld();
    // Whether heldSum_ is what TableSum gives for the held text now: it was summed in the
    // current font's table and holds every character, and the table could tell its sum.
    bool heldSumHolds(QStringView text) const
    {
        return heldSummed_ && table_ && heldUnits_ == table_->units && !table_->countsBlanks &&
               heldSum_.chars == text.size() && text.size() < table_->exactLength;
    }
    bool holding() const { return !held_.isEmpty() || !heldTail_.isEmpty(); }
    void settleHeld()
    {
        held_.append(heldTail_);
        heldTail_ = {};
    }
    void endLine(float justifyEdge = 0);
    void newLine();
    // The rest of the paragraph, made only when the page-break test needs it: all of it, or
    // at least its first so many characters.
    using RestOfText = std::function<QString(qsizetype atLeast)>;
    void breakLine(const RestOfText& rest, bool pending);
    bool wantsPageBreak(const RestOfText& rest, bool pending);
    void pageBreak(bool endPending);
    void placeTabs();
    float referenceReserve(QStringView next);

    PageLayout& layout_;
    AttPrimitives& out_;
    PageState& page_;
    const ReportOptions& options_;
    float firstIndent_, leftIndent_, rightIndent_;
    // An edge of the line as last worked out, and what it was worked out from.
    struct Edge {
        bool known = false;
        float margin = 0, first = 0, hanging = 0;
        float edge = 0;
    };
    mutable Edge rightEdge_, lineStart_;
    Edge workOutRightEdge(float margin) const;
    Edge workOutLineStart(float margin) const;

    bool paragraphBold_ = false;
    bool entryItalic_ = false, entryBold_ = false, entryUnderline_ = false;
    int tabMode_ = 0;
    qint32 tabCount_ = 0;
    float hangingIndent_ = 0;
    float baseY_ = 0;
    // The text held for the current line: held_, then heldTail_, the plain words after it as
    // one view into the piece being laid out (settled into held_ before the piece ends).
    QString held_; // never shared, so that it keeps its room from line to line
    QStringView heldTail_;
    float heldWidth_ = 0; // of both as they print
    // The words of a piece are summed in the width table as they are split; the held text adds
    // their sums up: heldSum_ is what TableSum of the whole held text gives, while heldSummed_
    // (and in heldUnits_, the table it was summed in).
    const int* sumUnits_ = nullptr; // the table the words of the piece were summed in
    WidthSum heldSum_;
    bool heldSummed_ = true;
    const int* heldUnits_ = nullptr;
    // Whether a word's sum holds for the current font: the words were summed in its table.
    bool sumHolds(const Word& word) const
    {
        return word.summed && table_->units == sumUnits_ && !table_->countsBlanks;
    }
    // Adds a text of the held text to heldSum_: sum is what it adds up to, or null when not known.
    void addHeldSum(const WidthSum* sum)
    {
        if (!sum || !table_ || (heldSum_.chars > 0 && heldUnits_ != table_->units)) {
            heldSummed_ = false;
            return;
        }
        heldUnits_ = table_->units;
        heldSum_.units += sum->units;
        heldSum_.chars += sum->chars;
        heldSum_.blanks += sum->blanks;
    }
    void clearHeldSum()
    {
        heldSum_ = {};
        heldSummed_ = true;
    }
    void unsumHeld() { heldSummed_ = false; }
    QString scratch_;           // what measured() measures
    bool heldControls_ = false; // the held text may hold marks
    PageTarget* pageTarget_ = nullptr;
    const WidthTable* table_ = nullptr; // the page target's, when it measures by one
    float scaleWidth_ = 0;
    float tildeWidth_ = 0;
    bool justMade_ = false;
    bool printedOnLine_ = false;
    bool printedSinceBreak_ = true;
    QChar linkKind_;
    qint32 linkTarget_ = 0; // 0: no link running
    QString extAddress_;
    bool aborted_ = false;
    // What the paragraph holds at all, so that its words need not be searched for it.
    bool marks_ = true;     // link or cross-reference marks
    bool lineFeeds_ = true; // forced line breaks
    bool bullets_ = true;   // bullet markers
};

TextFlow::Edge TextFlow::workOutRightEdge(float margin) const
{
    return {true, margin, 0, 0,
            float(RoundHalfEven(RoundHalfEven(scaleWidth_ - rightIndent_) - margin))};
}

TextFlow::Edge TextFlow::workOutLineStart(float margin) const
{
    return {true, margin, firstIndent_, hangingIndent_,
            float(RoundHalfEven(leftIndent_ + margin + firstIndent_ + hangingIndent_))};
}

void TextFlow::run(const QString& text, const ParagraphLook* ahead)
{
    TextState& s = out_.state();
    paragraphBold_ = s.CurrentFontBold;
    entryItalic_ = out_.AttGetFontItalic();
    entryBold_ = out_.AttGetFontBold();
    entryUnderline_ = out_.AttGetFontUnderline();
    scaleWidth_ = float(out_.AttGetScaleWidth());
    pageTarget_ = out_.target().pageTarget();
    table_ = pageTarget_ ? pageTarget_->widthTable() : nullptr;
    tildeWidth_ = measured(u"~");

    if (layout_.LinesLeftOnPage() < 3 && !layout_.breakingPage_) {
        spoiled_ = true;
        layout_.DoNewpage();
        if (!out_.AttGetFontItalic())
            out_.AttSetFontBold(paragraphBold_);
    }
    out_.AttSetCurrentX(lineStart());
    baseY_ = out_.AttGetCurrentY();

    // One look at the paragraph finds what it holds; it is looked at again only as it changes.
    // A look made ahead serves where it was made with the links and style tokens as they are.
    ParagraphLook own;
    if (!ahead || ahead->pdfLinks != pdfLinks() || ahead->styleTokens != page_.StyleTokensInText) {
        own = LookAt(text, options_, page_.StyleTokensInText, pdfLinks());
        ahead = &own;
    }
    look_ = ahead;
    summedAhead_ = ahead->ahead && SumAlike(ahead->summedIn.units ? &ahead->summedIn : nullptr,
                                            table_ && table_->units ? table_ : nullptr);
    measuredAhead_ =
        summedAhead_ && ahead->measured && !table_ && s.PDFFontName == ahead->measuredIn.face;
    const QString& copy = ahead->text;
    const Contents& found = ahead->found;
    const std::vector<Segment>& segments = ahead->segments;
    tabMode_ = ahead->tabMode;
    marks_ = found.marks();
    lineFeeds_ = found.holds(LineFeed);
    bullets_ = found.holds(BulletMarker);
    if (ahead->lines && startsAsMade(*ahead->lines)) {
        const MadeLines& made = *ahead->lines;
        if (fitsOnPage(made)) {
            endMadeLines(made, *ahead, false);
            return;
        }
        if (made.crossesPages && !page_.PageBreakHold && layout_.LinesLeftOnPage() >= 3) {
            endMadeLines(made, *ahead, true);
            return;
        }
    }

    s.LineBufferActive = true;
    if (segments.empty() && fitsOneLine(copy, found)) {
        if (!placeOneLine(copy))
            return; // cancelled
    } else if (segments.empty() && !flowPiece(copy, 0)) {
        return; // cancelled
    }
    for (size_t i = 0; i < segments.size() && !aborted_; ++i) {
        if (segments[i].token) {
            flushHeld();
            token(segments[i].text, segments, i);
            continue;
        }
        QString piece = segments[i].text;
        if (i > 0 && piece.startsWith(QStringLiteral("\n ")))
            piece.prepend(u' ');
        // What follows the segment without a blank stays on its last word's line.
        float glue = 0;
        for (size_t j = i + 1; j < segments.size(); ++j) {
            if (segments[j].token)
                continue;
            const QString& next = segments[j].text;
            if (!next.startsWith(u' '))
                glue = width(next.left(next.indexOf(u' ')));
            break;
        }
        if (!flowPiece(piece, glue))
            return; // cancelled
    }
    if (aborted_)
        return;
    flushHeld();
    if (!extAddress_.isEmpty()) {
        out_.BufferExtHyperlink(extAddress_, 1);
        extAddress_.clear();
        linkColour(false);
    }
    endLine();
    s.LineBufferActive = false;
    out_.AttSetFontItalic(entryItalic_);
    out_.AttSetFontBold(entryBold_);
    out_.AttSetFontUnderline(entryUnderline_);
}

void TextFlow::token(const QString& code, const std::vector<Segment>& segments, size_t& next)
{
    const QStringView c = QStringView(code).mid(1, code.size() - 2);
    const float mainSize =
        (options_.ReportFontSize > 0 ? options_.ReportFontSize : 10) - page_.NarrativeSizeReduction;
    const float f = layout_.toPDF() ? page_.PDFRaiseFactor : 0.1f;
    if (c == u"i")
        out_.AttSetFontItalic(true);
    else if (c == u"/i")
        out_.AttSetFontItalic(entryItalic_);
    else if (c == u"b")
        out_.AttSetFontBold(true);
    else if (c == u"/b")
        out_.AttSetFontBold(entryBold_);
    else if (c == u"u")
        out_.AttSetFontUnderline(true);
    else if (c == u"/u")
        out_.AttSetFontUnderline(entryUnderline_);
    else if (c == u"s") {
        if (out_.AttGetFontSize() == mainSize) {
            out_.AttSetFontSize(mainSize * 0.7f);
            out_.AttSetCurrentY(out_.AttGetCurrentY() -
                                f * out_.AttGetTextHeight(QStringLiteral("K")));
        }
    } else if (c == u"/s") {
        if (out_.AttGetFontSize() != mainSize) {
            out_.AttSetCurrentY(out_.AttGetCurrentY() +
                                f * out_.AttGetTextHeight(QStringLiteral("K")));
            out_.AttSetFontSize(mainSize);
        }
    } else if (c == u"H") {
        if (next + 1 < segments.size() && !segments[next + 1].token) {
            extAddress_ = segments[++next].text.trimmed();
            out_.BufferExtHyperlink(extAddress_, 0);
        }
    } else if (c == u"h") {
        if (PageTarget* target = out_.target().pageTarget())
            target->hyperColour(true);
    } else if (c == u"/h") {
        if (PageTarget* target = out_.target().pageTarget())
            target->hyperColour(false);
        if (!extAddress_.isEmpty())
            out_.BufferExtHyperlink(extAddress_, 1);
        extAddress_.clear();
    }
}

// Whether the paragraph goes on its first line whole, as it stands, its words placed one by one
// ending the same: it holds no mark but those of links, no leading blank, and its width in the
// width table leaves the line room to spare beyond the least a word must leave (the width of
// "~"), so that no sum of its words' widths can come out past the edge.
bool TextFlow::fitsOneLine(const QString& text, const Contents& found)
{
    // (a width in page units a hundred thousand times what floats lose on a line of them)
    constexpr float Spare = 0.5f;
    if (!layout_.wholeLines_ || !MayFitOneLine(text, found) || !SumsWords(table_))
        return false;
    // A paragraph of more characters than the line holds of the narrowest (a few link heads
    // besides) is not summed to be told so.
    const float room = rightEdge() - std::max(penX(), lineStart());
    const float size = out_.state().PDFFontSize;
    if (size > 0 && float(text.size()) > room / (0.15f * size) + 40)
        return false;
    WidthSum sum;
    if (summedAhead_ && &text == &look_->text) {
        if (!look_->wholeSummed)
            return false;
        sum = look_->whole;
    } else if (!layout::PrintPartSum(*table_, text, &sum)) {
        return false;
    }
    return widthOf(sum) + tildeWidth_ + Spare <= room;
}

// Places a paragraph that fitsOneLine as flowPiece would place its words; false when the run
// was cancelled.
bool TextFlow::placeOneLine(const QString& text)
{
    CheckStop(out_.context());
    if (!out_.context().flags().processActive) {
        aborted_ = true;
        out_.state().LineBufferActive = false;
        return false;
    }
    appendText(text, true);
    return true;
}

// Lays out one piece of running text; false when the run was cancelled.
bool TextFlow::flowPiece(const QString& piece, float glueAfter)
{
    const bool done = flowWords(piece, glueAfter);
    settleHeld(); // the words held still leave the piece with it
    return done;
}

bool TextFlow::flowWords(const QString& piece, float glueAfter)
{
    // The words of the look made ahead, or split here; a word too wide for a line is cut in
    // two among words of the flow's own.
    Words own;
    const Words* words = &own;
    if (summedAhead_ && &piece == &look_->text)
        words = &look_->words;
    else
        own = WordsOf(piece, table_);
    sumUnits_ = table_ ? table_->units : nullptr;
    plainLine_.known = false;
    eventsBefore_ = words->size(); // none yet
    for (size_t i = 0; i < words->size(); ++i) {
        // Events are let through every few words: often enough for Cancel and the progress,
        // seldom enough to cost nothing beside the words. (A row of plain words lets them
        // through itself.)
        if (i % EventInterval == 0 && eventsBefore_ != i)
            CheckStop(out_.context());
        if (!out_.context().flags().processActive) {
            aborted_ = true;
            out_.state().LineBufferActive = false;
            return false;
        }
        const QChar* const restOfCut = std::exchange(restOfCut_, nullptr);
        if (const size_t next = placePlainRow(*words, i); next > i) {
            i = next - 1;
            continue;
        }
        plainLine_.known = false; // the closer look may move the pen, the edges or the font
        const Word word = (*words)[i];
        // The rest of a word cut from a head without marks has the marks the word had.
        if (word.text.data() != restOfCut)
            reference_ = word.plain || !marks_ ? ReferenceLook{} : LookAtReference(word.text);
        const auto opensReference = [&] {
            if (reference_.only)
                return reference_.open != nullptr;
            return !reference_.linkOnly && IndexOf(word.text, CrossRefOpen) >= 0;
        };

        // A word wider than a whole line is broken with "~"; its rest follows on the next line.
        // (a plain word holds no reference)
        const float reserve = i + 1 < words->size() && !(*words)[i + 1].plain
                                  ? referenceReserve((*words)[i + 1].text)
                                  : 0;
        const float room = rightEdge() - lineStart() - reserve;
        QStringView trimmed = word.text;
        const bool leadingBlank = trimmed.startsWith(u' ') && (penX() <= lineStart() || justMade_);
        // Only a word wider than the line is looked at closely.
        qsizetype cut = 0;
        bool headCut = false; // cut from the word's head alone
        float shownWidth = -1;
        float wordWidth = -1; // of the whole word, blank and all, when measured here
        if (word.plain && leadingBlank) {
            // A plain word that fits the line with its blank fits it without: it is measured
            // once, as the fit test below takes it.
            wordWidth = plainWidth(word, word.text);
            if (wordWidth + tildeWidth_ > room)
                wordWidth = -1;
        }
        if (leadingBlank && wordWidth < 0)
            trimmed = trimmed.mid(1);
        if (wordWidth < 0 && (word.plain || !marks_ || !opensReference())) {
            // A word of many lines is cut a line at a time from its head alone, so that each of
            // its lines costs a line's worth of measuring, not the whole rest of the word.
            // (a line feed further on, which keeps the word whole, is looked for only where the
            // paragraph can hold one)
            const bool cutAnywhere = word.plain || !lineFeeds_;
            if (const qsizetype longCut = cutAnywhere ? longWordCut(trimmed, room) : 0;
                longCut > 0) {
                cut = longCut;
                headCut = true;
            } else if (word.plain) {
                // a plain word has no line feed to stop at
                shownWidth = plainWidth(word, trimmed);
            } else {
                shownWidth = shownToLineFeed(word, trimmed);
            }
            if (cut == 0 && shownWidth + tildeWidth_ > room) {
                const QString printed = word.plain ? WithoutTrailingBlanks(trimmed).toString()
                                                   : shown(trimmed.toString());
                cut = LongLineBreak(out_, printed + u'~', room);
            }
        }
        if (cut > 0 && !(lineFeeds_ && !word.plain && IndexOf(trimmed, LineFeed) >= 0)) {
            if (holding() || out_.AttGetCurrentX() > lineStart())
                breakLine(
                    [&](qsizetype atLeast) {
                        return JoinedFrom(Owned(word.text), *words, i + 1, atLeast);
                    },
                    holding());
            QStringView head = trimmed.left(cut);
            while (head.startsWith(u' '))
                head = head.mid(1);
            appendText(head.toString() + u'~');
            flushHeld();
            endLine();
            newLine();
            const QStringView rest = trimmed.mid(cut);
            if (wantsPageBreak(
                    [&](qsizetype atLeast) {
                        return JoinedFrom(Owned(rest), *words, i + 1, atLeast);
                    },
                    false)) {
                pageBreak(false);
                newLine();
            }
            if (words != &own) {
                own = *words;
                words = &own;
            }
            own.insert(own.begin() + qsizetype(i + 1), Word{rest, word.plain});
            if (headCut)
                restOfCut_ = rest.data();
            continue;
        }
        if (!leadingBlank)
            wordWidth = shownWidth;
        const float glue = i + 1 == words->size() ? glueAfter : 0;
        // A word that holds a reference or a name link and nothing else of note is placed as a
        // view as well.
        const bool linkInPlace = reference_.linkOnly && layout_.linkedWordsInPlace_;
        if (word.plain || ((reference_.only || linkInPlace) && tabCount_ == 0))
            placeWord(word.text, *words, i, glue, reserve, wordWidth);
        else
            placeWord(word.text.toString(), *words, i, glue, reserve, wordWidth);
        if (aborted_)
            return false;
    }
    return true;
}

// Most words are plain and go on the line as they stand: a row of such words is placed here,
// each measured from its sum, as the closer look below (flowWords, placeWord) places it, with
// the held text's state kept at hand until the row ends. The row ends before a word that needs
// that look: one that is not plain or not summed, the last of its piece, one before a
// reference, after a forced break or at a tab, one wider than the line or one that the line
// ends before. Gives the index of that word.
size_t TextFlow::placePlainRow(const Words& words, size_t index)
{
    // (most words that end a row at once are told apart here, before the line is read)
    const Word& first = words[index];
    if (!first.plain || !first.summed || index + 1 == words.size() || !words[index + 1].plain ||
        justMade_ || tabCount_ > 0)
        return index;
    if (!plainLine_.known) {
        plainLine_ = {true, table_ && table_->units == sumUnits_ && !table_->countsBlanks,
                      rightEdge(), lineStart(), penX()};
    }
    if (!plainLine_.summable)
        return index;
    const float edge = plainLine_.edge;
    const float room = edge - plainLine_.start; // nothing is reserved before a plain word
    const bool lineBegun = plainLine_.x > plainLine_.start;
    const qint64 blankUnits = table_->units[u' '];
    float held = heldWidth_;
    bool holds = holding();
    WidthSum row; // the sums of the words placed, added up
    size_t i = index;
    for (const size_t last = words.size() - 1; i < last; ++i) {
        const Word& word = words[i];
        if (!word.plain || !word.summed || !words[i + 1].plain)
            break;
        const WidthSum sum{word.units, word.text.size(), 0};
        // (a word has blanks at its end only when it is blanks alone)
        const bool blanksAtEnd = word.text.back() == u' ';
        float width = 0;
        if (blanksAtEnd) {
            const qsizetype shown = WithoutTrailingBlanks(word.text).size();
            width = widthOf({sum.units - (sum.chars - shown) * blankUnits, shown, 0});
        } else {
            width = widthOf(sum);
        }
        if (width + tildeWidth_ > room)
            break;
        const bool fits = plainLine_.x + held + width <= edge;
        if (!fits && (lineBegun || holds))
            break;
        // The events are let through here as flowWords lets them through before a word; a
        // Cancel leaves the word to it, which stops there.
        if (i > index && i % EventInterval == 0) {
            CheckStop(out_.context());
            eventsBefore_ = i;
            if (!out_.context().flags().processActive)
                break;
        }
        // As the held text takes it: the width as it prints, and a word of blanks whole.
        held += blanksAtEnd ? widthOf(sum) : width;
        row.units += sum.units;
        row.chars += sum.chars;
        holds = true;
    }
    if (i == index)
        return index;
    // the words of a piece follow each other in it
    const QStringView placed(words[index].text.data(),
                             words[i - 1].text.data() + words[i - 1].text.size());
    holdInPlace(placed);
    heldWidth_ = held;
    addHeldSum(&row);
    return i;
}

float TextFlow::referenceReserve(QStringView next)
{
    if (next.size() < 2 || next[0] != u' ' || next[1] != CrossRefOpen)
        return 0;
    qsizetype end = next.indexOf(CrossRefClose, 2);
    const qsizetype blank = next.indexOf(u' ', 2);
    if (end < 0 || (blank >= 0 && blank < end))
        end = blank < 0 ? next.size() : blank;
    const QStringView ref = next.mid(2, end - 2);
    if (options_.BracketRefs != 0 && !out_.state().PDFHyperlinks)
        return out_.AttGetTextWidth(QStringLiteral(" [") + ref.toString() + u']');
    return out_.AttGetTextWidth(u' ' + ref.toString() + QStringLiteral(". "));
}

template <typename Text>
void TextFlow::placeWord(Text word, const Words& words, size_t index, float glue, float reserve,
                         float shownWidth)
{
    // A plain word is a view, and has nothing but its blanks to change; so is a word whose only
    // marks are those of its reference (reference_.only) or of a name link (linked), with no
    // tab pending.
    constexpr bool plain = std::is_same_v<Text, QStringView>;
    constexpr bool owned = !plain;
    const bool reference = plain && !words[index].plain && reference_.only;
    const bool linked = plain && !words[index].plain && !reference;
    const qsizetype measuredSize = word.size(); // what shownWidth measured, when it is given
    bool forced = false;
    if constexpr (owned) {
        if (const qsizetype lf = lineFeeds_ ? word.indexOf(LineFeed) : -1; lf >= 0) {
            forced = true;
            word.truncate(lf);
        }
    }
    if (justMade_ && word.startsWith(u' ') && (word.size() < 2 || word[1] != LineFeed))
        DropFront(word, 1);

    if constexpr (owned) {
        // A bullet: three no-break spaces, the bullet and a blank; the lines after it hang
        // under the text that follows.
        if (const qsizetype mark = bullets_ ? word.indexOf(BulletMarker) : -1; mark >= 0) {
            if (mark > 0 && word[mark - 1] == u' ')
                word.remove(mark - 1, 1);
            const QString leadIn = QString(3, NoBreakSpace) + Bullet + u' ';
            word.replace(BulletMarker, leadIn);
            hangingIndent_ = out_.AttGetTextWidth(leadIn);
        }
        if (tabMode_ > 0) {
            if (word.startsWith(QStringLiteral(" \t"))) {
                word.remove(0, 2);
                ++tabCount_;
            } else if (word.startsWith(Tab)) {
                word.remove(0, 1);
                ++tabCount_;
            }
        }
    }

    // The width of a plain word that goes on as it was measured, for the held text.
    float appendedWidth = -1;
    if (!word.isEmpty() && tabCount_ == 0) {
        const float x = penX();
        float wordWidth = shownWidth;
        if (shownWidth < 0 || word.size() != measuredSize || forced) {
            if (owned || linked)
                wordWidth = shownToLineFeed(QStringView(word));
            else if (reference)
                wordWidth = referenceWidth(words[index], word);
            else
                wordWidth = plainWidth(words[index], word);
        }
        const bool fits = x + heldWidth_ + wordWidth + reserve + glue <= rightEdge();
        if (!fits && (x > lineStart() || holding())) {
            if (recording_)
                breakSeen_ = {0, 0, -1, qint32(index), holding(), linkTarget_ != 0, Owned(word)};
            breakLine(
                [&](qsizetype atLeast) {
                    return JoinedFrom(Owned(word), words, index + 1, atLeast);
                },
                holding());
            breakSeen_ = {}; // (a break that ended no line is no line's)
            while (word.startsWith(u' '))
                DropFront(word, 1);
        } else if (plain && !word.endsWith(u' ')) {
            appendedWidth = wordWidth;
        }
    }
    if (tabCount_ > 0 && !word.isEmpty()) {
        flushHeld();
        held_ = Owned(word);
        heldControls_ = HasControls(held_);
        clearHeldSum();
        unsumHeld();
        heldWidth_ =
            out_.AttGetTextWidth(plain && words[index].plain ? held_ : WithoutLinks(held_));
        placeTabs();
        word = Text();
    }

    if constexpr (owned) {
        if (marks_ && (word.contains(CrossRefOpen) || word.contains(CrossRefClose)))
            placeReference(word, nullptr);
        else
            appendText(word);
    } else if (reference) {
        placeReference(word, &reference_);
    } else if (linked) {
        appendText(word, true); // a view into the piece
    } else {
        // the word lacks blanks of its front at most
        const Word& whole = words[index];
        const WidthSum sum = sumHolds(whole)
                                 ? SumWithoutBlanks(*table_, whole, whole.text.size() - word.size())
                                 : WidthSum{};
        appendPlain(word, appendedWidth, sumHolds(whole) ? &sum : nullptr);
    }
    if (!word.isEmpty())
        justMade_ = false;

    if (forced) {
        flushHeld();
        endLine();
        hangingIndent_ = 0;
        newLine();
        if (wantsPageBreak(
                [&](qsizetype atLeast) { return JoinedFrom({}, words, index + 1, atLeast); },
                false))
            pageBreak(false);
        justMade_ = true;
        if (tabCount_ > 0 && !holding())
            placeTabs();
    }
}

// Text of the current line: kept until the line is full or something else must follow it.
// Link heads start a link that runs to its end mark, perhaps over several lines.
void TextFlow::appendText(QStringView text, bool lasting)
{
    // (a text that follows the held view, a name link's word in the piece, goes on it)
    if (!followsHeldTail(text))
        settleHeld();
    // The text is walked as a view: a line of index entries has a link on nearly every name.
    // The pieces before a link's head and end go to the line at once, so they are held as views.
    QStringView rest = text;
    while (!rest.isEmpty()) {
        if (pdfLinks() && linkTarget_ == 0) {
            const qsizetype head = rest.indexOf(LinkStartMark);
            const qsizetype visible = head >= 0 ? rest.indexOf(LinkTextMark, head) : -1;
            if (visible > head + 1) {
                holdPiece(rest.left(head), true);
                heldControls_ = true;
                unsumHeld();
                flushHeld();
                linkKind_ = rest[head + 1];
                linkTarget_ =
                    std::max<qint32>(1, LinkNumber(rest.mid(head + 2, visible - head - 2)));
                linkColour(true);
                rest = rest.mid(visible + 1);
                continue;
            }
        }
        if (linkTarget_ != 0) {
            const qsizetype end = rest.indexOf(LinkEndMark);
            if (end >= 0) {
                holdPiece(rest.left(end), true);
                heldControls_ = true;
                unsumHeld();
                flushHeld();
                linkTarget_ = 0;
                linkColour(false);
                rest = rest.mid(end + 1);
                continue;
            }
        }
        holdPiece(rest, lasting);
        if (HasControls(rest)) {
            heldControls_ = true;
            unsumHeld();
            heldWidth_ += unmarkedWidth(rest.toString());
        } else {
            WidthSum sum;
            const bool summed = table_ && TableSum(*table_, rest, &sum);
            heldWidth_ += summed ? widthOf(sum) : measured(rest);
            addHeldSum(summed ? &sum : nullptr);
        }
        break;
    }
}

void TextFlow::placeReference(QStringView word, const ReferenceLook* look)
{
    const bool bracketed = options_.BracketRefs != 0 && !out_.state().PDFHyperlinks;
    // (the marks of a view stand where the look found them; blanks of its front may be gone)
    const qsizetype open = !look        ? IndexOf(word, CrossRefOpen)
                           : look->open ? look->open - word.data()
                                        : -1;
    if (bracketed || open < 0) {
        QString text = word.toString();
        text.replace(CrossRefOpen, QStringLiteral("[") + LeftToRightMark);
        text.replace(CrossRefClose,
                     bracketed || options_.BracketRefs == 1 ? QStringLiteral("]") : QString());
        appendText(text);
        return;
    }
    // The word before the reference goes to the line at once: a plain one as a view. (With one
    // mark of each kind, in order, nothing before or after them holds a mark.)
    const bool single = look && look->opens == 1 && look->closes == 1 && look->close;
    const QStringView before = word.left(open);
    if (!single && HasControls(before))
        appendText(before.toString());
    else
        appendPlain(before, -1, nullptr);
    flushHeld();
    qsizetype close = !look         ? IndexOf(word, CrossRefClose, open)
                      : look->close ? look->close - word.data()
                                    : -1;
    if (close < 0)
        close = word.size();
    printRaised(word.mid(open + 1, close - open - 1));
    const QStringView after = word.mid(close + 1);
    if (after.startsWith(u')'))
        out_.AttSetCurrentX(out_.AttGetCurrentX() + out_.state().HalfBlankWidth);
    // What follows it on the word is held as it stands in the piece, or as text of its own when
    // the word goes as this returns.
    if (!single && HasControls(after)) {
        appendText(after.toString());
    } else if (!after.isEmpty()) {
        appendPlain(after, -1, nullptr);
        if (!look)
            settleHeld();
    }
}

// A cross-reference: small, raised, in italics, half a blank after its word; on PDF with links
// a jump to the person ("ref:I."), relationship ("R", "ref:R.") or source ("S", "ref:S.");
// "*" prints the number without a jump, so "**" a relationship path's number with its star.
void TextFlow::printRaised(QStringView reference)
{
    // (a reference seldom has blanks at its ends to trim)
    const bool blanks =
        !reference.isEmpty() && (reference.front().isSpace() || reference.back().isSpace());
    QStringView ref = blanks ? reference.trimmed() : reference;
    QChar kind = u'I'; // of the jump's destination
    bool linked = pdfLinks();
    bool source = false;
    QString lettered; // a source's number with the report's letter for sources
    if (ref.startsWith(u'R')) {
        kind = u'R';
        ref = ref.mid(1);
    } else if (ref.startsWith(u'S') && linked) {
        kind = u'S';
        source = true;
        lettered = ref.toString().replace(u'S', layout_.sourceLetter());
    } else if (ref.startsWith(u'*')) {
        ref = ref.mid(1);
        linked = false;
    }
    const QStringView shown = source ? QStringView(lettered) : ref;
    const float saved = pageTarget_ ? out_.state().PDFFontSize : out_.AttGetFontSize();
    const float f = layout_.toPDF() ? page_.PDFRaiseFactor : 0.1f;
    const float size = saved * 0.7f;
    // While a page target buffers the line, the raised font is measured and kept with its
    // text without being selected: it is selected only to draw. Its "K" is as high as its size.
    const bool unselected = pageTarget_ && out_.state().LineBufferActive && saved > 0 &&
                            size >= SmallestFontSize && !HasControls(shown);
    if (unselected) {
        const qint32 style = pageTarget_->fontStyle();
        if (linked)
            linkColour(true);
        const qint32 raised = style | StyleItalic;
        const qsizetype entry = out_.lineBuffer().count();
        out_.BufferTextAt(out_.state().PDFCurrentX + raisedBlank(size, style) / 2,
                          baseY_ - f * size, shown, size, raised, raisedWidth(shown, size, raised));
        if (recording_ && out_.lineBuffer().count() > entry)
            raisedOnLine_.emplace_back(entry, f * size);
    } else {
        spoiled_ = spoiled_ || recording_; // (the fonts change between the line's runs)
        if (saved > 0)
            out_.AttSetFontSize(size);
        if (linked)
            linkColour(true);
        out_.AttSetCurrentY(baseY_ - f * out_.AttGetTextHeight(QStringLiteral("K")));
        out_.AttSetCurrentX(out_.AttGetCurrentX() + measured(u" ") / 2);
        out_.AttSetFontItalic(true);
        printNoLF(shown, HasControls(shown));
    }
    printedOnLine_ = true;
    if (linked && !ref.isEmpty())
        out_.BufferPDFLinkJump(QStringLiteral("ref:") + kind + u'.' + GetBookRef(ref.toString()));
    // Back to the paragraph's italics and size; a font left as it was needs neither call.
    const TextState& s = out_.state();
    const bool italicBack = !unselected || s.CurrentFontItalic != entryItalic_ ||
                            bool(s.PDFFontStyle & StyleItalic) != entryItalic_;
    // A reference buffered at its height left the pen's where it was.
    const bool penBack = !unselected || s.PDFCurrentY != float(RoundHalfEven(baseY_));
    const bool sizeBack = saved > 0 && (!unselected || s.RecordedFontSize != saved);
    spoiled_ = spoiled_ || (recording_ && (italicBack || penBack || sizeBack));
    if (italicBack)
        out_.AttSetFontItalic(entryItalic_);
    if (penBack)
        out_.AttSetCurrentY(baseY_);
    if (linked)
        linkColour(false);
    if (sizeBack)
        out_.AttSetFontSize(saved);
}

float TextFlow::raisedWidth(QStringView text, float size, qint32 style)
{
    WidthTable table;
    WidthSum sum;
    if (pageTarget_->widthTableIn(style, &table) && TableSum(table, text, &sum))
        return pageTarget_->widthOfSumIn(sum, size);
    return out_.AttGetTextWidthIn(text, size, style);
}

float TextFlow::raisedBlank(float size, qint32 style)
{
    PageLayout::RaisedBlank& blank = layout_.raisedBlank_;
    const QString& face = out_.state().PDFFontName;
    if (blank.target != pageTarget_ || blank.size != size || blank.style != style ||
        !(blank.face.constData() == face.constData() || blank.face == face)) {
        blank = {pageTarget_, face, size, style,
                 out_.AttGetTextWidthIn(QStringLiteral(" "), size, style)};
    }
    return blank.width;
}

void TextFlow::flushHeld()
{
    if (!holding())
        return;
    // The line buffer keeps a copy of its own; the held text keeps its room for the next.
    if (!held_.isEmpty())
        settleHeld();
    // The held text may hold marks only where it was told so; a look is cheaper than the road
    // of a text with marks.
    const QStringView text = held_.isEmpty() ? heldTail_ : QStringView(held_);
    const bool controls = heldControls_ && HasControls(text);
    if (!controls && heldSumHolds(text))
        printMeasured(text, widthOf(heldSum_)); // its words' sums, added up
    else
        printNoLF(text, controls);
    if (linkTarget_ != 0)
        out_.BufferPDFLink(linkKind_, linkTarget_);
    if (!held_.isEmpty()) // (most lines reach the buffer as views, with nothing in held_)
        held_.resize(0);
    heldTail_ = {};
    heldWidth_ = 0;
    clearHeldSum();
    heldControls_ = false;
    printedOnLine_ = true;
}

void TextFlow::endLine(float justifyEdge)
{
    if (!extAddress_.isEmpty())
        out_.BufferExtHyperlink(extAddress_, 1);
    if (recording_) {
        recordLine(justifyEdge);
        out_.lineBuffer().clear(); // (drawn by the layout that takes the line)
    }
    out_.state().JustifyRightEdge = qint32(justifyEdge);
    out_.AttActionPrintOut(QString());
    out_.state().JustifyRightEdge = 0;
    printedOnLine_ = false;
    printedSinceBreak_ = true;
    baseY_ = out_.AttGetCurrentY();
}

void TextFlow::recordLine(float justifyEdge)
{
    const TextState& s = out_.state();
    if (out_.lineBuffer().keep(recording_->kept, s.PDFCurrentY, raisedOnLine_, out_, pageTarget_)) {
        MadeLines::Line& line = recording_->lines.emplace_back(std::move(breakSeen_));
        line.justifyEdge = qint32(justifyEdge);
        line.penX = s.PDFCurrentX;
        line.colour = lineColour_;
    } else {
        spoiled_ = true;
    }
    breakSeen_ = {};
    lineColour_ = -1;
    raisedOnLine_.clear();
}

// Whether the lines made ahead are those this paragraph would lay out here: it begins with
// the indents, fonts, margins and link state they began with, and nothing waits to go under a
// line or beside it (text runs buffered before it stay first on its first line).
bool TextFlow::startsAsMade(const MadeLines& made)
{
    const TextState& s = out_.state();
    const std::vector<LineBufferEntry>& pending = out_.lineBuffer().entries();
    return made.indents == ParagraphIndents{firstIndent_, leftIndent_, rightIndent_} &&
           !layout_.breakingPage_ && s.PictureBottomY == 0 && s.PendingInlinePic == 0 &&
           qint32(scaleWidth_) == made.scaleWidth && SameForLines(s, made.from) &&
           std::all_of(pending.begin(), pending.end(), [](const LineBufferEntry& entry) {
               return entry.Kind == LineBufferEntry::TextRun;
           });
}

// Whether no line would end the page. One line alone asks only at the start; between lines
// the layout asks whether the page ends, and it does not while six lines or more are left,
// which holds for every line if it holds for the last (each line moves the pen down by the
// advance, rounded to a whole unit: less than the advance and one unit more).
bool TextFlow::fitsOnPage(const MadeLines& made)
{
    const qsizetype lines = qsizetype(made.lines.size());
    if (lines == 1)
        return layout_.LinesLeftOnPage() >= 3;
    const float last =
        out_.state().PDFCurrentY + float(lines - 1) * (pageTarget_->lineAdvance() + 1);
    return layout_.linesLeftOnPageAt(*pageTarget_, last) >= 6;
}

// Ends the lines made ahead as the paragraph laid out here would end them: each with the
// runs and links it held, the pen where it stood and the link colour last asked for; across
// pages, the page ended after a line where the flow's page-break test ends it, that line then
// ended unjustified as the break ends it.
void TextFlow::endMadeLines(const MadeLines& made, const ParagraphLook& look, bool acrossPages)
{
    CheckStop(out_.context());
    if (!out_.context().flags().processActive) {
        aborted_ = true;
        return;
    }
    TextState& s = out_.state();
    s.LineBufferActive = true;
    const qsizetype last = qsizetype(made.lines.size()) - 1;
    qsizetype kept = 0; // the next line's place among those kept
    for (qsizetype i = 0; i <= last; ++i) {
        const MadeLines::Line& line = made.lines[size_t(i)];
        kept = out_.lineBuffer().put(made.kept, kept, s.PDFCurrentY);
        s.PDFCurrentX = line.penX;
        if (line.colour >= 0)
            layout_.hyperColour(line.colour != 0);
        const bool breaks = acrossPages && i < last &&
                            wantsPageBreak(
                                [&](qsizetype atLeast) {
                                    return JoinedFrom(line.restHead, look.words,
                                                      size_t(line.restWord) + 1, atLeast);
                                },
                                line.pending);
        s.JustifyRightEdge = breaks ? 0 : line.justifyEdge;
        out_.AttActionPrintOut(QString());
        s.JustifyRightEdge = 0;
        printedSinceBreak_ = true;
        if (breaks) {
            linkTarget_ = line.linkOpen ? 1 : 0;
            pageBreak(false);
            linkTarget_ = 0;
        }
    }
    s.LineBufferActive = false;
    out_.AttSetFontItalic(entryItalic_);
    out_.AttSetFontBold(entryBold_);
    out_.AttSetFontUnderline(entryUnderline_);
}

void TextFlow::newLine()
{
    firstIndent_ = 0;
    baseY_ = out_.AttGetCurrentY();
    out_.AttSetCurrentX(lineStart());
}

// The line is full before the next word: it is ended (justified to the right edge), or the
// page ends when too little of the page is left for the rest of the paragraph.
void TextFlow::breakLine(const RestOfText& rest, bool pending)
{
    const float edge = rightEdge();
    // The blanks at the end go (seldom any: words carry the blank before them).
    if (held_.isEmpty()) {
        while (heldTail_.endsWith(u' ')) {
            heldTail_.chop(1);
            unsumHeld();
        }
    } else {
        settleHeld();
        while (held_.endsWith(u' ')) {
            held_.chop(1);
            unsumHeld();
        }
    }
    flushHeld();
    if (wantsPageBreak(rest, pending)) {
        pageBreak(true);
    } else if (!justMade_) {
        endLine(edge);
    }
    newLine();
    if (tabCount_ > 0) {
        placeTabs();
        justMade_ = true;
    }
}

bool TextFlow::wantsPageBreak(const RestOfText& rest, bool pending)
{
    if (layout_.breakingPage_ || !printedSinceBreak_)
        return false;
    qint32 left = layout_.LinesLeftOnPage() - (pending ? 1 : 0);
    // Held text (a plate's caption) stays on its page while it fits there at all.
    if (page_.PageBreakHold)
        return left < 1;
    const TextState& s = out_.state();
    if (s.PictureBottomY > 0 && s.PictureBottomY > out_.AttGetCurrentY() + 2 * s.MainLineHeight)
        left = 999;
    if (left < 3)
        return true;
    if (left >= 5 || page_.HangingNumberActive)
        return false;
    const float column = float(out_.AttGetScaleWidth()) - leftIndent_ - rightIndent_;
    if (!(column > 0))
        return false;
    // The rest of a long paragraph is measured only as far as it surely takes two columns: its
    // start, cut outside a link head, prints as the start of the whole rest does, and text
    // grows no narrower as it goes on (two columns leave room for a last bit measured
    // otherwise).
    // The start is taken first, so that the rest of a long note is not joined on every page;
    // it decides alone when no link head it holds runs on past it.
    constexpr qsizetype LookAhead = 500;
    constexpr qsizetype Start = 8 * LookAhead;
    const auto surelyTwoColumns = [&](const QString& text) {
        return text.size() > 2 * LookAhead &&
               width(text.left(CutOutsideLinkHeads(text, LookAhead))) >= 2 * column;
    };
    const QString start = rest(Start);
    QString text = start.trimmed();
    if (start.size() >= Start) {
        if (surelyTwoColumns(text) && !HeadRunsOn(text, LookAhead))
            return false;
        text = rest(std::numeric_limits<qsizetype>::max()).trimmed();
    }
    if (surelyTwoColumns(text))
        return false;
    const float ratio = width(text) / column;
    return ratio > 0.85f && ratio < 1.8f;
}

// Ends the page in the middle of the paragraph; the heading and footer never take the link
// colour, and the paragraph's fonts come back on the new page.
void TextFlow::pageBreak(bool endPending)
{
    spoiled_ = true; // (a page of its own on a page maker is no page of the report's)
    if (endPending && printedOnLine_)
        endLine();
    if (linkTarget_ != 0)
        linkColour(false);
    layout_.DoNewpage();
    out_.state().LineBufferActive = true;
    if (!out_.AttGetFontItalic())
        out_.AttSetFontBold(paragraphBold_);
    if (linkTarget_ != 0)
        linkColour(true);
    printedSinceBreak_ = false;
    baseY_ = out_.AttGetCurrentY();
}

// Moves the held text to the pending tab stops; a stop beyond the line starts a new line.
void TextFlow::placeTabs()
{
    settleHeld();
    const float blank = out_.AttGetTextWidth(QStringLiteral(" "));
    for (; tabCount_ > 0; --tabCount_) {
        if (layout_.toPDF())
            out_.BufferText(out_.AttGetCurrentX(), out_.AttGetCurrentY(), QString(Tab));
        float stop = TabStopAfter(tabMode_, lineStart(), out_.AttGetCurrentX(), blank);
        if (stop + width(held_) >= rightEdge() && out_.AttGetCurrentX() > lineStart()) {
            endLine();
            newLine();
            stop = TabStopAfter(tabMode_, lineStart(), out_.AttGetCurrentX(), blank);
        }
        out_.AttSetCurrentX(stop);
    }
}

// A whole line of the plain text file, written as it stands but for its paragraph indents.
void PageLayout::textFileLine(const QString& line)
{
    if (!line.contains(IndentMark)) {
        if (!out_.target().writeLine(line))
            out_.AttActionPrintOut(line);
        return;
    }
    const QString indented =
        QString(line).replace(IndentMark.toString(), out_.state().ParaIndentText);
    if (!out_.target().writeLine(indented))
        out_.AttActionPrintOut(indented);
}

void PageLayout::PrintWrap(float FirstIndent, float LeftIndent, const QString& Text,
                           float RightIndent)
{
    GuardLayout(
        out_.context(), "PrintWrap",
        [&] {
            return QStringList{QString::number(FirstIndent), QString::number(LeftIndent), Text,
                               QString::number(RightIndent)};
        },
        [&] { writePrepared(FirstIndent, LeftIndent, prepare(Text, true), RightIndent); });
}

void PageLayout::writePrepared(float FirstIndent, float LeftIndent, const QString& text,
                               float RightIndent, const ParagraphLook* look)
{
    if (toText()) {
        textFileLine(PlainTextForm(text, page_.StyleTokensInText));
        return;
    }
    if (!toPage()) {
        // HTML and Word paragraphs go to their own writers
        out_.target().setParagraphIndents(FirstIndent, LeftIndent, RightIndent);
        out_.target().printParagraph(text, false, page_.StyleTokensInText);
        tellPageCount(); // a Word document's pages turn as its paragraphs fill them
        return;
    }
    TextFlow flow(*this, FirstIndent, LeftIndent, RightIndent);
    flow.run(text, look);
}

namespace {

// How far below the top a page laid out ahead ends: beyond any paragraph.
constexpr float EndlessPage = 1.0e9f;

// Whether made's lines may be ended across a page's end (MadeLines::crossesPages).
bool CrossesPages(const MadeLines& made)
{
    if (made.lines.empty() || made.kept.raisesRuns() ||
        std::any_of(made.lines.begin(), made.lines.end() - 1,
                    [](const MadeLines::Line& line) { return line.restWord < 0; }))
        return false;
    const TextState& s = made.from;
    return made.kept.everyEntry([&s](const LineBufferEntry& run) {
        return run.Kind != LineBufferEntry::TextRun ||
               (run.FontSize == s.RecordedFontSize && run.Italic == s.CurrentFontItalic &&
                run.Bold == s.CurrentFontBold && run.Underline == s.CurrentFontUnderline);
    });
}

} // namespace

// A forming thread's own layout for laying paragraphs out in lines ahead: a layout over a page
// maker of the target's kind (PageLayout::layLinesAheadIn).
struct AheadLines {
    RunContext run; // quiet: what fails here is laid out again on the writing thread
    std::unique_ptr<PageTarget> maker;
    std::unique_ptr<AttPrimitives> out;
    PageState page;
    std::unique_ptr<PageLayout> layout;
    MeasuringFont font; // selected in the maker
    qint32 formed = 0;  // paragraphs laid out since the maker's calls were last forgotten
};

// What the paragraphs of a page target are looked through with ahead: the link state and the
// width table of the font as they are when forming begins.
struct PageLayout::LookAhead {
    bool pdfLinks = false;
    // of the current face upright, in italics and in bold, without their spacing; no units:
    // none
    WidthTable upright, italic, bold;
    // A target without a width table: the current face upright and in italics, and the
    // target, whose page makers measure as it does, to measure the words in them on each
    // forming thread (AheadMeasurers).
    MeasuringFont uprightFont, italicFont;
    const TakesMadePages* makers = nullptr;
    // A target with a width table lays paragraphs out in lines ahead, on the layouts of the
    // forming threads that have one (AheadLines), begun with the layer's state and the page
    // state as they stood when forming began.
    const TakesMadePages* lineMakers = nullptr;
    TextState from;
    PageState pageFrom;
    // The lines of a paragraph formed ahead (text, looked through as look), laid out at the top
    // of a page with indents, in the face it is to be written in; null where they are not all
    // lines of plain running text on one page.
    std::shared_ptr<const MadeLines> makeLines(AheadLines& mine, const QString& text,
                                               const ParagraphLook& look, ParagraphFace face,
                                               const ParagraphIndents& indents) const
    {
        AttPrimitives& out = *mine.out;
        out.lineBuffer().clear();
        out.state() = from;
        out.state().PDFCurrentY = pageFrom.PageTopMargin;
        mine.page = pageFrom;
        mine.page.PageBottomMargin = -EndlessPage; // (the page ends where the writer's does)
        // (the maker keeps the calls made on it: the lines draw nothing there, and fonts are
        // chosen again only as they change)
        const MeasuringFont font{from.PDFFontName, from.PDFFontSize, from.PDFFontStyle};
        if (font.face != mine.font.face || font.size != mine.font.size ||
            font.style != mine.font.style)
            mine.maker->selectFont(font.face, font.size, font.style);
        if (face == ParagraphFace::Italic)
            out.AttSetFontItalic(true);
        else if (face == ParagraphFace::Bold)
            out.AttSetFontBold(true);
        auto made = std::make_shared<MadeLines>();
        made->indents = indents;
        made->from = out.state();
        made->scaleWidth = out.AttGetScaleWidth();
        const qint32 page = out.state().PDFPageCount;
        const quint64 errors = mine.run.errorReporter().errorsSeen();
        TextFlow flow(*mine.layout, indents.first, indents.left, indents.right);
        flow.record(made.get());
        try {
            flow.run(text, &look);
        } catch (...) {
            made.reset();
        }
        mine.font = {out.state().PDFFontName, out.state().PDFFontSize, out.state().PDFFontStyle};
        if (flow.spoiled() || ++mine.formed == 1024) {
            lineMakers->forgetMade(*mine.maker);
            mine.formed = 0;
        }
        if (!made || flow.spoiled() || out.state().PDFPageCount != page ||
            mine.run.errorReporter().errorsSeen() != errors)
            return nullptr;
        made->crossesPages = CrossesPages(*made);
        return made;
    }
};

AheadMeasurers::AheadMeasurers() = default;
AheadMeasurers::~AheadMeasurers() = default;

void AheadMeasurers::clear()
{
    upright_.reset();
    italic_.reset();
    lines_.reset();
}

// The forming thread's measurer in the look ahead's font, made the first time (null: none).
PageTarget* PageLayout::measurerIn(AheadMeasurers* measurers, bool italic) const
{
    if (!measurers || !lookAhead_->makers)
        return nullptr;
    if (!measurers->upright_) {
        const auto made = [&](const MeasuringFont& font) {
            std::unique_ptr<PageTarget> maker = lookAhead_->makers->pageMaker();
            maker->selectFont(font.face, font.size, font.style);
            return maker;
        };
        measurers->upright_ = made(lookAhead_->uprightFont);
        measurers->italic_ = made(lookAhead_->italicFont);
    }
    return italic ? measurers->italic_.get() : measurers->upright_.get();
}

void PageLayout::layLinesAheadIn(AheadMeasurers& measurers)
{
    if (!lookAhead_ || !lookAhead_->lineMakers)
        return;
    // (made here: the target's page maker copies what the target may change as it writes)
    auto lines = std::make_unique<AheadLines>();
    lines->run.flags().processActive = true;
    lines->maker = lookAhead_->lineMakers->pageMaker();
    lines->out = std::make_unique<AttPrimitives>(lines->run, out_.settings(), *lines->maker);
    lines->layout = std::make_unique<PageLayout>(*lines->out, lines->page, options_);
    lines->layout->setPhrases(phrases_);
    lines->layout->setCustomReplacements(replacements_);
    lines->layout->setWholeLines(wholeLines_);
    lines->layout->setLinkedWordsInPlace(linkedWordsInPlace_);
    measurers.lines_ = std::move(lines);
}

bool PageLayout::laysLinesAhead() const
{
    return lookAhead_ && lookAhead_->lineMakers;
}

void PageLayout::formsAhead()
{
    former_ = nullptr;
    lookAhead_.reset();
    if (toText()) {
        aheadForm_ = FormedParagraph::Line;
    } else if (!toPage() && out_.target().formsParagraphsAhead()) {
        aheadForm_ = FormedParagraph::Markup;
        former_ = &out_.target();
    } else {
        aheadForm_ = FormedParagraph::Prepared;
    }
    if (aheadForm_ != FormedParagraph::Prepared || !toPage())
        return;
    auto ahead = std::make_shared<LookAhead>();
    ahead->pdfLinks = toPDF() && out_.state().PDFHyperlinks;
    // (a font's tables, which forming reads, stay as they are; the spacing is not read)
    if (PageTarget* target = out_.target().pageTarget(); target && target->widthTable()) {
        if (!target->widthTableIn(0, &ahead->upright)) {
            ahead->upright = *target->widthTable();
            ahead->upright.spacing = nullptr;
        }
        target->widthTableIn(StyleItalic, &ahead->italic);
        target->widthTableIn(StyleBold, &ahead->bold);
        ahead->lineMakers = dynamic_cast<const TakesMadePages*>(target);
        ahead->from = out_.state();
        ahead->pageFrom = page_;
    } else if (target) {
        const TextState& s = out_.state();
        ahead->makers = dynamic_cast<const TakesMadePages*>(target);
        ahead->uprightFont = {s.PDFFontName, s.PDFFontSize, 0};
        ahead->italicFont = {s.PDFFontName, s.PDFFontSize, StyleItalic};
    }
    lookAhead_ = std::move(ahead);
}

namespace {

// Whether a paragraph looked through ahead is laid out in lines ahead as well: one piece of
// running text on a target with a width table, with no tab and no embedded link.
bool MakesLinesAhead(const ParagraphLook& look)
{
    constexpr quint32 Kept =
        1u << Tab.unicode() | 1u << EmbedLinkOpen.unicode() | 1u << EmbedLinkClose.unicode();
    return look.summedIn.units && look.segments.empty() && (look.found.controls & Kept) == 0;
}

// Where a look made ahead and its lines lie: the look, the lines' state, what each line ended
// with and the lines kept, the first few cache lines of each (the hardware reads on from there).
std::array<FormedParagraph::Memory, 4> MemoryOf(const ParagraphLook& look)
{
    constexpr qsizetype Most = 1024;
    std::array<FormedParagraph::Memory, 4> memory{};
    memory[0] = {&look, qsizetype(sizeof look)};
    if (const MadeLines* made = look.lines.get()) {
        memory[1] = {made, qsizetype(sizeof *made)};
        memory[2] = {made->lines.data(),
                     std::min(Most, qsizetype(made->lines.size() * sizeof(MadeLines::Line)))};
        memory[3] = {made->kept.room(), std::min(Most, made->kept.roomSize())};
    }
    return memory;
}

} // namespace

void PrefetchFormed(const FormedParagraph& paragraph)
{
    constexpr qsizetype CacheLine = 64;
    for (const FormedParagraph::Memory& span : paragraph.memory)
        for (qsizetype at = 0; at < span.size; at += CacheLine)
            __builtin_prefetch(static_cast<const char*>(span.at) + at);
}

FormedParagraph PageLayout::formParagraph(const QString& text, bool styleTokens, ParagraphFace face,
                                          AheadMeasurers* measurers,
                                          const ParagraphIndents* indents) const
{
    const bool italic = face == ParagraphFace::Italic;
    FormedParagraph formed{prepare(text, true), aheadForm_, styleTokens, {}};
    if (aheadForm_ == FormedParagraph::Line)
        formed.text = PlainTextForm(formed.text, styleTokens);
    else if (aheadForm_ == FormedParagraph::Markup)
        formed.text = former_->formParagraph(formed.text, styleTokens);
    else if (lookAhead_) {
        const WidthTable& table = italic                        ? lookAhead_->italic
                                  : face == ParagraphFace::Bold ? lookAhead_->bold
                                                                : lookAhead_->upright;
        const bool summed = table.units != nullptr;
        ParagraphLook look =
            LookAtAhead(formed.text, options_, styleTokens, lookAhead_->pdfLinks,
                        summed ? &table : nullptr, summed ? nullptr : measurerIn(measurers, italic),
                        italic ? lookAhead_->italicFont : lookAhead_->uprightFont);
        if (measurers && measurers->lines_ && indents && MakesLinesAhead(look))
            look.lines =
                lookAhead_->makeLines(*measurers->lines_, formed.text, look, face, *indents);
        formed.look = std::make_shared<const ParagraphLook>(std::move(look));
        formed.memory = MemoryOf(*formed.look);
    }
    return formed;
}

void PageLayout::PrintFormed(float FirstIndent, float LeftIndent, const FormedParagraph& paragraph,
                             float RightIndent)
{
    PrefetchFormed(paragraph); // (the narrative asks for most while the one before is written)
    GuardLayout(
        out_.context(), "PrintWrap",
        [&] {
            return QStringList{QString::number(FirstIndent), QString::number(LeftIndent),
                               paragraph.text, QString::number(RightIndent)};
        },
        [&] {
            switch (paragraph.form) {
            case FormedParagraph::Line:
                textFileLine(paragraph.text);
                return;
            case FormedParagraph::Markup:
                out_.target().setParagraphIndents(FirstIndent, LeftIndent, RightIndent);
                out_.target().printFormedParagraph(paragraph.text);
                tellPageCount();
                return;
            case FormedParagraph::Prepared:
                writePrepared(FirstIndent, LeftIndent, paragraph.text, RightIndent,
                              paragraph.look.get());
                return;
            }
        });
}

} // namespace rw
