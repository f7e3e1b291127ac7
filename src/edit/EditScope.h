// EditScope: what a record dialog's Cancel undoes. A dialog opens a scope when it loads. From
// then on every table of the active slot tells the scope of each stored row about to be
// written, whatever routine writes it, and the scope copies the row the first time; the store
// tells it of every change of an identifier index. The scope also notes the size of every
// table, the header, the submission, the identifier counters, the libraries, the main window's
// lists and the change lists as they were at opening.
//
// rollback() (Cancel) puts all of that back: touched rows, index entries, counters and lists,
// and drops every row appended since. commit() (OK) keeps the changes; in a scope nested in a
// parent dialog's it hands its copies to the parent, so the parent's Cancel still undoes what a
// confirmed child did. A scope that ends neither committed nor rolled back rolls back: a dialog
// that leaves by an error path leaves the store as it found it.
//
// Scopes nest strictly: a child's scope opens after its parent's and ends before it.
//
// At its end a scope tells the store's EditNotices what changed (edit/EditNotice.h): a commit
// the rows that differ from what they were at opening, a rollback the rows it put back.
#pragma once

#include "edit/EditNotice.h"
#include "store/FieldList.h"
#include "store/RecordStore.h"

#include <map>
#include <memory>
#include <vector>

namespace rw {

struct ProjectState;

class EditScope {
public:
    // A scope over the store's active slot, nested in parent's when one is given.
    explicit EditScope(RecordStore& store, EditScope* parent = nullptr);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

    // The project's marks of unsaved change go back with the store on rollback: a Cancel that
    // undid every edit leaves nothing to save. Called once, right after the scope opened.
    void holdMarks(ProjectState& project);

    // Keeps every change; the parent scope, if any, can still undo them.
    void commit();
    // The same, and answers what the scope changed (also when the store has no notices).
    EditNotice commitTelling();
    // Puts the store back as it was when the scope opened.
    void rollback();
    bool isOpen() const { return open_; }
    // What a commit now would tell: the rows that differ from what they were at opening. The
    // scope stays open.
    EditNotice changesSoFar() const { return changesSinceOpening(false); }
    // The row of the table as it was when the scope opened, once it has been written since (by
    // this scope, or by a nested one whose copies it took at its commit); null for a row not
    // written, or appended since.
    template <class R> const R* before(const RecordTable<R>& table, Row row) const;

protected:
    // A scope of edits that no Cancel takes back (CommandScope): it notes what it needs to tell
    // what changed, not the lists and libraries a rollback would put back.
    struct KeptEdits {};
    EditScope(RecordStore& store, EditScope* parent, KeptEdits);

private:
    class HeldTable;
    template <class R> class HeldRows;

    void open();
    void noteOpeningState();
    void watchTables(bool watching);
    void restoreOpeningState();
    EditNotice changesSinceOpening(bool undone) const;
    void keep(const EditNotice* notice);
    void end(const EditNotice* notice);

    RecordStore& store_;
    EditScope* parent_;
    int slot_;
    bool open_ = true;
    bool undoable_ = true;
    EditNotices* notices_ = nullptr;
    int depth_ = 0;

    std::vector<std::unique_ptr<HeldTable>> tables_; // in the order of SlotTables::forEachTable
    std::vector<IndexChange> indexChanges_;
    std::vector<IndexChange>* parentJournal_ = nullptr;

    HeadRecord head_;
    SubnRecord subn_;
    HighIdNums highIds_;
    qint32 delIndiCount_ = 0;
    qint32 delFamCount_ = 0;
    LibraryTable<PlaceLibEntry> placeLibrary_;
    LibraryTable<MediaLibEntry> mediaLibrary_;
    std::vector<IndLisRow> indLisRows_;
    std::vector<FamLisRow> famLisRows_;
    ChangeTracking changes_;
    struct HeldMarks {
        ProjectState* project = nullptr;
        bool dataChanged = false;
        bool recoverChanged = false;
    } marks_;
};

// The copies of one table's touched rows, and the watch the table had before the scope.
class EditScope::HeldTable {
public:
    virtual ~HeldTable() = default;
    virtual void watch(bool on) = 0;
    // Back to the count at opening, then every copied row back.
    virtual void restore() = 0;
    // Moves the copies into the parent's entry of the same table where it holds none.
    virtual void handTo(HeldTable& parent) = 0;
    // Adds the rows that differ from their copies (SameAsCopied), and those appended since the
    // opening, to the notice's rows of table; onChanged(copy or null, now or null, row) for each.
    using ChangedRow = std::function<void(Row row, const void* before, const void* now)>;
    virtual void collect(std::vector<Row>& rows, const ChangedRow& onChanged) const = 0;
};

// Whether a row holds what the scope copied of it. The display caches that a window fills as it
// shows the row (an event's date as the user reads it and its year) are no edit of it: they
// follow from the row's other fields, which an edit of the date changes too.
template <class R> bool SameAsCopied(const R& copy, const R& now)
{
    return FieldsEqual(copy, now, NotStored | DisplayCache);
}

template <class R> class EditScope::HeldRows final : public HeldTable, public RowWatch<R> {
public:
    explicit HeldRows(RecordTable<R>& table)
        : table_(table), countAtOpen_(table.count()), previous_(table.watch())
    {
    }
    void beforeChange(Row row, const R& record) override
    {
        if (row >= 1 && row <= countAtOpen_)
            rows_.try_emplace(row, record);
    }
    void watch(bool on) override { table_.setWatch(on ? this : previous_); }
    void restore() override
    {
        table_.resize(countAtOpen_);
        for (auto& [row, record] : rows_)
            table_[row] = std::move(record);
        rows_.clear();
    }
    void handTo(HeldTable& parent) override
    {
        auto& theirs = static_cast<HeldRows&>(parent);
        for (auto& [row, record] : rows_)
            if (row <= theirs.countAtOpen_)
                theirs.rows_.try_emplace(row, std::move(record));
        rows_.clear();
    }
    const R* held(Row row) const
    {
        const auto found = rows_.find(row);
        return found == rows_.end() ? nullptr : &found->second;
    }
    void collect(std::vector<Row>& rows, const ChangedRow& onChanged) const override
    {
        const RecordTable<R>& table = table_;
        for (const auto& [row, record] : rows_) {
            const R* now = table.holds(row) ? &table[row] : nullptr;
            if (now && SameAsCopied(record, *now))
                continue;
            rows.push_back(row);
            onChanged(row, &record, now);
        }
        for (Row row = countAtOpen_ + 1; row <= table.count(); ++row) {
            rows.push_back(row);
            onChanged(row, nullptr, &table[row]);
        }
    }

private:
    RecordTable<R>& table_;
    const Row countAtOpen_;
    RowWatch<R>* const previous_;
    std::map<Row, R> rows_;
};

template <class R>
const R* EditScope::before([[maybe_unused]] const RecordTable<R>& table, Row row) const
{
    return static_cast<const HeldRows<R>&>(*tables_[size_t(EditedTableOf<R>())]).held(row);
}

// The scope of one command of the main window or a panel: what it changes stays, and at its end
// it tells what changed like any scope. It ends when it goes out of scope (or at commit); a
// nested dialog's Cancel inside it still undoes that dialog's own work.
class CommandScope final : public EditScope {
public:
    explicit CommandScope(RecordStore& store, EditScope* parent = nullptr)
        : EditScope(store, parent, KeptEdits{})
    {
    }
    ~CommandScope() { commit(); }
    void rollback() = delete;
};

} // namespace rw
