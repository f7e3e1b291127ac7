// Keeping back references exact while records are edited: when an edit adds a reference, the
// referring record's entry goes into the owner or referrers field of its target, as the
// back-reference walk would have entered it; when a reference goes, its entry comes out again.
// The store invariant checker compares the result with a fresh walk.
#pragma once

#include "store/RefLists.h"
#include "store/References.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace rw {

// Enters the entry (ListSep, letter, row) of a referring record into the target's back field.
// A referrer that only moved to another row is no new use: it leaves the use count alone.
template <class T> void EnterBackEntry(T& target, QStringView entry, bool newUse = true)
{
    constexpr int back = BackFieldOf<T>();
    static_assert(back >= 0, "the target keeps no back references");
    Text& field = target.*(FieldAt<T, back>().member);
    if constexpr (RefAt<T, back>::form == RefForm::SoleOwner)
        field = Text(entry);
    else
        field.append(entry);
    if constexpr (CountFieldOf<T>() >= 0)
        if (newUse)
            ++(target.*(FieldAt<T, CountFieldOf<T>()>().member));
}

// Takes one occurrence of the entry out of the target's back field.
template <class T> void ReleaseBackEntry(T& target, QStringView entry, bool endsUse = true)
{
    constexpr int back = BackFieldOf<T>();
    static_assert(back >= 0, "the target keeps no back references");
    Text& field = target.*(FieldAt<T, back>().member);
    const qsizetype before = field.view().size();
    if constexpr (RefAt<T, back>::form == RefForm::SoleOwner) {
        if (field.view() == entry)
            field.clear();
    } else {
        field = Text(RemoveFromList(field.view(), entry.mid(1)));
    }
    if constexpr (CountFieldOf<T>() >= 0) {
        auto& count = target.*(FieldAt<T, CountFieldOf<T>()>().member);
        if (endsUse && field.view().size() != before && count > 0)
            --count;
    }
}

// Calls f(target) for every stored record that one reference field's value names.
template <class Ref, class V, class F>
void ForEachTargetOf(RecordStore& store, const V& value, F&& f)
{
    using T = typename Ref::target;
    RecordTable<T>& table = TableOf<T>(store.active());
    if constexpr (Ref::form == RefForm::Rows) {
        ForEachListedRow(value.view(), table.count(), [&](Row row) { f(table[row]); });
    } else if constexpr (Ref::form == RefForm::Row) {
        if (value > 0 && value <= table.count())
            f(table[value]);
    } else {
        static_assert(Ref::form == RefForm::Id);
        if (value.isEmpty())
            return;
        const Row row = store.GetIndexRow(IndexOf<T>(), value.view());
        if (row >= 1 && row <= table.count())
            f(table[row]);
    }
}

// Takes the entry of record `row` of R out of everything the record refers to, before the
// record is emptied: its parts lose their owner, shared records lose one referrer each. A record
// that is moving to another row (moving true) keeps its uses counted.
template <class R>
void ReleaseReferencesOf(RecordStore& store, R& record, Row row, bool moving = false)
{
    const EntryText entry(LetterOf<R>(), row);
    forEachLinkedReference(record, [&](auto ref, auto& value) {
        ForEachTargetOf<decltype(ref)>(
            store, value, [&](auto& target) { ReleaseBackEntry(target, entry.view(), !moving); });
    });
}

// Whether T is a part of the record that refers to it (a citation, an event, a link), as
// against a record shared by many (a note, a source).
template <class T> constexpr bool IsPartRecord()
{
    constexpr int back = BackFieldOf<T>();
    if constexpr (back < 0)
        return false;
    else
        return RefAt<T, back>::form == RefForm::Owner || RefAt<T, back>::form == RefForm::SoleOwner;
}

// Empties the groups of kept lines the record lists: they stood under it in the imported file
// and belong to nothing else, so they go when it goes.
template <class R> void EmptyKeptLinesOf(SlotTables& t, R& record)
{
    forEachReference(record, [&](auto ref, auto& value) {
        using Ref = decltype(ref);
        if constexpr (std::is_same_v<typename Ref::target, TagRecord> && Ref::form == RefForm::Rows)
            ForEachListedRow(value.view(), t.TagRecords.count(),
                             [&](Row r) { t.TagRecords[r] = TagRecord{}; });
    });
}

// Empties the record at row of R, as a deletion does: the parts it alone owns (its names,
// events, links, citations) are emptied with it, with every group of kept lines of the record
// and its parts; the shared records it refers to lose it from their back references.
template <class R> void EmptyRecordWithParts(RecordStore& store, R& record, Row row)
{
    const EntryText entry(LetterOf<R>(), row);
    EmptyKeptLinesOf(store.active(), record);
    forEachLinkedReference(record, [&](auto ref, auto& value) {
        using Ref = decltype(ref);
        using T = typename Ref::target;
        if constexpr (IsPartRecord<T>() &&
                      (Ref::form == RefForm::Rows || Ref::form == RefForm::Row)) {
            RecordTable<T>& parts = TableOf<T>(store.active());
            const auto handle = [&](Row partRow) {
                T& part = parts[partRow];
                const Text& owner = part.*(FieldAt<T, BackFieldOf<T>()>().member);
                if (owner.view() == entry.view())
                    EmptyRecordWithParts(store, part, partRow);
                else
                    ReleaseBackEntry(part, entry.view());
            };
            if constexpr (Ref::form == RefForm::Rows)
                ForEachListedRow(value.view(), parts.count(), handle);
            else if (value >= 1 && value <= parts.count())
                handle(value);
        } else {
            ForEachTargetOf<Ref>(store, value,
                                 [&](auto& target) { ReleaseBackEntry(target, entry.view()); });
        }
    });
    record = R{};
}

// Enters the entry of record `row` of R into everything the record refers to, after its links
// were written: the counterpart of ReleaseReferencesOf. An edit that rewrites a record's links
// releases them first, writes, then enters them again.
template <class R>
void EnterReferencesOf(RecordStore& store, R& record, Row row, bool moving = false)
{
    const EntryText entry(LetterOf<R>(), row);
    forEachLinkedReference(record, [&](auto ref, auto& value) {
        ForEachTargetOf<decltype(ref)>(
            store, value, [&](auto& target) { EnterBackEntry(target, entry.view(), !moving); });
    });
}

// Moves the entry of record `row` of R from what `before` refers to over to what `now` refers
// to, one reference field at a time: a field that did not change leaves its targets alone, so
// their lists of referrers keep their order.
template <class R> void RewriteReferencesOf(RecordStore& store, R& before, R& now, Row row)
{
    const EntryText entry(LetterOf<R>(), row);
    // Read through a const record, a field of a rare part the record does not hold is the empty
    // part's own, which outlives the walk (a writable walk hands out a value that does not).
    std::vector<const void*> values;
    forEachLinkedReference(std::as_const(now),
                           [&](auto, const auto& value) { values.push_back(&value); });
    std::vector<bool> changed;
    forEachLinkedReference(before, [&](auto ref, auto& value) {
        using V = std::remove_cvref_t<decltype(value)>;
        changed.push_back(!(value == *static_cast<const V*>(values[changed.size()])));
        if (changed.back())
            ForEachTargetOf<decltype(ref)>(
                store, value, [&](auto& target) { ReleaseBackEntry(target, entry.view()); });
    });
    size_t field = 0;
    forEachLinkedReference(now, [&](auto ref, auto& value) {
        if (changed[field++])
            ForEachTargetOf<decltype(ref)>(
                store, value, [&](auto& target) { EnterBackEntry(target, entry.view()); });
    });
}

} // namespace rw
