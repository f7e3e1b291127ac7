#include "report/citations/CitationRun.h"

#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "report/citations/CitationText.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/SentenceContext.h"

#include <algorithm>

namespace rw {

CitationRun::CitationRun(const ReportModel& model)
    : sources(size_t(model.ReportSourceItems.count()) + 1),
      notes(size_t(model.ReportNoteItems.count()) + 1)
{
}

bool CitationRun::reportLeftOut(const QString& line)
{
    if (leftOut.contains(line))
        return false;
    leftOut.append(line);
    return true;
}

std::vector<qint32> NumberedRows(const std::vector<CitationMark>& marks)
{
    std::vector<qint32> rows;
    for (size_t r = 1; r < marks.size(); ++r)
        if (marks[r].number > 0)
            rows.push_back(qint32(r));
    std::sort(rows.begin(), rows.end(), [&](qint32 a, qint32 b) {
        return marks[size_t(a)].number < marks[size_t(b)].number;
    });
    return rows;
}

qint32 WalkUnwalked(std::vector<CitationMark>& marks, const std::function<void(qint32)>& walk)
{
    qint32 walked = 0;
    for (const qint32 r : NumberedRows(marks)) {
        if (marks[size_t(r)].walked)
            continue;
        marks[size_t(r)].walked = true;
        ++walked;
        walk(r);
    }
    return walked;
}

void SetRunMark(CitationContext& context, bool& mark)
{
    if (mark)
        return;
    if (context.readOnly)
        context.unsettled = true;
    else
        mark = true;
}

qint16 ShortLinesOfChoice(qint32 choice)
{
    static constexpr qint16 Lines[] = {1, 2, 3, 5, 10, 15, 25};
    return choice >= 0 && choice < 7 ? Lines[choice] : 1;
}

qint32 EntryIndex(QStringView entry)
{
    // (a scan for the one separator: this runs for every reference the report reads)
    const char16_t* const begin = entry.utf16();
    const QStringView digits(begin, std::find(begin, begin + entry.size(), ListSep.unicode()));
    // Row numbers are plain digits; anything else (signs, blanks) goes the general way.
    if (digits.size() > 0 && digits.size() <= 9) {
        qint32 n = 0;
        qsizetype i = 0;
        for (; i < digits.size() && digits[i] >= u'0' && digits[i] <= u'9'; ++i)
            n = n * 10 + (digits[i].unicode() - u'0');
        if (i == digits.size())
            return n;
    }
    bool ok = false;
    const qint32 n = digits.toInt(&ok);
    return ok ? n : 0;
}

namespace {

// Gives the row the next number of its table when it has none; row 0 holds the last one.
void NumberAtFirstCitation(CitationContext& context, std::vector<CitationMark>& marks, qint32 row)
{
    if (marks[size_t(row)].number != 0)
        return;
    if (context.readOnly) {
        context.unsettled = true;
        return;
    }
    qint32& last = marks[0].number;
    if (last < 0)
        last = 0;
    marks[size_t(row)].number = ++last;
}

bool IsPrivateId(const QString& id)
{
    return id.endsWith(ListSep);
}

// The placement table of both kinds: a private record is given in the text unless its
// in-section option is set, a library record is listed unless its in-text option is set.
bool ListedByKind(bool isPrivate, bool isShort, qint16 privateShortInSection,
                  qint16 privateLongInSection, qint16 libraryShortInText, qint16 libraryLongInText)
{
    if (isPrivate)
        return (isShort ? privateShortInSection : privateLongInSection) != 0;
    return (isShort ? libraryShortInText : libraryLongInText) == 0;
}

bool IsOn(qint16 option)
{
    return option != 0;
}

} // namespace

qint32 GetSourceRef(CitationContext& context, QStringView entry)
{
    const qint32 n = EntryIndex(entry);
    if (!context.run.validSource(n))
        return 0;
    NumberAtFirstCitation(context, context.run.sources, n);
    return n;
}

qint32 GetNoteRef(CitationContext& context, QStringView entry)
{
    const qint32 n = EntryIndex(entry);
    if (!context.run.validNote(n) ||
        !ReportableNoteText(context, context.text.model().ReportNoteItems[n].NoteText.view()))
        return 0;
    NumberAtFirstCitation(context, context.run.notes, n);
    return n;
}

namespace {

// The length test of a note's placement. Where only hard line breaks count (a target that
// measures nothing, IsShortText), a note whose own text has none is short: the note string adds
// no line break (it trims the end and marks the font codes), so it need not be made.
bool NoteIsShort(const CitationContext& context, qint32 note)
{
    const CitationRun& run = context.run;
    const ReportOutputKind& out = context.text.output();
    const bool hardBreaksOnly =
        !out.OutputToHTML && !out.OutputToWord && !run.textWidth && run.placementWidth >= 0;
    if (hardBreaksOnly &&
        !ContainsText(context.text.model().ReportNoteItems[note].NoteText.view(), u"\r\n"))
        return true;
    return IsShortText(context, CreateNoteString(context, note), run.placementWidth,
                       run.NoteShortLines);
}

} // namespace

qint32 SetSourceLocation(CitationContext& context, QStringView entry)
{
    return SetSourceRowLocation(context, EntryIndex(entry));
}

qint32 SetSourceRowLocation(CitationContext& context, qint32 n)
{
    if (!context.run.validSource(n))
        return 0;
    const ReportOptions& o = context.text.options();
    const ReportSourceItem& source = context.text.model().ReportSourceItems[n];
    CitationMark& mark = context.run.sources[size_t(n)];
    const bool forced =
        (source.SourceMediaCount > 0 && context.run.tallies.CitedSourceMediaTotal > 0) ||
        (!IsOn(o.ExcludeNoteSources) && source.Cited != 0) || mark.inSection ||
        (!source.SourceNoteRefs.isEmpty() && !IsOn(o.ExcludeSourceNotes) && o.IncludeNotes == 1);
    if (!forced) {
        const bool isShort = IsShortText(context, CreateSourceString(context, n),
                                         context.run.placementWidth, context.run.SourceShortLines);
        mark.inSection =
            ListedByKind(IsPrivateId(source.SourceId.toString()), isShort,
                         o.ShortDataSourceAsSection, o.LongDataSourceAsSection,
                         o.ShortSectionSourceInNarrative, o.LongSectionSourceInNarrative);
    } else {
        mark.inSection = true;
    }
    if (mark.inSection)
        context.run.SourcesSectionNeeded = true;
    return n;
}

qint32 SetNoteLocation(CitationContext& context, QStringView entry)
{
    const qint32 n = EntryIndex(entry);
    if (!context.run.validNote(n))
        return 0;
    const ReportOptions& o = context.text.options();
    const ReportNoteItem& note = context.text.model().ReportNoteItems[n];
    CitationMark& mark = context.run.notes[size_t(n)];
    const bool forced = (!IsOn(o.ExcludeSourceNotes) && note.NoteFlags != 0) || mark.inSection;
    if (!forced) {
        const bool isShort = NoteIsShort(context, n);
        mark.inSection = ListedByKind(IsPrivateId(note.NoteId.toString()), isShort,
                                      o.ShortDataNoteAsSection, o.LongDataNoteAsSection,
                                      o.ShortSectionNoteInNarrative, o.LongSectionNoteInNarrative);
    } else {
        mark.inSection = true;
    }
    if (mark.inSection)
        context.run.NotesSectionNeeded = true;
    return n;
}

namespace {

// Counts the line breaks of the text set word by word in width; stops counting past limit.
class LineSetter {
public:
    LineSetter(const CitationContext& context, float width, qint32 limit)
        : context_(context), width_(width), limit_(limit)
    {
    }

