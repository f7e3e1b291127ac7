/*
 * Builds the lists of source and note references cited by persons, families, pictures, notes and
 * sources, and words the sentences that point to picture plates. The person and family builders
 * first test cheaply whether anything is cited, then pass the record's own list and its events'
 * lists to Describe, and FinishList merges what comes back. A numbering pass takes the same walk
 * for the effect of the Describe calls and leaves the labels out. With context.notedLists set,
 * Describe only queues the lists, and DescribeNoted works them off later. The plate sentences rest
 * on CountRefs for the totals and PicRefs for the numbers.
 */
#include "report/citations/CitationLists.h"

#include "core/FieldParts.h"
#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "dates/DatePhrasing.h"
#include "dates/NumberWords.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationText.h"
#include "report/citations/ReportPictures.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/RelativeGrammar.h"
#include "report/model/EventNames.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <QVarLengthArray>

namespace rw {

namespace {

QString PhraseOf(const SentenceContext& context, Phrase::Tag tag)
{
    return context.phrase(tag);
}

QString SemicolonSep(const SentenceContext& context)
{
    return context.phrases().separator(LangSeparator::SemicolonSpace);
}

// Indexes the model without a range check, so callers must have checked the row.
bool Withheld(const SentenceContext& context, qint32 person)
{
    return context.model().ReportIndis[person].Suppressed == -1 ||
           context.membership().ExcludeDetails(person);
}

// Which reference lists a builder reads and how it describes them.
enum class ListKind { Sources, Notes };

// Returns a reference, so that the views callers take of the list point into the model and not
// into a temporary.
const Text& ListOf(const ReportEvent& e, ListKind kind)
{
    return kind == ListKind::Sources ? e.EventSourceRefs : e.EventNoteRefs;
}

// While lists are being noted, the result is empty: the builders then see nothing built and return
// empty strings themselves. The order of the queue is the order of the calls.
QString Describe(CitationContext& context, ListKind kind, const QString& owner, QStringView list,
                 const QString& label)
{
    if (context.notedLists) {
        context.notedLists->push_back({kind == ListKind::Sources, owner, list, label});
        return QString();
    }
    return kind == ListKind::Sources ? SourceItemDesc(context, owner, list, label)
                                     : NoteItemDesc(context, owner, list, label);
}

// The date of an event label: a space and the short date phrase, or empty.
QString LabelDate(const SentenceContext& context, const ReportEvent& e)
{
    if (e.DateText.isEmpty())
        return QString();
    QString date = ExtractDate(e.EventDateCode.toString(), e.DateText.toString(),
                               e.AltCalendarText.toString(), 3, context.dates, context.phrases());
    // A date phrase of "0" counts as no date, like an empty one.
    if (date.isEmpty() || date == u"0")
        return QString();
    ReplaceEvery(date, u"  ", u" ");
    // A label's date ends the label: no comma the sentences' dates close with ("(Probate on
    // Monday, December 13, 1858)").
    if (date.endsWith(u','))
        date.chop(1);
    // A language with no word for "on" (Finnish) leaves the date's own blank in front.
    return date.startsWith(u' ') ? date : u' ' + date;
}

// The label "(" text date ")", built in one piece.
QString Parenthesised(QStringView text, QStringView date = {})
{
    QString out;
    out.reserve(text.size() + date.size() + 2);
    out += u'(';
    out += text;
    out += date;
    out += u')';
    return out;
}

// Codes whose person labels always carry the date.
bool AlwaysDated(qint32 code, ListKind kind)
{
    // Codes 8 to 15 are those from education to naturalization in PersonEventLabel's table. Codes
    // 20 and 99 always carry a date among sources only; among notes they need another reason, such
    // as a repeated event.
    if (code >= 8 && code <= 15)
        return true;
    return kind == ListKind::Sources && (code == 20 || code == 99);
}

// Another event of the run with references of this kind reads the same: its code, and for
// code 99 its tag and text, are this one's.
bool RepeatedInRun(const ReportModel& model, qint32 first, qint32 count, qint32 e, ListKind kind)
{
    // Two christenings (code 2) that both cite sources each get a date, so that their labels can
    // be told apart. If only one of them cites sources, its label needs no date.
    const ReportEvent& ev = model.ReportEvents[e];
    for (qint32 k = first; k < first + count; ++k) {
        if (k == e)
            continue;
        const ReportEvent& other = model.ReportEvents[k];
        if (ListOf(other, kind).isEmpty() || other.EventCode != ev.EventCode)
            continue;
        // For code 99 the whole EventText must match, the part after the tag included.
        if (ev.EventCode != 99 || other.EventText == ev.EventText)
            return true;
    }
    return false;
}

// The label text of a code-99 event by the tag before its first ListSep; empty for a tag that
// has no label.
QString TaggedEventWord(const SentenceContext& context, const QString& value)
{
    const qsizetype cut = value.indexOf(ListSep);
    // A value without a ListSep holds no tag and is itself the label.
    if (cut < 0)
        return value;
    const QString tag = value.left(cut);
    struct TagWord {
        const char16_t* tag;
        Phrase::Tag phrase;
    };
    static constexpr TagWord Words[] = {
        {u"CAST", Phrase::ATTR_CAST},     {u"DSCR", Phrase::ATTR_DSCR},
        {u"IDNO", Phrase::ATTR_IDNO},     {u"NATI", Phrase::ATTR_NATI},
        {u"PROP", Phrase::ATTR_PROP},     {u"RELI", Phrase::ATTR_RELI},
        {u"SSN", Phrase::ATTR_SSN},       {u"TITL", Phrase::ATTR_TITL},
        {u"WILL", Phrase::EVENT_WILL},    {u"PROB", Phrase::EVENT_PROBATE},
        {u"NMR", Phrase::ATTR_MARRIAGES}, {u"EVEN", Phrase::EVENT_UNKNOWN},
    };
    // The "(?)" marks a birth or death held as a code-99 event, apart from those with codes of
    // their own. LabelEnd counts parentheses because of it.
    if (tag == u"BIRT")
        return PhraseOf(context, Phrase::EVENT_BIRTH) + QStringLiteral("(?)");
    if (tag == u"DEAT")
        return PhraseOf(context, Phrase::EVENT_DEATH) + QStringLiteral("(?)");
    if (tag == u"NCHI")
        return ChildCountLabel(context.phrases());
    for (const TagWord& w : Words)
        if (tag == QStringView(w.tag))
            return PhraseOf(context, w.phrase);
    // An empty word leaves the event without a label, and PersonRefStr then does not cite the
    // event at all.
    return QString();
}

// The label of a person's event of the given kind; empty when the kind has none.
QString PersonEventLabel(const SentenceContext& context, const ReportEvent& e, qint32 kind,
                         const QString& date)
{
    // The order is that of the event codes: kind k reads Plain[k - 1], so kind 16 is the death. An
    // entry inserted or moved shifts the labels of the kinds after it.
    static constexpr Phrase::Tag Plain[] = {
        Phrase::EVENT_BIRTH,       Phrase::EVENT_CHRISTENING, Phrase::EVENT_BAPTISM,
        Phrase::EVENT_BLESSING,    Phrase::EVENT_ADOPTION,    Phrase::EVENT_BAR_MITZVAH,
        Phrase::EVENT_BAT_MITZVAH, Phrase::EVENT_EDUCATION,   Phrase::EVENT_GRADUATION,
        Phrase::EVENT_RETIREMENT,  Phrase::EVENT_OCCUPATION,  Phrase::EVENT_RESIDENCE,
        Phrase::EVENT_EMIGRATION,  Phrase::EVENT_IMMIGRATION, Phrase::EVENT_NATURALIZATION,
        Phrase::EVENT_DEATH,       Phrase::EVENT_CREMATION,   Phrase::EVENT_BURIAL};
    const ReportOptions& o = context.options();
    // Kind 7 is taken before the table, since an option chooses between its two phrases. Its table
    // entry only keeps the later kinds in their places.
    if (kind == 7)
        return Parenthesised(
            QString(PhraseOf(context, o.BasmAsBatMitzvah == 1 ? Phrase::EVENT_BAT_MITZVAH
                                                              : Phrase::EVENT_BAS_MITZVAH) +
                    date));
    if (kind >= 1 && kind <= 18)
        return Parenthesised(context.phrase(Plain[kind - 1]), date);
    switch (kind) {
    case 19:
        // An EventText of "1" gives the bare name label; for another value the text in Cause
        // follows a colon.
        if (e.EventText == u"1")
            return Parenthesised(QString(PhraseOf(context, Phrase::EVENT_NAME) + date));
        return Parenthesised(QString(PhraseOf(context, Phrase::EVENT_NAME) +
                                     context.phrases().separator(LangSeparator::ColonSpace) +
                                     e.Cause.toString() + date));
    case 20:
        return Parenthesised(context.phrase(Phrase::EVENT_CENSUS), date);
    // Kind 90 ignores the date, even when the caller has made one.
    case 90:
        return Parenthesised(PhraseOf(context, Phrase::EVENT_ASSOCIATION));
    case 98:
        return Parenthesised(QString(
            EventCodeDesc(98, e.ExtraTag.view(), o.BasmAsBatMitzvah == 1, context.phrases()) +
            date));
    case 99: {
        const QString word = TaggedEventWord(context, e.EventText.toString());
        // Without this test an unlabelled tag would yield "()" or a bare date in parentheses, and
        // the event would be cited under it.
        return word.isEmpty() ? QString() : Parenthesised(QString(word + date));
    }
    default:
        return QString();
    }
}

// Whether PersonEventLabel gives the event a label, without making it: the numbering pass prints
// nothing, and only whether the event is cited depends on the label.
bool PersonEventLabelled(const SentenceContext& context, const ReportEvent& e, qint32 kind)
{
    // Must agree with PersonEventLabel: the table covers kinds 1 to 18, and the switch adds 19,
    // 20, 90, 98 and, with a word, 99. A kind added on one side only would make the numbering pass
    // and the printing pass cite different lists.
    if ((kind >= 1 && kind <= 20) || kind == 90 || kind == 98)
        return true;
    return kind == 99 && !TaggedEventWord(context, e.EventText.toString()).isEmpty();
}

// A list as built, finished: merged, without its label marks and leading separator.
QString FinishList(const SentenceContext& context, const QString& built)
{
    if (built.isEmpty())
        return built;
    // Merging comes before the markers are removed, because RationalizeRefs finds each label by
    // its LabelMarker.
    QString list = RationalizeRefs(built, SemicolonSep(context));
    list.remove(LabelMarker);
    list.remove(0, 1); // the leading EntrySep
    return list;
}

// Yields the person's own references first, then those of the events in model order, each event's
// with its label. Out-of-range rows, withheld persons and persons reported as living give an empty
// string.
QString PersonRefStr(CitationContext& context, qint32 person, ListKind kind)
{
    const SentenceContext& text = context.text;
    const ReportModel& model = text.model();
    if (person < 1 || person > model.ReportIndis.count() || ExcludePersonDetail(text, person) ||
        text.membership().ReportAsLivingPer(person))
        return QString();
    const ReportIndi& p = model.ReportIndis[person];
    const Text& own = kind == ListKind::Sources ? p.SourceRefs : p.NoteRefs;
    // The events' notes are walked whatever AllSources says; the events' sources only when that
    // option is set.
    const bool walkEvents =
        p.EventCount > 0 && (kind == ListKind::Notes || text.options().AllSources != 0);
    const auto eventsCite = [&] {
        for (qint32 e = p.FirstEvent; e < p.FirstEvent + p.EventCount; ++e)
            if (!ListOf(model.ReportEvents[e], kind).isEmpty())
                return true;
        return false;
    };
    // Leaves before the owner key and the labels are made. The event scan runs only when the
    // person's own list is empty.
    if (own.isEmpty() && !(walkEvents && eventsCite())) // most persons have no notes
        return QString();
    const QString owner = QString::number(person);
    QString built;
    if (!own.isEmpty())
        built += Describe(context, kind, owner, own.view(), QString());
    for (qint32 e = p.FirstEvent; walkEvents && e < p.FirstEvent + p.EventCount; ++e) {
        const ReportEvent& ev = model.ReportEvents[e];
        const Text& list = ListOf(ev, kind);
        if (list.isEmpty())
            continue;
        // The swap by sex changes the wording alone: a woman's code 6 is labelled as 7, and a
        // man's 7 as 6. The tests for a date below still use the recorded EventCode.
        qint32 labelKind = ev.EventCode;
        if (text.options().AdjustBarMitzvahBySex == 1 && (labelKind == 6 || labelKind == 7)) {
            if (p.Sex == u"F" && labelKind == 6)
                labelKind = 7;
            else if (p.Sex == u"M" && labelKind == 7)
                labelKind = 6;
        }
        // The numbering pass prints nothing: the label only says whether the event is cited.
        if (context.run.numbering()) {
            // The call is made for its effect in the numbering pass and its result is dropped.
            // Skipping unlabelled events here matches the label test of the printing pass.
            if (PersonEventLabelled(text, ev, labelKind))
                Describe(context, kind, owner, list.view(), QString());
            continue;
        }
        const QStringView value = ev.EventText.view();
        // Five characters are a four-letter tag and its separator with no text after it. Such an
        // event is dated among sources anyway by AlwaysDated, so this test makes a difference for
        // notes.
        const bool secondBirthOrDeath = ev.EventCode == 99 && value.size() == 5 &&
                                        value.endsWith(ListSep) &&
                                        (value.startsWith(u"BIRT") || value.startsWith(u"DEAT"));
        const bool dated = AlwaysDated(ev.EventCode, kind) || secondBirthOrDeath ||
                           RepeatedInRun(model, p.FirstEvent, p.EventCount, e, kind);
        // The date is phrased only when the label will show it.
        const QString label =
            PersonEventLabel(text, ev, labelKind, dated ? LabelDate(text, ev) : QString());
        if (!label.isEmpty())
            built += Describe(context, kind, owner, list.view(), label);
    }
    return FinishList(text, built);
}

// Unlike a person's label, this one takes its date whenever LabelDate finds one, without asking
// whether the event is repeated.
QString FamilyEventLabel(const SentenceContext& context, const ReportEvent& e)
{
    const bool batMitzvah = context.options().BasmAsBatMitzvah == 1;
    const QString date = LabelDate(context, e);
    const QString tag = e.EventTag.toString();
    if (e.EventCode == 20)
        return Parenthesised(context.phrase(Phrase::EVENT_CENSUS), date);
    if (e.EventCode == 98)
        return Parenthesised(
            QString(EventCodeDesc(98, e.ExtraTag.view(), batMitzvah, context.phrases()) + date));
    if (tag == u"MARR" || tag == u"DIV" || tag == u"ANUL" || tag == u"ENGA") {
        // The tag followed by a ListSep is passed in place of the event's text. A separator that
        // remains in the wording is then shown as "(?)".
        QString word =
            EventCodeDesc(e.EventCode, QString(tag + ListSep), batMitzvah, context.phrases());
        word.replace(ListSep, QStringLiteral("(?)"));
        return Parenthesised(QString(word + date));
    }
    return Parenthesised(QString(
        EventCodeDesc(e.EventCode, e.EventText.view(), batMitzvah, context.phrases()) + date));
}

// The record's own references come first, then marriage, engagement and end, then the run of other
// family events. AllSources governs the events' notes here as well as their sources.
QString FamilyRefStr(CitationContext& context, qint32 family, ListKind kind)
{
    const SentenceContext& text = context.text;
    const ReportModel& model = text.model();
    if (family < 1 || family > model.ReportFams.count())
        return QString();
    const ReportFam& f = model.ReportFams[family];
    const Text& own = kind == ListKind::Sources ? f.FamSourceRefs : f.FamNoteRefs;
    // Most families cite nothing: the lists are looked at before the family's members.
    const auto eventCites = [&](qint32 e) {
        // An event field of 0 means that the family has no such event.
        return e > 0 && e <= model.ReportEvents.count() &&
               !ListOf(model.ReportEvents[e], kind).isEmpty();
    };
    // A quick test that looks at more events than the walk below describes: it takes the end event
    // whatever its EndKind and does not leave out codes 50 to 53. A yes only leads on to the walk,
    // whose own conditions decide.
    const auto eventsCite = [&] {
        if (eventCites(f.MarriageEvent) || eventCites(f.EngagementEvent) || eventCites(f.EndEvent))
            return true;
        for (qint32 e = f.FirstFamEvent; e < f.FirstFamEvent + f.FamEventCount; ++e)
            if (eventCites(e))
                return true;
        return false;
    };
    if (own.isEmpty() && !(text.options().AllSources != 0 && eventsCite()))
        return QString();
    // These tests look at the partners and children, so they wait until something is known to be
    // cited.
    if (ExcludeFamilyDetail(text, family) || text.membership().FamilyHasLivingPerson(family))
        return QString();
    // The letter keeps the owners apart: family 12 is "F12", while person 12 is plain "12". Notes
    // and sources use "N" and "S" in the same way.
    const QString owner = u'F' + QString::number(family);
    QString built;
    if (!own.isEmpty())
        built += Describe(context, kind, owner, own.view(), QString());
    if (text.options().AllSources != 0) {
        // Handles the events that the family record names directly. Their labels carry no date,
        // and the numbering pass gets an empty label, since nothing is printed.
        const auto named = [&](qint32 e, Phrase::Tag word) {
            if (e <= 0 || e > model.ReportEvents.count())
                return;
            const Text& list = ListOf(model.ReportEvents[e], kind);
            if (!list.isEmpty())
                built += Describe(context, kind, owner, list.view(),
                                  context.run.numbering() ? QString()
                                                          : Parenthesised(PhraseOf(text, word)));
        };
        named(f.MarriageEvent, Phrase::EVENT_MARRIAGE);
        named(f.EngagementEvent, Phrase::EVENT_ENGAGEMENT);
        // An end event is cited only for the end kinds "D" and "A"; with another EndKind its
        // references are left out.
        if (f.EndKind == u"D")
            named(f.EndEvent, Phrase::EVENT_DIVORCE);
        else if (f.EndKind == u"A")
            named(f.EndEvent, Phrase::EVENT_ANNULMENT);
        for (qint32 e = f.FirstFamEvent; e < f.FirstFamEvent + f.FamEventCount; ++e) {
            const ReportEvent& ev = model.ReportEvents[e];
            const Text& list = ListOf(ev, kind);
            // Codes 50 to 53 in the run are passed over whether or not they have references.
            if (list.isEmpty() || (ev.EventCode >= 50 && ev.EventCode <= 53))
                continue;
            built += Describe(context, kind, owner, list.view(),
                              context.run.numbering() ? QString() : FamilyEventLabel(text, ev));
        }
    }
    return FinishList(text, built);
}

// Needs the picture list, so it gives nothing before context.pictures is set. References are
// described under the media item's plate and not under its row in the model.
QString MediaRefStr(CitationContext& context, qint32 media, ListKind kind)
{
    const ReportModel& model = context.text.model();
    if (media < 1 || media > model.ReportMediaItems.count() || !context.pictures)
        return QString();
    const ReportMediaItem& item = model.ReportMediaItems[media];
    const Text& list = kind == ListKind::Sources ? item.MediaSourceRefs : item.MediaNoteRefs;
    if (list.isEmpty())
        return QString();
    // An item may have no picture in the list, or a picture with plate number 0; either way there
    // is no plate to cite from.
    const ReportPicture* picture = context.pictures->firstOfMedia(media);
    if (!picture || picture->PicturePlateNumber == 0)
        return QString();
    const QString owner = context.pictures->plateKey(*picture);
    if (owner.isEmpty())
        return QString();
    // A single unlabelled list has no labels to merge, so FinishList is not used and only the
    // leading EntrySep is dropped.
    return Describe(context, kind, owner, list.view(), QString()).mid(1);
}

} // namespace

// Goes through Describe again, so context.notedLists must be null by now; otherwise the list would
// be queued once more instead of described. The text is dropped: the call serves for its effect on
// the run.
void DescribeNoted(CitationContext& context, const NotedList& noted)
{
    Describe(context, noted.sources ? ListKind::Sources : ListKind::Notes, noted.owner, noted.list,
             noted.label);
}

// False for a row outside the model, so a false answer does not show that the person exists;
// callers test the range themselves.
bool ExcludePersonDetail(const SentenceContext& context, qint32 person)
{
    const ReportModel& model = context.model();
    if (person < 1 || person > model.ReportIndis.count())
        return false;
    return Withheld(context, person);
}

// One withheld partner or child is enough to exclude the family. The report's subject is passed
// over as a partner, but not among the children.
bool ExcludeFamilyDetail(const SentenceContext& context, qint32 family)
{
    const ReportModel& model = context.model();
    if (family < 1 || family > model.ReportFams.count())
        return false;
    const ReportFam& f = model.ReportFams[family];
    const qint32 subject = context.ReportSubject();
    for (const qint32 partner : {f.Husband, f.Wife})
        if (partner > 0 && partner != subject && partner <= model.ReportIndis.count() &&
            Withheld(context, partner))
            return true;
    qint32 node = f.FirstChildLink;
    // The children form a chain through Next. ChildCount bounds the walk, so a chain that runs too
    // long or turns back on itself still ends, and a node of 0 or past the table ends it early.
    for (qint32 k = 0; k < f.ChildCount && node > 0 && node <= model.ChildLinks.count(); ++k) {
        const qint32 child = model.ChildLinks[node].Row;
        if (child > 0 && child <= model.ReportIndis.count() && Withheld(context, child))
            return true;
        node = model.ChildLinks[node].Next;
    }
    return false;
}

QString PersonSourceRefStr(CitationContext& context, qint32 person)
{
    return PersonRefStr(context, person, ListKind::Sources);
}

QString PersonNoteRefStr(CitationContext& context, qint32 person)
{
    return PersonRefStr(context, person, ListKind::Notes);
}

QString FamilySourceRefStr(CitationContext& context, qint32 family)
{
    return FamilyRefStr(context, family, ListKind::Sources);
}

QString FamilyNoteRefStr(CitationContext& context, qint32 family)
{
    return FamilyRefStr(context, family, ListKind::Notes);
}

QString MediaSourceRefStr(CitationContext& context, qint32 media)
{
    return MediaRefStr(context, media, ListKind::Sources);
}

QString MediaNoteRefStr(CitationContext& context, qint32 media)
{
    return MediaRefStr(context, media, ListKind::Notes);
}

QString NoteSourceRefStr(CitationContext& context, qint32 note)
{
    const ReportModel& model = context.text.model();
    if (!context.run.validNote(note) || context.text.options().ExcludeNoteSources != 0)
        return QString();
    const Text& list = model.ReportNoteItems[note].NoteSourceRefs;
    if (list.isEmpty())
        return QString();
    // Calls SourceItemDesc directly and not through Describe, so a note's sources are described at
    // once even while other lists are being noted.
    return SourceItemDesc(context, u'N' + QString::number(note), list.view(), QString()).mid(1);
}

QString SourceNoteRefStr(CitationContext& context, qint32 source)
{
    const ReportModel& model = context.text.model();
    if (!context.run.validSource(source) || context.text.options().ExcludeSourceNotes != 0)
        return QString();
    const Text& list = model.ReportSourceItems[source].SourceNoteRefs;
    if (list.isEmpty())
        return QString();
    // Described at once, as in NoteSourceRefStr, under an owner key such as "S7".
    return NoteItemDesc(context, u'S' + QString::number(source), list.view(), QString()).mid(1);
}

namespace {

// The parenthesis that closes the label after LabelMarker at p, or the entry's end; a label may
// hold "(?)".
qsizetype LabelEnd(QStringView entry, qsizetype p)
{
    int depth = 0;
    // Starts at the label's opening parenthesis. In "(Birth(?))" the depth goes 1, 2, 1, 0, so the
    // last parenthesis is returned and not the one after the question mark.
    for (qsizetype i = p + 1; i < entry.size(); ++i) {
        if (entry[i] == u'(')
            ++depth;
        else if (entry[i] == u')' && --depth == 0)
            return i;
    }
    return entry.size();
}

// One entry of a list being merged, read in place. Its key (the entry without its label text)
// is the text up to the label's opening parenthesis and the text from its closing one.
struct MergeEntry {
    // A view into the list being merged, which must outlive the entry.
    QStringView text;
    qsizetype labelAt = -1; // LabelMarker, or -1: no label
    qsizetype labelEnd = 0;
    QString collected; // the labels of later entries merged into this one
    bool dropped = false;

