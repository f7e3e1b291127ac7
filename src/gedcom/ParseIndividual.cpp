// The level-1 lines of individual and family records: fields of the record, and the rows of
// names, events, links and associations that the record lists.
#include "gedcom/EventTagDescriptions_p.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

namespace {

QStringView restrictionOf(QStringView value)
{
    return value.compare(u"PRIVACY", Qt::CaseInsensitive) == 0 ? QStringView(u"private") : value;
}

// The value rule of events that can be stated as having happened: "Y" says so and stores no
// value, "N" denies the event and is kept as such, any other value (also none) is the
// description.
void applyOccurrenceValue(EventRecord& event, QStringView value)
{
    if (value.size() == 1 && (value[0] == u'Y' || value[0] == u'y')) {
        event.Asserted = FlagTrue;
        return;
    }
    if (value.size() == 1 && (value[0] == u'N' || value[0] == u'n')) {
        event.Rare.set(&EventRare::Descriptor, QStringView(DeniedEventValue));
        return;
    }
    event.Rare.set(&EventRare::Descriptor, value);
    event.Asserted = FlagTrue;
}

// What the value of a MARR line says: "Y" or a description of the marriage records it, "N"
// denies it, none says nothing by itself.
qint16 marriageValueSays(QStringView value)
{
    if (value.isEmpty())
        return 0;
    if (value.size() == 1 && (value[0] == u'N' || value[0] == u'n'))
        return -1;
    return 1;
}

// Whether a marriage event records a marriage (1), denies it (-1) or says nothing (0). A date,
// place or other detail of its own records it, as "Y" does; "N" or a date of "NOT MARRIED"
// denies it. A bare "1 MARR" with nothing below it says nothing: GEDCOM asserts an event by
// its date or place, or by "Y" when neither is known, so the line alone leaves the status as
// the record has it otherwise (undetermined unless a status line said more).
qint16 marriageEventSays(const EventRecord& e, qint16 valueSays)
{
    if (valueSays < 0 || IsDeniedEvent(e) || SaysNotMarried(e.Date.view()))
        return -1;
    const bool detailed = !e.Date.isEmpty() || e.PlaceRow != 0 || e.AddrRow != 0 ||
                          !e.Rare->Age.isEmpty() || !e.Rare->WifeAge.isEmpty() ||
                          !e.Rare->Agency.isEmpty() || !e.Rare->Cause.isEmpty() ||
                          !e.Rare->EventType.isEmpty() || !e.NoteRows.isEmpty() ||
                          !e.CiteRows.isEmpty() || !e.MediaRows.isEmpty();
    return valueSays > 0 || detailed ? 1 : 0;
}

// A pointer value, "@U1@": SUBM, ANCI and DESI name submitter records so. Some programs write a
// word there ("1 ANCI HIGH"); such a line is no link and stays a line of its own. (An ALIA that
// holds a name stays an alias the checks can name.)
bool HoldsPointer(QStringView value)
{
    const QStringView v = Trimmed(value);
    return v.size() >= 3 && v.front() == u'@' && v.back() == u'@';
}

} // namespace

void GedcomParser::parseIndividualLine()
{
    SlotTables& s = t();
    const Row row = record().Row;
    if (!s.IndiRecords.holds(row))
        return;
    IndiRecord& indi = s.IndiRecords[row];
    const QStringView value = line_.value;
    auto appendLink = [&](auto& table, Text& list, qint16 context) {
        const Row link = table.append();
        table[link].FamilyId = bareId(value);
        AppendListEntry(list, link);
        opens(context, link);
        return link;
    };
    switch (line_.key) {
    case Tk("NAME"):
        addName();
        break;
    case Tk("RESN"):
        indi.Restriction = restrictionOf(value);
        break;
    case Tk("SEX"):
        indi.Sex = sharedText(TagKeyOf(value), value);
        break;
    case Tk("FAMC"): {
        const Row link = appendLink(s.FamcLinkRecords, indi.FamcRows, CtxChildLink);
        s.FamcLinkRecords[link].PediCode = 1;
        break;
    }
    case Tk("FAMS"):
        appendLink(s.FamsLinkRecords, indi.FamsRows, CtxSpouseLink);
        break;
    case Tk("ASSO"): {
        const Row asso = s.AssoRecords.append();
        s.AssoRecords[asso].AssocType = QStringLiteral("INDI");
        s.AssoRecords[asso].AssocId = bareId(value);
        AppendListEntry(indi.Rare.edit().AssoRows, asso);
        opens(CtxAsso, asso);
        break;
    }
    case Tk("ALIA"):
        indi.Rare.edit().AliasIds.append(bareIdItem(value));
        break;
    case Tk("RFN"):
        indi.Rfn = value;
        break;
    case Tk("AFN"):
        indi.Rare.set(&IndiRare::Afn, value);
        break;
    case Tk("SUBM"):
        if (!HoldsPointer(value))
            return;
        indi.SubmIds.append(bareIdItem(value));
        break;
    case Tk("ANCI"):
        if (!HoldsPointer(value))
            return;
        indi.Rare.edit().AnciIds.append(bareIdItem(value));
        break;
    case Tk("DESI"):
        if (!HoldsPointer(value))
            return;
        indi.Rare.edit().DesiIds.append(bareIdItem(value));
        break;
    case Tk("_PRIV"):
        indi.Restriction = QStringLiteral("private");
        break;
    case Tk("_FAMS"):
        if (load_.SourceProgramCode != ProgramFamilyHistorian)
            return;
        appendLink(s.FamsLinkRecords, indi.FamsRows, CtxSpouseLink);
        break;
    default:
        if (!IsIndividualEventTag(line_.key))
            return;
        addIndividualEvent();
        break;
    }
    line_.handled = true;
}