    // Walks the text as a view: the rest after each word is a view, not a copy, so a note of
    // a megabyte on a target that never breaks a line costs one pass, not one copy per word.
    bool fits(const QString& text)
    {
        if (!context_.run.textWidth && width_ >= 0)
            return fitsUnmeasured(text);
        QStringView rest(text);
        qsizetype start = 0; // 0-based position where the search for the next blank begins
        float line = 0;
        bool hard = false;
        for (;;) {
            const qsizetype p = rest.indexOf(u' ', start);
            if (p == 0) { // a leading blank: from now on words keep theirs
                ++start;
                continue;
            }
            if (p < 0) {
                const float w = measure(rest);
                if (line + w > width_) {
                    if (addBreak())
                        return false;
                    rest = TrimLeadingBlanks(rest);
                    line = 0;
                }
                return true;
            }
            QStringView word = rest.left(p);
            qsizetype next = p;
            if (const qsizetype cut = LineCut(word, &hard); cut >= 0) {
                word = word.left(cut);
                next = cut + 1;
            }
            rest = rest.mid(next);
            const QStringView fitted = TrimTrailingBlanks(word);
            const float fit = measure(fitted);
            if (line + fit > width_) {
                if (addBreak())
                    return false;
                line = 0;
                word = TrimLeadingBlanks(word);
            }
            if (word != u"\n" && word != u"\r\n") {
                const QStringView added = word.startsWith(u'\n') ? word.mid(1) : word;
                // the same characters as were fitted need no second measure
                const bool same = added.data() == fitted.data() && added.size() == fitted.size();
                line += same ? fit : measure(added);
            }
            if (hard) {
                if (addBreak())
                    return false;
                line = 0;
                rest = TrimLeadingBlanks(rest);
                hard = false;
            }
        }
    }

private:
    // The walk of fits() where every word is 0 wide (a target that measures nothing): no word
    // passes the width, so only the hard line breaks count, each "\r\n" before the last blank
    // (the words after it are never set apart), found in one pass.
    bool fitsUnmeasured(QStringView text)
    {
        const QStringView counted = text.left(std::max<qsizetype>(text.lastIndexOf(u' '), 0));
        for (qsizetype i = FindText(counted, u"\r\n"); i >= 0;
             i = FindText(counted, u"\r\n", i + 2))
            if (addBreak())
                return false;
        return true;
    }

