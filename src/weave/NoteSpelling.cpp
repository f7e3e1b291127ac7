/*
 * Turns a note's stored text, with its tags, into one entry per character carrying its marks, and
 * back again, and runs the spelling check over the plain characters. ReadStored() and StoredText()
 * must stay a matching pair: both use the same tag tables, the same line-end rule and the same
 * test for a literal "<" that needs a guard. LoadTextArray() fills chars_, which SpellCheckText()
 * then reads through MakeTextForSpellCheck() and flags in place.
 */
#include "weave/NoteSpelling.h"

#include <algorithm>
#include <array>
#include <map>

namespace rw {

namespace {

// Indexes MarkFlag, OpenTag and CloseTag, so a new mark needs an entry at the same position in all
// three, and one in ClosingOrder.
enum Mark {
    ListItem,
    Italic,
    Bold,
    Underline,
    Strike,
    Superscript,
    Subscript,
    Private,
    Sensitive,
    MarkCount
};

// In the order in which opening tags are written where several marks start together.
bool SpellChar::*const MarkFlag[MarkCount] = {
    &SpellChar::ListItem,  &SpellChar::Italic,  &SpellChar::Bold,
    &SpellChar::Underline, &SpellChar::Strike,  &SpellChar::Superscript,
    &SpellChar::Subscript, &SpellChar::Private, &SpellChar::Sensitive};
const char16_t* const OpenTag[MarkCount] = {u"<li>",  u"<i>",   u"<b>",    u"<u>",   u"<s>",
                                            u"<sup>", u"<sub>", u"<priv>", u"<sens>"};
const char16_t* const CloseTag[MarkCount] = {u"</li>",  u"</i>",   u"</b>",    u"</u>",   u"</s>",
                                             u"</sup>", u"</sub>", u"</priv>", u"</sens>"};
// Closing tags at one place, and the tags still open at the end when they opened together; a
// list item closes last.
constexpr std::array<Mark, MarkCount> ClosingOrder = {
    Private, Sensitive, Subscript, Superscript, Strike, Underline, Bold, Italic, ListItem};

// Texts after a "<" that other readers of notes take for mark-up besides the marks' own tags.
constexpr QStringView OtherMarkup[] = {u"/font>", u"table", u"/td>"};

// The mark whose tag starts text (which begins with "<"), and whether it opens; -1 for none.
int TagAt(QStringView text, bool& opening)
{
    // The order of the search does not matter: every tag ends in ">", so none is the beginning of
    // another, as "<s>" and "<sens>" show.
    for (int m = 0; m < MarkCount; ++m)
        for (const bool open : {true, false})
            if (text.startsWith(QStringView(open ? OpenTag[m] : CloseTag[m]))) {
                opening = open;
                return m;
            }
    return -1;
}

qsizetype TagLength(int mark, bool opening)
{
    return QStringView(opening ? OpenTag[mark] : CloseTag[mark]).size();
}

// Whether the characters from `at` (a "<") would read as mark-up once stored.
bool LooksLikeMarkup(const std::vector<SpellChar>& chars, size_t at)
{
    // Eight characters are enough, since the longest texts compared, such as "</priv>", have
    // seven.
    QString ahead;
    for (size_t k = at; k < chars.size() && ahead.size() < 8; ++k)
        ahead.append(chars[k].Char);
    bool opening = false;
    if (TagAt(ahead, opening) >= 0)
        return true;
    const QStringView rest = QStringView(ahead).sliced(1);
    for (QStringView other : OtherMarkup)
        if (rest.startsWith(other))
            return true;
    return false;
}

} // namespace

// The character and its Misspelled flag take no part, so a flagged word never causes tags to be
// written.
bool SpellChar::sameMarks(const SpellChar& other) const
{
    for (const auto flag : MarkFlag)
        if (this->*flag != other.*flag)
            return false;
    return true;
}

std::vector<SpellChar> NoteSpelling::ReadStored(const QString& stored)
{
    std::vector<SpellChar> chars;
    chars.reserve(size_t(stored.size()));
    // The marks in force at the reading position. Each tag sets or clears only its own flag, so
    // overlapping tags read correctly, and a repeated opening tag is not counted: one closing tag
    // ends the mark.
    SpellChar current;
    const QStringView view(stored);
    for (qsizetype i = 0; i < view.size();) {
        const QChar c = view[i];
        // A line end becomes the single character "\n", which StoredText() widens to "\r\n" again;
        // a lone "\r" stays as text.
        if (c == u'\r' && i + 1 < view.size() && view[i + 1] == u'\n') {
            ++i;
            continue;
        }
        if (c == u'<') {
            bool opening = false;
            const int mark = TagAt(view.sliced(i), opening);
            if (mark >= 0) {
                current.*MarkFlag[mark] = opening;
                i += TagLength(mark, opening);
                continue;
            }
        }
        // The exclusions apply to the copy, not to current. In "<sens>a<priv>b</priv>c</sens>" b
        // is only private, yet c is sensitive again.
        SpellChar entry = current;
        entry.Char = c;
        if (entry.Private)
            entry.Sensitive = false;
        if (entry.Superscript)
            entry.Subscript = false;
        chars.push_back(entry);
        ++i;
        // A guarded literal "<": the guard is not part of the text.
        if (c == u'<' && i < view.size() && view[i] == LiteralTagGuard) {
            // Rebuilds the text as it would be without the guard. Only if that reads as mark-up is
            // the guard dropped; otherwise it is an ordinary character of the note and stays.
            std::vector<SpellChar> probe{entry};
            for (qsizetype k = i + 1; k < view.size() && probe.size() < 8; ++k)
                probe.push_back(SpellChar{view[k]});
            if (LooksLikeMarkup(probe, 0))
                ++i;
        }
    }
    return chars;
}

void NoteSpelling::LoadTextArray(const QString& stored)
{
    chars_ = ReadStored(stored);
    FirstErrorStart = -1;
}

QString NoteSpelling::StoredText(const std::vector<SpellChar>& chars)
{
    QString out;
    out.reserve(qsizetype(chars.size()) + qsizetype(chars.size()) / 16 + 16);
    const SpellChar none;
    // For each mark, the index of the character where it was opened, or -1 while it is closed.
    std::array<qsizetype, MarkCount> openedAt;
    openedAt.fill(-1);
    for (size_t i = 0; i < chars.size(); ++i) {
        const SpellChar& c = chars[i];
        const SpellChar& before = i == 0 ? none : chars[i - 1];
        if (!c.sameMarks(before)) {
            for (int m = 0; m < MarkCount; ++m)
                if (c.*MarkFlag[m] && !(before.*MarkFlag[m])) {
                    out.append(QStringView(OpenTag[m]));
                    openedAt[size_t(m)] = qsizetype(i);
                }
            for (const Mark m : ClosingOrder)
                if (before.*MarkFlag[m] && !(c.*MarkFlag[m])) {
                    out.append(QStringView(CloseTag[m]));
                    openedAt[size_t(m)] = -1;
                }
        }
        // The tags are already written by now, so a mark that changes on a line end stands before
        // the "\r\n".
        if (c.Char == u'\n') {
            out.append(u"\r\n");
            continue;
        }
        out.append(c.Char);
        if (c.Char == u'<' && LooksLikeMarkup(chars, i))
            out.append(LiteralTagGuard);
    }
    // Still open at the end: the earliest opened closes first, a list item last.
    for (;;) {
        // Bold opened at 0 and italic at 2 give "</b></i>". Marks opened at the same index keep
        // the sequence of ClosingOrder, because only a strictly earlier one replaces the
        // candidate.
        int next = -1;
        for (const Mark m : ClosingOrder)
            if (m != ListItem && openedAt[size_t(m)] >= 0 &&
                (next < 0 || openedAt[size_t(m)] < openedAt[size_t(next)]))
                next = m;
        if (next < 0)
            break;
        out.append(QStringView(CloseTag[next]));
        openedAt[size_t(next)] = -1;
    }
    if (openedAt[ListItem] >= 0)
        out.append(QStringView(CloseTag[ListItem]));
    return out;
}

// Each entry gives exactly one character, so a position in this text is also an index into chars_.
QString NoteSpelling::MakeTextForSpellCheck(bool clearFlags)
{
    QString text;
    text.reserve(qsizetype(chars_.size()));
    for (SpellChar& c : chars_) {
        if (clearFlags)
            c.Misspelled = false;
        text.append(c.Char);
    }
    return text;
}

// Flags every misspelt word from start on and remembers the first one with its suggestions. Flags
// before start are cleared too, but not set again.
bool NoteSpelling::SpellCheckText(const SpellChecker& checker, const QSet<QString>* ignored,
                                  qsizetype start)
{
    const QString text = MakeTextForSpellCheck(true);
    WordSpan first;
    for (qsizetype from = std::clamp<qsizetype>(start, 0, text.size());;) {
        const WordSpan word = checker.firstMisspelt(text, from, text.size());
        if (!word.found())
            break;
        // The comparison is exact, so a skipped word in other capitals is still reported.
        if (ignored && ignored->contains(text.sliced(word.start, word.end - word.start))) {
            from = word.end;
            continue;
        }
        for (qsizetype k = word.start; k < word.end; ++k)
            chars_[size_t(k)].Misspelled = true;
        if (!first.found())
            first = word;
        from = word.end;
    }
    AlternativesFound = false;
    SpellAlternatives.clear();
    if (!first.found()) {
        // Only the start marks that there is no error; FirstErrorEnd and LastBadWord keep their
        // earlier values.
        FirstErrorStart = -1;
        return false;
    }
    FirstErrorStart = first.start;
    // A WordSpan ends after its last character, FirstErrorEnd on it: a word spanning 4 to 9 gives
    // 4 and 8.
    FirstErrorEnd = first.end - 1;
    LastBadWord = text.sliced(first.start, first.end - first.start);
    SpellAlternatives = checker.suggestions(LastBadWord);
    AlternativesFound = !SpellAlternatives.isEmpty();
    return true;
}

} // namespace rw
