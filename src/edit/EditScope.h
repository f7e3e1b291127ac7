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
#pragma once

#include "store/RecordStore.h"

#include <map>
#include <memory>
#include <vector>

namespace rw {

class EditScope {
public:
    // A scope over the store's active slot, nested in parent's when one is given.
    explicit EditScope(RecordStore& store, EditScope* parent = nullptr);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

    // Keeps every change; the parent scope, if any, can still undo them.
    void commit();
    // Puts the store back as it was when the scope opened.
    void rollback();
    bool isOpen() const { return open_; }

private:
    class HeldTable;
    template <class R> class HeldRows;

    void noteOpeningState();
    void watchTables(bool watching);
    void restoreOpeningState();

    RecordStore& store_;
    EditScope* parent_;
    int slot_;
    bool open_ = true;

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
};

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

private:
    RecordTable<R>& table_;
    const Row countAtOpen_;
    RowWatch<R>* const previous_;
    std::map<Row, R> rows_;
};

} // namespace rw
