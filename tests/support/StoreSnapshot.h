// StoreSnapshot: a copy of every stored field of the active slot (tables, header, submission,
// identifier counters, libraries, the main window's lists and the change lists), and the list of
// what differs from it now. The tests of Cancel take one before a dialog opens and check that
// nothing differs after it closed. Fields the program keeps only while it runs (display
// caches) are left out.
#pragma once

#include "store/RecordStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace rw::testing {

// The constructor fills checks_ with one closure per table, record, library, list or group of
// counters, each owning its copy of the old values; differences() runs them against the store as
// it is then. The record tables are bound by reference to the slot active at construction, while
// the other checks ask for the active slot when they run, so the same slot must be active at both
// times. The store must outlive the snapshot.
class StoreSnapshot {
public:
    explicit StoreSnapshot(RecordStore& store) : store_(store)
    {
        SlotTables& t = store.active();
        // The generic lambda lets hold() deduce a different record type for each table.
        forEachNamedTable(t, [this](const char* name, auto& table) { hold(name, table); });
        // A getter is passed beside the record because the check has to find the present one again
        // later.
        holdRecord(
            "Head", t.Head, [](RecordStore & s) -> auto& { return s.active().Head; });
        holdRecord(
            "Subn", t.Subn, [](RecordStore & s) -> auto& { return s.active().Subn; });
        holdLibrary(
            "PlaceLibrary", t.PlaceLibrary,
            [](RecordStore & s) -> auto& { return s.active().PlaceLibrary; });
        holdLibrary(
            "MediaLibrary", t.MediaLibrary,
            [](RecordStore & s) -> auto& { return s.active().MediaLibrary; });
        holdRows(
            "IndLisRows", store.IndLisRows, [](RecordStore & s) -> auto& { return s.IndLisRows; });
        holdRows(
            "FamLisRows", store.FamLisRows, [](RecordStore & s) -> auto& { return s.FamLisRows; });
        // Plain copies, not references: the closure below captures them by value and so keeps the
        // old state while the store moves on.
        const HighIdNums ids = t.HighIds;
        const qint32 delIndi = t.DelIndiCount, delFam = t.DelFamCount;
        const ChangeTracking changes = store.changes();
        checks_.push_back([=](RecordStore& s, Differences& out) {
            const SlotTables& now = s.active();
            for (int k = 0; k < HighIdNums::KindCount; ++k)
                compare(out, "HighIds[" + std::to_string(k) + "]", ids.value[size_t(k)],
                        now.HighIds.value[size_t(k)]);
            compare(out, "DelIndiCount", delIndi, now.DelIndiCount);
            compare(out, "DelFamCount", delFam, now.DelFamCount);
            ChangeTracking& c = s.changes();
            for (size_t k = 0; k < changes.RTPSChangesFlags.size(); ++k)
                compare(out, "RTPSChangesFlags[" + std::to_string(k) + "]",
                        changes.RTPSChangesFlags[k], c.RTPSChangesFlags[k]);
            compare(out, "IndiChangeList", changes.IndiChangeList, c.IndiChangeList);
            compare(out, "FamChangeList", changes.FamChangeList, c.FamChangeList);
            compare(out, "MediaChangeList", changes.MediaChangeList, c.MediaChangeList);
            compare(out, "NoteChangeList", changes.NoteChangeList, c.NoteChangeList);
            compare(out, "SourceChangeList", changes.SourceChangeList, c.SourceChangeList);
            compare(out, "RepoChangeList", changes.RepoChangeList, c.RepoChangeList);
        });
    }

    // What differs from the snapshot, one line each ("SourceRecords[3].Title: "A" -> "B"").
    std::vector<std::string> differences() const
    {
        Differences out;
        // Checks run in the order they were added, record tables first and change lists last,
        // which fixes the order of the lines.
        for (const auto& check : checks_)
            check(store_, out);
        return out;
    }

    // Succeeds when nothing differs; otherwise lists the first differences.
    ::testing::AssertionResult unchanged() const
    {
        const std::vector<std::string> found = differences();
        if (found.empty())
            return ::testing::AssertionSuccess();
        std::ostringstream text;
        text << found.size() << " differences:";
        // The count above is the full one; only the listing stops at 20, so 25 differences print
        // "25 differences:" and 20 lines.
        for (size_t i = 0; i < found.size() && i < 20; ++i)
            text << "\n  " << found[i];
        return ::testing::AssertionFailure() << text.str();
    }

    // Calls f(name, table) for every record table of the slot.
    template <class F> static void forEachNamedTable(SlotTables& t, F&& f)
    {
        // A table left out here is not compared at all. The name is kept as a bare pointer by
        // hold(), so f must get a string literal or something as long-lived.
        f("IndiRecords", t.IndiRecords), f("FamRecords", t.FamRecords);
        f("NameRecords", t.NameRecords), f("EventRecords", t.EventRecords);
        f("PlaceDetailRecords", t.PlaceDetailRecords), f("AddrRecords", t.AddrRecords);
        f("AssoRecords", t.AssoRecords), f("FamcLinkRecords", t.FamcLinkRecords);
        f("FamsLinkRecords", t.FamsLinkRecords), f("CiteRecords", t.CiteRecords);
        f("CiteTextRecords", t.CiteTextRecords), f("ChanRecords", t.ChanRecords);
        f("NoteRecords", t.NoteRecords), f("SourceRecords", t.SourceRecords);
        f("SourceDataRecords", t.SourceDataRecords), f("SourceEventRecords", t.SourceEventRecords);
        f("RepoRecords", t.RepoRecords), f("RepoCiteRecords", t.RepoCiteRecords);
        f("RepoCallRecords", t.RepoCallRecords), f("MediaRecords", t.MediaRecords);
        f("SpareRecords", t.SpareRecords), f("TagRecords", t.TagRecords);
        f("SubmRecords", t.SubmRecords);
    }

private:
    using Differences = std::vector<std::string>;

