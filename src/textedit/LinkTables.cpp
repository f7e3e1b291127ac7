/*
 * Indexes the identifiers of a document so that look-ups by identifier need no walk of its lines.
 * rebuild goes over the live lines once, puts record lines and pointers through identifierFor into
 * one hash table, and works out the dead links and unlinked records at the end. The look-ups fold
 * their argument to upper case and probe the same table, then follow the chain of record indexes
 * in nextSame_. The stored keys are views, either of the document's text or of a copy in folded_,
 * so the tables are good only while that text stays unchanged.
 */
#include "textedit/LinkTables.h"

#include <QHashFunctions>

#include <bit>

namespace rw::textedit {
namespace {

// The identifier as the tables hold it: upper-cased, copied only when it has small letters.
struct FoldedKey {
    // Owns the upper-cased text when there is one; view then points into it, so the key has to
    // outlive the use of its view.
    QString copy;
    QStringView view;
    explicit FoldedKey(QStringView xref) : view(xref)
    {
        for (const QChar c : xref) {
            if (c.isLower()) {
                copy = xref.toString().toUpper();
                view = copy;
                break;
            }
        }
    }
};

// The fixed seed gives a key the same hash at each call, which the hashes stored in identifiers_
// rely on.
size_t HashOf(QStringView key)
{
    return qHash(key, size_t(0));
}

} // namespace

// Makes a key that can stay in the tables. The copy moves into a deque because push_back there
// leaves the earlier elements in place, so views handed out before remain valid.
QStringView LinkTables::folded(QStringView text)
{
    FoldedKey key(text);
    if (key.copy.isEmpty())
        return text;
    folded_.push_back(std::move(key.copy));
    return folded_.back();
}

const LinkTables::Identifier* LinkTables::find(QStringView key) const
{
    if (slots_.empty())
        return nullptr;
    const size_t hash = HashOf(key);
    const size_t mask = slots_.size() - 1;
    // Linear probing, wrapped by the mask. It ends because at least half of the slots are empty,
    // and an empty slot means that the key was never added.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const qint32 index = slots_[slot];
        if (index < 0)
            return nullptr;
        const Identifier& id = identifiers_[size_t(index)];
        if (id.hash == hash && id.xref == key)
            return &id;
    }
}

LinkTables::Identifier& LinkTables::identifierFor(QStringView key)
{
    // Grows before the table gets more than half full: 64 slots hold 32 identifiers, and with the
    // 33rd, 2 * 33 = 66 exceeds 64 and the table doubles to 128.
    if (2 * (identifiers_.size() + 1) > slots_.size())
        growSlots();
    const size_t hash = HashOf(key);
    const size_t mask = slots_.size() - 1;
    size_t slot = hash & mask;
    for (; slots_[slot] >= 0; slot = (slot + 1) & mask) {
        Identifier& id = identifiers_[size_t(slots_[slot])];
        if (id.hash == hash && id.xref == key)
            return id;
    }
    slots_[slot] = qint32(identifiers_.size());
    // The reference holds only until the next identifier is added, since the vector may then move;
    // rebuild therefore keeps indexes, not pointers.
    return identifiers_.emplace_back(Identifier{key, hash});
}

void LinkTables::growSlots()
{
    slots_.assign(std::max<size_t>(64, 2 * slots_.size()), -1);
    const size_t mask = slots_.size() - 1;
    // The identifiers are all different, so they are placed again by their stored hashes without
    // comparing keys.
    for (size_t i = 0; i < identifiers_.size(); ++i) {
        size_t slot = identifiers_[i].hash & mask;
        while (slots_[slot] >= 0)
            slot = (slot + 1) & mask;
        slots_[slot] = qint32(i);
    }
}

