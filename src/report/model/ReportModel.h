// ReportModel: the report engine's own model of persons, families, events, media items, notes,
// sources and repositories, with the list nodes that chain persons to their parent and spouse
// families and families to their children. One report run owns one model; the loader fills it
// (ReportBuild.h), the population analysis adds its results to the fields reserved for it, report
// creation its working values. The cache file (ReportCache.h) stores the loader's fields.
//
// Conventions of every table:
// - Rows run from 1 to the count; row 0 exists and stays blank. It is the template a new event
//   row is copied from and the sentinel that an index of 0 reads: no event, node or family.
// - An index field names a row of another table; 0 means none.
// - Flags are 16-bit: -1 true, 0 false.
// - Persons, families, notes, sources and repositories carry the row numbers of their records in
//   the record store's active slot, so the store's identifier lookups give report rows.
// - The events and media items of one owner are consecutive rows named by a first-row field and
//   a count; an owner's rows are appended while it is built, so two runs never interleave.
#pragma once

#include "dates/LineHeads.h"
#include "platform/LargeMemory.h"
#include "store/FieldList.h"
#include "store/Text.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace rw {

// Fields() of each record lists its loader fields once, in the order of the cache file, with
// the flags of FieldList.h: NotStored for the fields the cache leaves out (the tails of lists
// and the owner of an event, blank after a restore), and AsWord for a flag that the cache writes
// as True or False.
inline constexpr unsigned AsWord = 4u;

// One individual; the fields marked "analysis" and "report" are blank after loading.
struct ReportIndi {
    Text IndiId;         // record identifier; key of the individual index
    Text GivenNames;     // given names of the first personal name, cleaned
    Text MiddleInitials; // " P Q": initials of the second to fourth given names
    Text Surname;        // surname with its prefix, cleaned
    Text IndexSurname;   // surname as sorted ("Berg, van der" with the prefix option)
    Text NameSuffix;     // ", Jr." or empty
    Text NamePrefix;     // NPFX of the first name
    Text SpareText;
    Text Sex;
    Text Nickname;
    Text AssocRefs;          // ListSep and the row of each person whose associations name this one
    Text AncestorOrderCode;  // analysis
    Text ReachedThroughCode; // analysis
    Text NoteRefs;           // Chr(8) note row, Chr(7) "S" source row and its details
    Text SourceRefs;         // Chr(8) source row, then "P", "Q", "T", "N" parts
    Text PlateRefs;          // report
    Text AncTreeSeq;         // analysis
    Text AncTreeSeq2;        // analysis
    Text RelationPath;       // analysis
    Text PathChain;          // analysis
    Text AncChartLinks;      // report
    Text DescChartLinks;     // report
    Text IndiRin;            // RIN text
    qint32 ParentFamCount = 0;
    qint32 FirstParentLink = 0;
    qint32 LastParentLink = 0; // while building; not cached
    qint32 SpouseFamCount = 0;
    qint32 FirstSpouseLink = 0;
    qint32 LastSpouseLink = 0; // while building; not cached
    qint32 SpareNumber = 0;
    qint32 Generation = 0;         // analysis
    qint32 CollateralDistance = 0; // analysis
    qint32 RelationDistance = 0;   // analysis
    qint32 NonBirthSteps = 0;      // analysis
    qint32 InPopulation = 0;       // analysis: -1 once the analysis has reached the person
    qint32 StartsGroup = 0;        // analysis
    qint32 ChildOrderKey = 0;      // analysis
    qint32 SpouseNo = 0;           // analysis
    qint32 ReachedViaFamily = 0;   // analysis
    qint32 SectionRoot = 0;        // analysis
    qint32 SectionGroupNo = 0;     // analysis
    qint32 ReachedFrom = 0;        // analysis
    qint32 FirstEvent = 0;
    qint32 EventCount = 0;
    qint32 BirthEvent = 0; // set by the event order
    qint32 DeathEvent = 0;
    qint32 FirstMedia = 0;
    qint32 MediaCount = 0;
    qint32 DocumentCount = 0;
    qint32 RestingPlacePicCount = 0;
    qint32 EntryNumber = 0;   // report
    qint32 SectionStart = 0;  // analysis
    qint32 InReport = 0;      // report
    qint32 TreeAsPartner = 0; // report
    qint32 TreeAsChild = 0;   // report
    qint32 TreeOther = 0;     // report
    qint32 TreeIndexMark = 0; // report
    qint32 RelPathEntry = 0;  // report
    qint16 PrivateFlag = 0;
    qint16 ConfidentialFlag = 0;
    qint16 LivingFlag = 0;
    qint32 PortraitNo = 0; // 1-based position of the portrait in the media run
    qint16 Suppressed = 0; // report
    qint16 Withheld = 0;   // deleted, or private or confidential under the withholding options

