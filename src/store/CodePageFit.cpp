/*
 * Finds the records of the active slot whose texts a code page cannot encode, and names them. Both
 * entry points build a CodePageFit, which remembers the page's answers, and pass the head, the
 * SUBN row and the file tables through RowFits. A misfit without an Id takes its name from a
 * record above it: NameOfRow follows back-reference entries, or searches the tables for a referrer
 * when the type has no back field. These functions call each other, and the steps count ends the
 * climb.
 */
#include "store/CodePageFit.h"

#include "store/ProjectLayout.h"
#include "store/RefLists.h"
#include "store/References.h"

#include <type_traits>

namespace rw {

// One answer per UTF-16 unit, indexed by its value: 0 not asked yet, 1 encodable, -1 not. The
// answers hold for this page alone.
CodePageFit::CodePageFit(const CodePage& page) : page_(page), answers_(0x10000, 0) {}

CodePageFit::~CodePageFit() = default;

bool CodePageFit::holds(QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 0x80)
            continue;
        // Half a pair cannot be judged alone, so both units go to the page together and the extra
        // step passes the low one. An unpaired surrogate falls through and is cached like a plain
        // unit.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            // Few code pages hold a character beyond the BMP; each is asked anew.
            if (!holdsCharacter(text.sliced(i, 2)))
                return false;
            ++i;
            continue;
        }
        signed char& answer = answers_[c];
        if (answer == 0)
            answer = holdsCharacter(text.sliced(i, 1)) ? 1 : -1;
        if (answer < 0)
            return false;
    }
    return true;
}

bool CodePageFit::holdsCharacter(QStringView character)
{
    return page_.canEncode(character.toString());
}

namespace {

// Every text of a row the project file holds.
template <class R> bool RowFits(R& record, CodePageFit& fit)
{
    bool fits = true;
    forEachRowField(record, [&](const auto& value, unsigned flags) {
        // A misfit in a display cache does not count against the row.
        if (flags & DisplayCache)
            return;
        using V = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<V, Text>)
            fits = fits && fit.holds(value.view());
        else if constexpr (std::is_same_v<V, QString>)
            fits = fits && fit.holds(value);
    });
    return fits;
}

constexpr int MaxOwnerSteps = 8; // a part of a part of a record, and never a ring

template <class R> QString NameOfRow(SlotTables& t, Row row, int steps);

// The record that a back-reference entry names.
QString NameOfEntry(SlotTables& t, QStringView entry, int steps)
{
    // A climb from 0 reads entries at steps 0 to 8. The row reached from step 8 runs at 9: it can
    // still give its own Id, but goes no higher.
    if (entry.size() < 2 || steps > MaxOwnerSteps)
        return {};
    const Row row = ListEntryRow(entry.mid(1));
    QString name;
    withLetteredTable(t, entry.front().unicode(), [&](auto& table) {
        using R = typename std::remove_cvref_t<decltype(table)>::Record;
        if (table.holds(row))
            name = NameOfRow<R>(t, row, steps + 1);
    });
    return name;
}

// A record that no entry names back (an address, a group of preserved lines) is found through
// the record that refers to it.
template <class Target> QString NameOfReferrer(SlotTables& t, Row row, int steps)
{
    QString name;
    auto search = [&](auto& table) {
        using R = typename std::remove_cvref_t<decltype(table)>::Record;
        // A referrer that yields no name does not end the search; later rows and tables are tried
        // until one does.
        for (Row r = 1; name.isEmpty() && r <= table.count(); ++r) {
            bool refers = false;
            forEachReference(table[r], [&](auto ref, const auto& value) {
                using Ref = decltype(ref);
                if constexpr (std::is_same_v<typename Ref::target, Target>) {
                    if constexpr (Ref::form == RefForm::Row)
                        refers = refers || value == row;
                    else if constexpr (Ref::form == RefForm::Rows)
                        ForEachListEntry(value.view(), [&](QStringView e, int) {
                            refers = refers || ListEntryRow(e) == row;
                            return !refers;
                        });
                }
            });
            if (refers)
                name = NameOfRow<R>(t, r, steps + 1);
        }
    };
    t.forEachTable(search);
    // The head is checked apart from the tables, and only when no row gave a name.
    if (name.isEmpty()) {
        bool head = false;
        forEachReference(t.Head, [&](auto ref, const auto& value) {
            if constexpr (std::is_same_v<typename decltype(ref)::target, Target> &&
                          decltype(ref)::form == RefForm::Row)
                head = head || value == row;
        });
        if (head)
            name = QStringLiteral("HEAD");
    }
    return name;
}

