// Records: the record types of a project, one plain struct per kind. Each struct's Fields() names
// every field once, in the order the project file stores them, with its flags
// (store/FieldList.h); the project files and the change tests walk that list. Members are
// declared texts first, then numbers, so that a row carries no padding. The fields that most rows
// leave empty are held in the record's RarePart (store/RarePart.h), still listed in their stored
// places.
//
// Conventions of every record:
// - Text fields are empty when unset; 32-bit fields are qint32, 16-bit fields qint16. A 16-bit
//   flag is True when -1 and False when 0.
// - A row reference is a row of another table of the same slot, 0 meaning none.
// - A list field holds its items each preceded by ListSep (Chr(7)): the empty text is the empty
//   list; the rows 12 and 15 are "\x07" "12" "\x07" "15". Readers split at ListSep and skip the
//   empty piece before the first separator. Lists of rows hold decimal row numbers, lists of ids
//   record identifiers.
// - Record identifiers are held without the at signs of GEDCOM pointers. A private note or
//   source (one that belongs to one owner alone) has a number followed by ListSep as its id.
// - Owner fields of parts hold one BackRefEntry (ListSep, a table letter, a row) naming the
//   record the part belongs to; shared level-0 records list every referrer in BackRefs.
// - TagRows lists the rows of TagRecords: non-standard GEDCOM lines kept from the import.
// - The field list also says what each reference field names (store/FieldList.h: a row, rows or
//   identifiers of which record type, and whether that record lists the referrer back), and
//   which field holds the back references. The back-reference walk, the reference checks and the
//   project loader's range checks read it from there (store/References.h).
// - `FreeText` marks the fields that hold the user's own text (names, places, dates, notes):
//   the project loader takes stray control characters out of them, as the GEDCOM reader does.
// - `DisplayCache` marks what a window fills as it shows a record (an event's date as the
//   interface language phrases it, its year): the change tests of an edit leave it out.
// - `Letter` names a table in back-reference entries: "\x07" "B12" is citation 12.
#pragma once

#include "core/FieldSeparators.h"
#include "store/FieldList.h"
#include "store/RarePart.h"
#include "store/Text.h"

#include <QChar>
#include <QtGlobal>

#include <array>

namespace rw {

struct IndiRecord;
struct FamRecord;
struct NameRecord;
struct EventRecord;
struct PlaceDetailRecord;
struct AddrRecord;
struct AssoRecord;
struct FamcLinkRecord;
struct FamsLinkRecord;
struct CiteRecord;
struct CiteTextRecord;
struct ChanRecord;
struct NoteRecord;
struct SourceRecord;
struct SourceDataRecord;
struct SourceEventRecord;
struct RepoRecord;
struct RepoCiteRecord;
struct RepoCallRecord;
struct MediaRecord;
struct SpareRecord;
struct TagRecord;
struct SubmRecord;
struct SubnRecord;

// Separates the file name from its folder in a media library key.
inline constexpr QChar MediaKeySep{0x08};

using Row = qint32;

inline constexpr qint16 FlagTrue = -1;
inline constexpr qint16 FlagFalse = 0;

// The fields of an individual that most rows leave empty (IndiRecord::Rare).
struct IndiRare {
    Text Reserved1;       // kept and stored only
    Text Reserved2;       // kept and stored only
    Text AnciIds;         // ids of submitters interested in ancestors (ANCI)
    Text DesiIds;         // ids of submitters interested in descendants (DESI)
    Text AssoRows;        // rows of AssoRecords
    Text AliasIds;        // ids of individuals recorded as aliases (ALIA)
    Text Afn;             // AFN as imported
    qint32 AssocMark = 0; // used by the report loader while it resolves associations
    qint32 MergeHit = 0;  // set by the merge, zeroed when the merge hits are cleared
};

// One individual (table IndiRecords).
struct IndiRecord {
    static constexpr char16_t Letter = u'I';

    Text Id;           // identifier: I and a number, without the at signs
    Text Restriction;  // RESN as kept: "locked", "private" or "confidential"; empty for none
    Text NameRows;     // rows of NameRecords; the first is the main name
    Text Sex;          // "M", "F", or any other value as imported
    Text EventRows;    // rows of EventRecords
    Text FamcRows;     // rows of FamcLinkRecords (families in which the individual is a child)
    Text FamsRows;     // rows of FamsLinkRecords (families in which the individual is a spouse)
    Text SubmIds;      // ids of submitters (SUBM)
    Text CiteRows;     // rows of CiteRecords
    Text MediaRows;    // rows of MediaRecords
    Text NoteRows;     // rows of NoteRecords
    Text Rfn;          // RFN as imported
    Text RefnRows;     // rows of SpareRecords (REFN entries)
    Text RecordNumber; // RIN; the project writer fills an empty one with "RTWV_I" and the row
    Text TagRows;      // rows of TagRecords: preserved non-standard lines
    RarePart<IndiRare> Rare; // the fields of IndiRare, which most rows leave empty
    qint32 ChanRow = 0;      // row of ChanRecords holding the last change, 0 for none
    qint16 Deleted = 0;      // flag (-1 True): deleted by the user; the row and its id stay

