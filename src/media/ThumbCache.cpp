/*
 * Keeps scaled pictures in a growing vector of slots, where a use counter stamped on adds and hits
 * decides which entry gives way once all slots are taken.
 */
#include "media/ThumbCache.h"

namespace rw {

void ThumbCache::ResetThumbCache()
{
    slots_.clear();
    useCounter_ = 0;
}

int ThumbCache::find(qint32 key) const
{
    // Freed slots carry key 0, so a search for 0 would otherwise hit one of them.
    if (key == 0)
        return -1;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].key == key)
            return int(i);
    return -1;
}

bool ThumbCache::RestoreThumbCache(qint32 key, QImage& picture, const QString& sourceFile)
{
    const int i = find(key);
    if (i < 0)
        return false;
    Entry& entry = slots_[size_t(i)];
    // With no source file given, this check is skipped and the key alone decides.
    if (!sourceFile.isEmpty() &&
        (entry.source != sourceFile || entry.sourceStamp != StampOfFile(sourceFile))) {
        entry.key = 0;
        entry.lastUse = 0;
        return false;
    }
    picture = entry.picture;
    // Counting up before storing makes the first stamp 1, so a lastUse of 0 marks only freed
    // slots.
    entry.lastUse = ++useCounter_;
    return true;
}

void ThumbCache::AddThumbCache(qint32 key, const QImage& picture, const QString& sourceFile)
{
    size_t slot = 0;
    if (slots_.size() < size_t(Capacity)) {
        slots_.emplace_back();
        slot = slots_.size() - 1;
    } else {
        // The least recently used of the entries in use; the first of equal ones. Freed slots
        // wait for the next reset.
        quint64 oldest = 0;
        // Stamps 7, 0, 3 pick index 2, as the 0 is passed over. If all slots are freed, slot stays
        // 0.
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].lastUse > 0 && (oldest == 0 || slots_[i].lastUse < oldest)) {
                oldest = slots_[i].lastUse;
                slot = i;
            }
    }
    Entry& entry = slots_[slot];
    entry.picture = picture;
    entry.key = key;
    entry.source = sourceFile;
    entry.sourceStamp = sourceFile.isEmpty() ? FileStamp() : StampOfFile(sourceFile);
    entry.lastUse = ++useCounter_;
}

void ThumbCache::RemoveThumbCache(qint32 key)
{
    const int i = find(key);
    if (i >= 0) {
        slots_[size_t(i)].key = 0;
        slots_[size_t(i)].lastUse = 0;
    }
}

int ThumbCache::slotOf(qint32 key) const
{
    return find(key) + 1;
}

} // namespace rw
