// The lines of level 2 and deeper: details of events (date, place, address, age ...), places,
// addresses and contact lines, name pieces, pedigrees and associations; and the level-1 lines
// of submitters and of GenoPro's _INDI link records. No rule searches a table: every row comes
// from an ancestor on the path, from the open address or place, or is the newest of its table.
#include "core/RunContext.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "store/CodedValues.h"
#include "store/Coordinates.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

bool isContactTag(TagKey key)
{
    return key == Tk("PHON") || key == Tk("EMAIL") || key == Tk("WWW") || key == Tk("FAX");
}

bool isAddressPartTag(TagKey key)
{
    switch (key) {
    case Tk("ADR1"):
    case Tk("ADR2"):
    case Tk("CITY"):
    case Tk("STAE"):
    case Tk("POST"):
    case Tk("CTRY"):
    case Tk("WWW"):
    case Tk("EMAIL"):
    case Tk("FAX"):
        return true;
    default:
        return false;
    }
}

Text* addressField(AddrRecord& a, TagKey key)
{
    switch (key) {
    case Tk("ADR1"):
        return &a.Adr1;
    case Tk("ADR2"):
        return &a.Adr2;
    case Tk("CITY"):
        return &a.City;
    case Tk("STAE"):
        return &a.State;
    case Tk("POST"):
        return &a.Post;
    case Tk("CTRY"):
        return &a.Country;
    case Tk("WWW"):
        return &a.Web;
    case Tk("EMAIL"):
        return &a.Email;
    case Tk("FAX"):
        return &a.Fax;
    default:
        return nullptr;
    }
}

} // namespace

// Case-folding keeps the length, so other lengths are passed over without a comparison.
bool SaysNotMarried(QStringView date)
{
    constexpr QStringView NotMarried = u"NOT MARRIED";
    constexpr QStringView Unmarried = u"UNMARRIED";
    return (date.size() == NotMarried.size() &&
            date.compare(NotMarried, Qt::CaseInsensitive) == 0) ||
           (date.size() == Unmarried.size() && date.compare(Unmarried, Qt::CaseInsensitive) == 0);
}

Row GedcomParser::openAddress()
{
    if (address_.row == 0 || !t().AddrRecords.holds(address_.row)) {
        address_.row = t().AddrRecords.append();
        address_.level = line_.level;
    }
    return address_.row;
}

Row GedcomParser::contactAddress(qint32& ownerAddress)
{
    if (ownerAddress == 0 || !t().AddrRecords.holds(ownerAddress)) {
        ownerAddress = openAddress();
    } else if (address_.row != ownerAddress) {
        address_.row = ownerAddress;
        address_.level = line_.level;
    }
    return ownerAddress;
}

bool GedcomParser::storePhone(AddrRecord& address)
{
    for (Text* phone : {&address.Phone1, &address.Phone2, &address.Phone3}) {
        if (phone->isEmpty()) {
            *phone = line_.value;
            return true;
        }
    }
    return false;
}

bool GedcomParser::storeContact(AddrRecord& address)
{
    if (line_.key == Tk("PHON"))
        return storePhone(address);
    // One of each: a second e-mail, fax or web address stays a line of its own.
    Text* field = addressField(address, line_.key);
    if (!field || !field->isEmpty())
        return false;
    *field = line_.value;
    return true;
}

void GedcomParser::storeAddressText(AddrRecord& address)
{
    QStringView text(line_.value);
    // Legacy writes "n/a" as the first line of addresses that have only further lines.
    if (load_.SourceProgramCode == ProgramLegacy && text.startsWith(u"n/a\r\n"))
        text = text.mid(5);
    address.AddrText = text;
}