void GedcomParser::addIndividualEvent()
{
    SlotTables& s = t();
    const Row row = s.EventRecords.append();
    EventRecord& event = s.EventRecords[row];
    event.Tag = sharedText(line_.key, line_.tag);
    if (IsOccurrenceTag(line_.key)) {
        applyOccurrenceValue(event, line_.value);
    } else {
        event.Rare.set(&EventRare::Descriptor, line_.value);
        event.Asserted = FlagTrue;
    }
    event.IsFamilyEvent = FlagFalse;
    event.OwnerId = s.IndiRecords[record().Row].Id;
    opens(CtxEvent, row);
}

namespace {

// The given name and nickname of the part before the surname: a text in double quotes is the
// nickname (William "Bill"); several quoted texts are several nicknames, joined by commas
// (Sveide "I" "The Sea King" gives "I, The Sea King"). Each quoted text with its quotes leaves
// the given name, and one blank of those around it; a lone quote stays in it.
// Where a quoted part left the given name, the blanks on either side of it become one.
void appendGivenPiece(QString& given, QStringView piece)
{
    if (given.endsWith(u' ') && piece.startsWith(u' '))
        piece = piece.mid(1);
    given += piece;
}

void SplitQuotedNickname(QStringView part0, NameRecord& name)
{
    QStringList nicks;
    QString given;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = IndexOfChar(part0, u'"', from);
        const qsizetype close = open < 0 ? open : IndexOfChar(part0, u'"', open + 1);
        if (close < 0)
            break;
        nicks += part0.mid(open + 1, close - open - 1).toString();
        appendGivenPiece(given, part0.mid(from, open - from));
        from = close + 1;
    }
    if (nicks.isEmpty()) {
        name.Given = Trimmed(part0);
        return;
    }
    appendGivenPiece(given, part0.mid(from));
    name.Rare.set(&NameRare::Nickname, nicks.join(QStringLiteral(", ")));
    name.Given = Trimmed(given);
}

} // namespace

void GedcomParser::addName()
{
    SlotTables& s = t();
    const Row row = s.NameRecords.append();
    AppendListEntry(s.IndiRecords[record().Row].NameRows, row);
    opens(CtxName, row);
    if (line_.value.isEmpty())
        return;
    QStringView whole = line_.value;
    QString adapted; // the value as the Disgen adaptation gives it back
    if ((load_.SourceProgramCode == ProgramDisgen || load_.SourceProgramCode == ProgramMinSlakt) &&
        HasChar(whole, u'*')) {
        adapted = hooks_.ProcessDisgenName(line_.value.toString(), row);
        whole = adapted;
    }
    NameRecord& name = s.NameRecords[row];
    name.ImportedName = whole;

    const qsizetype slash1 = IndexOfChar(whole, u'/');
    const QStringView part0 = slash1 < 0 ? whole : whole.first(slash1);
    SplitQuotedNickname(part0, name);
    if (slash1 < 0)
        return;
    const qsizetype slash2 = IndexOfChar(whole, u'/', slash1 + 1);
    name.Surname =
        Trimmed(slash2 < 0 ? whole.mid(slash1 + 1) : whole.mid(slash1 + 1, slash2 - slash1 - 1));
    if (slash2 < 0)
        return;
    const qsizetype slash3 = IndexOfChar(whole, u'/', slash2 + 1);
    name.Rare.set(
        &NameRare::Suffix,
        Trimmed(slash3 < 0 ? whole.mid(slash2 + 1) : whole.mid(slash2 + 1, slash3 - slash2 - 1)));
}