    static constexpr auto Fields()
    {
        using R = IndiRecord;
        using P = IndiRare;
        return std::tuple{field("Id", &R::Id, Bookkeeping),
                          field("Restriction", &R::Restriction),
                          field("NameRows", &R::NameRows, linkedRows<NameRecord>),
                          field("Sex", &R::Sex),
                          field("EventRows", &R::EventRows, linkedRows<EventRecord>),
                          field("Reserved1", &R::Rare, &P::Reserved1),
                          field("Reserved2", &R::Rare, &P::Reserved2),
                          field("FamcRows", &R::FamcRows, linkedRows<FamcLinkRecord>),
                          field("FamsRows", &R::FamsRows, linkedRows<FamsLinkRecord>),
                          field("SubmIds", &R::SubmIds, idsOf<SubmRecord>),
                          field("AnciIds", &R::Rare, &P::AnciIds, idsOf<SubmRecord>),
                          field("DesiIds", &R::Rare, &P::DesiIds, idsOf<SubmRecord>),
                          field("AssoRows", &R::Rare, &P::AssoRows, linkedRows<AssoRecord>),
                          field("AliasIds", &R::Rare, &P::AliasIds, idsOf<IndiRecord>),
                          field("CiteRows", &R::CiteRows, linkedRows<CiteRecord>),
                          field("MediaRows", &R::MediaRows, linkedRows<MediaRecord>),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("Rfn", &R::Rfn),
                          field("Afn", &R::Rare, &P::Afn),
                          field("RefnRows", &R::RefnRows, rowsOf<SpareRecord>),
                          field("RecordNumber", &R::RecordNumber, Bookkeeping),
                          field("ChanRow", &R::ChanRow, Bookkeeping, linkedRow<ChanRecord>),
                          field("Deleted", &R::Deleted, Bookkeeping),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("AssocMark", &R::Rare, &P::AssocMark, NotStored | Bookkeeping),
                          field("MergeHit", &R::Rare, &P::MergeHit, NotStored | Bookkeeping)};
    }
};

// One family (table FamRecords).
struct FamRecord {
    static constexpr char16_t Letter = u'E';

    Text Id;               // identifier: F and a number
    Text Restriction;      // as for individuals
    Text EventRows;        // rows of EventRecords
    Text HusbandId;        // id of the husband or first partner (HUSB), empty for none
    Text WifeId;           // id of the wife or second partner (WIFE), empty for none
    Text ChildIds;         // ids of the children (CHIL) in family order
    Text SubmIds;          // ids of submitters
    Text Reserved1;        // kept and stored only
    Text CiteRows;         // rows of CiteRecords
    Text MediaRows;        // rows of MediaRecords
    Text NoteRows;         // rows of NoteRecords
    Text RefnRows;         // rows of SpareRecords
    Text RecordNumber;     // RIN; filled with "RTWV_F" and the row when empty at save
    Text TagRows;          // preserved lines
    Text BackRefs;         // records that refer to the family (the adoption events that name it)
    qint32 ChanRow = 0;    // row of ChanRecords, 0 for none
    qint32 MergeHit = 0;   // set by the merge
    qint16 ChildCount = 0; // number of children stated (NCHI)
    qint16 Deleted = 0;    // flag: the family is deleted
    qint16 Married = 0;    // 1 married, -1 not married, 0 undetermined

    static constexpr auto Fields()
    {
        using R = FamRecord;
        return std::tuple{field("Id", &R::Id, Bookkeeping),
                          field("Restriction", &R::Restriction),
                          field("EventRows", &R::EventRows, linkedRows<EventRecord>),
                          field("HusbandId", &R::HusbandId, idOf<IndiRecord>),
                          field("WifeId", &R::WifeId, idOf<IndiRecord>),
                          field("ChildIds", &R::ChildIds, idsOf<IndiRecord>),
                          field("ChildCount", &R::ChildCount),
                          field("SubmIds", &R::SubmIds, idsOf<SubmRecord>),
                          field("Reserved1", &R::Reserved1),
                          field("CiteRows", &R::CiteRows, linkedRows<CiteRecord>),
                          field("MediaRows", &R::MediaRows, linkedRows<MediaRecord>),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("RefnRows", &R::RefnRows, rowsOf<SpareRecord>),
                          field("RecordNumber", &R::RecordNumber, Bookkeeping),
                          field("ChanRow", &R::ChanRow, Bookkeeping, linkedRow<ChanRecord>),
                          field("Deleted", &R::Deleted, Bookkeeping),
                          field("Married", &R::Married),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("BackRefs", &R::BackRefs, Bookkeeping, referrerEntries),
                          field("MergeHit", &R::MergeHit, NotStored | Bookkeeping)};
    }
};

// The parts of a personal name that most names leave empty (NameRecord::Rare).
struct NameRare {
    Text NameValue;     // the NAME value composed from the parts, refreshed by the name editors
    Text Prefix;        // NPFX
    Text Nickname;      // NICK
    Text SurnamePrefix; // SPFX
    Text Suffix;        // NSFX
};

// One personal name of an individual (table NameRecords).
struct NameRecord {
    static constexpr char16_t Letter = u'V';

    Text ImportedName;       // the NAME value as read from the GEDCOM file
    Text Given;              // GIVN
    Text Surname;            // SURN
    Text CiteRows;           // rows of CiteRecords
    Text NoteRows;           // rows of NoteRecords
    Text TagRows;            // preserved lines
    Text Owner;              // the owning individual (BackRefEntry list)
    RarePart<NameRare> Rare; // the fields of NameRare, which most rows leave empty
    qint32 HoldRow = 0;      // row that a held copy belongs to; 0 in stored rows