    static constexpr auto Fields()
    {
        using R = ReportIndi;
        return std::tuple{field("IndiId", &R::IndiId),
                          field("IndiRin", &R::IndiRin),
                          field("GivenNames", &R::GivenNames),
                          field("MiddleInitials", &R::MiddleInitials),
                          field("Surname", &R::Surname),
                          field("IndexSurname", &R::IndexSurname),
                          field("NameSuffix", &R::NameSuffix),
                          field("NamePrefix", &R::NamePrefix),
                          field("PrivateFlag", &R::PrivateFlag),
                          field("ConfidentialFlag", &R::ConfidentialFlag),
                          field("LivingFlag", &R::LivingFlag),
                          field("SpareText", &R::SpareText),
                          field("Sex", &R::Sex),
                          field("Nickname", &R::Nickname),
                          field("AssocRefs", &R::AssocRefs),
                          field("ParentFamCount", &R::ParentFamCount),
                          field("FirstParentLink", &R::FirstParentLink),
                          field("SpouseFamCount", &R::SpouseFamCount),
                          field("FirstSpouseLink", &R::FirstSpouseLink),
                          field("SpareNumber", &R::SpareNumber),
                          field("FirstEvent", &R::FirstEvent),
                          field("EventCount", &R::EventCount),
                          field("BirthEvent", &R::BirthEvent),
                          field("DeathEvent", &R::DeathEvent),
                          field("NoteRefs", &R::NoteRefs),
                          field("SourceRefs", &R::SourceRefs),
                          field("FirstMedia", &R::FirstMedia),
                          field("MediaCount", &R::MediaCount),
                          field("PortraitNo", &R::PortraitNo),
                          field("DocumentCount", &R::DocumentCount),
                          field("RestingPlacePicCount", &R::RestingPlacePicCount),
                          field("Withheld", &R::Withheld, AsWord),
                          field("LastParentLink", &R::LastParentLink, NotStored),
                          field("LastSpouseLink", &R::LastSpouseLink, NotStored)};
    }
};

// One family.
struct ReportFam {
    Text FamId;
    Text FamSourceRefs;
    Text MarriageType; // TYPE of the marriage unless "Y" or "N"
    Text EndKind;      // "D" divorce, "A" annulment
    Text ChildrenSex;  // the sex all children share; set by the child sort
    Text FamPlateRefs; // report
    Text FamNoteRefs;
    Text FamAssocRefs; // ListSep and the row of each person whose associations name the family
    qint32 Husband = 0;
    qint32 Wife = 0;
    qint32 EngagementEvent = 0;
    qint32 FamStatus = 0; // 1 married, -1 not married, 0 not stated
    qint32 FamSpareNumber = 0;
    qint32 MarriageEvent = 0;
    qint32 EndEvent = 0;
    qint32 FirstFamEvent = 0;
    qint32 FamEventCount = 0;
    qint32 FirstChildLink = 0;
    qint32 LastChildLink = 0; // while building; not cached
    qint32 FirstFamMedia = 0;
    qint32 FamMediaCount = 0;
    qint32 FamDocumentCount = 0;
    qint32 FamilyTaken = 0; // analysis
    qint16 Engaged = 0;
    qint32 ChildCount = 0;
    qint32 ChildTotal = 0;    // the larger of NCHI and ChildCount
    qint16 DescChartMark = 0; // report
    qint16 FamWithheld = 0;