void GedcomParser::parseSubstructureLine()
{
    const TagKey key = line_.key;
    const GedPathEntry& up = parent();
    const GedPathEntry& up2 = grandparent();
    if (up.Context == CtxEvent) {
        parseEventDetail(up.Row);
        return;
    }
    if (up.Context == CtxCitation)
        return void(parseSourceDetail(2));
    if (up.Key == Tk("DATA") && up2.Context == CtxCitation)
        return void(parseSourceDetail(3));
    if (key == Tk("ROLE"))
        return void(parseSourceDetail(4));
    if (up.Context == CtxSource)
        return void(parseSourceDetail(5));
    if (up.Key == Tk("DATA") && up2.Context == CtxSource)
        return void(parseSourceDetail(6));
    if (up.Key == Tk("EVEN") && up2.Key == Tk("DATA"))
        return void(parseSourceDetail(7));
    if (line_.level == 2 && record().Context == CtxIndi) {
        parseIndividualDetail();
        return;
    }
    SlotTables& s = t();
    if (key == Tk("ADOP")) {
        // Who adopted: 1 ADOP / 2 FAMC @F1@ / 3 ADOP BOTH; below a family link that was not
        // taken (a null pointer) the line stays with it.
        if (up.Key == Tk("FAMC") && up2.Key == Tk("ADOP") && up2.Context == CtxEvent &&
            s.EventRecords.holds(up2.Row) && !s.EventRecords[up2.Row].Rare->FamcId.isEmpty()) {
            s.EventRecords[up2.Row].Rare.set(&EventRare::AdoptedBy, line_.value);
            line_.handled = true;
        }
        return;
    }
    if (up.Key == Tk("ADDR") && address_.level >= 1) {
        if (up.Context == CtxAddr && s.AddrRecords.holds(up.Row) && isAddressPartTag(key)) {
            *addressField(s.AddrRecords[up.Row], key) = line_.value;
            line_.handled = true;
        }
        return;
    }
    if (isContactTag(key)) {
        const Row row = openAddress();
        AddrRecord& address = s.AddrRecords[row];
        opens(CtxAddr, row);
        line_.handled = storeContact(address);
        return;
    }
    if (up.Key == Tk("PLAC") && place_.libLevel >= 1) {
        // The project keeps no place form of its own: the line stays unhandled, so that it is
        // kept as the file wrote it when unrecognised lines are kept.
        if (key == Tk("FORM") && s.PlaceDetailRecords.holds(place_.libRow))
            s.PlaceDetailRecords[place_.libRow].PlaceExtra = line_.value;
        return;
    }
    if (up.Key == Tk("MAP") && place_.libLevel >= 1) {
        if ((key == Tk("LATI") || key == Tk("LONG")) && s.PlaceDetailRecords.holds(place_.libRow)) {
            PlaceDetailRecord& place = s.PlaceDetailRecords[place_.libRow];
            const bool comma = store_.context().flags().decimalComma;
            if (key == Tk("LATI"))
                place.Latitude = ValidLati(line_.value, comma);
            else
                place.Longitude = ValidLong(line_.value, comma);
            line_.handled = true;
        }
        return;
    }
    if (key == Tk("AGE")) {
        // 1 MARR / 2 HUSB / 3 AGE 32: the partners' ages at a family event. Under an
        // individual's event such a line is a parent's age, which is not the individual's.
        if (up2.Context == CtxEvent && s.EventRecords.holds(up2.Row) &&
            s.EventRecords[up2.Row].IsFamilyEvent) {
            if (up.Key == Tk("HUSB")) {
                s.EventRecords[up2.Row].Rare.set(&EventRare::Age, line_.value);
                line_.handled = true;
            } else if (up.Key == Tk("WIFE")) {
                s.EventRecords[up2.Row].Rare.set(&EventRare::WifeAge, line_.value);
                line_.handled = true;
            }
        }
        return;
    }
    if (up.Context == CtxRepoCite && key == Tk("CALN"))
        return void(parseSourceDetail(15));
    if (up2.Context == CtxRepoCite && key == Tk("MEDI"))
        return void(parseSourceDetail(16));
}

