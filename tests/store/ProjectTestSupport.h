// Shared by the project file tests: a run with a recording shell, a project in a temporary
// folder, a generator that fills every stored field of every table with valid references, and a
// field-by-field comparison of two slots.
#pragma once

#include "../core/RecordingShell.h"
#include "../core/StopChecks.h"

#include "core/MediaDisplay.h"
#include "core/RunContext.h"
#include "platform/FileEncoding.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLayout.h"
#include "store/ProjectLoader.h"
#include "store/ProjectWriter.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "store/References.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string_view>

namespace rw::testing {

// The progress window's steps, kept for the test to read.
class RecordingProgress : public ProjectProgress {
public:
    RecordingProgress()
    {
        stage = [this](const QString& caption, const QString& step) {
            captions.append(caption);
            steps.append(step);
            shown = true;
        };
        progress = [this](const QString& text, qint64 done, qint64 total) {
            if (total > 0)
                bars.push_back(int(done * 100 / total));
            else
                steps.append(text);
        };
        close = [this] { shown = false; };
        status = [this](const QString& text, int, int, StatusColour) { statuses.append(text); };
    }
    RecordingProgress(const RecordingProgress&) = delete;
    RecordingProgress& operator=(const RecordingProgress&) = delete;

    QStringList captions;
    QStringList steps;
    QStringList statuses;
    std::vector<int> bars;
    bool shown = false;
};

// The text of a generated value: mostly short words, sometimes accented, sometimes with line
// breaks, never with the marks Chr(2) and Chr(5) that input paths keep out.
// The letters of the texts a test fills in: those the ANSI code page (windows-1252) holds, which
// a project file in every encoding keeps, or any.
enum class Letters { Ansi, Any };

class ValueMaker {
public:
    explicit ValueMaker(unsigned seed, Row rows, Letters letters = Letters::Ansi)
        : rng_(seed), rows_(rows), letters_(letters)
    {
    }

    QString text()
    {
        static const char16_t* const pieces[] = {u"Anna",        u"Lindqvist", u"é",    u"Ølstykke",
                                                 u"\r\n",        u" ",         u"@I1@", u"ß",
                                                 u"10 JAN 1801", u"日本",      u"\t",   u"?"};
        QString out;
        const int n = int(rng_() % 4);
        for (int i = 0; i < n; ++i) {
            const QStringView piece(pieces[rng_() % std::size(pieces)]);
            out += letters_ == Letters::Ansi && piece == u"日本" ? u"€" : piece;
        }
        return out;
    }
    Row row() { return Row(rng_() % (rows_ + 1)); } // 0 (none) or a row of any table
    QString rowList()
    {
        QString out;
        for (int i = int(rng_() % 3); i > 0; --i)
            out += ListSep + QString::number(rng_() % rows_ + 1);
        return out;
    }
    QString backRefList()
    {
        static const char letters[] = "BCDEFGHIKNOPQRSTUVWXY";
        QString out;
        for (int i = int(rng_() % 3); i > 0; --i)
            out += QString(ListSep) + QChar(letters[rng_() % (sizeof(letters) - 1)]) +
                   QString::number(rng_() % rows_ + 1);
        return out;
    }
    qint32 number() { return qint32(qint64(rng_()) - qint64(rng_())); }
    unsigned next() { return unsigned(rng_()); }

private:
    std::mt19937 rng_;
    Row rows_;
    Letters letters_;
};

inline bool endsWith(std::string_view name, std::string_view tail)
{
    return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
}

// Gives every field of a record a value the file must carry back: references in range, texts
// of every kind elsewhere. Fields the loader rebuilds or leaves empty are left empty.
template <class R> void fillRecord(R& record, ValueMaker& make, const char* idPrefix, Row row)
{
    forEachField(record, [&](const char* field, auto& value, unsigned flags) {
        const std::string_view name(field);
        if (flags & NotStored)
            return;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Text>) {
            if (name == "Id" && idPrefix)
                value = QString::fromLatin1(idPrefix) + QString::number(row);
            else if (name == "DisplayDate")
                value = Text();
            else if (name == "Owner" || name == "BackRefs" || name == "Referrers")
                value = make.backRefList();
            else if (endsWith(name, "Rows"))
                value = make.rowList();
            else
                value = make.text();
        } else if (endsWith(name, "Row")) {
            value = std::remove_cvref_t<decltype(value)>(make.row());
        } else if (name == "Deleted" || name == "IsFamilyEvent" || name == "Asserted") {
            value = make.next() % 2 ? FlagTrue : FlagFalse;
        } else if (name == "RefCount") {
            value = 0; // counted below, from the back references
        } else {
            value = std::remove_cvref_t<decltype(value)>(make.number());
        }
    });
    if constexpr (CountFieldOf<R>() >= 0) {
        auto& uses = record.*(FieldAt<R, CountFieldOf<R>()>().member);
        ForEachListEntry((record.*(FieldAt<R, BackFieldOf<R>()>().member)).view(),
                         [&](QStringView, int) { return ++uses, true; });
    }
}