bool LinkTables::rebuild(const GedDocument& doc, const std::atomic<bool>* stop)
{
    records_.clear();
    nextSame_.clear();
    recordIdentifier_.clear();
    deadLinks_.clear();
    unlinked_.clear();
    identifiers_.clear();
    folded_.clear();
    // About one record per ten lines; pointers mostly name records, so as many identifiers.
    const size_t expected = size_t(doc.lineCount()) / 8 + 16;
    records_.reserve(expected);
    nextSame_.reserve(expected);
    recordIdentifier_.reserve(expected);
    // Pointer lines below level 0 and their identifiers, for the dead links.
    std::vector<std::pair<LineNo, qint32>> pointers;
    pointers.reserve(expected);
    identifiers_.reserve(expected);
    // The mask needs a power of two: 1000 lines give expected = 141, and 282 rounds up to 512
    // slots.
    slots_.assign(std::bit_ceil(2 * expected), -1);
    quint32 walked = 0;
    for (LineNo row = doc.first(); row; row = doc.next(row)) {
        // The flag is read once in 65536 lines, which keeps its cost out of the walk. Stopping
        // here leaves deadLinks_ and unlinked_ empty.
        if (stop && (++walked & 0xFFFF) == 0 && stop->load(std::memory_order_relaxed))
            return false;
        const GedLineRec& rec = doc.line(row);
        // Most lines are neither record lines nor pointers: their text tells at once.
        const QStringView text = doc.text(row);
        // The test for empty text must come before back(). Level-0 lines pass whatever their last
        // character, as their identifier stands in the tag and not at the end.
        if (rec.Deleted || text.isEmpty() || (text.back() != u'@' && rec.level != 0))
            continue;
        if (rec.level == 0) {
            const QStringView tag = doc.tagView(row);
            if (!IsLinkTag(tag))
                continue;
            const QStringView key = folded(tag);
            const qint32 index = qint32(records_.size());
            records_.push_back({key, row});
            nextSame_.push_back(-1);
            Identifier& id = identifierFor(key);
            recordIdentifier_.push_back(qint32(&id - identifiers_.data()));
            // Appends the record to its identifier's chain. If records 0 and 3 share an
            // identifier, firstRecord stays 0, nextSame_[0] becomes 3 and lastRecord becomes 3.
            if (id.firstRecord < 0)
                id.firstRecord = index;
            else
                nextSame_[size_t(id.lastRecord)] = index;
            id.lastRecord = index;
        } else {
            const QStringView data = doc.data(row);
            if (!IsLinkTag(data))
                continue;
            Identifier& id = identifierFor(folded(data));
            id.named = true;
            if (rec.level > 0)
                pointers.emplace_back(row, qint32(&id - identifiers_.data()));
        }
    }
    // Decided only after the walk, because a pointer may stand before the record it names.
    for (const auto& [row, id] : pointers)
        if (identifiers_[size_t(id)].firstRecord < 0)
            deadLinks_.push_back(row);
    for (size_t i = 0; i < records_.size(); ++i)
        if (!identifiers_[size_t(recordIdentifier_[i])].named)
            unlinked_.push_back(records_[i].row);
    return true;
}

std::vector<LineNo> LinkTables::recordsOf(QStringView xref) const
{
    const FoldedKey key(xref);
    std::vector<LineNo> rows;
    if (const Identifier* id = find(key.view))
        for (qint32 i = id->firstRecord; i >= 0; i = nextSame_[size_t(i)])
            rows.push_back(records_[size_t(i)].row);
    return rows;
}

bool LinkTables::hasRecord(QStringView xref) const
{
    const FoldedKey key(xref);
    const Identifier* id = find(key.view);
    // An entry may exist only because a pointer names it, so finding it is not enough.
    return id && id->firstRecord >= 0;
}

bool LinkTables::isNamed(QStringView xref) const
{
    const FoldedKey key(xref);
    const Identifier* id = find(key.view);
    return id && id->named;
}

std::vector<std::vector<LineNo>> LinkTables::duplicates() const
{
    std::vector<std::vector<LineNo>> groups;
    for (size_t i = 0; i < records_.size(); ++i) {
        // Only the first record of a chain with a successor opens a group. With 0, 3 and 5
        // chained, 0 opens it, 3 is not the first and 5 has no successor. find cannot give nullptr
        // here, since rebuild added the key of each record.
        if (nextSame_[i] < 0 || find(records_[i].xref)->firstRecord != qint32(i))
            continue;
        std::vector<LineNo>& group = groups.emplace_back();
        for (qint32 j = qint32(i); j >= 0; j = nextSame_[size_t(j)])
            group.push_back(records_[size_t(j)].row);
    }
    return groups;
}

} // namespace rw::textedit
