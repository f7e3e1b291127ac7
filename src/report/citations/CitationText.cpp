#include "report/citations/CitationText.h"

#include "core/FieldParts.h"
#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "dates/CharClasses.h"
#include "dates/DatePhrasing.h"
#include "report/citations/CitationRun.h"
#include "report/citations/FontEmbeds.h"
#include "report/layout/PrivateText.h"
#include "report/model/NameCleaning.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/LinkMarks.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <QVarLengthArray>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Quote = QStringLiteral("\"");

QString PhraseOf(const CitationContext& context, Phrase::Tag tag)
{
    return context.text.phrase(tag);
}

QString ColonSep(const CitationContext& context)
{
    return context.text.phrases().separator(LangSeparator::ColonSpace);
}

QString TTP(const QString& text)
{
    return TrimTrailingPunc(text);
}

bool IsPictureKey(const QString& key)
{
    if (key.isEmpty())
        return false;
    switch (key.front().unicode()) {
    case u'M':
    case u'P':
    case u'B':
    case u'D':
        return true;
    default:
        return false;
    }
}

// A line of the processing report for what the report leaves out, once per run.
void LeaveOut(CitationContext& context, const char* what)
{
    const QString line = QString::fromUtf8(what);
    if (context.readOnly) {
        if (!context.run.leftOut.contains(line))
            context.unsettled = true;
        return;
    }
    if (context.run.reportLeftOut(line))
        RTPSProcRepAddItem(context.text, line);
}

// The address of a repository: its parts (address, place) joined by ", ".
QString RepositoryAddressText(const QString& address)
{
    QStringList parts;
    for (const QString& part : TTP(address).split(EntrySep))
        if (!part.trimmed().isEmpty())
            parts << part;
    return parts.join(QStringLiteral(", "));
}

// A citation text's date block taken out: the date phrase and the text around the block.
struct CitationTextParts {
    QString date;
    QString before;
    QString after;
};

CitationTextParts SplitDateBlock(const CitationContext& context, const QString& text)
{
    const qsizetype open = text.indexOf(CitationDateMark);
    const qsizetype close = open < 0 ? -1 : text.indexOf(CitationDateMark, open + 1);
    if (close < 0)
        return {QString(), text, QString()};
    const QStringList fields = text.mid(open + 1, close - open - 1).split(CitationDateSep);
    const auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
    const QString date =
        ExtractDate(field(0), field(2), field(1), 3, context.text.dates, context.text.phrases());
    // A language with no word for "on" (Finnish) leaves the date's own blank in front.
    return {date == u"0" ? QString() : date.trimmed(), text.left(open), text.mid(close + 1)};
}

// Whether text holds one of the doubled stops FinishEntries mends: each holds a full stop, and
// most texts hold few.
bool HoldsDoubledStop(QStringView text)
{
    for (qsizetype at = text.indexOf(u'.'); at >= 0; at = text.indexOf(u'.', at + 1)) {
        if (at > 0 && (text[at - 1] == u'?' || text[at - 1] == u'!'))
            return true;
        if (text.mid(at + 1, 4) == u"    ")
            return true;
    }
    return false;
}

// The stops and blanks the joined entries leave doubled.
QString FinishEntries(QString text)
{
    // (an empty text, the numbering pass's or an item's whose references are all left out,
    // holds none)
    if (!HoldsDoubledStop(text))
        return text;
    ReplaceEvery(text, u".    ", u".  ");
    ReplaceEvery(text, u"?.", u"?");
    ReplaceEvery(text, u"!.", u"!");
    return text;
}

// A note reference after a citation or a source reference after a note reads "Note 3
// applies" in most languages; a language whose APPLIES phrase is "<GENERAL SEE>" opens the
// sentence with its "See" instead ("Siehe Anmerkung 3.").
struct AppliesWording {
    QString prefix;
    QString suffix;
};

AppliesWording Applies(const CitationContext& context)
{
    const QString applies = PhraseOf(context, Phrase::APPLIES);
    if (applies == u"<GENERAL SEE>")
        return {UpperCaseFirst(PhraseOf(context, Phrase::GENERAL_SEE), context.text.phrases()) +
                    u' ',
                QString()};
    return {QString(), u' ' + applies};
}