void GedcomParser::parseFamilyLine()
{
    SlotTables& s = t();
    const Row row = record().Row;
    if (!s.FamRecords.holds(row))
        return;
    FamRecord& fam = s.FamRecords[row];
    const QStringView value = line_.value;
    auto partner = [&](Text& first, Text& second, const char16_t* secondTag) {
        const QStringView id = Trimmed(bareId(value));
        if (first.isEmpty()) {
            first = id;
        } else if (second.isEmpty()) {
            second = id;
            // Read the lines below it (an AGE) as belonging to the other partner.
            line_.tag = secondTag;
            line_.key = TagKeyOf(line_.tag);
            own().Key = line_.key; // the path entry takes the new tag with the line's texts
        }
    };
    switch (line_.key) {
    case Tk("HUSB"):
        partner(fam.HusbandId, fam.WifeId, u"WIFE");
        break;
    case Tk("WIFE"):
        partner(fam.WifeId, fam.HusbandId, u"HUSB");
        break;
    case Tk("NCHI"): {
        bool ok = false;
        const int count = Trimmed(value).toInt(&ok);
        if (!ok || !AllDigits(Trimmed(value)) || count > 32767) {
            return;
        }
        fam.ChildCount = qint16(count);
        break;
    }
    case Tk("_MARRIED"):
        if (value == u"Y")
            fam.Married = 1;
        else if (value == u"N")
            fam.Married = -1;
        else if (value == u"U")
            fam.Married = 0;
        else
            return;
        events_.statusStated = true;
        break;
    case Tk("_NMR"):
        if (value == u"N")
            fam.Married = 1;
        else if (value == u"Y")
            fam.Married = -1;
        else
            return;
        events_.statusStated = true;
        break;
    case Tk("CHIL"):
        fam.ChildIds.append(bareIdItem(value, true));
        break;
    case Tk("SUBM"):
        fam.SubmIds.append(bareIdItem(value));
        break;
    case Tk("RESN"):
        fam.Restriction = restrictionOf(value);
        break;
    case Tk("_HUSB"):
        if (load_.SourceProgramCode != ProgramFamilyHistorian)
            return;
        fam.WifeId = Trimmed(bareId(value));
        break;
    case Tk("_WIFE"):
        if (load_.SourceProgramCode != ProgramFamilyHistorian)
            return;
        fam.HusbandId = Trimmed(bareId(value));
        break;
    default:
        if (IsFamilyEventTag(line_.key))
            addFamilyEvent(false);
        else if (IsIndividualEventTag(line_.key))
            addFamilyEvent(true);
        else
            return;
        break;
    }
    line_.handled = true;
}

void GedcomParser::addFamilyEvent(bool individualTag)
{
    SlotTables& s = t();
    const Row row = s.EventRecords.append();
    EventRecord& event = s.EventRecords[row];
    if (individualTag) {
        event.Tag = QStringLiteral("EVEN");
        event.Rare.set(&EventRare::EventType,
                       GetGuiEventDesc(store_.context(), line_.tag.toString()));
    } else {
        event.Tag = sharedText(line_.key, line_.tag);
    }
    if (IsOccurrenceTag(line_.key))
        applyOccurrenceValue(event, line_.value);
    else
        event.Rare.set(&EventRare::Descriptor, line_.value);
    event.IsFamilyEvent = FlagTrue;
    event.OwnerId = s.FamRecords[record().Row].Id;
    opens(CtxEvent, row);
    if (line_.key == Tk("MARR")) {
        settleMarriageEvent();
        events_.marriageRow = row;
        events_.marriageValueSays = marriageValueSays(line_.value);
    }
}

// What the newest MARR event says of the marriage, once its details are read. Its details come
// on the lines below it, so it is settled when the next MARR event opens or the record ends.
void GedcomParser::settleMarriageEvent()
{
    const SlotTables& s = t();
    const Row row = std::exchange(events_.marriageRow, 0);
    if (row == 0 || !s.EventRecords.holds(row))
        return;
    const qint16 says = marriageEventSays(s.EventRecords[row], events_.marriageValueSays);
    if (says != 0)
        events_.marriageStatus = says;
}

// At the end of a family record: the newest MARR event that says something decides the status,
// unless a status line of the record stated it, wherever that line stood.
void GedcomParser::closeFamilyStatus()
{
    settleMarriageEvent();
    SlotTables& s = t();
    if (events_.famPending && !events_.statusStated && events_.marriageStatus != 0 &&
        s.FamRecords.holds(current_.row))
        s.FamRecords[current_.row].Married = events_.marriageStatus;
    events_.marriageStatus = 0;
    events_.marriageValueSays = 0;
    events_.statusStated = false;
}

} // namespace rw