    static constexpr auto Fields()
    {
        using R = ReportFam;
        return std::tuple{field("FamId", &R::FamId),
                          field("FamSourceRefs", &R::FamSourceRefs),
                          field("Husband", &R::Husband),
                          field("Wife", &R::Wife),
                          field("FamStatus", &R::FamStatus),
                          field("Engaged", &R::Engaged),
                          field("EngagementEvent", &R::EngagementEvent),
                          field("FamSpareNumber", &R::FamSpareNumber),
                          field("MarriageEvent", &R::MarriageEvent),
                          field("MarriageType", &R::MarriageType),
                          field("EndKind", &R::EndKind),
                          field("EndEvent", &R::EndEvent),
                          field("FirstFamEvent", &R::FirstFamEvent),
                          field("FamEventCount", &R::FamEventCount),
                          field("ChildCount", &R::ChildCount),
                          field("FirstChildLink", &R::FirstChildLink),
                          field("ChildrenSex", &R::ChildrenSex),
                          field("ChildTotal", &R::ChildTotal),
                          field("FirstFamMedia", &R::FirstFamMedia),
                          field("FamMediaCount", &R::FamMediaCount),
                          field("FamDocumentCount", &R::FamDocumentCount),
                          field("FamNoteRefs", &R::FamNoteRefs),
                          field("FamAssocRefs", &R::FamAssocRefs),
                          field("FamWithheld", &R::FamWithheld, AsWord),
                          field("LastChildLink", &R::LastChildLink, NotStored)};
    }
};

// One event, name or association of a person or family.
struct ReportEvent {
    Text EventText;
    Text DateText;
    Text EventDateCode; // 22-character DateCode or "PARSEFAIL"
    Text AltCalendarText;
    Text Cause;
    Text Agency;
    Text EventPlace; // address Chr(8) place, the place maybe followed by Chr(7) lat ":" long
    Text AddressExtra;
    Text EventSourceRefs;
    Text EventNoteRefs;
    Text TypeText;
    Text EventTag;
    Text ExtraTag;
    double Age =
        0; // q x 1e9 + years x 1e6 + months x 1e3 + days; -1 CHILD, -2 INFANT, -3 STILLBORN
    double SecondAge = 0;
    qint32 EventCode = 0;
    qint32 OwnerSeq = 0; // not cached
    qint32 Owner = 0;    // not cached
    qint16 SpareFlag = 0;
    qint16 HappenedFlag = 0;
    qint16 PersonEvent = 0; // not cached

    static constexpr auto Fields()
    {
        using R = ReportEvent;
        return std::tuple{field("EventCode", &R::EventCode),
                          field("EventText", &R::EventText),
                          field("DateText", &R::DateText),
                          field("EventDateCode", &R::EventDateCode),
                          field("AltCalendarText", &R::AltCalendarText),
                          field("Age", &R::Age),
                          field("SecondAge", &R::SecondAge),
                          field("Cause", &R::Cause),
                          field("Agency", &R::Agency),
                          field("EventPlace", &R::EventPlace),
                          field("AddressExtra", &R::AddressExtra),
                          field("EventSourceRefs", &R::EventSourceRefs),
                          field("EventNoteRefs", &R::EventNoteRefs),
                          field("TypeText", &R::TypeText),
                          field("HappenedFlag", &R::HappenedFlag, AsWord),
                          field("ExtraTag", &R::ExtraTag),
                          field("SpareFlag", &R::SpareFlag, AsWord),
                          field("EventTag", &R::EventTag),
                          field("OwnerSeq", &R::OwnerSeq, NotStored),
                          field("Owner", &R::Owner, NotStored),
                          field("PersonEvent", &R::PersonEvent, NotStored)};
    }
};