inline const char* idPrefixOf(const void* table, SlotTables& t)
{
    if (table == &t.IndiRecords)
        return "I";
    if (table == &t.FamRecords)
        return "F";
    if (table == &t.NoteRecords)
        return "N";
    if (table == &t.SourceRecords)
        return "S";
    if (table == &t.RepoRecords)
        return "R";
    if (table == &t.MediaRecords)
        return "M";
    if (table == &t.SubmRecords)
        return "U";
    return nullptr;
}

template <class R> void sizeForTest(RecordTable<R>& table, Row rows)
{
    table.resize(rows);
}
template <class E> void sizeForTest(LibraryTable<E>& table, Row rows)
{
    table.clear();
    for (Row r = 0; r < rows; ++r)
        table.append(E{});
}

// Fills the active slot: every table with the same number of rows, so that any row number is a
// valid reference into any table.
inline void FillStore(RecordStore& store, unsigned seed, Row rows, Letters letters = Letters::Ansi)
{
    ValueMaker make(seed, rows, letters);
    SlotTables& t = store.active();
    fillRecord(t.Head, make, nullptr, 0);
    fillRecord(t.Subn, make, nullptr, 0);
    forEachFileTable(t, [&](auto& table) {
        sizeForTest(table, rows);
        const char* prefix = idPrefixOf(&table, t);
        for (Row r = 1; r <= rows; ++r)
            fillRecord(table[r], make, prefix, r);
    });
    for (Row r = 1; r <= rows; ++r) {
        PlaceLibEntry& place = t.PlaceLibrary[r];
        place.PlaceKey = r % 5 == 0 ? QString()
                                    : QStringLiteral("PARISH %1").arg(r) + ListSep +
                                          (r % 2 ? QStringLiteral("N1.5") : QString()) + ListSep +
                                          (r % 2 ? QStringLiteral("E2.25") : QString());
        place.DisplayText = UplacWithCoords(place.PlaceKey, false);
    }
    if (store.ActiveSlot() == 0) {
        store.IndLisRows.assign(size_t(rows) + 1, IndLisRow{});
        for (Row r = 1; r <= rows; ++r) {
            fillRecord(store.IndLisRows[size_t(r)], make, nullptr, r);
            store.IndLisRows[size_t(r)].IndiId = QStringLiteral("I%1").arg(r);
        }
    }
    for (int k = 0; k < HighIdNums::Submitter; ++k)
        t.HighIds.value[size_t(k)] = double(make.next() % 100000);
    t.DelIndiCount = make.number();
    t.DelFamCount = make.number();
}

