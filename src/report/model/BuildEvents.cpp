// The event steps of persons and families: one event record of the store as one ReportEvent
// of the owner's run, with its date, ages, place, address, notes, citations and media.
#include "report/model/ModelBuilder.h"

#include "core/ReportMarks.h"

#include "gedcom/HtmlCleanup.h"
#include "gedcom/dates/AltCalendarDate.h"
#include "gedcom/dates/GedcomAge.h"
#include "store/RefLists.h"

#include <algorithm>
#include <iterator>

namespace rw {

namespace {

// A set of tags, each kept as the option keys are packed (every tag has four letters at most):
// the build asks at every event, and a tag is then one number compared with a few.
template <size_t N> class TagSet {
public:
    // Packs the names once, at compile time for the constexpr sets below, so that a lookup packs
    // the asked tag alone.
    explicit constexpr TagSet(const char16_t* const (&tags)[N])
    {
        for (size_t k = 0; k < N; ++k)
            keys_[k] = LoaderOptions::Packed(tags[k]);
    }
    // Whether the set holds the tag; never the empty tag or one of five letters or more.
    bool holds(QStringView tag) const
    {
        const quint64 key = LoaderOptions::Packed(tag);
        return key != 0 && std::find(std::begin(keys_), std::end(keys_), key) != std::end(keys_);
    }

private:
    quint64 keys_[N] = {};
};

// WILL and PROB stand here and among the attributes. personEventStep asks AttributeTags first, so
// there they get code 99, while the later tests on EventTags still count them as events.
constexpr const char16_t* EventTagNames[] = {
    u"ADOP", u"BAPM", u"BARM", u"BASM", u"BIRT", u"BLES", u"BURI", u"CENS",
    u"CHR",  u"CHRA", u"CONF", u"CREM", u"DEAT", u"EMIG", u"FCOM", u"GRAD",
    u"IMMI", u"NATU", u"ORDN", u"PROB", u"RETI", u"WILL", u"ANUL", u"DIV",
    u"DIVF", u"ENGA", u"MARR", u"MARB", u"MARC", u"MARL", u"MARS"};
constexpr const char16_t* OrdinanceTagNames[] = {u"SLGS", u"BAPL", u"CONL", u"ENDL", u"SLGC"};
constexpr const char16_t* AttributeTagNames[] = {u"CAST", u"DSCR", u"IDNO", u"NATI",
                                                 u"PROP", u"RELI", u"SSN",  u"TITL",
                                                 u"WILL", u"PROB", u"NCHI", u"NMR"};
constexpr TagSet EventTags(EventTagNames);
constexpr TagSet OrdinanceTags(OrdinanceTagNames);
constexpr TagSet AttributeTags(AttributeTagNames);

} // namespace

// Gives the report's number for a tag, or 0 for one not in the table, which makes both event steps
// give the event up. Some tags share a number: CHR and CHRA are both 2. The many tags under 98
// can't be told apart by number, so the callers keep the tag itself in ExtraTag.
int GetRTPSEventCode(QStringView tag)
{
    struct Code {
        quint64 tag; // packed as the option keys are: every tag has four letters at most
        int code;
    };
    static constexpr Code Codes[] = {
        {LoaderOptions::Packed(u"BIRT"), 1},  {LoaderOptions::Packed(u"CHR"), 2},
        {LoaderOptions::Packed(u"CHRA"), 2},  {LoaderOptions::Packed(u"BAPM"), 3},
        {LoaderOptions::Packed(u"BAPL"), 3},  {LoaderOptions::Packed(u"BLES"), 4},
        {LoaderOptions::Packed(u"ADOP"), 5},  {LoaderOptions::Packed(u"BARM"), 6},
        {LoaderOptions::Packed(u"BASM"), 7},  {LoaderOptions::Packed(u"EDUC"), 8},
        {LoaderOptions::Packed(u"GRAD"), 9},  {LoaderOptions::Packed(u"RETI"), 10},
        {LoaderOptions::Packed(u"OCCU"), 11}, {LoaderOptions::Packed(u"RESI"), 12},
        {LoaderOptions::Packed(u"EMIG"), 13}, {LoaderOptions::Packed(u"IMMI"), 14},
        {LoaderOptions::Packed(u"NATU"), 15}, {LoaderOptions::Packed(u"DEAT"), 16},
        {LoaderOptions::Packed(u"CREM"), 17}, {LoaderOptions::Packed(u"BURI"), 18},
        {LoaderOptions::Packed(u"NAME"), 19}, {LoaderOptions::Packed(u"CENS"), 20},
        {LoaderOptions::Packed(u"ENGA"), 50}, {LoaderOptions::Packed(u"MARR"), 51},
        {LoaderOptions::Packed(u"DIV"), 52},  {LoaderOptions::Packed(u"ANUL"), 53},
        {LoaderOptions::Packed(u"ASSO"), 90}, {LoaderOptions::Packed(u"EVEN"), 99},
        {LoaderOptions::Packed(u"CONF"), 98}, {LoaderOptions::Packed(u"FCOM"), 98},
        {LoaderOptions::Packed(u"ORDN"), 98}, {LoaderOptions::Packed(u"CONL"), 98},
        {LoaderOptions::Packed(u"ENDL"), 98}, {LoaderOptions::Packed(u"SLGC"), 98},
        {LoaderOptions::Packed(u"SLGS"), 98}, {LoaderOptions::Packed(u"DIVF"), 98},
        {LoaderOptions::Packed(u"MARB"), 98}, {LoaderOptions::Packed(u"MARC"), 98},
        {LoaderOptions::Packed(u"MARL"), 98}, {LoaderOptions::Packed(u"MARS"), 98}};
    const quint64 packed = LoaderOptions::Packed(tag);
    if (packed == 0)
        return 0;
    for (const Code& c : Codes)
        if (c.tag == packed)
            return c.code;
    return 0;
}

// Adds a row to the events and counts it on its owner. The count and the rows have to move
// together, so an event is taken back through dropLastEvent, which undoes both.
qint32 ModelBuilder::appendEvent(const OwnerRef& owner)
{
    const qint32 row = made_.ReportEvents.append();
    ReportEvent& ev = made_.ReportEvents[row];
    ev.OwnerSeq = made_.totals.PersonSequence;
    ev.Owner = owner.row;
    ev.PersonEvent = owner.kind == 'I' ? FlagTrue : FlagFalse;
    if (owner.kind == 'I')
        ++model_.ReportIndis[owner.row].EventCount;
    else
        ++model_.ReportFams[owner.row].FamEventCount;
    return row;
}

// Takes back the newest row, whichever it is, so it is right only while the owner's event is still
// the last one appended. The event steps append no further event before they decide.
void ModelBuilder::dropLastEvent(const OwnerRef& owner)
{
    made_.ReportEvents.dropLast();
    if (owner.kind == 'I')
        --model_.ReportIndis[owner.row].EventCount;
    else
        --model_.ReportFams[owner.row].FamEventCount;
}

// Tells whether a free-form event passes the user's list. CVEV turns the list's sense: with
// "Hobby,Travel" and EXEV on, "hobby" is left out when CVEV is on and is among the only ones let
// in when it is off. With EXEV off nothing matches, so CVEV alone decides: on lets everything in,
// off nothing. Case is ignored, but blanks round an item are not trimmed here.
bool ModelBuilder::includeEvent(const QString& text) const
{
    bool excluded = false;
    if (options_.on(u"EXEV")) {
        const QString upper = text.toUpper();
        for (const QString& item : options_.excludedEvents().split(u','))
            if (upper == item.toUpper())
                excluded = true;
    }
    if (options_.on(u"CVEV"))
        return !excluded;
    return excluded;
}

namespace {

constexpr bool AsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// An upper-cased word of up to four ASCII letters as one number, a letter a byte.
constexpr quint32 PackedWord(const char* word)
{
    // "TO" becomes 0x544F. Four letters fill the 32 bits, and words of different length can't give
    // the same number, as no letter is 0.
    quint32 n = 0;
    for (; *word; ++word)
        n = n << 8 | quint32(*word);
    return n;
}

} // namespace

// A quick test that errs towards false, which only sends the date through the full calendar
// reading. "ABT 12 MAR 1850" passes; "3 TSH 5612" fails at the unknown word, and a calendar escape
// fails at its "@".
bool PlainGregorianDate(QStringView date)
{
    static constexpr quint32 Words[] = {
        PackedWord("JAN"), PackedWord("FEB"),  PackedWord("MAR"), PackedWord("APR"),
        PackedWord("MAY"), PackedWord("JUN"),  PackedWord("JUL"), PackedWord("AUG"),
        PackedWord("SEP"), PackedWord("OCT"),  PackedWord("NOV"), PackedWord("DEC"),
        PackedWord("ABT"), PackedWord("BEF"),  PackedWord("AFT"), PackedWord("BET"),
        PackedWord("AND"), PackedWord("FROM"), PackedWord("TO"),  PackedWord("CAL"),
        PackedWord("EST"), PackedWord("INT")};
    const qsizetype n = date.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = date[i].unicode();
        if ((c >= u'0' && c <= u'9') || c == u' ' || c == u'/' || c == u'-' || c == u'.' ||
            c == u',' || (c > 127 && QChar(c).isDigit())) {
            ++i;
            continue;
        }
        if (!AsciiLetter(c))
            return false;
        // A word of ASCII letters, known when it is one of the words above in any case.
        quint32 word = 0;
        for (qsizetype length = 0; i < n && AsciiLetter(date[i].unicode()); ++i) {
            // A fifth letter would push the first out of the 32 bits, and "XFROM" would then pass
            // for "FROM".
            if (++length > 4)
                return false;
            // Clearing bit 0x20 makes a small ASCII letter a capital: "m" is 0x6D and becomes
            // 0x4D. Only letters get here, so no other character is changed.
            word = word << 8 | quint32(date[i].unicode() & ~0x20);
        }
        if (std::find(std::begin(Words), std::end(Words), word) == std::end(Words))
            return false;
    }
    return true;
}