    // True when the breaks have passed the limit.
    bool addBreak() { return ++breaks_ > limit_; }
    float measure(QStringView text) const
    {
        return context_.run.textWidth && !text.isEmpty() ? context_.run.textWidth(text) : 0;
    }
    // Where a word is cut at a line feed: before the "\r" of its first "\r\n" (a hard break,
    // hard set), else at its first line feed; -1 without one.
    static qsizetype LineCut(QStringView word, bool* hard)
    {
        qsizetype first = -1;
        for (qsizetype i = word.indexOf(u'\n'); i >= 0; i = word.indexOf(u'\n', i + 1)) {
            if (i > 0 && word[i - 1] == u'\r') {
                *hard = true;
                return i - 1;
            }
            if (first < 0)
                first = i;
        }
        return first;
    }
    static QStringView TrimLeadingBlanks(QStringView text)
    {
        qsizetype i = 0;
        while (i < text.size() && text[i] == u' ')
            ++i;
        return text.mid(i);
    }
    static QStringView TrimTrailingBlanks(QStringView text)
    {
        qsizetype n = text.size();
        while (n > 0 && text[n - 1] == u' ')
            --n;
        return text.left(n);
    }

    const CitationContext& context_;
    float width_;
    qint32 limit_;
    qint32 breaks_ = 0;
};

} // namespace

bool IsShortText(const CitationContext& context, const QString& text, float width, qint32 limit)
{
    const ReportOutputKind& out = context.text.output();
    if (out.OutputToHTML || out.OutputToWord) {
        QString t = text;
        while (t.contains(QStringLiteral("  ")))
            t.replace(QStringLiteral("  "), QStringLiteral(" "));
        const qsizetype words = t.count(u' ');
        return double(words) / 20.0 < double(limit);
    }
    QString t = text;
    while (t.endsWith(u' '))
        t.chop(1);
    if (!t.contains(u'\n')) {
        const float w = t.isEmpty() || !context.run.textWidth ? 0.0f : context.run.textWidth(t);
        if (w * 1.1f < width)
            return true;
    }
    return LineSetter(context, width, limit).fits(text);
}

} // namespace rw