void AddReferrer(CitationMark& mark, const QString& key)
{
    mark.referrers += EntrySep;
    mark.referrers += key;
}

} // namespace

QString ReferenceLink(const CitationContext& context, QChar kind, qint32 number,
                      const QString& text)
{
    const ReportOutputKind& out = context.text.output();
    if (!out.OutputToHTML && !out.PDFHyperlinks)
        return text;
    return InBandLink(kind, QString::number(number), text);
}

QString CreateSourceString(const CitationContext& context, qint32 source)
{
    const ReportSourceItem& s = context.text.model().ReportSourceItems[source];
    const QString title = s.SourceTitle.toString();
    const QString author = s.SourceAuthor.toString();
    const QString publication = s.SourcePublication.toString();
    // Finnish, Czech, Slovak and Polish set the author and the publication off with commas:
    // their words for "by" and "in" are nouns of their own ("tekijä", "autor:"), not
    // prepositions that would decline the free text after them.
    const QString lead = context.text.phrases().rules().sourcePartsAfterCommas()
                             ? QStringLiteral(", ")
                             : QStringLiteral(" ");
    const QString ownIn = PhraseOf(context, Phrase::SOURCE_PUBLICATION_IN);
    const QString in = ownIn.isEmpty() ? PhraseOf(context, Phrase::GENERAL_IN) : ownIn;
    const auto publishedIn = [&]() -> QString {
        return lead + in + u' ' + Quote + TTP(publication) + Quote;
    };
    const Phrase::Tag authorWord = context.text.phrases().rules().authorAfterOf()
                                       ? Phrase::GENERAL_OF_POSSESS
                                       : Phrase::GENERAL_BY;
    QString d;
    if (!title.isEmpty()) {
        d = TTP(title);
        if (!author.isEmpty() || !publication.isEmpty())
            d = Quote + d + Quote;
        if (!author.isEmpty())
            d += lead + context.text.phrases().RTPSLCase(PhraseOf(context, authorWord)) + u' ' +
                 TTP(author);
        if (!publication.isEmpty())
            d += publishedIn();
    } else if (!author.isEmpty()) {
        d = PhraseOf(context, authorWord) + u' ' + TTP(author);
        if (!publication.isEmpty())
            d += publishedIn();
    } else if (!publication.isEmpty()) {
        d = PhraseOf(context, Phrase::PUBLISHED_IN) + QStringLiteral(" \"") + TTP(publication) +
            Quote;
    }

    const QString repoName = s.SourceRepoName.toString();
    const QString address = RepositoryAddressText(s.SourceRepoPlace.toString());
    if (!repoName.isEmpty() || !address.isEmpty()) {
        QString r = TTP(repoName);
        if (!address.isEmpty())
            r += (r.isEmpty() ? QString() : QStringLiteral(", ")) + address;
        r = PhraseOf(context, Phrase::REPOSITORY) + ColonSep(context) + r;
        d = d.isEmpty() ? r : d + QStringLiteral("  (") + r + u')';
    }

    const QString text = s.SourceText.toString();
    if (!d.isEmpty() || !text.isEmpty()) {
        if (!text.isEmpty())
            d += (d.isEmpty() ? QString() : CrLf) + text;
        if (!d.endsWith(u'!') && !d.endsWith(u'?') && !d.endsWith(u'.'))
            d += u'.';
    } else {
        d = u'(' + PhraseOf(context, Phrase::UNDETERMINED) + QStringLiteral(").");
    }
    return CheckFontEmbeds(d);
}