// Fills the event's date code, its wording and, where there is one, its text in another calendar.
// An empty or placeholder date leaves all three as they were. Notices from both readings go to the
// log.
void ModelBuilder::eventDate(const OwnerRef& owner, ReportEvent& ev, QString date)
{
    if (date.isEmpty() || unusable(date))
        return;
    const QString kind(QChar::fromLatin1(owner.kind));
    // A date of Gregorian words and numbers alone has no other calendar: the reading of other
    // calendars, which looks for their month names, is passed over.
    AltCalendarResult alt;
    if (!PlainGregorianDate(date))
        alt = AlternateCalendarDate(kind, owner.row, date, options_.on(u"AJDF"), dateContext_);
    log_ << alt.notices;
    const QString calendar = TakeGregorianReading(alt, date);
    if (!calendar.isEmpty())
        ev.AltCalendarText = calendar;
    // The date had text on entry, so it is empty here only when the calendar steps took it away.
    // The event then has no date code and no DateText, though AltCalendarText may be set.
    if (date.isEmpty())
        return;
    NormDateResult code = NormDate(0, kind, owner.row, date, dateContext_);
    log_ << code.notices;
    ev.EventDateCode = code.code.text();
    // The wording is moved out of date here, so NormDate has to read it first.
    ev.DateText = WithoutCalendarEscapes(std::move(date));
}