// The event carries nothing a sentence could state: no date, place, agency, cause, type, value
// (beyond its tag and ListSep), sources, notes or ages; with withAddress no contact details
// either. The loader drops such events; the residence sentence lists them by their contact
// details alone.
bool IsNullEvent(const ReportEvent& ev, bool withAddress);

// One picture or file shown in the report.
struct ReportMediaItem {
    Text MediaFile;
    Text CutoutFile;
    Text ThumbFile;
    Text MediaTitle;
    Text MediaDate;
    Text MediaSourceRefs;
    Text MediaNoteRefs;
    Text MediaOwnerKind; // "INDI" for a person's own media
    qint32 PixelWidth = 0;
    qint32 PixelHeight = 0;
    qint16 MediaKind = 0; // 0 picture, 1 place of rest, 2 document
    qint16 DirectUse = 0;
    qint16 CutoutState = 0; // 0 none, -1 cropped, -2 whole picture, 1 the cut-out copy
    qint16 PlateMark = 0;   // report

    static constexpr auto Fields()
    {
        using R = ReportMediaItem;
        return std::tuple{field("MediaFile", &R::MediaFile),
                          field("CutoutFile", &R::CutoutFile),
                          field("ThumbFile", &R::ThumbFile),
                          field("MediaTitle", &R::MediaTitle),
                          field("MediaDate", &R::MediaDate),
                          field("MediaSourceRefs", &R::MediaSourceRefs),
                          field("MediaNoteRefs", &R::MediaNoteRefs),
                          field("MediaKind", &R::MediaKind),
                          field("PixelWidth", &R::PixelWidth),
                          field("PixelHeight", &R::PixelHeight),
                          field("DirectUse", &R::DirectUse),
                          field("CutoutState", &R::CutoutState),
                          field("MediaOwnerKind", &R::MediaOwnerKind)};
    }
};

struct ReportNoteItem {
    Text NoteId;
    Text NoteText;
    Text NoteSourceRefs;
    Text NoteReferrers;    // report
    qint32 NoteNumber = 0; // report
    qint32 NoteFlags = 0;
    qint16 NoteUsed = 0; // report

    static constexpr auto Fields()
    {
        using R = ReportNoteItem;
        return std::tuple{field("NoteId", &R::NoteId), field("NoteText", &R::NoteText),
                          field("NoteSourceRefs", &R::NoteSourceRefs),
                          field("NoteFlags", &R::NoteFlags)};
    }
};

struct ReportSourceItem {
    Text SourceId;
    Text SourceTitle;
    Text SourceAuthor;
    Text SourcePublication;
    Text SourceRepoId;
    Text SourceRepoName;
    Text SourceRepoPlace;
    Text SourceRepoExtra;
    Text SourceText;
    Text SourceNoteRefs;
    Text SourcePlateRefs; // report
    Text SourceReferrers; // report
    qint32 FirstSourceMedia = 0;
    qint32 SourceMediaCount = 0;
    qint32 SourceDocumentCount = 0;
    qint32 SourceNumber = 0; // report
    qint32 Cited = 0;        // -1 when a citation marks the source as cited
    qint16 SourceUsed = 0;   // report

    static constexpr auto Fields()
    {
        using R = ReportSourceItem;
        return std::tuple{field("SourceId", &R::SourceId),
                          field("SourceTitle", &R::SourceTitle),
                          field("SourceAuthor", &R::SourceAuthor),
                          field("SourcePublication", &R::SourcePublication),
                          field("SourceRepoId", &R::SourceRepoId),
                          field("SourceRepoName", &R::SourceRepoName),
                          field("SourceRepoPlace", &R::SourceRepoPlace),
                          field("SourceRepoExtra", &R::SourceRepoExtra),
                          field("SourceText", &R::SourceText),
                          field("SourceNoteRefs", &R::SourceNoteRefs),
                          field("Cited", &R::Cited),
                          field("FirstSourceMedia", &R::FirstSourceMedia),
                          field("SourceMediaCount", &R::SourceMediaCount),
                          field("SourceDocumentCount", &R::SourceDocumentCount)};
    }
};

