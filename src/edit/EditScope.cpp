#include "edit/EditScope.h"

namespace rw {

EditScope::EditScope(RecordStore& store, EditScope* parent)
    : store_(store), parent_(parent), slot_(store.ActiveSlot())
{
    store_.active().forEachTable([this](auto& table) {
        using R = typename std::remove_reference_t<decltype(table)>::Record;
        tables_.push_back(std::make_unique<HeldRows<R>>(table));
    });
    noteOpeningState();
    watchTables(true);
    parentJournal_ = store_.indexJournal();
    store_.setIndexJournal(&indexChanges_);
}

EditScope::~EditScope()
{
    if (open_)
        rollback();
}

void EditScope::noteOpeningState()
{
    const SlotTables& t = store_.active();
    head_ = t.Head;
    subn_ = t.Subn;
    highIds_ = t.HighIds;
    delIndiCount_ = t.DelIndiCount;
    delFamCount_ = t.DelFamCount;
    placeLibrary_ = t.PlaceLibrary;
    mediaLibrary_ = t.MediaLibrary;
    indLisRows_ = store_.IndLisRows;
    famLisRows_ = store_.FamLisRows;
    changes_ = store_.changes();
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
    open_ = false;
    watchTables(false);
    store_.setIndexJournal(parentJournal_);
    if (parent_ && parent_->open_) {
        for (size_t i = 0; i < tables_.size(); ++i)
            tables_[i]->handTo(*parent_->tables_[i]);
        parent_->indexChanges_.insert(parent_->indexChanges_.end(), indexChanges_.begin(),
                                      indexChanges_.end());
    }
    indexChanges_.clear();
}

void EditScope::rollback()
{
    if (!open_)
        return;
    open_ = false;
    const int active = store_.ActiveSlot();
    if (active != slot_)
        store_.setActiveSlot(slot_);
    // Nothing of the put-back is recorded: every row returns to a state an enclosing scope
    // already knows, so the tables' watches and the index journal are off meanwhile.
    store_.active().forEachTable([](auto& table) { table.setWatch(nullptr); });
    store_.setIndexJournal(nullptr);
    for (auto change = indexChanges_.rbegin(); change != indexChanges_.rend(); ++change)
        store_.undoIndexChange(*change);
    indexChanges_.clear();
    restoreOpeningState();
    watchTables(false); // back to the enclosing scope's watches
    store_.setIndexJournal(parentJournal_);
    if (active != slot_)
        store_.setActiveSlot(active);
}

void EditScope::restoreOpeningState()
{
    for (const auto& table : tables_)
        table->restore();
    SlotTables& t = store_.active();
    t.Head = head_;
    t.Subn = subn_;
    t.HighIds = highIds_;
    t.DelIndiCount = delIndiCount_;
    t.DelFamCount = delFamCount_;
    t.PlaceLibrary = std::move(placeLibrary_);
    t.MediaLibrary = std::move(mediaLibrary_);
    store_.IndLisRows = std::move(indLisRows_);
    store_.FamLisRows = std::move(famLisRows_);
    store_.changes() = changes_;
}

} // namespace rw
