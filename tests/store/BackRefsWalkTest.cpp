// The back-reference walk against a plain recomputation on random slots in which every kind of
// record refers to every kind it can, with entries out of range, junk entries, unknown
// identifiers and lists that lack their leading separator; and the walk on threads against the
// walk on one thread, also when it is cancelled.
#include "BackRefsTestSupport.h"
#include "StoreFixture.h"

#include "store/BackRefs.h"
#include "store/RefLists.h"
#include "store/References.h"
#include "support/FaultInjection.h"

#include <cstdlib>
#include <map>
#include <random>
#include <type_traits>
#include <vector>

namespace rw {
namespace {

// The rows a list names from 1 to count, read the slow way: the text before the first
// separator is no entry, and an entry is a plain decimal number of at most ten digits.
std::vector<Row> ListedRows(QStringView list, Row count)
{
    QStringList entries = list.toString().split(ListSep);
    entries.removeFirst();
    std::vector<Row> rows;
    for (const QString& entry : entries) {
        bool digits = !entry.isEmpty() && entry.size() <= 10;
        for (const QChar c : entry)
            digits = digits && c >= u'0' && c <= u'9';
        const qint64 row = digits ? entry.toLongLong() : 0;
        if (row >= 1 && row <= count)
            rows.push_back(Row(row));
    }
    return rows;
}

// What every Owner, BackRefs and RefCount field must hold once the walk is done.
class Expected {
public:
    explicit Expected(RecordStore& store) : store_(store), t_(store.active()) {}

    // Walks one table: refs(record, entry) tells the references of each row.
    template <class R, class Refs> void walk(RecordTable<R>& table, QChar letter, Refs refs)
    {
        for (Row row = 1; row <= table.count(); ++row)
            refs(table[row], QString(ListSep) + letter + QString::number(row));
    }
    template <class R> void owners(RecordTable<R>& table, const Text& rows, const QString& entry)
    {
        for (const Row row : ListedRows(rows.view(), table.count()))
            text(table[row].Owner) += entry;
    }
    template <class R> void owner(RecordTable<R>& table, Row row, const QString& entry)
    {
        if (row >= 1 && row <= table.count())
            text(table[row].Owner) += entry;
    }
    template <class R>
    void byId(RecordTable<R>& table, const Text& id, IndexKind kind, Text R::*field,
              const QString& entry)
    {
        if (id.isEmpty())
            return;
        const Row row = store_.GetIndexRow(kind, id.view()); // 0, the work row, when unknown
        if (row <= table.count())
            text(table[row].*field) += entry;
    }
    void notes(const Text& rows, const QString& entry)
    {
        for (const Row row : ListedRows(rows.view(), t_.NoteRecords.count()))
            text(t_.NoteRecords[row].BackRefs) += entry;
    }
    void media(const Text& rows, const QString& entry)
    {
        for (const Row row : ListedRows(rows.view(), t_.MediaRecords.count())) {
            text(t_.MediaRecords[row].BackRefs) += entry;
            ++uses_[row];
        }
    }
    void change(Row row, const QString& entry)
    {
        if (row >= 1 && row <= t_.ChanRecords.count())
            text(t_.ChanRecords[row].Owner) = entry; // a change record has one owner
    }

    QString of(const Text& field) const
    {
        const auto it = texts_.find(&field);
        return it == texts_.end() ? field.toString() : it->second;
    }
    int usesOf(Row media) const { return uses_.count(media) ? uses_.at(media) : 0; }

private:
    QString& text(const Text& field)
    {
        return texts_.try_emplace(&field, field.toString()).first->second;
    }