    MergeEntry() = default;
    explicit MergeEntry(QStringView entry) : text(entry), labelAt(entry.indexOf(LabelMarker))
    {
        if (labelAt >= 0)
            labelEnd = LabelEnd(entry, labelAt);
    }
    bool labelled() const { return labelAt >= 0; }
    // Only for a labelled entry. With the marker at 5 and the closing parenthesis at 12, this is
    // mid(7, 5): the five letters of "Birth" without marker or parentheses.
    QStringView label() const { return text.mid(labelAt + 2, labelEnd - labelAt - 2); }
    // The first LabelMarker of a key is its entry's, so two keys can only be equal with their
    // labels at one place.
    bool sameKey(const MergeEntry& other) const
    {
        return labelAt == other.labelAt && text.left(labelAt + 2) == other.text.left(labelAt + 2) &&
               text.mid(labelEnd) == other.text.mid(other.labelEnd);
    }
};

} // namespace

// Joins entries that differ only in their labels: one reference labelled "(Birth)" and again
// "(Death)" becomes a single entry with "(Birth; Death)", at the place of the first. Each entry is
// compared with those after it, and later matches are marked as dropped, not removed, so the
// indexes hold.
QString RationalizeRefs(const QString& list, const QString& semicolonSep)
{
    // One entry, the commonest list, has nothing to merge with.
    if (list.startsWith(EntrySep) && list.indexOf(EntrySep, 1) < 0)
        return list.size() > 1 ? list : QString();
    // (the text before the first separator is no entry)
    QVarLengthArray<MergeEntry, 16> e;
    for (const QStringView entry : FieldParts(list, EntrySep))
        e.emplace_back(entry);
    // The index of the last entry, entry 0 being the text before the first separator. For an empty
    // list it is below 1 and none of the loops runs.
    const qsizetype u = e.size() - 1;
    for (qsizetype i = 1; i < u; ++i) {
        MergeEntry& entry = e[i];
        // Only labelled entries look for matches, so repeated entries without labels all stay in
        // the list.
        if (entry.dropped || entry.text.isEmpty() || !entry.labelled())
            continue;
        for (qsizetype j = i + 1; j <= u; ++j) {
            MergeEntry& other = e[j];
            if (other.dropped || other.text.isEmpty())
                continue;
            // Must come before the key test: an identical entry has the same key too, and its
            // label would be added a second time.
            if (other.text == entry.text) {
                other.dropped = true;
            } else if (other.labelled() && other.sameKey(entry)) {
                // Labels are gathered apart from the entry's text, so its key stays unchanged for
                // the comparisons still to come.
                entry.collected += semicolonSep;
                entry.collected += other.label();
                other.dropped = true;
            }
        }
    }
    // An upper bound, since dropped entries are counted as well; it lets the result be built in
    // one allocation.
    qsizetype size = 0;
    for (qsizetype i = 1; i <= u; ++i)
        size += 1 + e[i].text.size() + e[i].collected.size();
    QString out;
    out.reserve(size);
    for (qsizetype i = 1; i <= u; ++i) {
        const MergeEntry& entry = e[i];
        if (entry.dropped || entry.text.isEmpty())
            continue;
        out += EntrySep;
        if (entry.collected.isEmpty()) {
            out += entry.text;
            continue;
        }
        // labelEnd is the index of the closing parenthesis, so the gathered labels go in just
        // before it and the rest of the entry follows.
        out += entry.text.left(entry.labelEnd);
        out += entry.collected;
        out += entry.text.mid(entry.labelEnd);
    }
    return out;
}

// The first character of an entry is its kind, 0 to 3, and the rest its plate number. Entries
// "02", "15" and "17" give the counts 1, 2, 0, 0; text before the first EntrySep and entries of
// another form are ignored.
std::array<qint32, 4> CountRefs(const QString& plateRefs)
{
    std::array<qint32, 4> counts{};
    const QStringList entries = plateRefs.split(EntrySep);
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (entry.isEmpty() || entry.front() < u'0' || entry.front() > u'3')
            continue;
        ++counts[size_t(entry.front().unicode() - u'0')];
    }
    return counts;
}