namespace {

// The parts of one citation that both forms print.
struct CitationDetails {
    QString page;    // ", Page 12"
    QString quality; // "Primary evidence."
    QString notes;   // the references to the citation's notes
};

// Pieces joined into one text of the summed length: the citation texts are made of many short
// pieces, and a sum of temporaries allocates once per "+".
QString Joined(std::initializer_list<QStringView> pieces)
{
    qsizetype size = 0;
    for (const QStringView piece : pieces)
        size += piece.size();
    QString out(size, Qt::Uninitialized);
    char16_t* at = reinterpret_cast<char16_t*>(out.data());
    for (const QStringView piece : pieces)
        at = std::copy(piece.utf16(), piece.utf16() + piece.size(), at);
    return out;
}

// Whether a PAGE value names its page with the page word, at its start or further on
// ("page 17", "Pages 3-4", "Volume 17, page 203"): the word is not written a second time.
bool NamesItsPage(QStringView value, QStringView word)
{
    if (word.isEmpty())
        return false;
    for (qsizetype at = value.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = value.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        if (at > 0 && value[at - 1].isLetter())
            continue;
        QStringView rest = value.mid(at + word.size());
        if (rest.startsWith(u's', Qt::CaseInsensitive))
            rest = rest.mid(1);
        if (rest.isEmpty() || !rest.front().isLetter())
            return true;
    }
    return false;
}

// "page 17" of a PAGE value, after lead. Only a page number takes the page word: a value that
// says in words where in the source it is ("The Bismarck Tribune; Publication Date: ...",
// "Entire source") or names its page itself, in the report's language or in the English most
// files are written in ("page 17" in a German report), keeps its own words alone.
QString PageText(const CitationContext& context, QStringView lead, const QString& page)
{
    const QString word = PhraseOf(context, Phrase::SOURCE_PAGE);
    if (page.isEmpty() || !page.front().isDigit() || NamesItsPage(page, word) ||
        NamesItsPage(page, u"page"))
        return Joined({lead, page});
    return Joined({lead, word, u" ", page});
}

QString PagePart(const CitationContext& context, const QString& value)
{
    const QString page = TTP(value);
    if (page.isEmpty())
        return page;
    return PageText(context, u", ", page);
}

// Numbers and places the note of a citation, which is listed in the Notes section; its row,
// or 0 for a note that is not reported.
qint32 CiteCitationNote(CitationContext& context, const QString& referrer, QStringView entry)
{
    const ReportOptions& o = context.text.options();
    if (o.IncludeNotes != 1 || o.ExcludeSourceNotes != 0)
        return 0;
    const qint32 k = GetNoteRef(context, entry);
    if (k <= 0)
        return 0;
    CitationMark& note = context.run.notes[size_t(k)];
    if (context.run.numbering())
        AddReferrer(note, referrer);
    SetRunMark(context, note.inSection);
    SetRunMark(context, context.run.NotesSectionNeeded);
    return k;
}

// The reference to a note of a citation ("  Note 3 applies."), numbering and placing the note;
// empty for a note that is not reported.
QString CitationNoteReference(CitationContext& context, const QString& referrer, QStringView entry)
{
    const qint32 k = CiteCitationNote(context, referrer, entry);
    if (k <= 0)
        return QString();
    const qint32 number = context.run.notes[size_t(k)].number;
    const AppliesWording applies = Applies(context);
    const QString link =
        ReferenceLink(context, NoteLinkKind, number,
                      PhraseOf(context, Phrase::GENERAL_NOTE) + u' ' + QString::number(number));
    return QStringLiteral("  ") + applies.prefix + link + applies.suffix + u'.';
}

// The parts of one citation entry, views into the list: the source row, then "P", "Q", "T"
// and "N" parts.
using CitationParts = QVarLengthArray<QStringView, 8>;

CitationParts SplitParts(QStringView entry)
{
    CitationParts parts;
    for (const QStringView part : FieldParts(entry, ListSep))
        parts.push_back(part);
    return parts;
}

// The numbering pass of one citation: it numbers and places what the written citation would,
// in the same order (the notes of its "N" parts, then the source when it is cited by number),
// and builds no text.
void NumberCitation(CitationContext& context, const QString& referrer, const CitationParts& parts,
                    qint32 source)
{
    for (qsizetype j = 1; j < parts.size(); ++j)
        if (parts[j].startsWith(u'N'))
            CiteCitationNote(context, referrer, parts[j].mid(1));
    if (context.run.sources[size_t(source)].inSection)
        GetSourceRef(context, parts[0]);
}

// The quality and note references before a label, which closes the citation with its own full
// stop: "Secondary evidence (Birth)."
QString BeforeLabel(const CitationDetails& details)
{
    QString text = details.quality + details.notes;
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString InlineCitation(const QString& description, const CitationDetails& details,
                       const QString& lines, const QString& label)
{
    const QString head = TTP(description) + details.page;
    if (label.isEmpty())
        return head + QStringLiteral(".  ") + lines + details.quality + details.notes;
    if (lines.isEmpty() && details.quality.isEmpty() && details.notes.isEmpty())
        return head + u' ' + LabelMarker + label + QStringLiteral(".  ");
    // The page ends its sentence before a quality or note reference, as a listed source's does.
    const bool parted = lines.isEmpty() && (!details.quality.isEmpty() || !details.notes.isEmpty());
    return head + (parted ? QStringLiteral(".  ") : QStringLiteral(" ")) + lines +
           BeforeLabel(details) + u' ' + LabelMarker + label + QStringLiteral(".  ");
}

QString ReferenceCitation(CitationContext& context, const CitationParts& parts,
                          const CitationDetails& details, const QString& label)
{
    const ReportOptions& o = context.text.options();
    const qint32 r = GetSourceRef(context, parts[0]);
    const qint32 number = context.run.sources[size_t(r)].number;
    QString t = ReferenceLink(
        context, SourceLinkKind, number,
        Joined({context.text.phrase(Phrase::GENERAL_SOURCE), u" ", QString::number(number)}));
    const Text& title = context.text.model().ReportSourceItems[r].SourceTitle;
    if (o.SourceTitleInNarrative == 1 && !title.isEmpty()) {
        t += QStringLiteral(", \"");
        t += title.view();
        t += Quote;
    }
    QString lines;
    QString date;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!parts[i].startsWith(u'T'))
            continue;
        const CitationTextParts split = SplitDateBlock(context, TTP(parts[i].mid(1).toString()));
        if (!split.date.isEmpty())
            date = split.date;
        const QString text = split.before + split.after;
        if (text.isEmpty())
            continue;
        lines += (lines.isEmpty() ? QString() : CrLf) + text +
                 (label.isEmpty() ? QStringLiteral(".  ") : QStringLiteral(" "));
    }
    if (!date.isEmpty())
        t += (o.SourceTitleInNarrative == 1 ? QStringLiteral(", ") : QStringLiteral(" ")) + date;
    QString x = TTP(t);
    x.reserve(x.size() + details.page.size() + details.quality.size() + details.notes.size() +
              lines.size() + label.size() + 8);
    x += details.page;
    if (label.isEmpty()) {
        x += QStringLiteral(".  ");
        x += details.quality;
        x += details.notes;
    } else if (!details.quality.isEmpty() || !details.notes.isEmpty()) {
        x += QStringLiteral(".  ");
        x += lines.isEmpty() ? BeforeLabel(details) : details.quality + details.notes;
    }
    if (!lines.isEmpty()) {
        if (lines.startsWith(u','))
            x += lines.replace(QStringLiteral(".  ,"), QStringLiteral(","));
        else
            x += CrLf + lines;
    }
    if (!label.isEmpty()) {
        x += ContainsText(x, CrLf) ? CrLf : QStringLiteral(" ");
        x += LabelMarker;
        x += label;
        x += QStringLiteral(".  ");
    }
    return x;
}