// Turns an age as written into its number code; 0 stands for no age given. The person's row goes
// along to FormatAge, so each spouse's age has to come with that spouse's own row.
double ModelBuilder::eventAge(qint32 person, const QString& age)
{
    if (age.isEmpty())
        return 0;
    FormatAgeResult r =
        FormatAge(person, age, dateServices_, QStringLiteral(":"), context_.textLookup());
    log_ << r.notices;
    return r.code;
}

// Keeps each cleaned text under its raw wording, since the same place can come up at many events.
// The reference points into that store; the callers hand it straight to AddAddrPlac and don't keep
// it.
const QString& ModelBuilder::scrubbedPlace(const QString& text)
{
    auto found = scrubbedPlaces_.find(text);
    if (found == scrubbedPlaces_.end())
        found = scrubbedPlaces_.insert(text, ScrubPlaceDesc(text));
    return *found;
}

// Builds EventPlace in two steps, the place first and then the address merged into it by
// AddAddrPlac. The place's own notes and citations are appended here, so they come before those of
// the event, which eventNotesAndCitations adds next.
void ModelBuilder::eventPlaceAndAddress(const OwnerRef& owner, ReportEvent& ev,
                                        const EventRecord& rec, bool occupationPlace)
{
    const bool dropRepeats = options_.on(u"APOP");
    if (tables_.PlaceDetailRecords.holds(rec.PlaceRow)) {
        const PlaceDetailRecord& pd = tables_.PlaceDetailRecords[rec.PlaceRow];
        QString text = pd.Place.toString();
        // The mark is 14 characters long. "Leeds; Occupation: Weaver" has it at 5, so the text
        // from 19 on, "Weaver", becomes EventText in place of what stood there, and "Leeds" stays
        // as the place.
        const qsizetype p = text.indexOf(QStringLiteral("; Occupation: "));
        if (occupationPlace && p >= 0) {
            ev.EventText = text.mid(p + 14);
            text = text.left(p);
        }
        // A placeholder place brings in nothing: its coordinates, notes and citations are passed
        // over with it. eventMedia makes the same test for the media of those citations.
        if (!unusable(text)) {
            ev.EventPlace =
                AddAddrPlac(2, ev.EventPlace, scrubbedPlace(text), dropRepeats, phrases_);
            // Half a position is of no use, so both values must be there. They follow the place
            // name after PlaceCoordsSep, as latitude, colon, longitude.
            if (!pd.Latitude.isEmpty() && !pd.Longitude.isEmpty())
                ev.EventPlace = ev.EventPlace.toString() + PlaceCoordsSep + pd.Latitude.toString() +
                                u':' + pd.Longitude.toString();
            ForEachListedRow(pd.NoteRows.view(), tables_.NoteRecords.count(),
                             [&](Row n) { ev.EventNoteRefs.append(eventNoteRef(n)); });
            ForEachListedRow(pd.CiteRows.view(), tables_.CiteRecords.count(), [&](Row c) {
                ev.EventSourceRefs.append(citationRef(c, owner, true));
            });
        }
    }
    if (tables_.AddrRecords.holds(rec.AddrRow)) {
        const QString address = getAddress(rec.AddrRow);
        if (!unusable(address))
            ev.EventPlace =
                AddAddrPlac(1, ev.EventPlace, scrubbedPlace(address), dropRepeats, phrases_);
        // Phones, fax, web and e-mail are kept even when the address text itself is a placeholder.
        ev.AddressExtra = addAddrExtra(rec.AddrRow);
    }
}