struct ReportRepoItem {
    Text RepoId;
    Text RepoNameText;
    Text RepoPlaceText;
    Text RepoExtraText;

    static constexpr auto Fields()
    {
        using R = ReportRepoItem;
        return std::tuple{field("RepoId", &R::RepoId), field("RepoNameText", &R::RepoNameText),
                          field("RepoPlaceText", &R::RepoPlaceText),
                          field("RepoExtraText", &R::RepoExtraText)};
    }
};

// A node of ChildLinks (Row is a person) or ParentLinks (Row is a family).
struct LinkNode {
    Text RelationText;  // not written by the loader
    Text AdoptionCode;  // not written by the loader
    double SortKey = 0; // not written by the loader
    qint32 Row = 0;
    qint32 Next = 0; // 0 ends the list
    qint16 Kind = 0; // 0 adopted, 1 birth, 2 foster, 3 sealing

    static constexpr auto Fields()
    {
        using R = LinkNode;
        return std::tuple{field("Row", &R::Row),
                          field("Kind", &R::Kind),
                          field("RelationText", &R::RelationText),
                          field("AdoptionCode", &R::AdoptionCode),
                          field("SortKey", &R::SortKey),
                          field("Next", &R::Next)};
    }
};

struct SpouseNode {
    qint32 Family = 0;
    qint32 Next = 0;

    static constexpr auto Fields()
    {
        using R = SpouseNode;
        return std::tuple{field("Family", &R::Family), field("Next", &R::Next)};
    }
};

// A row of the subject dialog's list.
struct SubjectNameRow {
    Text Entry; // "Surname, Given, Sfx  {I1} 1800-1870"
    Text RowText;
    Text Id;

    static constexpr auto Fields()
    {
        using R = SubjectNameRow;
        return std::tuple{field("Entry", &R::Entry), field("RowText", &R::RowText),
                          field("Id", &R::Id)};
    }
};

// A row of the place index: one place of an event.
struct PlaceIndexRow {
    Text OwnerKind; // "I" or "F"
    Text EventName;
    Text AddressText;
    Text PlaceKey; // the place reversed and upper-cased, four spaces after it
    Text PlaceText;
    Text EventDateCode;
    Text DateText;
    Text AltCalendarText;
    double SortDate = 0; // completed from birth and death when the event has none
    qint32 FirstPerson = 0;
    qint32 SecondPerson = 0;

    static constexpr auto Fields()
    {
        using R = PlaceIndexRow;
        return std::tuple{
            field("FirstPerson", &R::FirstPerson), field("SecondPerson", &R::SecondPerson),
            field("OwnerKind", &R::OwnerKind),     field("EventName", &R::EventName),
            field("AddressText", &R::AddressText), field("PlaceKey", &R::PlaceKey),
            field("PlaceText", &R::PlaceText),     field("EventDateCode", &R::EventDateCode),
            field("DateText", &R::DateText),       field("AltCalendarText", &R::AltCalendarText),
            field("SortDate", &R::SortDate)};
    }
};

// A row of the occupation index.
struct OccupationIndexRow {
    Text Occupation;
    Text Employer;
    Text AddressText;
    Text PlaceText;
    Text EventDateCode;
    Text DateText;
    Text AltCalendarText;
    double SortDate = 0;
    qint32 Person = 0;

    static constexpr auto Fields()
    {
        using R = OccupationIndexRow;
        return std::tuple{
            field("Person", &R::Person),       field("Occupation", &R::Occupation),
            field("Employer", &R::Employer),   field("AddressText", &R::AddressText),
            field("PlaceText", &R::PlaceText), field("EventDateCode", &R::EventDateCode),
            field("DateText", &R::DateText),   field("AltCalendarText", &R::AltCalendarText),
            field("SortDate", &R::SortDate)};
    }
};