// The entries of a list, each without the blanks that would only separate it from the next;
// in place, as the entries only shrink.
void ChopEntryBlanks(QString& list)
{
    const auto endsInBlank = [&](qsizetype end) { return end > 0 && list[end - 1] == u' '; };
    bool blanks = endsInBlank(list.size());
    for (qsizetype p = list.indexOf(EntrySep); !blanks && p >= 0; p = list.indexOf(EntrySep, p + 1))
        blanks = endsInBlank(p);
    if (!blanks)
        return;
    QChar* d = list.data();
    const qsizetype size = list.size();
    qsizetype kept = 0;  // the length of the finished part at the front
    qsizetype start = 0; // where the entry being read starts
    for (qsizetype r = 0; r <= size; ++r) {
        if (r < size && d[r] != EntrySep)
            continue;
        qsizetype end = r;
        while (end > start && d[end - 1] == u' ')
            --end;
        if (kept != start) // the finished part lies before: a copy to the front
            std::copy(d + start, d + end, d + kept);
        kept += end - start;
        if (r < size)
            d[kept++] = EntrySep;
        start = r + 1;
    }
    list.truncate(kept);
}

// Calls cite for each citation of an EntrySep list with its parts and its source's row; a
// citation of a source that is not in the data is left out, with its line in the processing
// report.
template <class Cite> void ForEachCitation(CitationContext& context, QStringView list, Cite cite)
{
    bool lead = true; // the text before the first EntrySep is no citation
    for (const QStringView citation : FieldParts(list, EntrySep)) {
        if (std::exchange(lead, false))
            continue;
        const CitationParts parts = SplitParts(citation);
        const qint32 s = EntryIndex(parts[0]);
        if (!context.run.validSource(s)) {
            LeaveOut(context, "A citation names a source that is not in the data; the citation "
                              "is left out of the report.");
            continue;
        }
        cite(parts, s);
    }
}