void ModelBuilder::eventNotesAndCitations(const OwnerRef& owner, ReportEvent& ev,
                                          const EventRecord& rec)
{
    ForEachListedRow(rec.NoteRows.view(), tables_.NoteRecords.count(),
                     [&](Row n) { ev.EventNoteRefs.append(eventNoteRef(n)); });
    ForEachListedRow(rec.CiteRows.view(), tables_.CiteRecords.count(),
                     [&](Row c) { ev.EventSourceRefs.append(citationRef(c, owner, true)); });
}

// The media of an event: those of its place's citations, its own citations and its own, in
// that order. Media added for an event stay with the owner even when the event is dropped.
void ModelBuilder::eventMedia(const OwnerRef& owner, const EventRecord& rec, bool burial)
{
    if (options_.set(u"IGME"))
        return;
    const auto citationMedia = [&](QStringView cites) {
        ForEachListedRow(cites, tables_.CiteRecords.count(), [&](Row c) {
            mediaBlock(owner, tables_.CiteRecords[c].MediaRows.view(), MediaUse::Event, burial);
        });
    };
    if (tables_.PlaceDetailRecords.holds(rec.PlaceRow) &&
        !unusable(tables_.PlaceDetailRecords[rec.PlaceRow].Place.toString()))
        citationMedia(tables_.PlaceDetailRecords[rec.PlaceRow].CiteRows.view());
    citationMedia(rec.CiteRows.view());
    mediaBlock(owner, rec.MediaRows.view(), MediaUse::Event, burial);
}

// The event gets its row before anything is known about keeping it, so that the later steps can
// fill it in place. Whoever decides against it has to drop the row again.
qint32 ModelBuilder::startEvent(const OwnerRef& owner, const EventRecord& rec)
{
    const qint32 row = appendEvent(owner);
    ReportEvent& ev = made_.ReportEvents[row];
    ev.EventTag = rec.Tag.toString();
    ev.HappenedFlag = rec.Asserted != 0 ? FlagTrue : FlagFalse;
    return row;
}

// Looks at the two ends only, which is enough to know whether trimming would change the text.
// Blanks inside a text are never touched.
bool FileTextChanges(QStringView value)
{
    return !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
}

QString FileText(QStringView value)
{
    if (!FileTextChanges(value))
        return value.toString();
    return value.trimmed().toString();
}

QString NoteFileText(QStringView value)
{
    return HoldsHtmlMarkup(value) ? HTMLCleanNoteText(value) : FileText(value);
}

// A physical description in one of its coded forms as labelled parts (the "<DESC>" form is
// no mark-up to clean away); any other as a note's text.
QString ModelBuilder::descriptionText(QStringView value) const
{
    const QString raw = FileText(value);
    // NormDSCR handing back the same text means that it found no coded form. The cleaning for
    // notes then starts from the untrimmed value.
    const QString parts = NormDSCR(raw, phrases_);
    return parts != raw ? parts : NoteFileText(value);
}

// Builds a new text only where cleaning would change it; any other goes to storeText just as the
// store holds it.
Text ModelBuilder::storeNoteText(const Text& text) const
{
    const QStringView value = text.view();
    if (HoldsHtmlMarkup(value) || FileTextChanges(value))
        return Text(NoteFileText(value));
    return storeText(text);
}

// Builds one event of a person. Code and raw text come from the tag, eventTypeAndText and
// typeOption settle how type and text are worded, and the other steps fill in the rest. False
// means that the event is not wanted, but its row is still there: unlike familyEventStep, this
// method never drops it itself.
bool ModelBuilder::personEventStep(Row i, Row r, bool& adoption)
{
    const EventRecord& rec = tables_.EventRecords[r];
    const OwnerRef owner{'I', i};
    const qint32 row = startEvent(owner, rec);
    ReportEvent& ev = made_.ReportEvents[row];
    const QString tag = rec.Tag.toString();
    const QString type = FileText(rec.Rare->EventType.view());
    const QString value = tag == u"DSCR" ? descriptionText(rec.Rare->Descriptor.view())
                                         : FileText(rec.Rare->Descriptor.view());
    bool keep = true;

    if (AttributeTags.holds(tag)) {
        ev.EventCode = 99;
        // The value goes in at once only when the type repeats the tag, because eventTypeAndText
        // then returns without adding it. A TITL of "Baron" without a type holds the tag and
        // ListSep here, and "Baron" is put behind them later.
        ev.EventText = type == tag ? tag + ListSep + value : tag + ListSep;
    } else if (tag == u"EVEN") {
        ev.EventCode = 99;
    } else {
        ev.EventCode = GetRTPSEventCode(tag);
        if (ev.EventCode > 0) {
            if (ev.EventCode == 98)
                ev.ExtraTag = tag;
            if (type != tag)
                ev.TypeText = type;
            if (!value.isEmpty())
                ev.EventText = RemoveNewline(value);
            // An event with no wording says only whether it took place. The steps after this know
            // "Y" and "N" as such marks and don't take them for a description.
            if (ev.EventText.isEmpty() && EventTags.holds(tag))
                ev.EventText = rec.Asserted != 0 ? QStringLiteral("Y") : QStringLiteral("N");
            if (tag == u"ADOP")
                adoptionStep(i, ev, rec, adoption);
        }
    }
    if (ev.EventCode <= 0 || restrictedOut(rec.Restriction.view()))
        return false;

    // The order counts: typeOption moves the text that eventTypeAndText has settled, and
    // eventPlaceAndAddress may afterwards put an occupation in its place.
    eventTypeAndText(ev, tag, type, value, keep);
    typeOption(ev, tag);
    eventDate(owner, ev, rec.Date.toString());
    ev.Age = eventAge(i, rec.Rare->Age.toString());
    ev.SecondAge = eventAge(i, rec.Rare->WifeAge.toString());
    ev.Cause = TrimTrailingPeriod(FileText(rec.Rare->Cause.view()));
    ev.Agency = storeText(rec.Rare->Agency);
    eventPlaceAndAddress(owner, ev, rec, options_.on(u"AJPD") && tag == u"OCCU");
    eventNotesAndCitations(owner, ev, rec);
    eventMedia(owner, rec, tag == u"BURI");
    ReportEvent& kept = made_.ReportEvents[row];
    // An event with nothing to tell is given up, except for EVEN, which is not put to this test.
    if (tag != u"EVEN" && IsNullEvent(kept, true))
        keep = false;
    return keep;
}