// A row of the cause-of-death index.
struct DeathCauseIndexRow {
    Text Cause;
    Text AddressText;
    Text PlaceText;
    Text EventDateCode;
    Text DateText;
    Text AltCalendarText;
    double SortDate = 0;
    qint32 Person = 0;

    static constexpr auto Fields()
    {
        using R = DeathCauseIndexRow;
        return std::tuple{field("Person", &R::Person),
                          field("Cause", &R::Cause),
                          field("AddressText", &R::AddressText),
                          field("PlaceText", &R::PlaceText),
                          field("EventDateCode", &R::EventDateCode),
                          field("DateText", &R::DateText),
                          field("AltCalendarText", &R::AltCalendarText),
                          field("SortDate", &R::SortDate)};
    }
};

// A row of the index of dates: one dated event.
struct DateIndexRow {
    Text OwnerKind;
    Text EventName;
    Text FullPlace;
    Text EventDateCode;
    Text DateText;
    Text AltCalendarText;
    double SortDate = 0;
    qint32 FirstPerson = 0;
    qint32 SecondPerson = 0;

    static constexpr auto Fields()
    {
        using R = DateIndexRow;
        return std::tuple{
            field("FirstPerson", &R::FirstPerson), field("SecondPerson", &R::SecondPerson),
            field("OwnerKind", &R::OwnerKind),     field("EventName", &R::EventName),
            field("FullPlace", &R::FullPlace),     field("EventDateCode", &R::EventDateCode),
            field("DateText", &R::DateText),       field("AltCalendarText", &R::AltCalendarText),
            field("SortDate", &R::SortDate)};
    }
};

// A table of report rows from 1 to count(), row 0 blank.
template <class R> class ReportTable {
public:
    ReportTable() : rows_(1) {}
    qint32 count() const { return qint32(rows_.size()) - 1; }
    R& operator[](qint32 row) { return rows_.at(size_t(row)); }
    const R& operator[](qint32 row) const { return rows_.at(size_t(row)); }
    // Appends a blank row and returns its number.
    qint32 append()
    {
        rows_.emplace_back();
        return count();
    }
    // Rows 1 to count blank (and any beyond dropped).
    void reset(qint32 count)
    {
        rows_.clear();
        reserve(count);
        rows_.resize(size_t(count) + 1);
    }
    // Keeps rows 1 to count; new rows are blank.
    void resize(qint32 count) { rows_.resize(size_t(count) + 1); }
    void dropLast() { rows_.pop_back(); }
    // Room for rows; a large table that has yet to be filled gets huge pages.
    void reserve(qint32 rows)
    {
        if (size_t(rows) + 1 <= rows_.capacity())
            return;
        rows_.reserve(size_t(rows) + 1);
        AskForHugePages(rows_.data() + rows_.size(), (rows_.capacity() - rows_.size()) * sizeof(R));
    }
    void shrink() { rows_.shrink_to_fit(); }
    // Faults in slice k of `slices` of the room that reserve() made and no row fills yet (of
    // its first `rows` rows at most), so that several threads take the page faults of a large
    // table before one thread fills it.
    void populateRoom(size_t k, size_t slices, size_t rows = SIZE_MAX)
    {
        const size_t spare = std::min(rows, rows_.capacity() - rows_.size());
        const size_t per = (spare + slices - 1) / slices;
        const size_t from = std::min(spare, k * per);
        const size_t to = std::min(spare, from + per);
        if (to > from)
            PopulatePages(rows_.data() + rows_.size() + from, (to - from) * sizeof(R));
    }
    // Moves the rows of other to the end of this table, leaving other empty.
    void takeRows(ReportTable& other)
    {
        rows_.insert(rows_.end(), std::make_move_iterator(other.rows_.begin() + 1),
                     std::make_move_iterator(other.rows_.end()));
        other.rows_.clear();
        other.rows_.shrink_to_fit();
        other.rows_.emplace_back();
    }
    size_t capacity() const { return rows_.capacity(); }

private:
    std::vector<R> rows_;
};