// One citation as printed: the source's description in full, or the reference to its entry.
QString WrittenCitation(CitationContext& context, const QString& referrer,
                        const CitationParts& parts, qint32 s, const QString& label)
{
    const ReportOptions& o = context.text.options();
    // A source cited by number prints its citation texts in ReferenceCitation.
    const bool byNumber = context.run.sources[size_t(s)].inSection;
    CitationDetails details;
    QString lines;
    for (qsizetype j = 1; j < parts.size(); ++j) {
        const QStringView part = parts[j];
        if (part.isEmpty())
            continue;
        const QStringView value = part.mid(1);
        switch (part.front().unicode()) {
        case u'P':
            if (o.ExcludeSourcePage == 0)
                details.page = PagePart(context, value.toString());
            break;
        case u'Q':
            if (o.ExcludeSourceQuality == 0)
                details.quality = QualDesc(context, TTP(value.toString())) + u'.';
            break;
        case u'T': {
            if (byNumber)
                break;
            const CitationTextParts split = SplitDateBlock(context, TTP(value.toString()));
            const QString text =
                split.date.isEmpty()
                    ? QString(split.before + split.after)
                    : QString(split.date + QStringLiteral(", ") + split.before + split.after);
            lines += CrLf + text + (label.isEmpty() ? QStringLiteral(".  ") : QStringLiteral(" "));
            break;
        }
        case u'N':
            details.notes += CitationNoteReference(context, referrer, value);
            break;
        default:
            break;
        }
    }
    if (byNumber)
        return ReferenceCitation(context, parts, details, label);
    return InlineCitation(CreateSourceString(context, s), details, lines, label);
}

} // namespace

QString SourceItemDesc(CitationContext& context, const QString& referrer, QStringView list,
                       const QString& label)
{
    if (context.run.numbering()) { // the pass prints nothing
        const bool listsReferrer = !IsPictureKey(referrer);
        ForEachCitation(context, list, [&](const CitationParts& parts, qint32 s) {
            if (listsReferrer)
                AddReferrer(context.run.sources[size_t(s)], referrer);
            NumberCitation(context, referrer, parts, s);
        });
        return QString();
    }
    QString result;
    result.reserve(2 * list.size() + 64); // a citation reads longer than its entry
    ForEachCitation(context, list, [&](const CitationParts& parts, qint32 s) {
        result += EntrySep;
        result += WrittenCitation(context, referrer, parts, s, label);
    });
    QString finished = FinishEntries(std::move(result));
    ChopEntryBlanks(finished);
    return finished;
}

QString ProcessPrivSens(const CitationContext& context, const QString& text)
{
    return ProcessPrivSens(text, context.text.options());
}