// Plates 3, 4, 5 and 9 of the kind become "3-5 and 9" after the section word. Runs are found by
// comparing each number with the one before, so the plates of a kind must come in ascending order
// to be drawn together.
QString PicRefs(const CitationContext& context, const QString& sectionWord, qint32 kind,
                const QString& plateRefs)
{
    const SentenceContext& text = context.text;
    // Indexed by kind; kinds 0 and 1 share a letter, and a kind outside 1 to 3 falls back to the
    // first.
    static constexpr QChar KindLetters[] = {u'M', u'M', u'B', u'D'};
    const bool linked = text.output().OutputToHTML || text.output().PDFHyperlinks;
    const auto shown = [&](qint32 n) -> QString {
        if (!linked)
            return QString::number(n);
        return EmbedLinkOpen + QString(KindLetters[kind >= 1 && kind <= 3 ? kind : 0]) +
               QString::number(n) + EmbedLinkClose;
    };
    QString numbers;
    qint32 counted = 0;
    qint32 previous = -1;
    qint32 runStart = -1;
    // Writes the end of a run. A run of one number has its only number written already, and before
    // the first plate runStart is -1, so in both cases nothing is added.
    const auto closeRun = [&] {
        if (runStart >= 0 && previous != runStart)
            numbers += u'-' + shown(previous);
    };
    const QStringList entries = plateRefs.split(EntrySep);
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (entry.isEmpty() || entry.front() != QChar(u'0' + kind))
            continue;
        bool ok = false;
        const qint32 n = entry.mid(1).toInt(&ok);
        // An entry of this kind without a readable number gives up the whole text, section word
        // included.
        if (!ok)
            return QString();
        if (n == previous)
            continue;
        ++counted;
        if (runStart >= 0 && n == previous + 1) {
            // Inside a run only its end moves; the number is written when the run closes.
            previous = n;
            continue;
        }
        closeRun();
        numbers += QStringLiteral(", ") + shown(n);
        runStart = n;
        previous = n;
    }
    // The last run has no following number to close it.
    closeRun();
    // Each run was written with ", " in front; this drops the first one.
    numbers = numbers.mid(2);
    if (counted > 1) {
        // The last comma becomes the word for "and". Plates 3 and 4 alone read "3-4", which has no
        // comma, and are left as they are.
        const qsizetype comma = numbers.lastIndexOf(QStringLiteral(", "));
        if (comma >= 0)
            numbers.replace(comma, 2, u' ' + PhraseOf(text, Phrase::GENERAL_AND) + u' ');
    }
    QString word = sectionWord;
    if (counted == 1) {
        struct Singular {
            Phrase::Tag section;
            Phrase::Tag singular;
        };
        static constexpr Singular Words[] = {
            {Phrase::MEDIA_SECT, Phrase::PICTURE_SINGULAR},
            {Phrase::PHOTOGRAPHS_SECT, Phrase::PHOTOGRAPH_SINGULAR},
            {Phrase::DOCUMENTS_SECT, Phrase::DOCUMENT_SINGULAR},
            {Phrase::PLACES_OF_REST_SECT, Phrase::PLACE_OF_REST_SINGULAR}};
        // The section arrives as text in the report's language, so it is recognised by comparing
        // phrases. A word that matches none of them stays as given.
        for (const Singular& w : Words)
            if (sectionWord == PhraseOf(text, w.section))
                word = PhraseOf(text, w.singular);
    }
    return word + NoBreakSpace + numbers;
}