    RecordStore& store_;
    SlotTables& t_;
    std::map<const Text*, QString> texts_;
    std::map<Row, int> uses_;
};

// One field the walk writes, named by table, row and field for the messages.
struct WalkedField {
    QString name;
    QString value;
    bool replaced = false; // a change record's owner: set, not appended to
};

// Every owner field, back-reference list and use count of a slot, and the individuals' note
// lists (which the walk puts right), in table and row order.
std::vector<WalkedField> WalkResult(SlotTables& s)
{
    std::vector<WalkedField> out;
    int tableNumber = 0;
    s.forEachTable([&](auto& table) {
        using R = std::remove_cvref_t<decltype(table[0])>;
        ++tableNumber;
        for (Row r = 0; r <= table.count(); ++r) {
            const R& record = table[r];
            const QString at = QStringLiteral("table %1 row %2 ").arg(tableNumber).arg(r);
            if constexpr (requires { record.Owner; })
                out.push_back(
                    {at + "Owner", record.Owner.toString(), std::is_same_v<R, ChanRecord>});
            if constexpr (requires { record.BackRefs; })
                out.push_back({at + "BackRefs", record.BackRefs.toString()});
            // The count as one mark a use, so that a lower count is a prefix of a higher one.
            if constexpr (requires { record.RefCount; })
                out.push_back({at + "RefCount", QString(record.RefCount, u'+')});
            if constexpr (std::is_same_v<R, IndiRecord>)
                out.push_back({at + "NoteRows", record.NoteRows.toString()});
        }
    });
    return out;
}

class BackRefsWalkTest : public testing::StoreTest {
protected:
    void SetUp() override { ctx.flags().processActive = true; }

    // Rows per table (at most) of a slot large enough for threads to pay.
    static constexpr int LargeTable = 4000;

    std::mt19937 rng{7};
    int below(int n) { return int(rng() % unsigned(n)); }

    // A row list of up to four entries: mostly rows of the table, some past its end, some junk.
    Text rows(Row count)
    {
        QString list = below(8) == 0 ? QStringLiteral("4") : QString(); // text before the first
        for (int k = below(5); k > 0; --k) {
            switch (below(10)) {
            case 0:
                list += ListSep + QString::number(count + 1 + below(3));
                break;
            case 1:
                list += ListSep + QStringLiteral("x");
                break;
            case 2:
                list += ListSep + QString(); // an empty entry
                break;
            case 3:
                list += ListSep + QStringLiteral("0%1").arg(below(count + 1));
                break;
            default:
                list += ListSep + QString::number(below(count + 1));
            }
        }
        return list;
    }
    Row row(Row count) { return below(4) == 0 ? 0 : below(count + 3); }
    Text id(QChar prefix, Row count)
    {
        if (below(5) == 0)
            return {};
        return QStringLiteral("%1%2").arg(prefix).arg(below(count + 3)); // some unknown
    }