bool ReportableNoteText(const CitationContext& context, QStringView text)
{
    if (text.isEmpty())
        return false;
    const ReportOptions& o = context.text.options();
    if (o.IncludeSensitiveTexts != 0 && o.IncludePrivateTexts != 0)
        return true;
    // (a text without tags, the commonest, is read once)
    if (!text.contains(u'<') ||
        (!text.contains(QStringLiteral("<sens>")) && !text.contains(QStringLiteral("<priv>"))))
        return true;
    QString rest = RemoveFontEmbeds(ProcessPrivSens(context, text.toString()));
    rest.remove(CrLf);
    return !rest.isEmpty();
}

QString CreateNoteString(const CitationContext& context, qint32 note)
{
    QString t = context.text.model().ReportNoteItems[note].NoteText.toString();
    if (t.isEmpty())
        return t;
    return NoteEmphasis(context, TTP(t)) + u'.';
}

QString NoteEmphasis(const CitationContext& context, const QString& text)
{
    if (context.text.options().InterpretFontCodes == 1 || context.run.FontCodesSeen)
        return CheckFontEmbeds(text);
    return text;
}

namespace {

// The citation of a source inside a note reference: "S", the source row, and the page,
// quality and note parts joined by NulMarker.
QString NoteCitation(CitationContext& context, const QString& owner, const QString& part,
                     bool noteListed)
{
    const ReportOptions& o = context.text.options();
    const QStringList subs = part.split(NulMarker);
    const qint32 f = GetSourceRef(context, subs[0].mid(1));
    if (f < 1) {
        LeaveOut(context, "A note cites a source that is not in the data; the citation is left "
                          "out of the report.");
        return QString();
    }
    const PhraseProvider& phrases = context.text.phrases();
    QStringList details;
    const QString title = context.text.model().ReportSourceItems[f].SourceTitle.toString();
    if (o.SourceTitleInNarrative == 1 && !title.isEmpty())
        details << Quote + title + Quote;
    QString notes;
    for (qsizetype i = 1; i < subs.size(); ++i) {
        const QString& sub = subs[i];
        if (sub.isEmpty())
            continue;
        const QString value = sub.mid(1);
        if (sub.front() == u'P')
            details << PageText(context, {}, value);
        else if (sub.front() == u'Q')
            details << phrases.DataLCase(QualDesc(context, TTP(value)));
        else if (sub.front() == u'N' && o.IncludeNotes == 1)
            for (const QString& k : value.split(SubListSep)) {
                const qint32 m = GetNoteRef(context, k);
                if (m <= 0)
                    continue;
                CitationMark& mark = context.run.notes[size_t(m)];
                const QString number = QString::number(mark.number);
                notes += phrases.DataLCase(PhraseOf(context, Phrase::GENERAL_SEE)) + u' ' +
                         ReferenceLink(context, NoteLinkKind, mark.number,
                                       phrases.DataLCase(PhraseOf(context, Phrase::GENERAL_NOTE)) +
                                           u' ' + number) +
                         QStringLiteral(", ");
                SetRunMark(context, mark.inSection);
                SetRunMark(context, context.run.NotesSectionNeeded);
                if (context.run.numbering())
                    AddReferrer(mark, owner);
            }
    }
    QString d;
    if (!details.isEmpty() || !notes.isEmpty()) {
        d = phrases.separator(LangSeparator::SemicolonSpace);
        for (const QString& detail : details)
            d += detail + QStringLiteral(", ");
        d += notes;
        d.chop(2);
    }
    CitationMark& source = context.run.sources[size_t(f)];
    if (context.run.numbering())
        AddReferrer(source, owner);
    const AppliesWording applies = Applies(context);
    const QString lead = noteListed ? QStringLiteral("  ") : CrLf;
    return lead + applies.prefix +
           ReferenceLink(context, SourceLinkKind, source.number,
                         PhraseOf(context, Phrase::GENERAL_SOURCE) + u' ' +
                             QString::number(source.number)) +
           applies.suffix + d + u'.';
}

} // namespace