// The row is indexed unchecked, so callers pass one the table holds. A part without an Id whose
// owner entry is "I12" takes the name found for row 12 of the individuals.
template <class R> QString NameOfRow(SlotTables& t, Row row, int steps)
{
    auto& record = TableOf<R>(t)[row];
    if constexpr (requires { record.Id; }) {
        if (!record.Id.isEmpty())
            return record.Id.toString();
    }
    if (steps > MaxOwnerSteps)
        return {};
    if constexpr (BackFieldOf<R>() >= 0) {
        QString name;
        ForEachListEntry((record.*(FieldAt<R, size_t(BackFieldOf<R>())>().member)).view(),
                         [&](QStringView entry, int) {
                             name = NameOfEntry(t, entry, steps);
                             return name.isEmpty();
                         });
        return name;
    } else {
        return NameOfReferrer<R>(t, row, steps);
    }
}

// The place and media libraries list the records that use each entry.
template <class E> QString NameOfLibraryEntry(SlotTables& t, const E& entry)
{
    QString name;
    ForEachListEntry(entry.Referrers.view(), [&](QStringView e, int) {
        name = NameOfEntry(t, e, 0);
        return name.isEmpty();
    });
    return name;
}

// Calls found(name) for each record whose texts the page cannot hold, in file order, until
// found answers false.
template <class Found> void ForEachRecordOutside(RecordStore& store, CodePageFit& fit, Found found)
{
    SlotTables& t = store.active();
    if (!RowFits(t.Head, fit) && !found(QStringLiteral("HEAD")))
        return;
    if (!RowFits(t.Subn, fit) && !found(QStringLiteral("SUBN")))
        return;
    bool going = true;
    forEachFileTable(t, [&](auto& table) {
        using Table = std::remove_cvref_t<decltype(table)>;
        using R = std::remove_cvref_t<decltype(table[1])>;
        // Once going is false, the loop of each later table ends at once.
        for (Row r = 1; going && r <= table.count(); ++r) {
            if (RowFits(table[r], fit))
                continue;
            QString name;
            // A library entry is not kept in a RecordTable, so its name comes from its Referrers
            // list.
            if constexpr (std::is_same_v<Table, RecordTable<R>>)
                name = NameOfRow<R>(t, r, 0);
            else
                name = NameOfLibraryEntry(t, table[r]);
            going = found(name);
        }
    });
}

} // namespace

QStringList RecordsOutsideCodePage(RecordStore& store, const CodePage& page, int limit)
{
    CodePageFit fit(page);
    QStringList names;
    ForEachRecordOutside(store, fit, [&](const QString& name) {
        // Empty and repeated names do not count towards the limit. With a limit of 3, the third
        // distinct name answers false and ends the walk.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
        return names.size() < limit;
    });
    return names;
}

// Asks for no names, so it also answers false for a misfit that RecordsOutsideCodePage leaves out
// as nameless.
bool SlotFitsCodePage(RecordStore& store, const CodePage& page)
{
    CodePageFit fit(page);
    SlotTables& t = store.active();
    bool fits = RowFits(t.Head, fit) && RowFits(t.Subn, fit);
    forEachFileTable(t, [&](auto& table) {
        for (Row r = 1; fits && r <= table.count(); ++r)
            fits = RowFits(table[r], fit);
    });
    return fits;
}

} // namespace rw