// Appends a node to the list of one owner (its first node, last node and count) and returns
// the node's row; the caller fills its payload.
template <class Node>
qint32 AppendListNode(ReportTable<Node>& nodes, qint32& first, qint32& last, qint32& count)
{
    const qint32 node = nodes.append();
    if (count == 0 || first == 0)
        first = node;
    else if (last != 0)
        nodes[last].Next = node;
    last = node;
    ++count;
    return node;
}

// The loader's run-wide totals that the report window and the report sections read.
struct ModelTotals {
    qint32 PersonSequence = 0; // owner runs begun; an event row takes it as OwnerSeq
    qint32 MDstackCount = 0;   // numeric dates read month first
    qint32 DMstackCount = 0;   // numeric dates read day first
    qint32 LoadedMediaCount = 0;
    qint32 PortraitTotal = 0;
    qint32 DocumentTotal = 0;
    qint32 FamMediaTotal = 0;
    qint32 SourceMediaTotal = 0;
    qint32 RestingPlaceTotal = 0;
    qint32 NoteRefTotal = 0;
    qint32 SourcesPresent = 0;
    qint16 AssocListsBuilt = 0;
    qint32 LoadedNoteCount = 0;
    qint32 LoadedSourceCount = 0;
    qint32 CiteRecordCount = 0; // the project's citations, shown by the report window
    // Built persons whose record has no identifier. Withheld rows are blank too but counted in
    // WithheldIndiCount alone, so that the shown count subtracts every row once.
    qint32 EmptyIdCount = 0;
    qint32 WithheldIndiCount = 0;
    qint32 WithheldFamCount = 0;
    qint32 SeveralSpouseFamilies = 0;
    qint32 SeveralParentFamilies = 0;
    qint32 SupersededMediaCount = 0;
    // The media files the build looked for and did not find, as the data names them, one a
    // line: a kept model is stale once one of them is there.
    Text MissingMediaFiles;
    Text CacheHeaderText1;
    Text CacheHeaderText2;
    Text CacheHeaderText3;
    Text SubjectIndiId; // the report subject chosen, or the fallback of a build

    friend bool operator==(const ModelTotals&, const ModelTotals&) = default;
};

class ReportModel : public NoticeOwners {
public:
    ReportTable<ReportIndi> ReportIndis;
    ReportTable<ReportFam> ReportFams;
    ReportTable<ReportEvent> ReportEvents;
    ReportTable<ReportMediaItem> ReportMediaItems;
    ReportTable<ReportNoteItem> ReportNoteItems;
    ReportTable<ReportSourceItem> ReportSourceItems;
    ReportTable<ReportRepoItem> ReportRepoItems;
    ReportTable<LinkNode> ChildLinks;
    ReportTable<LinkNode> ParentLinks;
    ReportTable<SpouseNode> SpouseLinks;
    ReportTable<SubjectNameRow> SubjectNameList;
    ReportTable<DateIndexRow> DateIndex;
    ReportTable<PlaceIndexRow> PlaceIndex;
    ReportTable<OccupationIndexRow> OccupationIndex;
    ReportTable<DeathCauseIndexRow> DeathCauseIndex;
    ModelTotals totals;

    // Back to the empty model.
    void clear();
    // Bytes the tables hold: their room, and the blocks of their rows' texts, a block that
    // several texts share counted once (the whole of it, also where the store holds it too).
    size_t memoryBytes() const;

    // Notice heads of the processing log name the model's records.
    QString individualId(int index) const override;
    QString individualName(int index) const override;
    QString familyId(int index) const override;
    QString noteId(int index) const override;
    QString noteText(int index) const override;

    // The person's display name for log lines: given names, surname and suffix.
    QString displayName(qint32 person) const;
};

} // namespace rw