// Records who adopted and into which family, as adopter, ListSep, family id in ExtraTag, with a
// number in TypeText. When the event names no family, the person's links to parents are searched,
// and the part before ListSep is empty. If no link fits, ExtraTag stays empty and TypeText "0".
void ModelBuilder::adoptionStep(Row i, ReportEvent& ev, const EventRecord& rec, bool& adoption)
{
    adoption = true;
    if (!rec.Rare->FamcId.isEmpty()) {
        ev.ExtraTag = rec.Rare->AdoptedBy.toString() + ListSep + rec.Rare->FamcId.toString();
        ev.TypeText = QStringLiteral("0");
        return;
    }
    ev.TypeText = QStringLiteral("0");
    const IndiRecord& person = tables_.IndiRecords[i];
    const qint32 links = qint32(person.FamcRows.view().count(ListSep));
    bool done = false;
    ForEachListedRow(person.FamcRows.view(), tables_.FamcLinkRecords.count(), [&](Row l) {
        const FamcLinkRecord& link = tables_.FamcLinkRecords[l];
        // The walk goes on through the whole list, so done is what makes the first fitting link
        // count. Links with PediCode 1 are passed over.
        if (done || link.PediCode == 1)
            return;
        done = true;
        ev.ExtraTag = ListSep + link.FamilyId.toString();
        // PediCode 4 gives "1" when the list holds exactly one ListSep and "0" otherwise; any
        // other code is written as it is, so 2 gives "2".
        const int code = link.PediCode == 4 ? (links == 1 ? 1 : 0) : link.PediCode;
        ev.TypeText = QString::number(code);
    });
}

// Settles how type and value share TypeText and EventText. With a type, coded events put it in
// TypeText, while those under 99 join it with the value in EventText. Without one, the value of a
// known event may serve as its type. keep is only ever set to false here, never back to true.
void ModelBuilder::eventTypeAndText(ReportEvent& ev, const QString& tag, const QString& type,
                                    const QString& value, bool& keep)
{
    if (!type.isEmpty()) {
        if (ev.EventCode != 99) {
            if (type != tag)
                ev.TypeText = type;
            return;
        }
        if (type == tag || unusable(type))
            return;
        const QString text = ev.EventText.toString();
        // No ListSep in the text means a free event rather than an attribute. EVPT chooses which
        // part leads, and the user's list is asked about that part: type "Hobby" with value
        // "Fishing" gives "Hobby (Fishing)" when it is off and "Fishing (Hobby)" when it is on.
        if (!text.contains(ListSep)) {
            if (!options_.on(u"EVPT") && includeEvent(type))
                ev.EventText = value.isEmpty()
                                   ? type.trimmed()
                                   : type.trimmed() + QStringLiteral(" (") + value.trimmed() + u')';
            else if (options_.on(u"EVPT") && includeEvent(value) && !value.isEmpty())
                ev.EventText = value.trimmed() + QStringLiteral(" (") + type.trimmed() + u')';
            else
                keep = false;
        } else {
            // An attribute keeps its tag in front and isn't put to the user's list: TITL with
            // value "Baron" and type "Hereditary" gives the tag, ListSep and "Baron (Hereditary)".
            ev.EventText = value.isEmpty()
                               ? text + type
                               : text + value + QStringLiteral(" (") + type.trimmed() + u')';
        }
        return;
    }
    const QString text = ev.EventText.toString();
    if (EventTags.holds(tag)) {
        const QString upper = text.toUpper();
        // A burial with the value "Family vault" and no type gets that as its type, and its text
        // is emptied. Bare "Y" or "N" stays, as does an attribute's text that ends in ListSep. A
        // TypeText already set, as by adoptionStep, isn't overwritten.
        if (ev.TypeText.isEmpty() && !text.trimmed().isEmpty() && upper != u"Y" && upper != u"N" &&
            !text.endsWith(ListSep)) {
            ev.TypeText = text;
            ev.EventText.clear();
        }
        return;
    }
    // The value may be in the text already, as it is or with its newlines removed. Both forms are
    // compared so that it isn't written twice.
    if (text != value && text != RemoveNewline(value))
        ev.EventText = text + value;
}