    // Up to `maxRows` rows in every table of the active slot of `into`, every reference field
    // filled at random.
    void fillRandomly(RecordStore& into, int maxRows = 12)
    {
        SlotTables& s = into.active();
        s.forEachTable([&](auto& table) {
            for (int k = below(maxRows) + 1; k > 0; --k)
                table.append();
        });
        for (Row r = 1; r <= s.FamRecords.count(); ++r)
            into.AddToFTable(QStringLiteral("F%1").arg(r), r);
        for (Row r = 1; r <= s.SourceRecords.count(); ++r)
            into.AddToSTable(QStringLiteral("S%1").arg(r), r);
        for (Row r = 1; r <= s.RepoRecords.count(); ++r)
            into.AddToRTable(QStringLiteral("R%1").arg(r), r);
        for (Row r = 1; r <= s.ChanRecords.count(); ++r)
            s.ChanRecords[r].Owner = QStringLiteral("\x07I999"); // replaced when a record owns it

        const auto each = [](auto& table, auto fill) {
            for (Row r = 1; r <= table.count(); ++r)
                fill(table[r]);
        };
        const Row cites = s.CiteRecords.count(), events = s.EventRecords.count(),
                  chans = s.ChanRecords.count(), notes = s.NoteRecords.count(),
                  media = s.MediaRecords.count();
        each(s.CiteRecords, [&](CiteRecord& r) {
            r.SourceId = id(u'S', s.SourceRecords.count());
            r.NoteRows = rows(notes);
            r.MediaRows = rows(media);
            r.Rare.edit().CiteTextRows = rows(s.CiteTextRecords.count());
        });
        each(s.EventRecords, [&](EventRecord& r) {
            r.CiteRows = rows(cites);
            r.NoteRows = rows(notes);
            r.MediaRows = rows(media);
            r.PlaceRow = row(s.PlaceDetailRecords.count());
            r.Rare.edit().FamcId = id(u'f', s.FamRecords.count());
        });
        each(s.FamRecords, [&](FamRecord& r) {
            r.EventRows = rows(events);
            r.CiteRows = rows(cites);
            r.MediaRows = rows(media);
            r.NoteRows = rows(notes);
            r.ChanRow = row(chans);
        });
        each(s.FamcLinkRecords, [&](FamcLinkRecord& r) { r.NoteRows = rows(notes); });
        each(s.FamsLinkRecords, [&](FamsLinkRecord& r) { r.NoteRows = rows(notes); });
        each(s.AssoRecords, [&](AssoRecord& r) {
            r.CiteRows = rows(cites);
            r.NoteRows = rows(notes);
        });
        each(s.IndiRecords, [&](IndiRecord& r) {
            r.NameRows = rows(s.NameRecords.count());
            r.EventRows = rows(events);
            r.FamcRows = rows(s.FamcLinkRecords.count());
            r.FamsRows = rows(s.FamsLinkRecords.count());
            r.Rare.edit().AssoRows = rows(s.AssoRecords.count());
            r.CiteRows = rows(cites);
            r.MediaRows = rows(media);
            r.NoteRows = rows(notes);
            r.ChanRow = row(chans);
        });
        each(s.SubmRecords, [&](SubmRecord& r) {
            r.MediaRows = rows(media);
            r.ChanRow = row(chans);
        });
        each(s.NoteRecords, [&](NoteRecord& r) {
            r.CiteRows = rows(cites);
            r.ChanRow = row(chans);
        });
        each(s.RepoRecords, [&](RepoRecord& r) {
            r.NoteRows = rows(notes);
            r.ChanRow = row(chans);
        });
        each(s.RepoCiteRecords, [&](RepoCiteRecord& r) {
            r.RepoId = id(u'R', s.RepoRecords.count());
            r.NoteRows = rows(notes);
        });
        each(s.SourceDataRecords, [&](SourceDataRecord& r) {
            r.NoteRows = rows(notes);
            r.SourceEventRows = rows(s.SourceEventRecords.count());
        });
        each(s.SourceRecords, [&](SourceRecord& r) {
            r.DataRow = row(s.SourceDataRecords.count());
            r.NoteRows = rows(notes);
            r.RepoCiteRow = row(s.RepoCiteRecords.count());
            r.MediaRows = rows(media);
            r.ChanRow = row(chans);
        });
        each(s.MediaRecords, [&](MediaRecord& r) {
            r.NoteRows = rows(notes);
            r.CiteRows = rows(cites);
        });
        each(s.NameRecords, [&](NameRecord& r) {
            r.NoteRows = rows(notes);
            r.CiteRows = rows(cites);
        });
        each(s.PlaceDetailRecords, [&](PlaceDetailRecord& r) {
            r.NoteRows = rows(notes);
            r.CiteRows = rows(cites);
        });
        each(s.ChanRecords, [&](ChanRecord& r) { r.NoteRows = rows(notes); });
    }

