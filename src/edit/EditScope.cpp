/*
 * Records what happens to the active slot while a scope is open and, at the end, either keeps it
 * or puts it back. Opening hangs a watch on the tables and swaps in the scope's own index journal,
 * so writes reach the innermost scope. Ending gives both back to what was there before. The notice
 * is worked out by comparing held copies with the tables, so it has to be made before the copies
 * are handed to a parent or moved back. OwnerWalk then turns the changed rows into the individuals
 * and families they belong to.
 */
#include "edit/EditScope.h"

#include "store/ProjectFiles.h"
#include "store/RefLists.h"
#include "store/References.h"

#include <algorithm>
#include <optional>

namespace rw {

namespace {

// The individuals and families a changed row belongs to, found by following owner entries up
// to the level-0 record.
class OwnerWalk {
public:
    OwnerWalk(const RecordStore& store, EditNotice& notice)
        : store_(store), t_(const_cast<RecordStore&>(store).active()), notice_(notice)
    {
    }

    // before is null for a row appended since the opening, now is null for a row the table no
    // longer holds. Both versions are followed, so a row that moved from one owner to another
    // reports both.
    template <class R> void add(Row row, const R* before, const R* now)
    {
        if constexpr (std::is_same_v<R, IndiRecord>) {
            notice_.individuals.push_back(row);
            if (!before || !now || !(before->NameRows == now->NameRows))
                notice_.renamed.push_back(row);
        } else if constexpr (std::is_same_v<R, FamRecord>)
            notice_.families.push_back(row);
        else if constexpr (std::is_same_v<R, AddrRecord>)
            addresses_.push_back(row); // an address names no owner: its event names it
        for (const R* record : {before, now}) {
            if (!record)
                continue;
            if constexpr (std::is_same_v<R, NameRecord>)
                renamedOwner(record->Owner.view());
            if constexpr (requires { record->Owner; })
                follow(record->Owner.view(), 0);
            // A link names its family by id and not by an owner entry, so the id is looked up
            // here; addFamily drops the 0 of an id that leads to no row.
            if constexpr (std::is_same_v<R, FamcLinkRecord> || std::is_same_v<R, FamsLinkRecord>)
                addFamily(store_.GetFTableInd(record->FamilyId.view()));
        }
    }

    // Call once, after the last add(): the address pass still appends owners, so it must come
    // before the sorting and the removal of duplicates.
    void finish()
    {
        followAddresses();
        for (std::vector<Row>* rows : {&notice_.individuals, &notice_.families, &notice_.renamed}) {
            std::sort(rows->begin(), rows->end());
            rows->erase(std::unique(rows->begin(), rows->end()), rows->end());
        }
    }

private:
    void renamedOwner(QStringView owners)
    {
        // follow() appends what it finds to individuals, so whatever lies behind the old size is
        // the owner of this name and is copied to renamed.
        const size_t before = notice_.individuals.size();
        follow(owners, 0);
        notice_.renamed.insert(notice_.renamed.end(),
                               notice_.individuals.begin() + std::ptrdiff_t(before),
                               notice_.individuals.end());
    }

    // The owners of the events whose addresses changed, found in one pass over the events.
    void followAddresses()
    {
        if (addresses_.empty())
            return;
        std::sort(addresses_.begin(), addresses_.end());
        const auto& events = std::as_const(t_.EventRecords);
        for (Row e = 1; e <= events.count(); ++e)
            if (events[e].AddrRow > 0 &&
                std::binary_search(addresses_.begin(), addresses_.end(), Row(events[e].AddrRow)))
                follow(events[e].Owner.view(), 0);
    }

    void addFamily(Row fam)
    {
        if (fam > 0)
            notice_.families.push_back(fam);
    }

