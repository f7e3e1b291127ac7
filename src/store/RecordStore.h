// RecordStore: the whole project in memory. Every record table exists in two slots: slot 0 holds
// the open project, slot 1 the file being merged into it. ActiveSlot chooses the slot of every
// operation that does not name one. Beside the tables the store keeps the identifier indexes of
// each slot, the person and family list rows, the report engine's reload flags with the
// changed-record lists, and the flags of loads that steer the index operations.
//
// One store is created per program run (and fresh by each test) and passed by reference.
#pragma once

#include "platform/NaturalOrder.h"
#include "store/IdIndex.h"
#include "store/LibraryTable.h"
#include "store/RecordTable.h"

#include <array>
#include <functional>
#include <vector>

namespace rw {

class RunContext;

// The identifier indexes of one slot, one per record kind (PTable maps place keys of the place
// import list, Part of the place library).
enum class IndexKind { Indi, Fam, Source, Repo, Note, Media, Place, Count };

// Everything one slot holds.
struct SlotTables {
    RecordTable<IndiRecord> IndiRecords;
    RecordTable<FamRecord> FamRecords;
    RecordTable<NameRecord> NameRecords;
    RecordTable<EventRecord> EventRecords;
    RecordTable<PlaceDetailRecord> PlaceDetailRecords;
    RecordTable<AddrRecord> AddrRecords;
    RecordTable<AssoRecord> AssoRecords;
    RecordTable<FamcLinkRecord> FamcLinkRecords;
    RecordTable<FamsLinkRecord> FamsLinkRecords;
    RecordTable<CiteRecord> CiteRecords;
    RecordTable<CiteTextRecord> CiteTextRecords;
    RecordTable<ChanRecord> ChanRecords;
    RecordTable<NoteRecord> NoteRecords;
    RecordTable<SourceRecord> SourceRecords;
    RecordTable<SourceDataRecord> SourceDataRecords;
    RecordTable<SourceEventRecord> SourceEventRecords;
    RecordTable<RepoRecord> RepoRecords;
    RecordTable<RepoCiteRecord> RepoCiteRecords;
    RecordTable<RepoCallRecord> RepoCallRecords;
    RecordTable<MediaRecord> MediaRecords;
    RecordTable<SpareRecord> SpareRecords;
    RecordTable<TagRecord> TagRecords;
    RecordTable<SubmRecord> SubmRecords;
    HeadRecord Head;
    SubnRecord Subn;
    HighIdNums HighIds;
    qint32 DelIndiCount = 0; // individual rows marked Deleted
    qint32 DelFamCount = 0;  // family rows marked Deleted

    LibraryTable<PlaceLibEntry> PlaceLibrary;
    LibraryTable<MediaLibEntry> MediaLibrary;
    // Places collected unsorted while a GEDCOM file is read, indexed by PTable; sorted into
    // PlaceLibrary once at the end of the read.
    LibraryTable<PlaceLibEntry> PlaceImportList;

    std::array<IdIndex, size_t(IndexKind::Count)> Indexes;

    // Calls f(table) for every record table of the slot.
    template <class F> void forEachTable(F&& f)
    {
        f(IndiRecords), f(FamRecords), f(NameRecords), f(EventRecords), f(PlaceDetailRecords);
        f(AddrRecords), f(AssoRecords), f(FamcLinkRecords), f(FamsLinkRecords), f(CiteRecords);
        f(CiteTextRecords), f(ChanRecords), f(NoteRecords), f(SourceRecords);
        f(SourceDataRecords), f(SourceEventRecords), f(RepoRecords), f(RepoCiteRecords);
        f(RepoCallRecords), f(MediaRecords), f(SpareRecords), f(TagRecords), f(SubmRecords);
    }
};

// Flags of loads and list rebuilds that the index operations read.
struct StoreFlags {
    bool ProjectLoadActive = false; // the project loader is reading a project file
    bool ProjectLoadFailed = false; // a duplicate identifier met while ProjectLoadActive was set
    bool ListRebuildActive = false; // the person or family list is rebuilt into a fresh index
    bool ReadingGedcom = false;     // a GEDCOM file is being read (places go to the import list)
};

// The report engine's reload flags, one per kind of data, raised by the editing steps.
enum class ChangeKind {
    Individuals,
    Families,
    PersonalNames,
    Aliases,
    Notes,
    Sources,
    RepoCallNumbers,
    RepoCitations,
    Repositories,
    Addresses,
    SourceData,
    Associations,
    Citations,
    Events,
    SourceEvents,
    Header,
    Submitters,
    ChangeRecords,
    Media,
    Submission,
    Count
};

struct ChangeTracking {
    std::array<bool, size_t(ChangeKind::Count)> RTPSChangesFlags{};
    // Changed-record lists: ListSep lists of row numbers.
    Text IndiChangeList;
    Text FamChangeList;
    Text MediaChangeList;
    Text NoteChangeList;
    Text SourceChangeList;
    Text RepoChangeList;
    // The report model that the editor keeps between report windows is built afresh at the next
    // load rather than brought up to date from the lists: set when a project is loaded, imported
    // or created and by changes that touch many records at once (merges, clean-ups).
    bool ReportRebuildNeeded = true;