    static constexpr auto Fields()
    {
        using R = NameRecord;
        using P = NameRare;
        return std::tuple{field("ImportedName", &R::ImportedName, FreeText),
                          field("NameValue", &R::Rare, &P::NameValue, Bookkeeping | FreeText),
                          field("Prefix", &R::Rare, &P::Prefix, FreeText),
                          field("Given", &R::Given, FreeText),
                          field("Nickname", &R::Rare, &P::Nickname, FreeText),
                          field("SurnamePrefix", &R::Rare, &P::SurnamePrefix, FreeText),
                          field("Surname", &R::Surname, FreeText),
                          field("Suffix", &R::Rare, &P::Suffix, FreeText),
                          field("CiteRows", &R::CiteRows, linkedRows<CiteRecord>),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("HoldRow", &R::HoldRow, Bookkeeping),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// The fields of an event that most rows leave empty (EventRecord::Rare).
struct EventRare {
    Text EventType;  // TYPE; for EVEN and ATTR the custom type name
    Text Descriptor; // the value of the event line (for example the occupation)
    Text Age;        // AGE of the individual, or of the husband for a family event
    Text WifeAge;    // AGE of the wife for a family event
    Text Agency;     // AGNC
    Text Cause;      // CAUS
    Text OrdStatus;  // STAT of a church ordinance
    Text Temple;     // TEMP code of a church ordinance
    Text FamcId;     // family id of the event's FAMC (adoption, birth, christening, child sealing)
    Text AdoptedBy;  // "HUSB", "WIFE" or "BOTH": who adopted (ADOP under FAMC)
};

// One event or attribute of an individual or a family (table EventRecords).
struct EventRecord {
    static constexpr char16_t Letter = u'D';

    Text Restriction; // RESN of the event
    Text Tag;         // GEDCOM tag (BIRT, MARR, OCCU, EVEN, ATTR, ADOP, SLGC ...)
    Text Date;        // DATE
    Text DisplayDate; // cached display form of Date; emptied when the display format changes
    Text DateKey;     // cached date key; the text before the first "/" is the year
    Text CiteRows;    // rows of CiteRecords
    Text MediaRows;   // rows of MediaRecords
    Text NoteRows;    // rows of NoteRecords
    Text OwnerId;     // id of the individual or family the event belongs to
    Text TagRows;     // preserved lines
    Text Owner;       // the owning individual or family
    RarePart<EventRare> Rare; // the fields of EventRare, which most rows leave empty
    qint32 PlaceRow = 0;      // row of PlaceDetailRecords, 0 for none
    qint32 AddrRow = 0;       // row of AddrRecords, 0 for none
    qint32 HoldRow = 0;       // row that a held copy belongs to; 0 in stored rows
    qint16 Asserted = 0;      // flag: stated to have happened without further details (value "Y")
    qint16 IsFamilyEvent = 0; // flag: the event belongs to a family

    static constexpr auto Fields()
    {
        using R = EventRecord;
        using P = EventRare;
        return std::tuple{field("Restriction", &R::Restriction),
                          field("PlaceRow", &R::PlaceRow, linkedRow<PlaceDetailRecord>),
                          field("AddrRow", &R::AddrRow, rowOf<AddrRecord>),
                          field("Tag", &R::Tag),
                          field("Asserted", &R::Asserted),
                          field("EventType", &R::Rare, &P::EventType, FreeText),
                          field("Descriptor", &R::Rare, &P::Descriptor, FreeText),
                          field("Date", &R::Date, FreeText),
                          field("DisplayDate", &R::DisplayDate, DisplayCache),
                          field("DateKey", &R::DateKey, Bookkeeping | DisplayCache),
                          field("Age", &R::Rare, &P::Age, FreeText),
                          field("WifeAge", &R::Rare, &P::WifeAge, FreeText),
                          field("Agency", &R::Rare, &P::Agency, FreeText),
                          field("Cause", &R::Rare, &P::Cause, FreeText),
                          field("OrdStatus", &R::Rare, &P::OrdStatus),
                          field("Temple", &R::Rare, &P::Temple),
                          field("CiteRows", &R::CiteRows, linkedRows<CiteRecord>),
                          field("MediaRows", &R::MediaRows, linkedRows<MediaRecord>),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("FamcId", &R::Rare, &P::FamcId, linkedId<FamRecord>),
                          field("AdoptedBy", &R::Rare, &P::AdoptedBy),
                          field("IsFamilyEvent", &R::IsFamilyEvent, Bookkeeping),
                          field("OwnerId", &R::OwnerId, Bookkeeping),
                          field("HoldRow", &R::HoldRow, Bookkeeping),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// An event that the file says did not happen ("1 DIV N"): kept with the value "N" and without
// the occurred flag, so that it is written back as a denial and never as the event itself.
inline constexpr char16_t DeniedEventValue[] = u"N";
inline bool IsDeniedEvent(const EventRecord& e)
{
    return !e.Asserted && e.Rare->Descriptor == QStringView(DeniedEventValue);
}

// The place of an event, repository or recorded source event (table PlaceDetailRecords).
struct PlaceDetailRecord {
    static constexpr char16_t Letter = u'W';

    Text Place;      // PLAC text
    Text PlaceExtra; // kept and stored
    Text Longitude;  // LONG
    Text Latitude;   // LATI
    Text CiteRows;   // rows of CiteRecords
    Text NoteRows;   // rows of NoteRecords
    Text TagRows;    // preserved lines
    Text Owner;      // the owning event, repository or source event

    static constexpr auto Fields()
    {
        using R = PlaceDetailRecord;
        return std::tuple{field("Place", &R::Place, FreeText),
                          field("PlaceExtra", &R::PlaceExtra),
                          field("Longitude", &R::Longitude),
                          field("Latitude", &R::Latitude),
                          field("CiteRows", &R::CiteRows, linkedRows<CiteRecord>),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// An address; its owner (event, repository, submitter, header) refers to it by AddrRow (table
// AddrRecords).
struct AddrRecord {
    Text AddrText; // ADDR text; several lines joined by CR LF
    Text Adr1;     // ADR1
    Text Adr2;     // ADR2
    Text City;     // CITY
    Text State;    // STAE
    Text Post;     // POST
    Text Country;  // CTRY
    Text Web;      // WWW
    Text Email;    // EMAIL
    Text Fax;      // FAX
    Text Phone1;   // first PHON
    Text Phone2;   // second PHON
    Text Phone3;   // third PHON

    static constexpr auto Fields()
    {
        using R = AddrRecord;
        return std::tuple{
            field("AddrText", &R::AddrText, FreeText), field("Adr1", &R::Adr1, FreeText),
            field("Adr2", &R::Adr2, FreeText),         field("City", &R::City, FreeText),
            field("State", &R::State, FreeText),       field("Post", &R::Post, FreeText),
            field("Country", &R::Country, FreeText),   field("Web", &R::Web, FreeText),
            field("Email", &R::Email, FreeText),       field("Fax", &R::Fax, FreeText),
            field("Phone1", &R::Phone1, FreeText),     field("Phone2", &R::Phone2, FreeText),
            field("Phone3", &R::Phone3, FreeText)};
    }
};

// An association of an individual with another record (table AssoRecords).
struct AssoRecord {
    static constexpr char16_t Letter = u'H';

    Text AssocId;   // id of the associated record
    Text Relation;  // RELA
    Text AssocType; // TYPE: kind of the associated record (INDI, FAM, NOTE ...); empty means INDI
    Text CiteRows;  // rows of CiteRecords
    Text NoteRows;  // rows of NoteRecords
    Text TagRows;   // preserved lines
    Text Owner;     // the owning individual

    static constexpr auto Fields()
    {
        using R = AssoRecord;
        return std::tuple{field("AssocId", &R::AssocId),
                          field("Relation", &R::Relation, FreeText),
                          field("AssocType", &R::AssocType),
                          field("CiteRows", &R::CiteRows, linkedRows<CiteRecord>),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// The link of a child to a family (table FamcLinkRecords).
struct FamcLinkRecord {
    static constexpr char16_t Letter = u'F';

    Text FamilyId;       // id of the family
    Text NoteRows;       // rows of NoteRecords
    Text TagRows;        // preserved lines
    Text Owner;          // the owning individual
    qint16 PediCode = 0; // 0 adopted, 1 birth, 2 foster, 3 sealing, 4 unknown

    static constexpr auto Fields()
    {
        using R = FamcLinkRecord;
        return std::tuple{field("FamilyId", &R::FamilyId, idOf<FamRecord>),
                          field("PediCode", &R::PediCode),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// The link of a spouse to a family (table FamsLinkRecords).
struct FamsLinkRecord {
    static constexpr char16_t Letter = u'G';

    Text FamilyId; // id of the family
    Text NoteRows; // rows of NoteRecords
    Text TagRows;  // preserved lines
    Text Owner;    // the owning individual

    static constexpr auto Fields()
    {
        using R = FamsLinkRecord;
        return std::tuple{field("FamilyId", &R::FamilyId, idOf<FamRecord>),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// The fields of a citation that most rows leave empty (CiteRecord::Rare).
struct CiteRare {
    Text EventCited;   // EVEN: the event type cited from
    Text Role;         // ROLE
    Text DataDate;     // DATE under DATA
    Text Reserved1;    // kept and stored only
    Text CiteTextRows; // rows of CiteTextRecords
    qint16 NoteOrPlaceOwner = 0;
};

// One source citation of any record or part (table CiteRecords).
struct CiteRecord {
    static constexpr char16_t Letter = u'B';

    Text SourceId;           // id of the cited source
    Text Page;               // PAGE
    Text Quality;            // QUAY
    Text DisplayDate;        // cached display form of DataDate
    Text NoteRows;           // rows of NoteRecords
    Text MediaRows;          // rows of MediaRecords
    Text TagRows;            // preserved lines
    Text Owner;              // the citing record or part
    RarePart<CiteRare> Rare; // the fields of CiteRare, which most rows leave empty
    // True when the GEDCOM reader met the citation under a note record or a place detail; the
    // report loader then counts the cited source as cited. Not stored in the project file.

    static constexpr auto Fields()
    {
        using R = CiteRecord;
        using P = CiteRare;
        return std::tuple{
            field("SourceId", &R::SourceId, linkedId<SourceRecord>),
            field("Page", &R::Page, FreeText),
            field("Quality", &R::Quality),
            field("EventCited", &R::Rare, &P::EventCited),
            field("Role", &R::Rare, &P::Role, FreeText),
            field("DataDate", &R::Rare, &P::DataDate, FreeText),
            field("DisplayDate", &R::DisplayDate, DisplayCache),
            field("Reserved1", &R::Rare, &P::Reserved1),
            field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
            field("MediaRows", &R::MediaRows, linkedRows<MediaRecord>),
            field("CiteTextRows", &R::Rare, &P::CiteTextRows, linkedRows<CiteTextRecord>),
            field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
            field("Owner", &R::Owner, Bookkeeping, ownerEntry),
            field("NoteOrPlaceOwner", &R::Rare, &P::NoteOrPlaceOwner, NotStored | Bookkeeping)};
    }
};

// One TEXT under the DATA of a citation (table CiteTextRecords).
struct CiteTextRecord {
    static constexpr char16_t Letter = u'C';

    rw::Text Text;      // the citation text (CR LF inside)
    rw::Text Reserved1; // kept and stored only
    rw::Text Owner;     // the owning citation

    static constexpr auto Fields()
    {
        using R = CiteTextRecord;
        return std::tuple{field("Text", &R::Text, FreeText), field("Reserved1", &R::Reserved1),
                          field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// The last change of a level-0 record, GEDCOM CHAN (table ChanRecords).
struct ChanRecord {
    static constexpr char16_t Letter = u'X';

    Text ChangeDate; // day, GEDCOM month code and year, as a GEDCOM date
    Text ChangeTime; // "h:mm:ss"
    Text NoteRows;   // rows of NoteRecords attached to the change
    Text TagRows;    // preserved lines
    Text Owner;      // ListSep, the owner's table letter (I, E, T, O, N, K) and its row

    static constexpr auto Fields()
    {
        using R = ChanRecord;
        return std::tuple{field("ChangeDate", &R::ChangeDate), field("ChangeTime", &R::ChangeTime),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("Owner", &R::Owner, Bookkeeping, soleOwnerEntry)};
    }
};

// A note (table NoteRecords).
struct NoteRecord {
    static constexpr char16_t Letter = u'N';

    rw::Text Id;           // N and a number, or a private note's number followed by ListSep
    rw::Text Text;         // the note text; lines joined by CR LF; may hold font-code mark-up
    rw::Text CiteRows;     // rows of CiteRecords
    rw::Text RefnRows;     // rows of SpareRecords
    rw::Text RecordNumber; // RIN; the project writer fills an empty one with "RTWV_N" and the row
    rw::Text TagRows;      // preserved lines
    rw::Text BackRefs;     // records that refer to the note
    qint32 ChanRow = 0;    // row of ChanRecords, 0 for none
    qint32 MergeHit = 0;   // set by the merge
    qint16 Attached =
        0; // flag set by the GEDCOM reader when a record's NOTE line refers to this note

    static constexpr auto Fields()
    {
        using R = NoteRecord;
        return std::tuple{field("Id", &R::Id, Bookkeeping),
                          field("Text", &R::Text, FreeText),
                          field("CiteRows", &R::CiteRows, linkedRows<CiteRecord>),
                          field("RefnRows", &R::RefnRows, rowsOf<SpareRecord>),
                          field("RecordNumber", &R::RecordNumber, Bookkeeping),
                          field("ChanRow", &R::ChanRow, Bookkeeping, linkedRow<ChanRecord>),
                          field("Attached", &R::Attached, Bookkeeping),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("BackRefs", &R::BackRefs, Bookkeeping, referrerEntries),
                          field("MergeHit", &R::MergeHit, NotStored | Bookkeeping)};
    }
};

// A source (table SourceRecords).
struct SourceRecord {
    static constexpr char16_t Letter = u'T';

    rw::Text Id;            // S and a number, or a private source's number followed by ListSep
    rw::Text Author;        // AUTH
    rw::Text Title;         // TITL
    rw::Text Abbreviation;  // ABBR
    rw::Text Publication;   // PUBL
    rw::Text Text;          // TEXT
    rw::Text MediaRows;     // rows of MediaRecords
    rw::Text NoteRows;      // rows of NoteRecords
    rw::Text RefnRows;      // rows of SpareRecords
    rw::Text RecordNumber;  // RIN; filled with "RTWV_S" and the row when empty at save
    rw::Text TagRows;       // preserved lines
    rw::Text BackRefs;      // citations and records that refer to the source
    qint32 DataRow = 0;     // row of SourceDataRecords (the DATA part), 0 for none
    qint32 RepoCiteRow = 0; // row of RepoCiteRecords (the REPO citation), 0 for none
    qint32 ChanRow = 0;     // row of ChanRecords, 0 for none
    qint32 MergeHit = 0;    // set by the merge

    static constexpr auto Fields()
    {
        using R = SourceRecord;
        return std::tuple{field("Id", &R::Id, Bookkeeping),
                          field("DataRow", &R::DataRow, linkedRow<SourceDataRecord>),
                          field("Author", &R::Author, FreeText),
                          field("Title", &R::Title, FreeText),
                          field("Abbreviation", &R::Abbreviation, FreeText),
                          field("Publication", &R::Publication, FreeText),
                          field("Text", &R::Text, FreeText),
                          field("RepoCiteRow", &R::RepoCiteRow, linkedRow<RepoCiteRecord>),
                          field("MediaRows", &R::MediaRows, linkedRows<MediaRecord>),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("RefnRows", &R::RefnRows, rowsOf<SpareRecord>),
                          field("RecordNumber", &R::RecordNumber, Bookkeeping),
                          field("ChanRow", &R::ChanRow, Bookkeeping, linkedRow<ChanRecord>),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("BackRefs", &R::BackRefs, Bookkeeping, referrerEntries),
                          field("MergeHit", &R::MergeHit, NotStored | Bookkeeping)};
    }
};

// The DATA part of a source (table SourceDataRecords).
struct SourceDataRecord {
    static constexpr char16_t Letter = u'R';

    Text SourceEventRows; // rows of SourceEventRecords (the EVEN lines)
    Text Agency;          // AGNC
    Text NoteRows;        // rows of NoteRecords
    Text TagRows;         // preserved lines
    Text Owner;           // the owning source

    static constexpr auto Fields()
    {
        using R = SourceDataRecord;
        return std::tuple{
            field("SourceEventRows", &R::SourceEventRows, linkedRows<SourceEventRecord>),
            field("Agency", &R::Agency, FreeText),
            field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
            field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
            field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// One EVEN line of a source's DATA: events recorded by the source (table SourceEventRecords).
struct SourceEventRecord {
    static constexpr char16_t Letter = u'S';

    Text EventTypes;     // value of the EVEN line: the recorded event tags
    Text Date;           // DATE (period covered)
    Text DisplayDate;    // cached display form of Date
    Text Reserved1;      // read from and written to the project file only
    Text Owner;          // the owning data part
    qint32 PlaceRow = 0; // row of PlaceDetailRecords, 0 for none
    qint32 AddrRow = 0;  // row of AddrRecords, 0 for none

    static constexpr auto Fields()
    {
        using R = SourceEventRecord;
        return std::tuple{field("PlaceRow", &R::PlaceRow, rowOf<PlaceDetailRecord>),
                          field("AddrRow", &R::AddrRow, rowOf<AddrRecord>),
                          field("EventTypes", &R::EventTypes),
                          field("Date", &R::Date, FreeText),
                          field("DisplayDate", &R::DisplayDate, DisplayCache),
                          field("Reserved1", &R::Reserved1),
                          field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// A repository (table RepoRecords).
struct RepoRecord {
    static constexpr char16_t Letter = u'O';

    Text Id;             // R and a number
    Text Name;           // NAME
    Text NoteRows;       // rows of NoteRecords
    Text RefnRows;       // rows of SpareRecords
    Text RecordNumber;   // RIN; filled with "RTWV_R" and the row when empty at save
    Text TagRows;        // preserved lines
    Text BackRefs;       // repository citations that refer to it
    qint32 PlaceRow = 0; // row of PlaceDetailRecords of the repository's place, 0 for none
    qint32 AddrRow = 0;  // row of AddrRecords, 0 for none
    qint32 ChanRow = 0;  // row of ChanRecords, 0 for none
    qint32 MergeHit = 0; // set by the merge

    static constexpr auto Fields()
    {
        using R = RepoRecord;
        return std::tuple{field("PlaceRow", &R::PlaceRow, rowOf<PlaceDetailRecord>),
                          field("AddrRow", &R::AddrRow, rowOf<AddrRecord>),
                          field("Id", &R::Id, Bookkeeping),
                          field("Name", &R::Name, FreeText),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("RefnRows", &R::RefnRows, rowsOf<SpareRecord>),
                          field("RecordNumber", &R::RecordNumber, Bookkeeping),
                          field("ChanRow", &R::ChanRow, Bookkeeping, linkedRow<ChanRecord>),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("BackRefs", &R::BackRefs, Bookkeeping, referrerEntries),
                          field("MergeHit", &R::MergeHit, NotStored | Bookkeeping)};
    }
};

// The REPO citation of a source (table RepoCiteRecords).
struct RepoCiteRecord {
    static constexpr char16_t Letter = u'P';

    Text RepoId;   // id of the repository
    Text NoteRows; // rows of NoteRecords
    Text CallRows; // rows of RepoCallRecords
    Text TagRows;  // preserved lines
    Text Owner;    // the owning source

    static constexpr auto Fields()
    {
        using R = RepoCiteRecord;
        return std::tuple{field("RepoId", &R::RepoId, linkedId<RepoRecord>),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("CallRows", &R::CallRows, rowsOf<RepoCallRecord>),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("Owner", &R::Owner, Bookkeeping, ownerEntry)};
    }
};

// One call number of a repository citation (table RepoCallRecords).
struct RepoCallRecord {
    static constexpr char16_t Letter = u'Q';

    Text CallNumber; // CALN
    Text MediaType;  // MEDI
    Text Owner;      // the owning repository citation

    static constexpr auto Fields()
    {
        using R = RepoCallRecord;
        return std::tuple{field("CallNumber", &R::CallNumber, FreeText),
                          field("MediaType", &R::MediaType, FreeText),
                          field("Owner", &R::Owner, NotStored | Bookkeeping, ownerEntry)};
    }
};

// A multimedia object (table MediaRecords).
struct MediaRecord {
    static constexpr char16_t Letter = u'U';

    Text Id;               // media id; a cut-out has the object's id, "@" and its area number
    Text Format;           // FORM as imported
    Text Title;            // TITL
    Text Date;             // DATE
    Text NoteRows;         // rows of NoteRecords
    Text File;             // FILE: path of the media file
    Text Primary;          // "Y" when the object is the primary picture of its owner
    Text Publish;          // publish mark
    Text Document;         // document (scan) mark
    Text CutOut;           // "Y" when the object is a cut-out of another picture
    Text CutFile;          // file of the cut-out picture
    Text ThumbFile;        // file of the thumbnail picture
    Text RefnRows;         // rows of SpareRecords
    Text RecordNumber;     // RIN
    Text BackRefs;         // records that refer to the object
    Text TagRows;          // preserved lines
    Text CiteRows;         // rows of CiteRecords citing the object
    qint32 CropLeft = 0;   // left edge of the cut-out area
    qint32 CropTop = 0;    // top edge of the cut-out area
    qint32 CropWidth = 0;  // width of the cut-out area; 0 for none
    qint32 CropHeight = 0; // height of the cut-out area; 0 for none
    qint32 ChanRow = 0;    // row of ChanRecords, 0 for none
    qint32 RefCount = 0;   // number of references; counted again by the back-reference walk on load
    qint32 MergeHit = 0;   // set by the merge

    static constexpr auto Fields()
    {
        using R = MediaRecord;
        return std::tuple{field("CropLeft", &R::CropLeft),
                          field("CropTop", &R::CropTop),
                          field("CropWidth", &R::CropWidth),
                          field("CropHeight", &R::CropHeight),
                          field("Id", &R::Id, Bookkeeping),
                          field("Format", &R::Format),
                          field("Title", &R::Title, FreeText),
                          field("Date", &R::Date),
                          field("NoteRows", &R::NoteRows, linkedRows<NoteRecord>),
                          field("File", &R::File),
                          field("Primary", &R::Primary),
                          field("Publish", &R::Publish),
                          field("Document", &R::Document),
                          field("CutOut", &R::CutOut),
                          field("CutFile", &R::CutFile),
                          field("ThumbFile", &R::ThumbFile),
                          field("RefnRows", &R::RefnRows, rowsOf<SpareRecord>),
                          field("RecordNumber", &R::RecordNumber, Bookkeeping),
                          field("ChanRow", &R::ChanRow, Bookkeeping, rowOf<ChanRecord>),
                          field("BackRefs", &R::BackRefs, Bookkeeping, referrerEntries),
                          field("RefCount", &R::RefCount, Bookkeeping, referrerCount),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("CiteRows", &R::CiteRows, linkedRows<CiteRecord>),
                          field("MergeHit", &R::MergeHit, NotStored | Bookkeeping)};
    }
};

// One REFN entry, a user reference number of a level-0 record (table SpareRecords).
struct SpareRecord {
    static constexpr char16_t Letter = u'Y';

    Text Refn;      // REFN value
    Text RefnType;  // TYPE of the reference
    Text Reserved1; // read from and written to the project file only
    Text Owner;     // the owning record

    static constexpr auto Fields()
    {
        using R = SpareRecord;
        return std::tuple{field("Refn", &R::Refn, FreeText),
                          field("RefnType", &R::RefnType, FreeText),
                          field("Reserved1", &R::Reserved1),
                          field("Owner", &R::Owner, NotStored | Bookkeeping, ownerEntry)};
    }
};

// One group of preserved non-standard GEDCOM lines (table TagRecords).
struct TagRecord {
    Text Context;             // set by the GEDCOM reader from its parse position
    Text Origin;              // name of the program the lines came from
    Text Lines;               // the preserved GEDCOM lines, joined by CR LF
    Text ContextText;         // set by the GEDCOM reader from the line the group stood under
    qint32 ContextNumber = 0; // set by the GEDCOM reader with ContextText
    qint16 Written = 0;       // flag set once the group has been written during an export

    static constexpr auto Fields()
    {
        using R = TagRecord;
        return std::tuple{field("Context", &R::Context, Bookkeeping),
                          field("Origin", &R::Origin, Bookkeeping),
                          field("Lines", &R::Lines, Bookkeeping),
                          field("ContextText", &R::ContextText, Bookkeeping),
                          field("ContextNumber", &R::ContextNumber, Bookkeeping),
                          field("Written", &R::Written, Bookkeeping)};
    }
};

// A submitter (table SubmRecords).
struct SubmRecord {
    static constexpr char16_t Letter = u'K';

    Text Id;              // submitter id (U and a number)
    Text Name;            // NAME
    Text MediaRows;       // rows of MediaRecords
    Text Language1;       // first LANG
    Text Language2;       // second LANG
    Text Language3;       // third LANG
    Text Rfn;             // RFN
    Text TagRows;         // preserved lines
    Text BackRefs;        // rebuilt by the submitter references of the GEDCOM writer
    qint32 Reserved1 = 0; // read from and written to the project file only
    qint32 AddrRow = 0;   // row of AddrRecords, 0 for none
    qint32 ChanRow = 0;   // row of ChanRecords, 0 for none
    qint32 MergeHit = 0;  // set by the merge

    static constexpr auto Fields()
    {
        using R = SubmRecord;
        return std::tuple{field("Id", &R::Id, Bookkeeping),
                          field("Name", &R::Name, FreeText),
                          field("Reserved1", &R::Reserved1),
                          field("AddrRow", &R::AddrRow, rowOf<AddrRecord>),
                          field("MediaRows", &R::MediaRows, linkedRows<MediaRecord>),
                          field("Language1", &R::Language1),
                          field("Language2", &R::Language2),
                          field("Language3", &R::Language3),
                          field("Rfn", &R::Rfn),
                          field("ChanRow", &R::ChanRow, Bookkeeping, linkedRow<ChanRecord>),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>),
                          field("BackRefs", &R::BackRefs, NotStored | Bookkeeping, referrerEntries),
                          field("MergeHit", &R::MergeHit, NotStored | Bookkeeping)};
    }
};

// The GEDCOM header of a slot's data (one per slot).
struct HeadRecord {
    Text SourceSystem;      // HEAD SOUR
    Text SourceVersion;     // SOUR VERS
    Text SourceName;        // SOUR NAME
    Text Corporation;       // SOUR CORP
    Text SourceDataName;    // SOUR DATA
    Text SourceDataDate;    // DATA DATE
    Text SourceDataCopr;    // DATA COPR
    Text Destination;       // DEST
    Text HeadDate;          // DATE
    Text HeadTime;          // TIME
    Text FileName;          // FILE
    Text HeadCopr;          // COPR
    Text GedcomVersion;     // GEDC VERS
    Text GedcomForm;        // GEDC FORM
    Text CharSet;           // CHAR
    Text CharSetVersion;    // CHAR VERS
    Text HeadPlaceForm;     // PLAC FORM
    Text Language;          // LANG
    Text SubmId;            // SUBM, with its at signs
    Text SubnId;            // SUBN, with its at signs
    Text HeadNote;          // NOTE, with its continuation lines
    Text TagRows;           // preserved lines
    qint32 CorpAddrRow = 0; // ADDR of CORP: row of AddrRecords, 0 for none

    static constexpr auto Fields()
    {
        using R = HeadRecord;
        return std::tuple{field("SourceSystem", &R::SourceSystem),
                          field("SourceVersion", &R::SourceVersion),
                          field("SourceName", &R::SourceName),
                          field("Corporation", &R::Corporation),
                          field("CorpAddrRow", &R::CorpAddrRow, rowOf<AddrRecord>),
                          field("SourceDataName", &R::SourceDataName),
                          field("SourceDataDate", &R::SourceDataDate),
                          field("SourceDataCopr", &R::SourceDataCopr),
                          field("Destination", &R::Destination),
                          field("HeadDate", &R::HeadDate),
                          field("HeadTime", &R::HeadTime),
                          field("FileName", &R::FileName),
                          field("HeadCopr", &R::HeadCopr),
                          field("GedcomVersion", &R::GedcomVersion),
                          field("GedcomForm", &R::GedcomForm),
                          field("CharSet", &R::CharSet),
                          field("CharSetVersion", &R::CharSetVersion),
                          field("HeadPlaceForm", &R::HeadPlaceForm),
                          field("Language", &R::Language),
                          field("SubmId", &R::SubmId, idOf<SubmRecord>),
                          field("SubnId", &R::SubnId, idOf<SubnRecord>),
                          field("HeadNote", &R::HeadNote, FreeText),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>)};
    }
};

// The GEDCOM submission record of a slot (one per slot).
struct SubnRecord {
    Text SubmId;         // SUBM of the submission
    Text Id;             // submission id; the header writer fills an empty one with "RTWV_SUBN"
    Text FamilyFile;     // FAMF
    Text Temple;         // TEMP
    Text AncestorGens;   // ANCE
    Text DescendantGens; // DESC
    Text Ordinance;      // ORDI
    Text RecordNumber;   // RIN; the writers fill an empty one with "RTWV_SUB0"
    Text TagRows;        // preserved lines

    static constexpr auto Fields()
    {
        using R = SubnRecord;
        return std::tuple{field("SubmId", &R::SubmId, idOf<SubmRecord>),
                          field("Id", &R::Id, Bookkeeping),
                          field("FamilyFile", &R::FamilyFile),
                          field("Temple", &R::Temple),
                          field("AncestorGens", &R::AncestorGens),
                          field("DescendantGens", &R::DescendantGens),
                          field("Ordinance", &R::Ordinance),
                          field("RecordNumber", &R::RecordNumber, Bookkeeping),
                          field("TagRows", &R::TagRows, Bookkeeping, rowsOf<TagRecord>)};
    }
};

// One media file of the project slot; the library is kept sorted by FileSortKey.
struct MediaLibEntry {
    Text FileKey;        // file name, Chr(8), folder with its trailing separator
    Text FileSortKey;    // FileKey in upper case
    Text Referrers;      // BackRefEntry list of the records that use the file
    Text MediaRows;      // rows of MediaRecords that name the file
    qint32 UseCount = 0; // number of uses
    qint32 HoldRow = 0;  // row that the missing-files check writes into its own copies

    static constexpr auto Fields()
    {
        using R = MediaLibEntry;
        return std::tuple{field("UseCount", &R::UseCount),
                          field("FileKey", &R::FileKey),
                          field("FileSortKey", &R::FileSortKey),
                          field("Referrers", &R::Referrers, referrerEntries),
                          field("MediaRows", &R::MediaRows, rowsOf<MediaRecord>),
                          field("HoldRow", &R::HoldRow)};
    }
};

// One distinct place with its coordinates; the library is kept sorted by PlaceKey.
struct PlaceLibEntry {
    Text Place;       // place text as first entered, case kept
    Text Longitude;   // longitude
    Text Latitude;    // latitude
    Text PlaceKey;    // upper-cased place, ListSep, latitude, ListSep, longitude
    Text DisplayText; // display text made from PlaceKey when the row is read back
    Text Referrers;   // BackRefEntry list of the referring events, repositories and source events
    qint32 UseCount = 0; // number of referrers

    static constexpr auto Fields()
    {
        using R = PlaceLibEntry;
        return std::tuple{field("UseCount", &R::UseCount),
                          field("Place", &R::Place),
                          field("Longitude", &R::Longitude),
                          field("Latitude", &R::Latitude),
                          field("PlaceKey", &R::PlaceKey),
                          field("DisplayText", &R::DisplayText, NotStored),
                          field("Referrers", &R::Referrers, referrerEntries)};
    }
};

// One line of the main window's person list (and, with the family fields, of the family list).
struct IndLisRow {
    Text GivenText;   // name prefix and given names, trimmed (family list: the husband's name)
    Text SurnameText; // surname and suffix, then ", " and the surname prefix (family list: the
                      // wife's name)
    Text BirthYear;   // year of birth shown (family list: the marriage year)
    Text DeathYear;   // year of death shown (family list: empty)
    Text IndiId;      // id of the individual (family list: of the family)

    static constexpr auto Fields()
    {
        using R = IndLisRow;
        return std::tuple{field("BirthYear", &R::BirthYear), field("DeathYear", &R::DeathYear),
                          field("IndiId", &R::IndiId), field("GivenText", &R::GivenText, FreeText),
                          field("SurnameText", &R::SurnameText, FreeText)};
    }
};

// A line of the main window's family list has the shape of a person-list line.
using FamLisRow = IndLisRow;

// The highest numeric part of record ids seen so far in one slot, one counter per kind.
struct HighIdNums {
    enum Kind {
        Individual,
        Family,
        Source,
        PrivateSource,
        Repository,
        Note,
        PrivateNote,
        Submitter,
        KindCount
    };
    std::array<double, KindCount> value{};
    double& operator[](Kind k) { return value[k]; }
    double operator[](Kind k) const { return value[k]; }
};

} // namespace rw