QString NoteItemDesc(CitationContext& context, const QString& owner, QStringView list,
                     const QString& label)
{
    const ReportOptions& o = context.text.options();
    QString result;
    bool lead = true; // the text before the first EntrySep is no reference
    for (const QStringView entry : FieldParts(list, EntrySep)) {
        if (std::exchange(lead, false))
            continue;
        const CitationParts parts = SplitParts(entry);
        const qint32 n =
            context.run.numbering() ? SetNoteLocation(context, parts[0]) : EntryIndex(parts[0]);
        if (!context.run.validNote(n)) {
            LeaveOut(context, "A note reference names a note that is not in the data; it is left "
                              "out of the report.");
            continue;
        }
        if (!ReportableNoteText(context, context.text.model().ReportNoteItems[n].NoteText.view()))
            continue;
        QString citations;
        if (o.IncludeSources == 1 && o.ExcludeNoteSources == 0)
            for (qsizetype j = 1; j < parts.size(); ++j)
                if (parts[j].startsWith(u'S'))
                    citations += NoteCitation(context, owner, parts[j].toString(),
                                              context.run.notes[size_t(n)].inSection);
        CitationMark& note = context.run.notes[size_t(n)];
        if (note.inSection) {
            const qint32 m = GetNoteRef(context, parts[0]);
            if (context.run.numbering()) { // numbered and placed: the pass prints nothing
                if (!IsPictureKey(owner))
                    AddReferrer(context.run.notes[size_t(m)], owner);
                continue;
            }
            const QString link = ReferenceLink(context, NoteLinkKind, note.number,
                                               PhraseOf(context, Phrase::GENERAL_NOTE) + u' ' +
                                                   QString::number(note.number));
            result += EntrySep + link;
            if (label.isEmpty())
                result += u'.' + citations;
            else
                result += u' ' + LabelMarker + label + u'.' + citations;
            if (!label.isEmpty())
                result = TTP(result) + u'.';
        } else if (!context.run.numbering()) {
            result += EntrySep + TTP(CreateNoteString(context, n)) + u'.' + citations;
            if (!label.isEmpty())
                result = TTP(result) + u'.' + CrLf + LabelMarker + label + QStringLiteral("  ");
        }
    }
    return FinishEntries(result);
}

bool NamesItsNote(QStringView item, const QString& notePhrase)
{
    if (item.startsWith(LinkStartMark) && item.size() > 1 && item[1] == NoteLinkKind)
        item = item.mid(item.indexOf(LinkTextMark) + 1);
    if (notePhrase.isEmpty() || !item.startsWith(notePhrase) ||
        item.size() <= notePhrase.size() + 1 || item[notePhrase.size()] != u' ')
        return false;
    item = item.mid(notePhrase.size() + 1);
    qsizetype digits = 0;
    while (digits < item.size() && item[digits].isDigit())
        ++digits;
    // The number ends the reference, or the event label in brackets follows it.
    const QStringView rest = item.mid(digits);
    return digits > 0 && (rest.isEmpty() || rest.front() == u'.' || rest.front() == LinkEndMark ||
                          rest.startsWith(u" (") ||
                          (rest.size() > 1 && rest[0] == u' ' && rest[1] == LabelMarker));
}

QString QualDesc(const CitationContext& context, const QString& value)
{
    const bool integer = IsInteger(value);
    const QString colon = ColonSep(context);
    const QString quoted = QStringLiteral(": '") + value + u'\'';
    if (context.text.options().QualityAsNarrative == 0)
        return PhraseOf(context, Phrase::SOURCE_LEVEL_QUAL) + (integer ? colon + value : quoted);
    static constexpr Phrase::Tag Levels[] = {Phrase::SOURCE_LEVEL_0, Phrase::SOURCE_LEVEL_1,
                                             Phrase::SOURCE_LEVEL_2, Phrase::SOURCE_LEVEL_3};
    for (int level = 0; level < 4; ++level)
        if (value == QString::number(level))
            return PhraseOf(context, Levels[level]);
    return PhraseOf(context, Phrase::SOURCE_LEVEL_X) + (integer ? colon + value : quoted);
}

} // namespace rw