void GedcomParser::parseEventDetail(Row row)
{
    SlotTables& s = t();
    if (!s.EventRecords.holds(row))
        return;
    EventRecord& event = s.EventRecords[row];
    const QStringView value = line_.value;
    const TagKey key = line_.key;
    // A contact line after the event's address closed (a DATE between them) is still one of
    // that address.
    auto linkAddress = [&] {
        const Row address = contactAddress(event.AddrRow);
        event.Asserted = FlagTrue;
        opens(CtxAddr, address);
        return address;
    };
    switch (key) {
    case Tk("TYPE"):
        event.Rare.set(&EventRare::EventType, value);
        break;
    case Tk("DATE"):
        event.Date = value;
        event.Asserted = FlagTrue;
        if (grandparent().Context == CtxFam && parent().Key == Tk("MARR") && SaysNotMarried(value))
            event.Asserted = FlagFalse;
        break;
    case Tk("STAT"):
        event.Rare.set(&EventRare::OrdStatus, value);
        break;
    case Tk("TEMP"):
        event.Rare.set(&EventRare::Temple, CheckTemple(value.toString()));
        break;
    case Tk("PLAC"):
        parsePlaceOfEvent(row);
        break;
    case Tk("ADDR"):
    case Tk("CEME"):
        storeAddressText(s.AddrRecords[linkAddress()]);
        break;
    case Tk("PHON"):
    case Tk("EMAIL"):
    case Tk("WWW"):
    case Tk("FAX"):
        line_.handled = storeContact(s.AddrRecords[linkAddress()]);
        return;
    case Tk("AGE"):
        // A family event's age belongs to a partner (HUSB or WIFE above it); one without them
        // names nobody, and is not taken for the husband's.
        if (event.IsFamilyEvent)
            return;
        event.Rare.set(&EventRare::Age, value);
        event.Asserted = FlagTrue;
        break;
    case Tk("HUSB"):
    case Tk("WIFE"):
        if (!event.IsFamilyEvent)
            return; // kept with its AGE as it stands, when unrecognised lines are kept
        break;
    case Tk("AGNC"):
    case Tk("CORP"):
        event.Rare.set(&EventRare::Agency, value);
        break;
    case Tk("CAUS"):
        event.Rare.set(&EventRare::Cause, value);
        break;
    case Tk("FAMC"): {
        const TagKey owner = parent().Key;
        if (owner != Tk("ADOP") && owner != Tk("BIRT") && owner != Tk("CHR") && owner != Tk("SLGC"))
            return;
        event.Rare.set(&EventRare::FamcId, bareId(value));
        break;
    }
    case Tk("RESN"):
        event.Restriction =
            value.compare(u"PRIVACY", Qt::CaseInsensitive) == 0 ? QStringLiteral("private") : value;
        break;
    default:
        return;
    }
    line_.handled = true;
}

void GedcomParser::parsePlaceOfEvent(Row row)
{
    SlotTables& s = t();
    EventRecord& event = s.EventRecords[row];
    QStringView place = line_.value;
    if (load_.options.AJPD == 1 && parent().Key == Tk("OCCU") && event.Rare->Descriptor.isEmpty()) {
        static constexpr QStringView Marker = u")) Occupation: ";
        const qsizetype at = place.indexOf(Marker);
        if (at >= 0) {
            event.Rare.set(&EventRare::Descriptor, place.mid(at + Marker.size()));
            place = place.first(at);
        } else {
            event.Rare.set(&EventRare::Descriptor, place);
            place = {};
        }
    }
    if (!place.isEmpty()) {
        const Row placeRow =
            place_.libRow == 0 ? s.PlaceDetailRecords.append() : s.PlaceDetailRecords.count();
        s.PlaceDetailRecords[placeRow].Place = place;
        if (load_.SourceProgramCode == ProgramTMG)
            hooks_.CheckTMGLatLong(placeRow);
        place_.libOwnerKind = EventRecord::Letter;
        place_.libOwnerRow = row;
        event.PlaceRow = placeRow;
        event.Asserted = FlagTrue;
        opens(CtxPlace, placeRow);
        place_.libLevel = line_.level;
        place_.libRow = placeRow;
    }
    line_.handled = true;
}