// With REvT on, moves the text of an event or ordinance into its type and empties the text. Type
// "Church" and text "Evening" become "Church - Evening", or "Evening - Church" with EVPT on. Other
// tags, and the marks "Y" and "N", are left alone.
void ModelBuilder::typeOption(ReportEvent& ev, const QString& tag)
{
    const QString text = ev.EventText.toString();
    if (!options_.on(u"REvT") || text.isEmpty() || text == u"Y" || text == u"N")
        return;
    if (!EventTags.holds(tag) && !OrdinanceTags.holds(tag))
        return;
    if (ev.TypeText.isEmpty())
        ev.TypeText = text;
    else if (options_.on(u"EVPT"))
        ev.TypeText = text + QStringLiteral(" - ") + ev.TypeText.toString();
    else
        ev.TypeText = ev.TypeText.toString() + QStringLiteral(" - ") + text;
    ev.EventText.clear();
}

// Builds one event of a family and drops the row itself when it isn't wanted. marks remembers,
// over all events of one family, whether an engagement, a marriage and an end have been seen; it
// has to be 0 before the first of them.
void ModelBuilder::familyEventStep(Row f, Row r, int marks[3])
{
    const EventRecord& rec = tables_.EventRecords[r];
    const OwnerRef owner{'F', f};
    const qint32 row = startEvent(owner, rec);
    ReportEvent& ev = made_.ReportEvents[row];
    const QString tag = rec.Tag.toString();
    const QString type = FileText(rec.Rare->EventType.view());
    const QString value = FileText(rec.Rare->Descriptor.view());
    ev.EventCode = GetRTPSEventCode(tag);
    // "1 DIV N" says the couple never divorced: it neither ends the marriage nor tells anything.
    const bool deniedEnd = (ev.EventCode == 52 || ev.EventCode == 53) && IsDeniedEvent(rec);
    // Left before the family is touched, so none of these events can change its status or its
    // links. A tag without a code, such as NCHI, ends here too.
    if (ev.EventCode <= 0 || restrictedOut(rec.Restriction.view()) || deniedEnd) {
        dropLastEvent(owner);
        return;
    }
    bool discard = false;
    ReportFam& fam = model_.ReportFams[f];
    if (ev.EventCode == 98)
        ev.ExtraTag = tag;
    ev.TypeText = type;
    ev.EventText = RemoveNewline(value);
    if (ev.EventCode == 99) {
        static const std::pair<const char16_t*, const char16_t*> Relations[] = {
            {u"VELMORA:REL_PARTNERS", u"QX_PARTNERS"},
            {u"VELMORA:REL_FRIENDS", u"QX_FRIENDS"},
            {u"VELMORA:REL_OTHER", u"QX_REL_OTHER"},
            {u"VELMORA:REL_UNKNOWN", u"QX_REL_UNKNOWN"}};
        bool relation = false;
        for (const auto& [code, key] : Relations)
            if (type == QStringView(code)) {
                ev.EventText = ListSep + QString::fromUtf16(key);
                relation = true;
            }
        // These types set the status only while it is still 0, so one found earlier stands. The
        // date wording "UNMARRIED" further down sets -1 whatever was there.
        if (relation || ev.TypeText.toString().toUpper().contains(u"UNMARRIED")) {
            if (fam.FamStatus == 0)
                fam.FamStatus = -1;
        } else if (!type.isEmpty() && type != tag && !unusable(type)) {
            // The user's list is asked about the part that will lead the text, the type or, with
            // EVPT on, the value. The event is only marked here and still goes through the
            // remaining steps; the row is dropped at the end.
            const bool rule1 = !options_.on(u"EVPT") && includeEvent(type) && !type.isEmpty();
            const bool rule2 = options_.on(u"EVPT") && includeEvent(value) && !value.isEmpty();
            if (!rule1 && !rule2)
                discard = true;
        }
    }
    // A value without a type takes the type's place: an empty type with "Civil" gives t "Civil"
    // and an empty v. With EVPT off the text is then plain "Civil", not "Civil" in brackets.
    const QString t = type.isEmpty() && !value.isEmpty() ? value : type;
    const QString v = type.isEmpty() && !value.isEmpty() ? QString() : value;
    if (!options_.on(u"EVPT") && includeEvent(t) && !t.isEmpty()) {
        ev.EventText =
            v.isEmpty() ? t.trimmed() : t.trimmed() + QStringLiteral(" (") + v.trimmed() + u')';
        ev.TypeText.clear();
    } else if (options_.on(u"EVPT") && includeEvent(v) && !v.isEmpty()) {
        ev.EventText =
            t.isEmpty() ? v.trimmed() : v.trimmed() + QStringLiteral(" (") + t.trimmed() + u')';
    }
    typeOption(ev, tag);
    const QString date = rec.Date.toString().trimmed();
    const QString upperDate = date.toUpper();
    if (upperDate == u"UNMARRIED" || upperDate == u"NOT MARRIED")
        fam.FamStatus = -1;
    else
        eventDate(owner, ev, date);
    // In a family's event the first age is the husband's and the second the wife's, so each is
    // read against that spouse's row.
    ev.Age = eventAge(fam.Husband, rec.Rare->Age.toString());
    ev.SecondAge = eventAge(fam.Wife, rec.Rare->WifeAge.toString());
    ev.Cause = TrimTrailingPeriod(FileText(rec.Rare->Cause.view()));
    ev.Agency = storeText(rec.Rare->Agency);
    eventPlaceAndAddress(owner, ev, rec, options_.on(u"AJPD") && tag == u"OCCU");
    eventNotesAndCitations(owner, ev, rec);
    eventMedia(owner, rec, false);

    ReportEvent& kept = made_.ReportEvents[row];
    // The links from the family to its events are set here only when the model isn't rebuilt in
    // full. Each is filled while still 0, so the first event of its kind holds it.
    const bool incremental = !request_.fullRebuild;
    switch (kept.EventCode) {
    case 50:
        if (incremental && fam.Engaged == 0) {
            fam.Engaged = FlagTrue;
            fam.EngagementEvent = row;
        }
        break;
    case 51: {
        if (incremental && fam.MarriageEvent == 0) {
            fam.MarriageEvent = row;
            fam.FamStatus = tables_.FamRecords[f].Married;
        }
        // Not tied to the kind of build: each marriage with a real type sets MarriageType, so the
        // last one holds. "Y" and "N" are no types.
        const QString upper = kept.TypeText.toString().toUpper();
        if (!kept.TypeText.isEmpty() && upper != u"Y" && upper != u"N")
            fam.MarriageType = kept.TypeText;
        break;
    }
    case 52:
    case 53:
        if (incremental && fam.EndEvent == 0) {
            fam.EndEvent = row;
            fam.EndKind = kept.EventCode == 52 ? QStringLiteral("D") : QStringLiteral("A");
            fam.FamStatus = 1;
        }
        break;
    default:
        // Codes 50 to 53 never get to this test, so a marriage with neither date nor place still
        // counts.
        if (IsNullEvent(kept, true)) {
            dropLastEvent(owner);
            return;
        }
    }
    if (!discard) {
        int mark = -1;
        if (tag == u"ENGA")
            mark = 0;
        else if (tag == u"MARR")
            mark = 1;
        else if (tag == u"DIV" || tag == u"ANUL")
            mark = 2;
        // The first event of a kind keeps its code. A later one is dropped when MEOP is set and
        // otherwise becomes a plain event under 99 with the tag and ListSep as its text. Divorce
        // and annulment share one mark, so an annulment after a divorce is a repeat. Dropping one
        // breaks no link, as those hold the first event.
        if (mark >= 0) {
            if (marks[mark] == 0) {
                marks[mark] = 1;
            } else if (options_.set(u"MEOP")) {
                discard = true;
            } else {
                kept.EventCode = 99;
                kept.EventText = tag + ListSep;
            }
        }
    }
    if (discard)
        dropLastEvent(owner);
}