    bool& flag(ChangeKind k) { return RTPSChangesFlags[size_t(k)]; }
};

// One change of an identifier index while an edit is recorded: the key and the row it named
// before (0 for none). `index` is an IndexKind, or IndLisIndex / FamLisIndex for the lists.
struct IndexChange {
    static constexpr int IndLisIndex = int(IndexKind::Count);
    static constexpr int FamLisIndex = IndLisIndex + 1;
    int index = 0;
    QString key;
    Row before = 0;
};

class EditNotices;

class RecordStore {
public:
    explicit RecordStore(RunContext& context);
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    RunContext& context() { return context_; }

    int ActiveSlot() const { return activeSlot_; }
    void setActiveSlot(int slot);
    SlotTables& active() { return slots_[size_t(activeSlot_)]; }
    const SlotTables& active() const { return slots_[size_t(activeSlot_)]; }
    SlotTables& slot(int slot) { return slots_[size_t(slot)]; }

    // Empties both slots: every table, header, submission, counters, indexes and libraries
    // (a new or opened project, a file read into slot 0).
    void ResetTables();
    // Empties one slot and keeps the other (the merge's reading of its file into slot 1).
    void ResetSlot(int slot);

    // The identifier indexes of the active slot. Keys compare without regard to letter case.
    // An add outside a long operation replaces an entry of the same key; during one (the run's
    // processActive set) the first entry wins, and during a project load a duplicate sets
    // ProjectLoadFailed. A lookup of an absent key gives 0. AddToIndex answers false when the
    // key already named a row.
    bool AddToIndex(IndexKind kind, QStringView id, Row row);
    void RemoveFromIndex(IndexKind kind, QStringView id);
    Row GetIndexRow(IndexKind kind, QStringView id) const;

    void AddToITable(QStringView id, Row row) { AddToIndex(IndexKind::Indi, id, row); }
    void AddToFTable(QStringView id, Row row) { AddToIndex(IndexKind::Fam, id, row); }
    void AddToSTable(QStringView id, Row row) { AddToIndex(IndexKind::Source, id, row); }
    void AddToRTable(QStringView id, Row row) { AddToIndex(IndexKind::Repo, id, row); }
    void AddToNTable(QStringView id, Row row) { AddToIndex(IndexKind::Note, id, row); }
    void AddToOTable(QStringView id, Row row) { AddToIndex(IndexKind::Media, id, row); }
    void AddToPTable(QStringView key, Row row) { AddToIndex(IndexKind::Place, key, row); }
    void RemoveFromITable(QStringView id) { RemoveFromIndex(IndexKind::Indi, id); }
    void RemoveFromFTable(QStringView id) { RemoveFromIndex(IndexKind::Fam, id); }
    void RemoveFromSTable(QStringView id) { RemoveFromIndex(IndexKind::Source, id); }
    void RemoveFromRTable(QStringView id) { RemoveFromIndex(IndexKind::Repo, id); }
    void RemoveFromNTable(QStringView id) { RemoveFromIndex(IndexKind::Note, id); }
    void RemoveFromOTable(QStringView id) { RemoveFromIndex(IndexKind::Media, id); }
    Row GetITableInd(QStringView id) const { return GetIndexRow(IndexKind::Indi, id); }
    Row GetFTableInd(QStringView id) const { return GetIndexRow(IndexKind::Fam, id); }
    Row GetSTableInd(QStringView id) const { return GetIndexRow(IndexKind::Source, id); }
    Row GetRTableInd(QStringView id) const { return GetIndexRow(IndexKind::Repo, id); }
    Row GetNTableInd(QStringView id) const { return GetIndexRow(IndexKind::Note, id); }
    Row GetOTableInd(QStringView id) const { return GetIndexRow(IndexKind::Media, id); }
    Row GetPTableInd(QStringView key) const { return GetIndexRow(IndexKind::Place, key); }