void GedcomParser::parseIndividualDetail()
{
    SlotTables& s = t();
    const GedPathEntry& up = parent();
    const QStringView value = Trimmed(line_.value);
    const TagKey key = line_.key;
    if (up.Context == CtxName && s.NameRecords.holds(up.Row)) {
        NameRecord& name = s.NameRecords[up.Row];
        switch (key) {
        case Tk("NPFX"):
            name.Rare.set(&NameRare::Prefix, value);
            break;
        case Tk("GIVN"):
            name.Given = value;
            break;
        case Tk("SPFX"):
            name.Rare.set(&NameRare::SurnamePrefix, value);
            break;
        case Tk("SURN"):
            name.Surname = value;
            break;
        case Tk("NSFX"):
            name.Rare.set(&NameRare::Suffix, value);
            break;
        case Tk("NICK"):
            // A nickname keeps its blanks: the quotes of a name value it came from keep them.
            name.Rare.set(&NameRare::Nickname, QStringView(line_.value));
            break;
        default:
            return;
        }
        line_.handled = true;
    } else if (up.Context == CtxChildLink && s.FamcLinkRecords.holds(up.Row)) {
        if (key != Tk("PEDI"))
            return;
        // The first five characters decide, a leading blank among them. "unknown" is what the
        // own dialect writes for a link whose kind nobody knows.
        const QString word = Trimmed(QStringView(line_.value).left(5)).toString().toLower();
        static constexpr const char16_t* Words[] = {u"adopt", u"birth", u"foste", u"seali",
                                                    u"unkno"};
        for (qint16 code = 0; code < qint16(std::size(Words)); ++code) {
            if (word == QStringView(Words[code]))
                s.FamcLinkRecords[up.Row].PediCode = code;
        }
        line_.handled = true;
    } else if (up.Context == CtxAsso && s.AssoRecords.holds(up.Row)) {
        if (key == Tk("RELA"))
            s.AssoRecords[up.Row].Relation = value;
        else if (key == Tk("TYPE"))
            s.AssoRecords[up.Row].AssocType = value;
        else
            return;
        line_.handled = true;
    }
}

void GedcomParser::parseSubmitterLine()
{
    SlotTables& s = t();
    const Row row = record().Row;
    if (!s.SubmRecords.holds(row))
        return;
    SubmRecord& subm = s.SubmRecords[row];
    const TagKey key = line_.key;
    switch (key) {
    case Tk("NAME"):
        subm.Name = line_.value;
        break;
    case Tk("ADDR"): {
        const Row address = openAddress();
        storeAddressText(s.AddrRecords[address]);
        subm.AddrRow = address;
        opens(CtxAddr, address);
        break;
    }
    case Tk("PHON"):
    case Tk("EMAIL"):
    case Tk("WWW"):
    case Tk("FAX"): {
        const Row address = contactAddress(subm.AddrRow);
        opens(CtxAddr, address);
        line_.handled = storeContact(s.AddrRecords[address]);
        return;
    }
    case Tk("LANG"): {
        Text* free = nullptr;
        for (Text* lang : {&subm.Language1, &subm.Language2, &subm.Language3}) {
            if (lang->isEmpty()) {
                free = lang;
                break;
            }
        }
        if (!free)
            return;
        *free = line_.value;
        break;
    }
    case Tk("RFN"):
        subm.Rfn = line_.value;
        break;
    default:
        return;
    }
    line_.handled = true;
}

void GedcomParser::parseGenoProLine()
{
    std::vector<GenoProLink>& links = load_.GenoProLinks;
    const QString id = Trimmed(withoutAtSigns(line_.value)).toString();
    if (line_.tag == u"INDIVIDUALINTERNALHYPERLINK")
        links.push_back(GenoProLink{id, {}, {}});
    else if (line_.key == Tk("FAMS") && links.size() > 1)
        links.back().FamsId = id;
    else if (line_.key == Tk("FAMC") && links.size() > 1)
        links.back().FamcId = id;
    line_.handled = true;
}

} // namespace rw
