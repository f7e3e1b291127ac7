/*
 * Turns stored note text into one entry per character with mark flags, and back again. Loading
 * takes the tags out and keeps their effect as flags; saving compares each entry with the one
 * before and writes a tag wherever a flag changes. The spell check runs on plain text in which
 * position k is entry k of chars_, so the checker's word positions serve directly as indexes.
 */
#include "editor/NoteSpelling.h"

#include <array>
#include <map>

namespace rw {

namespace {

// Indexes the three tables below, so their entries must stand in this order, and a new mark also
// needs a place in ClosingOrder. Tags that open at the same character are written in this order
// too, italic before bold.
enum Mark { Italic, Bold, Underline, Superscript, Private, Sensitive, MarkCount };

bool SpellChar::*const MarkFlag[MarkCount] = {&SpellChar::Italic,    &SpellChar::Bold,
                                              &SpellChar::Underline, &SpellChar::Superscript,
                                              &SpellChar::Private,   &SpellChar::Sensitive};
const char16_t* const OpenTag[MarkCount] = {u"<i>", u"<b>", u"<u>", u"<sup>", u"<priv>", u"<sens>"};
const char16_t* const CloseTag[MarkCount] = {u"</i>",   u"</b>",    u"</u>",
                                             u"</sup>", u"</priv>", u"</sens>"};
// Closing tags at one place, and the tags still open at the end when they opened together.
constexpr std::array<Mark, MarkCount> ClosingOrder = {Private,   Sensitive, Superscript,
                                                      Underline, Bold,      Italic};

} // namespace

bool SpellChar::sameMarks(const SpellChar& other) const
{
    // Only the six mark flags are compared; Char and Misspelled may differ.
    for (const auto flag : MarkFlag)
        if (this->*flag != other.*flag)
            return false;
    return true;
}

void NoteSpelling::LoadTextArray(const QString& stored)
{
    QString text = stored;
    // A line break must be a single entry; MakeTextForSave puts the CR back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    chars_.clear();
    chars_.reserve(size_t(text.size()));
    SpellChar current;
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        bool tag = false;
        for (int m = 0; m < MarkCount && !tag; ++m) {
            for (const bool opening : {true, false}) {
                const QStringView t(opening ? OpenTag[m] : CloseTag[m]);
                if (view.sliced(i).startsWith(t)) {
                    // A mark is a flag, not a depth: after two italic openings, one closing tag
                    // already ends the italics.
                    current.*MarkFlag[m] = opening;
                    i += t.size();
                    tag = true;
                    break;
                }
            }
        }
        if (tag)
            continue;
        SpellChar c = current;
        c.Char = view[i];
        // Cleared in the copy only. The running state keeps Sensitive, so text after a private
        // span is sensitive again if that span is still open.
        if (c.Private)
            c.Sensitive = false;
        chars_.push_back(c);
        ++i;
    }
    FirstErrorStart = -1;
}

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

QString NoteSpelling::MakeTextForSave()
{
    QString out;
    out.reserve(qsizetype(chars_.size()) + 16);
    // Stands in for the entry before the first, so marks on the first character get their opening
    // tags.
    const SpellChar none;
    // The entry at which each mark's open tag was written, -1 while the mark is closed.
    std::array<qsizetype, MarkCount> openedAt;
    openedAt.fill(-1);
    for (size_t i = 0; i < chars_.size(); ++i) {
        SpellChar& c = chars_[i];
        const SpellChar& before = i == 0 ? none : chars_[i - 1];
        c.Misspelled = false;
        // Openings come before closings at one place: a bold "a" followed by an italic "b" gives
        // bold open, a, italic open, bold close, b, italic close. The spans overlap, but each tag
        // sets only its own flag on loading, so the same marks come back.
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
        out.append(c.Char);
    }
    // Still open at the end: the earliest opened closes first.
    for (;;) {
        // The strict comparison leaves a tie to ClosingOrder: italic opened at 0, bold and
        // underline both at 3, close as italic, underline, bold.
        int next = -1;
        for (const Mark m : ClosingOrder)
            if (openedAt[size_t(m)] >= 0 &&
                (next < 0 || openedAt[size_t(m)] < openedAt[size_t(next)]))
                next = m;
        if (next < 0)
            break;
        out.append(QStringView(CloseTag[next]));
        openedAt[size_t(next)] = -1;
    }
    out.replace(u'\n', QStringLiteral("\r\n"));
    return out;
}

bool NoteSpelling::SpellCheckText(const SpellChecker& checker)
{
    const QString text = MakeTextForSpellCheck(true);
    WordSpan first;
    for (qsizetype from = 0;;) {
        const WordSpan word = checker.firstMisspelt(text, from, text.size());
        if (!word.found())
            break;
        for (qsizetype k = word.start; k < word.end; ++k)
            chars_[size_t(k)].Misspelled = true;
        if (!first.found())
            first = word;
        // The next search starts behind this word, so the loop ends only if each word found ends
        // beyond the place it was searched from.
        from = word.end;
    }
    AlternativesFound = false;
    SpellAlternatives.clear();
    if (!first.found()) {
        FirstErrorStart = -1;
        return false;
    }
    FirstErrorStart = first.start;
    // A WordSpan ends one past its last character, FirstErrorEnd is the last character itself: a
    // word from 4 to 9 is kept as 4 and 8.
    FirstErrorEnd = first.end - 1;
    LastBadWord = text.sliced(first.start, first.end - first.start);
    SpellAlternatives = checker.suggestions(LastBadWord);
    AlternativesFound = !SpellAlternatives.isEmpty();
    return true;
}

} // namespace rw