// References -----------------------------------------------------------------------------------

Row ModelBuilder::sourceIndex(QStringView id) const
{
    return store_.GetSTableInd(id);
}

Row ModelBuilder::noteIndex(QStringView id) const
{
    return store_.GetNTableInd(id);
}

// Writes a citation as one entry: EntrySep, the source's index, then parts set off by ListSep,
// each opened by its letter. Source 12, page 45, quality 3 and note 7 give 12, P45, Q3, N7. Empty
// parts are left out, so a part is known by its letter and not by its position.
EntryBuilder ModelBuilder::citationRef(Row c, const OwnerRef& owner, bool privateSourceNotes)
{
    const CiteRecord& cite = tables_.CiteRecords[c];
    EntryBuilder entry;
    entry << EntrySep;
    entry.number(sourceIndex(cite.SourceId.view()));
    if (!cite.Page.isEmpty())
        entry << ListSep << u'P' << cite.Page.view();
    if (!cite.Quality.isEmpty())
        entry << ListSep << u'Q' << cite.Quality.view();
    if (!cite.Rare->CiteTextRows.isEmpty())
        entry << ListSep << u'T' << QStringView(formatSourceText(owner, cite));
    const auto noteParts = [&](QStringView noteRows) {
        ForEachListedRow(noteRows, tables_.NoteRecords.count(), [&](Row n) {
            (entry << ListSep << u'N').number(noteIndex(tables_.NoteRecords[n].Id.view()));
        });
    };
    noteParts(cite.NoteRows.view());
    // A source id that ends in ListSep brings the source's own notes along, after those of the
    // citation, if the caller asks for them.
    if (privateSourceNotes && cite.SourceId.view().endsWith(ListSep)) {
        const Row s = sourceIndex(cite.SourceId.view());
        if (tables_.SourceRecords.holds(s))
            noteParts(tables_.SourceRecords[s].NoteRows.view());
    }
    return entry;
}