    // Bool and the small integer types print as numbers. A type that is none of these, an enum for
    // example, gives "(value)", so its line tells that the field changed but not how.
    template <class V> static std::string show(const V& v)
    {
        if constexpr (std::is_same_v<V, Text>)
            return '"' + v.view().toString().toStdString() + '"';
        else if constexpr (std::is_same_v<V, QString>)
            return '"' + v.toStdString() + '"';
        else if constexpr (std::is_arithmetic_v<V>)
            return std::to_string(v);
        else
            return "(value)";
    }
    // Both values must have the same type V, and it needs an operator==; show() is called only for
    // a pair that differs.
    template <class V>
    static void compare(Differences& out, const std::string& what, const V& before, const V& now)
    {
        if (!(before == now))
            out.push_back(what + ": " + show(before) + " -> " + show(now));
    }
    template <class R>
    static void compareRecord(Differences& out, const std::string& what, const R& before,
                              const R& now)
    {
        forEachFieldPair(before, now,
                         [&](const char* name, const auto& a, const auto& b, unsigned flags) {
                             // Fields flagged NotStored may change while a dialog is open without
                             // counting as a difference.
                             if (!(flags & NotStored))
                                 compare(out, what + '.' + name, a, b);
                         });
    }
    // Rows are numbered from 1 in the table and from 0 in the copy, so table row r is rows[r - 1].
    template <class R> void hold(const char* name, RecordTable<R>& table)
    {
        std::vector<R> rows;
        for (Row r = 1; r <= table.count(); ++r)
            rows.push_back(table[r]);
        checks_.push_back([name, rows = std::move(rows), &table](RecordStore&, Differences& out) {
            // A changed row count gets a line of its own, and the rows both sides have are still
            // compared: with 3 rows before and 4 now, rows 1 to 3 are checked and the fourth shows
            // only in the count.
            if (Row(rows.size()) != table.count())
                out.push_back(std::string(name) + ": " + std::to_string(rows.size()) + " rows -> " +
                              std::to_string(table.count()));
            // Rows are paired by number, not by identity, so a row that moved is reported field by
            // field at its new place.
            for (Row r = 1; r <= table.count() && size_t(r) <= rows.size(); ++r)
                compareRecord(out, std::string(name) + '[' + std::to_string(r) + ']',
                              rows[size_t(r - 1)], table[r]);
        });
    }
    template <class R, class Get> void holdRecord(const char* name, const R& record, Get get)
    {
        // Capturing the reference parameter by value copies the whole record into the closure.
        checks_.push_back([name, record, get](RecordStore& s, Differences& out) {
            compareRecord(out, name, record, get(s));
        });
    }
    // Works as hold() does, except that the library is fetched through get at each comparison
    // instead of being bound now.
    template <class E, class Get>
    void holdLibrary(const char* name, const LibraryTable<E>& library, Get get)
    {
        std::vector<E> rows;
        for (Row r = 1; r <= library.count(); ++r)
            rows.push_back(library[r]);
        checks_.push_back([name, rows = std::move(rows), get](RecordStore& s, Differences& out) {
            const LibraryTable<E>& now = get(s);
            if (Row(rows.size()) != now.count())
                out.push_back(std::string(name) + ": " + std::to_string(rows.size()) + " rows -> " +
                              std::to_string(now.count()));
            for (Row r = 1; r <= now.count() && size_t(r) <= rows.size(); ++r)
                compareRecord(out, std::string(name) + '[' + std::to_string(r) + ']',
                              rows[size_t(r - 1)], now[r]);
        });
    }
    template <class E, class Get>
    void holdRows(const char* name, const std::vector<E>& list, Get get)
    {
        checks_.push_back([name, list, get](RecordStore& s, Differences& out) {
            const std::vector<E>& now = get(s);
            if (list.size() != now.size())
                out.push_back(std::string(name) + ": " + std::to_string(list.size()) + " rows -> " +
                              std::to_string(now.size()));
            // Element 0 is skipped, unlike in the copies made by hold(): here the whole vector is
            // kept, so index r means the same row on both sides. A change in element 0 alone is
            // not reported.
            for (size_t r = 1; r < now.size() && r < list.size(); ++r)
                compareRecord(out, std::string(name) + '[' + std::to_string(r) + ']', list[r],
                              now[r]);
        });
    }

    RecordStore& store_;
    // Type-erased, so that checks over unrelated record types can stand in one list.
    std::vector<std::function<void(RecordStore&, Differences&)>> checks_;
};

} // namespace rw::testing
