// Makes a slot of the store the active one for a scope and gives the slot that was active back
// at its end, on every path out of it.
#pragma once

#include "store/RecordStore.h"

namespace rw {

class SlotScope {
public:
    SlotScope(RecordStore& store, int slot) : store_(store), kept_(store.ActiveSlot())
    {
        store_.setActiveSlot(slot);
    }
    ~SlotScope() { store_.setActiveSlot(kept_); }
    SlotScope(const SlotScope&) = delete;
    SlotScope& operator=(const SlotScope&) = delete;

private:
    RecordStore& store_;
    int kept_;
};

} // namespace rw