    // The walk's result, recomputed table by table in the walk's order.
    void expect(Expected& x)
    {
        SlotTables& s = t();
        x.walk(s.CiteRecords, u'B', [&](CiteRecord& r, const QString& e) {
            x.byId(s.SourceRecords, r.SourceId, IndexKind::Source, &SourceRecord::BackRefs, e);
            x.notes(r.NoteRows, e);
            x.media(r.MediaRows, e);
            x.owners(s.CiteTextRecords, r.Rare->CiteTextRows, e);
        });
        x.walk(s.EventRecords, u'D', [&](EventRecord& r, const QString& e) {
            x.owners(s.CiteRecords, r.CiteRows, e);
            x.notes(r.NoteRows, e);
            x.media(r.MediaRows, e);
            x.owner(s.PlaceDetailRecords, r.PlaceRow, e);
            x.byId(s.FamRecords, r.Rare->FamcId, IndexKind::Fam, &FamRecord::BackRefs, e);
        });
        x.walk(s.FamRecords, u'E', [&](FamRecord& r, const QString& e) {
            x.owners(s.EventRecords, r.EventRows, e);
            x.owners(s.CiteRecords, r.CiteRows, e);
            x.media(r.MediaRows, e);
            x.notes(r.NoteRows, e);
            x.change(r.ChanRow, e);
        });
        x.walk(s.FamcLinkRecords, u'F',
               [&](FamcLinkRecord& r, const QString& e) { x.notes(r.NoteRows, e); });
        x.walk(s.FamsLinkRecords, u'G',
               [&](FamsLinkRecord& r, const QString& e) { x.notes(r.NoteRows, e); });
        x.walk(s.AssoRecords, u'H', [&](AssoRecord& r, const QString& e) {
            x.owners(s.CiteRecords, r.CiteRows, e);
            x.notes(r.NoteRows, e);
        });
        x.walk(s.IndiRecords, u'I', [&](IndiRecord& r, const QString& e) {
            x.owners(s.NameRecords, r.NameRows, e);
            x.owners(s.EventRecords, r.EventRows, e);
            x.owners(s.FamcLinkRecords, r.FamcRows, e);
            x.owners(s.FamsLinkRecords, r.FamsRows, e);
            x.owners(s.AssoRecords, r.Rare->AssoRows, e);
            x.owners(s.CiteRecords, r.CiteRows, e);
            x.media(r.MediaRows, e);
            // A note list without its leading separator starts with an entry.
            const Text notes = r.NoteRows.view().startsWith(ListSep) || r.NoteRows.isEmpty()
                                   ? r.NoteRows
                                   : Text(ListSep + r.NoteRows.toString());
            x.notes(notes, e);
            x.change(r.ChanRow, e);
        });
        x.walk(s.SubmRecords, u'K', [&](SubmRecord& r, const QString& e) {
            x.media(r.MediaRows, e);
            x.change(r.ChanRow, e);
        });
        x.walk(s.NoteRecords, u'N', [&](NoteRecord& r, const QString& e) {
            x.owners(s.CiteRecords, r.CiteRows, e);
            x.change(r.ChanRow, e);
        });
        x.walk(s.RepoRecords, u'O', [&](RepoRecord& r, const QString& e) {
            x.notes(r.NoteRows, e);
            x.change(r.ChanRow, e);
        });
        x.walk(s.RepoCiteRecords, u'P', [&](RepoCiteRecord& r, const QString& e) {
            x.byId(s.RepoRecords, r.RepoId, IndexKind::Repo, &RepoRecord::BackRefs, e);
            x.notes(r.NoteRows, e);
        });
        x.walk(s.SourceDataRecords, u'R', [&](SourceDataRecord& r, const QString& e) {
            x.notes(r.NoteRows, e);
            x.owners(s.SourceEventRecords, r.SourceEventRows, e);
        });
        x.walk(s.SourceRecords, u'T', [&](SourceRecord& r, const QString& e) {
            x.owner(s.SourceDataRecords, r.DataRow, e);
            x.notes(r.NoteRows, e);
            x.owner(s.RepoCiteRecords, r.RepoCiteRow, e);
            x.media(r.MediaRows, e);
            x.change(r.ChanRow, e);
        });
        x.walk(s.MediaRecords, u'U', [&](MediaRecord& r, const QString& e) {
            x.notes(r.NoteRows, e);
            x.owners(s.CiteRecords, r.CiteRows, e);
        });
        x.walk(s.NameRecords, u'V', [&](NameRecord& r, const QString& e) {
            x.notes(r.NoteRows, e);
            x.owners(s.CiteRecords, r.CiteRows, e);
        });
        x.walk(s.PlaceDetailRecords, u'W', [&](PlaceDetailRecord& r, const QString& e) {
            x.notes(r.NoteRows, e);
            x.owners(s.CiteRecords, r.CiteRows, e);
        });
        x.walk(s.ChanRecords, u'X',
               [&](ChanRecord& r, const QString& e) { x.notes(r.NoteRows, e); });
    }
};

TEST_F(BackRefsWalkTest, EveryOwnerAndBackReferenceListMatchesARecomputation)
{
    for (const WalkThreads threads : {WalkThreads::One, WalkThreads::Many}) {
        const char* const how = threads == WalkThreads::One ? "one thread" : "threads";
        for (int round = 0; round < 40; ++round) {
            store.ResetTables();
            fillRandomly(store);
            Expected expected(store);
            expect(expected);
            InsertBackReferences(store, threads);

            int compared = 0;
            t().forEachTable([&](auto& table) {
                for (Row r = 0; r <= table.count(); ++r) {
                    const auto& record = table[r];
                    if constexpr (requires { record.Owner; }) {
                        EXPECT_EQ(record.Owner.toString(), expected.of(record.Owner))
                            << "row " << r;
                        ++compared;
                    }
                    if constexpr (requires { record.BackRefs; }) {
                        EXPECT_EQ(record.BackRefs.toString(), expected.of(record.BackRefs))
                            << "row " << r;
                    }
                    if constexpr (requires { record.RefCount; }) {
                        EXPECT_EQ(record.RefCount, r == 0 ? 0 : expected.usesOf(r))
                            << "media row " << r;
                    }
                }
            });
            ASSERT_GT(compared, 0);
            for (Row r = 1; r <= t().IndiRecords.count(); ++r) {
                const QStringView notes = t().IndiRecords[r].NoteRows.view();
                EXPECT_TRUE(notes.isEmpty() || notes.startsWith(ListSep)) << "individual " << r;
            }
            if (HasFailure())
                FAIL() << "round " << round << " on " << how;
        }
    }
}

// The reference checks follow the references the walk enters: every entry of every owner and
// back-reference list names a record that CheckRefExists finds still referring.
TEST_F(BackRefsWalkTest, CheckRefExistsFindsEveryReferenceTheWalkEntered)
{
    for (int round = 0; round < 20; ++round) {
        store.ResetTables();
        fillRandomly(store);
        for (Row r = 1; r <= t().ChanRecords.count(); ++r)
            t().ChanRecords[r].Owner.clear(); // only what the walk enters
        InsertBackReferences(store, WalkThreads::One);

        int checked = 0;
        forEachLetteredTable(t(), [&](auto& table) {
            using R = typename std::remove_cvref_t<decltype(table)>::Record;
            for (Row r = 1; r <= table.count(); ++r) {
                const QString self = QString(QChar(LetterOf<R>())) + QString::number(r);
                auto check = [&](const Text& list) {
                    ForEachListEntry(list.view(), [&](QStringView referrer, int) {
                        EXPECT_TRUE(CheckRefExists(store, self, referrer))
                            << qPrintable(self) << " listed by " << qPrintable(referrer.toString());
                        ++checked;
                        return true;
                    });
                };
                if constexpr (requires { table[r].Owner; })
                    check(table[r].Owner);
                if constexpr (requires { table[r].BackRefs; })
                    check(table[r].BackRefs);
            }
            return true;
        });
        ASSERT_GT(checked, 0);
        EXPECT_FALSE(CheckRefExists(store, u"N1", u"C1")) << "a citation text refers to nothing";
        if (HasFailure())
            FAIL() << "round " << round;
    }
}

// Two slots built alike from one seed, large enough for threads to pay: the walk on threads
// (here in the merge slot, which leaves the open project alone) writes every field as the walk
// on one thread does.
TEST_F(BackRefsWalkTest, WalkOnThreadsWritesWhatTheWalkOnOneThreadWrites)
{
    RecordStore merging{ctx};
    merging.setActiveSlot(1);
    rng.seed(11);
    fillRandomly(store, LargeTable);
    rng.seed(11);
    fillRandomly(merging, LargeTable);
    InsertBackReferences(store, WalkThreads::One);
    InsertBackReferences(merging, WalkThreads::Many);

    const std::vector<WalkedField> one = WalkResult(t()), many = WalkResult(merging.active());
    ASSERT_EQ(one.size(), many.size());
    for (size_t i = 0; i < one.size(); ++i)
        ASSERT_EQ(many[i].value, one[i].value) << qPrintable(one[i].name);
    EXPECT_EQ(merging.slot(0).IndiRecords.count(), 0);
    EXPECT_TRUE(merging.slot(0).NoteRecords.row0().BackRefs.isEmpty());
}

// In a child with no room for a thread: exits with 0 when the walk asked for threads writes what
// the walk on one thread writes.
[[noreturn]] void WalkWithoutRoomForThreads(RecordStore& alone, RecordStore& asked)
{
    InsertBackReferences(alone, WalkThreads::One);
    {
        const testing::NoRoomForThreads noThreads;
        InsertBackReferences(asked, WalkThreads::Many);
    }
    const std::vector<WalkedField> one = WalkResult(alone.active()),
                                   many = WalkResult(asked.active());
    bool same = one.size() == many.size();
    for (size_t i = 0; same && i < one.size(); ++i)
        same = one[i].value == many[i].value;
    std::_Exit(same ? 0 : 1);
}

// Where no thread can be started, every share is walked on the calling thread.
TEST_F(BackRefsWalkTest, WithoutThreadsEveryShareIsWalkedHere)
{
    if (testing::AddressSpaceInUse() == 0)
        GTEST_SKIP() << "no /proc/self/status";
    if (testing::UnderSanitizer)
        GTEST_SKIP() << "the sanitizers need room in the address space that the limit takes";
    RecordStore merging{ctx};
    merging.setActiveSlot(1);
    rng.seed(12);
    fillRandomly(store);
    rng.seed(12);
    fillRandomly(merging);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(WalkWithoutRoomForThreads(store, merging), ::testing::ExitedWithCode(0), "");
}

// Cancel while the threads walk: when the walk returns no thread of it runs any more, and every
// field holds what it held before or the start of what the whole walk gives it.
TEST_F(BackRefsWalkTest, CancelOnThreadsStopsEveryThreadAndKeepsWhatEachEntered)
{
    RecordStore whole{ctx};
    rng.seed(5);
    fillRandomly(whole, LargeTable);
    InsertBackReferences(whole, WalkThreads::One);
    rng.seed(5);
    fillRandomly(store, LargeTable);
    const std::vector<WalkedField> before = WalkResult(t());

    testing::CancellingShell shell(ctx, 3);
    const int threads = testing::ThreadCount();
    InsertBackReferences(store, WalkThreads::Many);
    EXPECT_EQ(testing::ThreadCountSettlingAt(threads), threads);
    EXPECT_EQ(shell.runs(), 3);

    const std::vector<WalkedField> cut = WalkResult(t()), full = WalkResult(whole.active());
    ASSERT_EQ(cut.size(), full.size());
    int unfinished = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
        if (cut[i].value == full[i].value)
            continue;
        ++unfinished;
        if (!cut[i].replaced) {
            EXPECT_TRUE(cut[i].value == before[i].value || full[i].value.startsWith(cut[i].value))
                << qPrintable(cut[i].name);
        }
    }
    EXPECT_GT(unfinished, 0) << "the walk was stopped part way";
}

} // namespace
} // namespace rw