namespace {

// The plural word of a kind's plates: the photographs are "Media" where the report has no
// section of documents or places of rest.
QString PlateSectionWord(const CitationContext& context, qint32 kind)
{
    const SentenceContext& text = context.text;
    switch (kind) {
    case 2:
        return text.phrase(Phrase::PLACES_OF_REST_SECT);
    case 3:
        return text.phrase(Phrase::DOCUMENTS_SECT);
    default:
        break;
    }
    // Without a picture list there are no other sections to count, and the photographs are called
    // media.
    const qint32 others = context.pictures ? context.pictures->DocumentSectionCount +
                                                 context.pictures->PlaceOfRestSectionCount
                                           : 0;
    return text.phrase(others < 1 ? Phrase::MEDIA_SECT : Phrase::PHOTOGRAPHS_SECT);
}

} // namespace

// Composes a statement of how many pictures relate to the owner, then "See" and the plates of each
// kind. Only the kinds in wording.kinds count, and with no plate of those the result is empty.
QString PictureRefsSentence(const CitationContext& context, const QString& plateRefs,
                            const PictureRefsWording& wording)
{
    const SentenceContext& text = context.text;
    const std::array<qint32, 4> counts = CountRefs(plateRefs);
    qint32 total = 0;
    qint32 kindsUsed = 0;
    for (const qint32 kind : wording.kinds) {
        total += counts[size_t(kind)];
        kindsUsed += counts[size_t(kind)] > 0 ? 1 : 0;
    }
    if (total == 0)
        return QString();
    const LanguageRules& rules = text.phrases().rules();
    // Some languages need the whole statement worded by their own grammar. The Finnish wording is
    // tried when the West Slavic one is empty, and when both are empty the general head below is
    // used.
    QString westSlavic = WestSlavicPicturesRelate(text.phrases(), total, wording.oneWord,
                                                  wording.othersWord, wording.owner);
    if (westSlavic.isEmpty())
        westSlavic = FinnishPicturesRelate(text.phrases(), total, wording.oneWord,
                                           wording.othersWord, wording.owner);
    QString head = total == 1
                       ? QString(wording.oneWord + u' ' + text.phrase(Phrase::RELATES_TO))
                       : QString(CountAgreesWithNoun(text.phrases(),
                                                     TextInteger(total, text.phrases()), true) +
                                 u' ' + wording.othersWord + text.phrase(Phrase::IMAGES) + u' ' +
                                 text.phrase(Phrase::RELATE_TO));
    // Settles the two-gender numeral on its feminine form, whether or not it is capitalised.
    if (rules.is(Grammar::Portuguese))
        head.replace(GenderOpen + QStringLiteral("Dois/Duas}"), QStringLiteral("Duas"))
            .replace(GenderOpen + QStringLiteral("dois/duas}"), QStringLiteral("duas"));
    // "See" opens a sentence of its own.
    const QString semicolon = text.phrases().separator(LangSeparator::SemicolonSpace);
    QString s = UpperCaseFirst(westSlavic.isEmpty() ? head + u' ' + wording.owner : westSlavic,
                               text.phrases()) +
                QStringLiteral(".  ") +
                UpperCaseFirst(text.phrase(Phrase::GENERAL_SEE), text.phrases()) +
                text.phrases().separator(LangSeparator::ColonSpace);
    for (const qint32 kind : wording.kinds)
        if (counts[size_t(kind)] > 0)
            s += PicRefs(context, PlateSectionWord(context, kind), kind, plateRefs) + semicolon;
    // The total is above zero, so at least one kind was written and the text ends with a separator
    // to remove.
    s.chop(semicolon.size());
    s += u'.';
    const bool english = rules.is(Grammar::English);
    // Two tests for the one-sentence form: either no semicolon anywhere in the text, the owner's
    // words included, or plates of a single kind.
    const bool plain = wording.plainOnlyWithoutSemicolon ? !s.contains(u';') : kindsUsed == 1;
    if (english && plain) {
        if (total == 1) {
            // Folds two sentences into one: "X relates to Y.  See: Z." becomes "X relating to Y is
            // shown as Z." The replacements look for the exact English wording and the two blanks
            // written above, so a change there must be made here too.
            s.replace(QStringLiteral(".  See:"), QStringLiteral(" is shown as"));
            s.replace(QStringLiteral("relates to"), QStringLiteral("relating to"));
        } else if (kindsUsed == 1) {
            s.replace(QStringLiteral(".  See:"), QStringLiteral(" are shown as"));
            s.replace(QStringLiteral("relate to"), QStringLiteral("relating to"));
        }
    }
    return s;
}

} // namespace rw
