// References: what refers to what, read from the records' field lists (store/Records.h). The
// back-reference walk, the reference checks and the project loader's range checks all come from
// here, so a reference added to a record type reaches each of them.
#pragma once

#include "store/RecordStore.h"

#include <type_traits>
#include <utility>

namespace rw {

// The letter that names R's table in back-reference entries; 0 for a table no entry names.
template <class R> constexpr char16_t LetterOf()
{
    if constexpr (requires { R::Letter; })
        return R::Letter;
    else
        return 0;
}

// The identifier index that finds a record of R.
template <class R> constexpr IndexKind IndexOf()
{
    if constexpr (std::is_same_v<R, IndiRecord>)
        return IndexKind::Indi;
    else if constexpr (std::is_same_v<R, FamRecord>)
        return IndexKind::Fam;
    else if constexpr (std::is_same_v<R, SourceRecord>)
        return IndexKind::Source;
    else if constexpr (std::is_same_v<R, RepoRecord>)
        return IndexKind::Repo;
    else if constexpr (std::is_same_v<R, NoteRecord>)
        return IndexKind::Note;
    else if constexpr (std::is_same_v<R, MediaRecord>)
        return IndexKind::Media;
    else
        static_assert(sizeof(R) == 0, "no identifier index holds this record type");
}

// The field of R that holds the entries of the records referring to it (its owner or its
// referrers), and the count of them; -1 for none.
template <class R> constexpr int BackFieldOf()
{
    return FieldOfForm<R, RefForm::Owner, RefForm::SoleOwner, RefForm::Referrers>();
}
template <class R> constexpr int CountFieldOf()
{
    return FieldOfForm<R, RefForm::ReferrerCount>();
}

// Calls f(ref, value) for every reference of the record that its target lists back.
template <class R, class F> void forEachLinkedReference(R& record, F&& f)
{
    forEachReference(record, [&](auto ref, auto& value) {
        if constexpr (decltype(ref)::linked)
            f(ref, value);
    });
}

// The table of R in a slot.
template <class R> RecordTable<R>& TableOf(SlotTables& t)
{
    RecordTable<R>* found = nullptr;
    t.forEachTable([&](auto& table) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(table)>, RecordTable<R>>)
            found = &table;
    });
    return *found;
}

// Calls f(table) for every table with a letter, in the order of the letters, while f answers
// true; false when f stopped it.
template <class F> bool forEachLetteredTable(SlotTables& t, F&& f)
{
    auto withLetter = [&](auto letter) {
        bool going = true;
        t.forEachTable([&](auto& table) {
            using R = typename std::remove_cvref_t<decltype(table)>::Record;
            if constexpr (LetterOf<R>() == std::remove_cvref_t<decltype(letter)>::value)
                going = going && f(table);
        });
        return going;
    };
    return [&]<size_t... I>(std::index_sequence<I...>)
    {
        return (withLetter(std::integral_constant<char16_t, char16_t(u'A' + I)>()) && ...);
    }
    (std::make_index_sequence<26>());
}

// Calls f(table) for the table whose letter is `letter`; false when no table has it.
template <class F> bool withLetteredTable(SlotTables& t, char16_t letter, F&& f)
{
    bool found = false;
    forEachLetteredTable(t, [&](auto& table) {
        using R = typename std::remove_cvref_t<decltype(table)>::Record;
        if (LetterOf<R>() != letter)
            return true;
        found = true;
        f(table);
        return false;
    });
    return found;
}

} // namespace rw