    // The first entry of an owner list: a table letter and a row.
    void follow(QStringView owners, int depth)
    {
        // The shortest entry is a separator, a letter and one digit, hence 3. The depth limit ends
        // the walk if owner entries lead round in a circle.
        if (owners.size() < 3 || owners[0] != ListSep || depth > 8)
            return;
        // With the next separator at position 4, mid(1, 3) takes positions 1 to 3; without a next
        // separator the rest of the text is the entry.
        qsizetype end = owners.indexOf(ListSep, 1);
        const QStringView entry = owners.mid(1, end < 0 ? -1 : end - 1);
        const char16_t letter = entry[0].unicode();
        const Row row = ListEntryRow(entry.mid(1));
        if (row < 1)
            return;
        if (letter == IndiRecord::Letter) {
            notice_.individuals.push_back(row);
            return;
        }
        if (letter == FamRecord::Letter) {
            addFamily(row);
            return;
        }
        // Any other letter is a part of a record: its own owner is followed one level deeper,
        // provided the row still exists.
        withLetteredTable(t_, letter, [&](auto& table) {
            const auto& held = std::as_const(table);
            if constexpr (requires { held[row].Owner; })
                if (held.holds(row))
                    follow(held[row].Owner.view(), depth + 1);
        });
    }

    const RecordStore& store_;
    SlotTables& t_; // read only: every row through a const table
    EditNotice& notice_;
    std::vector<Row> addresses_; // the changed rows of the address table
};

// Compares position by position, so the same entries in another order count as a change.
template <class R> bool SameEntries(const LibraryTable<R>& a, const LibraryTable<R>& b)
{
    if (a.count() != b.count())
        return false;
    for (Row r = 1; r <= a.count(); ++r)
        if (!FieldsEqual(a[r], b[r], NotStored))
            return false;
    return true;
}

} // namespace

EditScope::EditScope(RecordStore& store, EditScope* parent)
    : store_(store), parent_(parent), slot_(store.ActiveSlot())
{
    open();
}

// undoable_ is set before open() runs, because noteOpeningState() reads it to decide what to copy.
EditScope::EditScope(RecordStore& store, EditScope* parent, KeptEdits)
    : store_(store), parent_(parent), slot_(store.ActiveSlot()), undoable_(false)
{
    open();
}

void EditScope::open()
{
    store_.active().forEachTable([this](auto& table) {
        using R = typename std::remove_reference_t<decltype(table)>::Record;
        // HeldRows reads the table's row count and present watch as it is made, so this must come
        // before watchTables(true) replaces that watch.
        tables_.push_back(std::make_unique<HeldRows<R>>(table));
    });
    noteOpeningState();
    watchTables(true);
    parentJournal_ = store_.indexJournal();
    store_.setIndexJournal(&indexChanges_);
    notices_ = store_.notices();
    if (notices_) {
        // Read before the scope counts itself, so an outermost scope gets depth 0 and one opened
        // inside it gets 1.
        depth_ = notices_->openScopes();
        notices_->scopeOpened();
    }
}

EditScope::~EditScope()
{
    if (open_)
        rollback();
}

void EditScope::noteOpeningState()
{
    // The header and the submission are copied even for a command scope, since its notice compares
    // them too; the rest serves a rollback.
    const SlotTables& t = store_.active();
    head_ = t.Head;
    subn_ = t.Subn;
    if (!undoable_)
        return;
    highIds_ = t.HighIds;
    delIndiCount_ = t.DelIndiCount;
    delFamCount_ = t.DelFamCount;
    placeLibrary_ = t.PlaceLibrary;
    mediaLibrary_ = t.MediaLibrary;
    indLisRows_ = store_.IndLisRows;
    famLisRows_ = store_.FamLisRows;
    changes_ = store_.changes();
}

EditNotice EditScope::changesSinceOpening(bool undone) const
{
    EditNotice notice;
    notice.undone = undone;
    notice.handedOn = parent_ && parent_->open_;
    notice.depth = depth_;
    OwnerWalk owners(store_, notice);
    size_t i = 0;
    // tables_ was filled by the same forEachTable, so stepping i along pairs a table with its own
    // copies. The casts from void pointers to R depend on that order.
    store_.active().forEachTable([&](auto& table) {
        using R = typename std::remove_reference_t<decltype(table)>::Record;
        std::vector<Row>& rows = notice.rows[size_t(EditedTableOf<R>())];
        tables_[i++]->collect(rows, [&](Row row, const void* before, const void* now) {
            owners.add(row, static_cast<const R*>(before), static_cast<const R*>(now));
        });
        std::sort(rows.begin(), rows.end());
    });
    owners.finish();
    const SlotTables& t = store_.active();
    notice.header =
        !FieldsEqual(head_, t.Head, NotStored) || !FieldsEqual(subn_, t.Subn, NotStored);
    // A command scope took no library copies to compare, so both flags stay false in its notice.
    if (undoable_) {
        notice.placeLibrary = !SameEntries(placeLibrary_, t.PlaceLibrary);
        notice.mediaLibrary = !SameEntries(mediaLibrary_, t.MediaLibrary);
    }
    return notice;
}

// Out of the count of open scopes, then the notice told (the subscribers see the store as the
// scope leaves it).
void EditScope::end(const EditNotice* notice)
{
    if (!notices_)
        return;
    // Counted out before publishing, so a subscriber that asks openScopes() no longer finds this
    // scope in it.
    notices_->scopeEnded();
    if (notice)
        notices_->publish(*notice);
}

void EditScope::watchTables(bool watching)
{
    for (const auto& table : tables_)
        table->watch(watching);
}

void EditScope::commit()
{
    if (!open_)
        return;
    std::optional<EditNotice> notice;
    // The notice has to be ready before keep(), which moves the copies it is compared from to the
    // parent.
    if (notices_)
        notice = changesSinceOpening(false);
    keep(notice ? &*notice : nullptr);
}

EditNotice EditScope::commitTelling()
{
    if (!open_)
        return {};
    EditNotice notice = changesSinceOpening(false);
    keep(&notice);
    return notice;
}

void EditScope::keep(const EditNotice* notice)
{
    open_ = false;
    watchTables(false);
    store_.setIndexJournal(parentJournal_);
    if (parent_ && parent_->open_) {
        // The parent keeps a copy it already has, because that one is older and nearer to its own
        // opening. Rows appended after the parent opened are not handed over, as its rollback
        // drops them by count.
        for (size_t i = 0; i < tables_.size(); ++i)
            tables_[i]->handTo(*parent_->tables_[i]);
        // The parent's journal was set aside while this scope was open, so appending at its end
        // keeps the changes in the order they happened.
        parent_->indexChanges_.insert(parent_->indexChanges_.end(), indexChanges_.begin(),
                                      indexChanges_.end());
    }
    indexChanges_.clear();
    end(notice);
}

void EditScope::rollback()
{
    if (!open_)
        return;
    // A scope of kept edits has no lists or libraries to put back, so ending it this way commits.
    if (!undoable_)
        return commit();
    open_ = false;
    const int active = store_.ActiveSlot();
    // The copies belong to the slot that was active at opening. Another slot chosen since is set
    // aside for the put-back and made active again before the notice goes out.
    if (active != slot_)
        store_.setActiveSlot(slot_);
    std::optional<EditNotice> notice;
    if (notices_)
        notice = changesSinceOpening(true);
    // Nothing of the put-back is recorded: every row returns to a state an enclosing scope
    // already knows, so the tables' watches and the index journal are off meanwhile.
    store_.active().forEachTable([](auto& table) { table.setWatch(nullptr); });
    store_.setIndexJournal(nullptr);
    // Newest first, so that several changes of one index entry end at its state at opening.
    for (auto change = indexChanges_.rbegin(); change != indexChanges_.rend(); ++change)
        store_.undoIndexChange(*change);
    indexChanges_.clear();
    restoreOpeningState();
    watchTables(false); // back to the enclosing scope's watches
    store_.setIndexJournal(parentJournal_);
    if (active != slot_)
        store_.setActiveSlot(active);
    end(notice ? &*notice : nullptr);
}

void EditScope::holdMarks(ProjectState& project)
{
    // Takes the marks as they are now, so a call after an edit has marked the project would
    // restore the wrong state. The project must outlive the scope.
    marks_ = {&project, project.DataChanged, project.RecoverChanged};
}

void EditScope::restoreOpeningState()
{
    if (marks_.project) {
        marks_.project->DataChanged = marks_.dataChanged;
        marks_.project->RecoverChanged = marks_.recoverChanged;
    }
    for (const auto& table : tables_)
        table->restore();
    SlotTables& t = store_.active();
    t.Head = head_;
    t.Subn = subn_;
    t.HighIds = highIds_;
    t.DelIndiCount = delIndiCount_;
    t.DelFamCount = delFamCount_;
    // Moved and not copied: the scope is closed and needs them no more, and changesSinceOpening()
    // has already compared them.
    t.PlaceLibrary = std::move(placeLibrary_);
    t.MediaLibrary = std::move(mediaLibrary_);
    store_.IndLisRows = std::move(indLisRows_);
    store_.FamLisRows = std::move(famLisRows_);
    store_.changes() = changes_;
}

} // namespace rw