// Writes the note's row and, for each of its citations, the source's index alone. ownerNoteRef
// gives the details of the citations as well.
EntryBuilder ModelBuilder::eventNoteRef(Row n)
{
    EntryBuilder entry;
    entry << EntrySep;
    entry.number(n);
    ForEachListedRow(
        tables_.NoteRecords[n].CiteRows.view(), tables_.CiteRecords.count(), [&](Row c) {
            (entry << ListSep << u'S').number(sourceIndex(tables_.CiteRecords[c].SourceId.view()));
        });
    return entry;
}

// As eventNoteRef, but page, quality and notes follow their source after NulMarker. ListSep opens
// the next source, so it can't serve inside one.
EntryBuilder ModelBuilder::ownerNoteRef(Row n)
{
    EntryBuilder entry;
    entry << EntrySep;
    entry.number(n);
    ForEachListedRow(tables_.NoteRecords[n].CiteRows.view(), tables_.CiteRecords.count(),
                     [&](Row c) {
                         const CiteRecord& cite = tables_.CiteRecords[c];
                         (entry << ListSep << u'S').number(sourceIndex(cite.SourceId.view()));
                         if (!cite.Page.isEmpty())
                             entry << NulMarker << u'P' << cite.Page.view();
                         if (!cite.Quality.isEmpty())
                             entry << NulMarker << u'Q' << cite.Quality.view();
                         if (!cite.NoteRows.isEmpty()) {
                             QString rows = cite.NoteRows.toString();
                             // The rows of the citation's notes are themselves parted by ListSep,
                             // which would read as the start of further sources; SubListSep keeps
                             // them within this one.
                             rows.replace(ListSep, SubListSep);
                             entry << NulMarker << u'N' << QStringView(rows);
                         }
                     });
    return entry;
}

// Joins the quoted texts of a citation line by line and puts its date in front, between two
// CitationDateMark. The three parts of the date always come with both separators, so an empty
// calendar text still holds its place.
QString ModelBuilder::formatSourceText(const OwnerRef& owner, const CiteRecord& cite)
{
    QStringList texts;
    ForEachListedRow(cite.Rare->CiteTextRows.view(), tables_.CiteTextRecords.count(),
                     [&](Row t) { texts << NoteFileText(tables_.CiteTextRecords[t].Text.view()); });
    QString text = texts.join(QStringLiteral("\r\n"));
    const QString date = cite.Rare->DataDate.toString().trimmed();
    if (!date.isEmpty() && !unusable(date)) {
        // A loose event borrows eventDate's reading. It never joins the report's events, so no
        // owner's count changes.
        ReportEvent scratch;
        eventDate(owner, scratch, date);
        // A date that can't be read is left out, and the quoted text stands alone.
        if (!scratch.EventDateCode.isEmpty() && scratch.EventDateCode != u"PARSEFAIL")
            text = CitationDateMark + scratch.EventDateCode.toString() + CitationDateSep +
                   scratch.AltCalendarText.toString() + CitationDateSep +
                   scratch.DateText.toString() + CitationDateMark + text;
    }
    return text;
}

QString ModelBuilder::getAddress(Row addr) const
{
    const AddrRecord& a = tables_.AddrRecords[addr];
    // A full address text wins over the single parts. Otherwise the filled parts are set out in a
    // fixed order, each closed by a line break, the last one too.
    if (!a.AddrText.isEmpty())
        return a.AddrText;
    QString text;
    for (const Text* part : {&a.Adr1, &a.Adr2, &a.City, &a.State, &a.Post, &a.Country})
        if (!part->isEmpty())
            text += part->toString() + QStringLiteral("\r\n");
    return text;
}

QString ModelBuilder::addAddrExtra(Row addr) const
{
    const AddrRecord& a = tables_.AddrRecords[addr];
    const Text* parts[] = {&a.Phone1, &a.Phone2, &a.Phone3, &a.Fax, &a.Web, &a.Email};
    bool any = false;
    for (const Text* part : parts)
        any = any || !part->isEmpty();
    // With nothing filled in, the result is empty and not a row of bare separators.
    if (!any)
        return {};
    QStringList texts;
    // Empty parts are kept, as their position tells which is which: an e-mail alone comes after
    // five ListSep.
    for (const Text* part : parts)
        texts << part->toString();
    return texts.join(ListSep);
}

bool ModelBuilder::unusable(const QString& text) const
{
    return UnuseableData(text, placeholders_);
}

} // namespace rw