    // The main window's person and family lists (rows from 1, shared by both slots) and their
    // indexes. While ListRebuildActive is set an add does not replace an existing entry.
    std::vector<IndLisRow> IndLisRows = std::vector<IndLisRow>(1);
    std::vector<FamLisRow> FamLisRows = std::vector<FamLisRow>(1);
    void AddToIndLisTable(QStringView id, Row row) { addToListIndex(indLisTable_, id, row); }
    void AddToFamLisTable(QStringView id, Row row) { addToListIndex(famLisTable_, id, row); }
    void RemoveFromIndLisTable(QStringView id)
    {
        journal(IndexChange::IndLisIndex, id);
        indLisTable_.remove(id);
    }
    void RemoveFromFamLisTable(QStringView id)
    {
        journal(IndexChange::FamLisIndex, id);
        famLisTable_.remove(id);
    }
    Row GetIndLisTableInd(QStringView id) const { return indLisTable_.find(id); }
    Row GetFamLisTableInd(QStringView id) const { return famLisTable_.find(id); }
    void ClearIndLisTable() { indLisTable_.clear(); }
    void ClearFamLisTable() { famLisTable_.clear(); }
    // Room for about `entries` identifiers in a list's lookup, so that entering a list's lines
    // in any order keeps every numbered identifier in the lookup's array.
    void ReserveIndLisTable(qsizetype entries) { indLisTable_.reserve(entries); }
    void ReserveFamLisTable(qsizetype entries) { famLisTable_.reserve(entries); }

    // A new record's identifier: the kind's counter of the active slot goes up by one and the id
    // is the kind letter and the new number; a private source or note gets the number followed by
    // ListSep.
    QString NewRecordId(HighIdNums::Kind kind);

    // Where the index changes are recorded from now on (null for nowhere); `undoIndexChange`
    // puts one back.
    std::vector<IndexChange>* indexJournal() const { return indexJournal_; }
    void setIndexJournal(std::vector<IndexChange>* journal) { indexJournal_ = journal; }
    void undoIndexChange(const IndexChange& change);

    // Where the edits of the store tell what they changed (edit/EditNotice.h); none by default,
    // and then they tell nothing. The store does not own it.
    EditNotices* notices() const { return notices_; }
    void setNotices(EditNotices* notices) { notices_ = notices; }

    StoreFlags& flags() { return flags_; }
    const StoreFlags& flags() const { return flags_; }
    ChangeTracking& changes() { return changes_; }
    const ChangeTracking& changes() const { return changes_; }

    // Upper-casing of data keys (place library keys). The report languages install their own
    // with the locale adjustments; the default is the plain Unicode upper case.
    QString DataUCase(QStringView text) const { return dataUCase_(text); }
    void setDataUCase(std::function<QString(QStringView)> upper) { dataUCase_ = std::move(upper); }

    // The orders of the libraries: the place library sorts and searches its keys in natural order,
    // the media library in the locale's order.
    const NaturalOrder& naturalOrder() const { return naturalOrder_; }
    const Collator& collator() const { return collator_; }

private:
    void addToListIndex(IdIndex& index, QStringView id, Row row);
    IdIndex& indexNumbered(int index);
    void journal(int index, QStringView key);

    RunContext& context_;
    std::array<SlotTables, 2> slots_;
    int activeSlot_ = 0;
    IdIndex indLisTable_;
    IdIndex famLisTable_;
    std::vector<IndexChange>* indexJournal_ = nullptr;
    EditNotices* notices_ = nullptr;
    StoreFlags flags_;
    ChangeTracking changes_;
    std::function<QString(QStringView)> dataUCase_;
    NaturalOrder naturalOrder_;
    Collator collator_;
};

} // namespace rw
