// Events and attributes of an individual or a family: one structure per row of the owner's
// event list, in list order, with what each export target keeps of it.
#include "gedcom/writer/WriteSupport_p.h"

#include "gedcom/dates/DateParser.h"
#include "store/Libraries.h"

namespace rw {

namespace {

// Tags whose line value is governed by rules in SaveEventTagLine: "N", a descriptor for some
// targets, "Y" or nothing. A tag outside this list, such as OCCU or EVEN, goes out with its
// descriptor whatever the target. The match is exact and case-sensitive.
constexpr QStringView StandardEventTags[] = {
    u"ADOP", u"BAPM", u"BARM", u"BASM", u"BIRT", u"BLES", u"BURI", u"CENS", u"CHR",
    u"CHRA", u"CONF", u"CREM", u"DEAT", u"EMIG", u"FCOM", u"GRAD", u"IMMI", u"NATU",
    u"ORDN", u"PROB", u"RETI", u"WILL", u"ANUL", u"DIV",  u"DIVF", u"ENGA", u"MARR",
    u"MARB", u"MARC", u"MARL", u"MARS", u"SLGS", u"BAPL", u"CONL", u"ENDL", u"SLGC"};
// Tags whose merge map entry is identified by the descriptor (a plain substring test).
constexpr QStringView DescribedTags = u" CAST EDUC IDNO NATI NATU OCCU DSCR PROP SSN TITL ";

bool IsStandardEvent(QStringView tag)
{
    return std::find(std::begin(StandardEventTags), std::end(StandardEventTags), tag) !=
           std::end(StandardEventTags);
}

// Disgen writes some forms of living together as marriages.
bool DisgenMarriage(const WriteContext& c, const EventRecord& e)
{
    // A match makes SaveEventTagLine write MARR in place of EVEN, and SaveOneEvent puts "-" before
    // the type, so "Sambo" goes out as TYPE "-Sambo".
    return c.target == TargetDisgen && e.Tag == u"EVEN" &&
           (e.Rare->EventType == u"Sambo" || e.Rare->EventType == u"Utom äktenskap" ||
            e.Rare->EventType == u"Före äktenskapet");
}

// During an export to a file the restricted events that the settings keep back.
bool EventLeftOut(const WriteContext& c, const EventRecord& e)
{
    if (!c.flags.gedExportActive || e.Restriction.isEmpty())
        return false;
    // Setting 0 holds back private and confidential events, 1 holds back private ones, and other
    // values hold back nothing. A confidential event is thus dropped at 0 but written at 1.
    switch (c.settings.confidential) {
    case 0:
        return IsPrivateRestriction(e.Restriction.view()) ||
               IsConfidentialRestriction(e.Restriction.view());
    case 1:
        return IsPrivateRestriction(e.Restriction.view());
    default:
        return false;
    }
}

// Maps the line an event is about to get to the data that identifies it. It has to run before the
// event's first line is written, because the position is taken from the current line count.
void NoteEventLine(WriteContext& c, const EventRecord& e)
{
    if (!c.flags.mergeAnalysisMode || !c.lineMaps)
        return;
    EventLineMapEntry entry;
    entry.line = c.out.lineCount() + 1;
    entry.tag = e.Tag;
    // The test for an empty tag is needed because a substring search for an empty string succeeds.
    // An OCCU event is identified by its descriptor, a BIRT event by its event type.
    entry.identifying = DescribedTags.contains(e.Tag.view()) && !e.Tag.isEmpty()
                            ? e.Rare->Descriptor.toString()
                            : e.Rare->EventType.toString();
    if (!e.Date.isEmpty() && c.dates) {
        DateParts parts;
        ProcessDate(e.Date, false, 0, parts, *c.dates);
        // A date whose year does not parse as a number still leaves an entry, just without a year
        // set.
        bool ok = false;
        const int year = parts.Year[1].toInt(&ok);
        if (ok)
            entry.year = year;
    }
    c.lineMaps->events.push_back(std::move(entry));
}

// Whether a standard event's line says "Y". In the own dialect a married family's marriage
// line says so; a family of another status has a plain marriage line and its status on a
// _MARRIED line of its own (SaveFAMRec), which the reader takes over the marriage events.
bool SaysOccurred(const WriteContext& c, const EventRecord& e)
{
    // familyMarried holds a value just while SaveFamily writes its events, so elsewhere the
    // event's own Asserted flag decides. With a status of 0 the MARR line stays plain even if the
    // event is asserted.
    if (c.target == TargetRootweave && c.familyMarried && e.Tag == u"MARR")
        return *c.familyMarried == 1;
    return e.Asserted;
}

// The export tells how many event values its target could not take.
void NoteEventValueLeftOut(WriteContext& c, const EventRecord& e)
{
    if (!c.writingFile)
        return;
    c.eventValuesLeftOut.note(
        [&] { return e.Tag.toString() + u' ' + e.Rare->Descriptor.toString(); });
}

// Writes the first line of an event. For a standard tag the order of the tests is the order of
// precedence: a denial beats a descriptor, and a descriptor the target keeps beats "Y", since the
// line has room for one value.
void SaveEventTagLine(WriteContext& c, int level, const EventRecord& e, bool disgen)
{
    const int t = c.target;
    if (IsStandardEvent(e.Tag.view())) {
        const bool keepsDescriptor = t == TargetRootweave || t == TargetLegacy ||
                                     t == TargetRootsMagic || t == TargetFamilyTreeMaker;
        if (IsDeniedEvent(e)) // every target: without its "N" the line would state the event
            c.out.WriteGEDCOMRecord(level, e.Tag.view(), DeniedEventValue);
        else if (!e.Rare->Descriptor.isEmpty() && keepsDescriptor)
            c.out.writeChecked(level, e.Tag.view(), e.Rare->Descriptor.view());
        else {
            // The target has no place for this descriptor, so it is counted as left out and the
            // line falls back to "Y" or no value. An asserted BIRT with a descriptor therefore
            // goes to such a target as BIRT "Y", unless plainAsserted() asks for the bare tag.
            if (!e.Rare->Descriptor.isEmpty())
                NoteEventValueLeftOut(c, e);
            if (SaysOccurred(c, e) && !c.plainAsserted())
                c.out.WriteGEDCOMRecord(level, e.Tag.view(), u"Y");
            else
                c.out.WriteGEDCOMRecord(level, e.Tag.view());
        }
    } else if (disgen) {
        c.out.writeChecked(level, u"MARR", e.Rare->Descriptor.view());
        // The stored tag is EVEN here, so the MARR test in SaveOneEvent has not set the flag.
        // Without this, SaveFamily would add a second MARR line for a married couple.
        c.marrLineWritten = true;
    } else {
        c.out.writeChecked(level, e.Tag.view(), e.Rare->Descriptor.view());
    }
    CheckForInlineTags(c, e.TagRows.view());
}

// The level is that of the lines below PLAC: for an event at level 1, PLAC is at 2 and these lines
// start at 3.
void SavePlaceNotes(WriteContext& c, int level, const PlaceDetailRecord& place)
{
    if (c.minimal())
        return;
    if (!place.CiteRows.isEmpty())
        SaveCitations(c, level, place.CiteRows.view());
    if (!place.NoteRows.isEmpty())
        SaveNotes(c, level, place.NoteRows.view(), place.TagRows.view());
    if (!place.TagRows.isEmpty())
        SaveTags(c, level, place.TagRows.view());
}

// One coordinate is enough for a MAP line, unlike AddTMGLatLong, which needs both. The values go
// out as stored.
void SaveMapLines(WriteContext& c, int level, const PlaceDetailRecord& place)
{
    if (place.Latitude.isEmpty() && place.Longitude.isEmpty())
        return;
    c.out.WriteGEDCOMRecord(level, u"MAP");
    if (!place.Latitude.isEmpty())
        c.out.WriteGEDCOMRecord(level + 1, u"LATI", place.Latitude.view());
    if (!place.Longitude.isEmpty())
        c.out.WriteGEDCOMRecord(level + 1, u"LONG", place.Longitude.view());
}

// The address prefix of a combined place, remembered for the place definitions of Legacy and
// Roots Magic.
void NotePlacePrefix(WriteContext& c, const PlaceDetailRecord& place, const QString& prefix)
{
    const QString key =
        PlaceKey(c.store, place.Place.view(), place.Latitude.view(), place.Longitude.view());
    const Row r = ChopPlaceLibFor(c.store, key);
    if (r <= 0)
        return;
    // The vector is indexed directly by library row, so row 7 needs at least 8 slots; slots added
    // in between start as empty lists.
    if (c.placeDefnPrefixes.size() <= size_t(r))
        c.placeDefnPrefixes.resize(size_t(r) + 1);
    QString& list = c.placeDefnPrefixes[size_t(r)];
    bool listed = false;
    // Each call overwrites the result for the entry before, so the search depends on the walk
    // ending when the callback returns false at a match.
    ForEachListEntry(list, [&](QStringView entry, int) {
        listed = entry == prefix;
        return !listed;
    });
    // The separator goes in front of the prefix, so a list that is not empty starts with one.
    if (!listed)
        list += ListSep + prefix;
}

// Writes the place in one of two layouts: address and PLAC as separate structures, or both joined
// in a single PLAC value. MAP lines, citations and notes of the place go one level below PLAC, so
// they must come after it.
void SaveEventPlace(WriteContext& c, int level, const EventRecord& e)
{
    const auto& places = c.t().PlaceDetailRecords;
    const PlaceDetailRecord* place = e.PlaceRow > 0 ? &places[e.PlaceRow] : nullptr;
    // The own dialect keeps address and place apart whatever the setting says, which is why the
    // joined layout further down tests for GEDCOM 5.5.1 alone before writing MAP lines.
    const bool separate = c.settings.addrWithPlac == 0 || c.target == TargetRootweave;
    if (separate) {
        // The address is written before the test for a place, so an event with just an address
        // keeps it.
        if (e.AddrRow > 0 && !c.minimal())
            SaveAddress(c, level + 1, e.AddrRow, e.TagRows.view());
        if (!place)
            return;
        if (c.target == TargetMasterGenealogist)
            c.out.WriteGEDCOMRecord(
                level + 1, u"PLAC",
                AddTMGLatLong(c, CheckFormats(place->Place.view()), e.PlaceRow));
        else
            c.out.writeChecked(level + 1, u"PLAC", place->Place.view());
        if (c.target == TargetRootweave || c.target == TargetGedcom551)
            SaveMapLines(c, level + 2, *place);
        CheckForInlineTags(c, e.TagRows.view());
        SavePlaceNotes(c, level + 2, *place);
        return;
    }
    const QString address =
        e.AddrRow > 0 && !c.minimal() ? CheckFormats(CreateAddrString(c, e.AddrRow)) : QString();
    if (!place) {
        if (!address.isEmpty())
            c.out.WriteGEDCOMRecord(level + 1, u"PLAC", address);
        return;
    }
    const QString p = CheckFormats(place->Place.view());
    QString value = CombinedPlace(address, p);
    // The place text ends the joined value, so cutting its length off the end leaves the address
    // part with its joining text. If the value were "Mill House, Leeds" and the place "Leeds", the
    // prefix would be "Mill House, ". Both lengths must come from the text after CheckFormats.
    const QString prefix = value.left(value.size() - p.size());
    if (c.target == TargetMasterGenealogist)
        value = AddTMGLatLong(c, value, e.PlaceRow);
    c.out.WriteGEDCOMRecord(level + 1, u"PLAC", value);
    if (c.target == TargetGedcom551)
        SaveMapLines(c, level + 2, *place);
    if (c.target == TargetLegacy || c.target == TargetRootsMagic)
        NotePlacePrefix(c, *place, prefix);
    CheckForInlineTags(c, e.TagRows.view());
    SavePlaceNotes(c, level + 2, *place);
}

void SaveOneEvent(WriteContext& c, int level, const EventRecord& e, int kind)
{
    // This test comes first so that an event held back leaves no line map entry and does not set
    // marrLineWritten.
    if (EventLeftOut(c, e))
        return;
    NoteEventLine(c, e);
    if (e.Tag == u"MARR")
        c.marrLineWritten = true;
    const bool disgen = e.Tag != u"MARR" && DisgenMarriage(c, e);
    // A minimal export keeps birth, death and marriage. The stored tag counts, so an EVEN that
    // Disgen would get as a marriage is dropped too.
    if (c.minimal() && e.Tag != u"BIRT" && e.Tag != u"DEAT" && e.Tag != u"MARR")
        return;
    const bool full = !c.minimal();
    // Pairs a line with the inline tag check that follows it; the lines written by other calls
    // below make that check themselves.
    auto line = [&](int at, QStringView tag, QStringView value) {
        c.out.writeChecked(at, tag, value);
        CheckForInlineTags(c, e.TagRows.view());
    };

    SaveEventTagLine(c, level, e, disgen);
    if (full && !e.Restriction.isEmpty()) {
        c.out.WriteGEDCOMRecord(level + 1, u"RESN", CheckRESNDesc(e.Restriction.view()));
        CheckForInlineTags(c, e.TagRows.view());
    }
    if (!e.Rare->EventType.isEmpty())
        line(level + 1, u"TYPE",
             disgen ? u'-' + e.Rare->EventType.toString() : e.Rare->EventType.toString());
    // The family of an adoption, birth, christening or child sealing.
    if (full && !e.Rare->FamcId.isEmpty() && FamPointerKept(c, u"FAMC", e.Rare->FamcId.view())) {
        // The ADOP line belongs one level below this pointer, so it is written just when the
        // pointer is.
        c.out.writePointer(level + 1, u"FAMC", e.Rare->FamcId.view());
        CheckForInlineTags(c, e.TagRows.view());
        if (e.Tag == u"ADOP")
            line(level + 2, u"ADOP", e.Rare->AdoptedBy.view());
    }
    if (!e.Date.isEmpty()) {
        WriteGEDCOMDate(c, level + 1, u"DATE", e.Date.view());
        CheckForInlineTags(c, e.TagRows.view());
    }
    if (full && !e.Rare->Temple.isEmpty())
        line(level + 1, u"TEMP", e.Rare->Temple.view());
    SaveEventPlace(c, level, e);
    // A minimal export ends here with the tag line, type, date and place.
    if (!full)
        return;
    if (!e.Rare->OrdStatus.isEmpty())
        line(level + 1, u"STAT", e.Rare->OrdStatus.view());
    if (kind == 0) {
        if (!e.Rare->Age.isEmpty())
            line(level + 1, u"AGE", e.Rare->Age.view());
    } else {
        // In a family event the Age field holds the husband's age. At event level 1, an age of 25
        // becomes HUSB at level 2 with AGE 25 at level 3; a partner without an age gets neither
        // line.
        const std::pair<const char16_t*, const Text*> partners[] = {{u"HUSB", &e.Rare->Age},
                                                                    {u"WIFE", &e.Rare->WifeAge}};
        for (const auto& [tag, age] : partners) {
            if (age->isEmpty())
                continue;
            c.out.WriteGEDCOMRecord(level + 1, tag);
            CheckForInlineTags(c, e.TagRows.view());
            line(level + 2, u"AGE", age->view());
        }
    }
    if (!e.Rare->Agency.isEmpty())
        line(level + 1, u"AGNC", e.Rare->Agency.view());
    if (!e.Rare->Cause.isEmpty())
        line(level + 1, u"CAUS", e.Rare->Cause.view());
    if (!e.CiteRows.isEmpty())
        SaveCitations(c, level + 1, e.CiteRows.view());
    if (!e.MediaRows.isEmpty())
        SaveMedia(c, level + 1, e.MediaRows.view());
    if (!e.NoteRows.isEmpty())
        SaveNotes(c, level + 1, e.NoteRows.view(), e.TagRows.view());
    if (!e.TagRows.isEmpty())
        SaveTags(c, level + 1, e.TagRows.view());
}

} // namespace

// Writes the listed events in order. A kind of 0 gives a single AGE line, while SaveFamily passes
// 1 to get the ages under HUSB and WIFE.
void SaveEvents(WriteContext& c, int level, QStringView eventRows, int kind)
{
    Trap(
        c, "SaveEvents",
        [&] {
            return QStringList{QString::number(level), eventRows.toString(), QString::number(kind)};
        },
        [&] {
            const auto& events = c.t().EventRecords;
            ForEachRow(events, eventRows, [&](Row r) { SaveOneEvent(c, level, events[r], kind); });
        });
}

} // namespace rw