// Every stored field of both slots' active tables is equal; the first difference is reported.
// The display caches are written empty and filled again as the windows show the records.
inline ::testing::AssertionResult SameStoredFields(RecordStore& a, RecordStore& b)
{
    SlotTables& x = a.active();
    SlotTables& y = b.active();
    QString difference;
    auto compare = [&](auto& r1, auto& r2, const QString& where) {
        forEachFieldPair(
            r1, r2, [&](const char* name, const auto& v1, const auto& v2, unsigned flags) {
                if (difference.isEmpty() && !(flags & (NotStored | DisplayCache)) && !(v1 == v2))
                    difference = where + QStringLiteral(" field ") + QString::fromLatin1(name);
            });
    };
    compare(x.Head, y.Head, QStringLiteral("header"));
    compare(x.Subn, y.Subn, QStringLiteral("submission"));
    int tableNumber = 0;
    forEachFileTable(x, [&](auto& table) {
        ++tableNumber;
        int seen = 0;
        forEachFileTable(y, [&](auto& other) {
            if (++seen != tableNumber)
                return;
            if constexpr (std::is_same_v<decltype(table), decltype(other)>) {
                if (table.count() != other.count() && difference.isEmpty())
                    difference = QStringLiteral("count of table %1").arg(tableNumber);
                for (Row r = 1; difference.isEmpty() && r <= table.count(); ++r)
                    compare(table[r], other[r],
                            QStringLiteral("table %1 row %2").arg(tableNumber).arg(r));
            }
        });
    });
    for (Row r = 1; difference.isEmpty() && r <= x.PlaceLibrary.count(); ++r) {
        if (x.PlaceLibrary[r].DisplayText != y.PlaceLibrary[r].DisplayText)
            difference = QStringLiteral("place display text %1").arg(r);
    }
    if (a.ActiveSlot() == 0) {
        if (a.IndLisRows.size() != b.IndLisRows.size() && difference.isEmpty())
            difference = QStringLiteral("person list size");
        for (size_t r = 1; difference.isEmpty() && r < a.IndLisRows.size(); ++r)
            compare(a.IndLisRows[r], b.IndLisRows[r], QStringLiteral("person list %1").arg(r));
        for (int k = 0; difference.isEmpty() && k < HighIdNums::Submitter; ++k) {
            if (x.HighIds.value[size_t(k)] != y.HighIds.value[size_t(k)])
                difference = QStringLiteral("id counter %1").arg(k);
        }
    }
    if (difference.isEmpty() &&
        (x.DelIndiCount != y.DelIndiCount || x.DelFamCount != y.DelFamCount))
        difference = QStringLiteral("deletion counts");
    if (difference.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference.toStdString();
}

// A run, a store and a project file in a temporary folder.
class ProjectTest : public ::testing::Test {
protected:
    ProjectTest()
    {
        ctx.setShell(shell);
        state.ProjectFolder = dir.path() + u'/';
        state.ProjectFile = state.ProjectFolder + QStringLiteral("family.rtwv");
        state.ProjectBaseName = QStringLiteral("family");
    }

    void save(qint16 encoding = EncodingAnsiCrLf)
    {
        state.ProjectEncoding = encoding;
        SaveProject(files);
    }
    // Loads the project into a store of its own; true when the load succeeded.
    bool loadInto(RecordStore& target, int slot = 0, const LoadSharing& sharing = {})
    {
        ProjectFiles into{ctx, target, state, progress, hooks};
        target.setActiveSlot(slot);
        ctx.flags().processActive = true;
        LoadProject(into, sharing);
        return ctx.flags().processActive;
    }
    QByteArray fileBytes(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeBytes(const QString& path, const QByteArray& bytes) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
    rw::test::RecordingShell shell;
    RunContext ctx;
    // The work's checks of Stop, where a test presses Cancel in the middle of a save.
    rw::test::StopChecks checks{ctx};
    RecordStore store{ctx};
    ProjectState state;
    RecordingProgress progress;
    ProjectHooks hooks;
    ProjectFiles files{ctx, store, state, progress, hooks};
};

} // namespace rw::testing
