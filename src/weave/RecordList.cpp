#include "weave/RecordList.h"

#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "edit/EditNotice.h"
#include "edit/RecordEdits.h"
#include "platform/NaturalOrder.h"
#include "platform/SideBySide.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "store/TextPool.h"

#include <QHash>

#include <algorithm>
#include <atomic>

#include <limits>
#include <memory>
#include <numeric>

namespace rw {

namespace {

// Below this many records a list is built on this thread alone.
constexpr Row RowsPerSlice = 32'768;

IndLisRow IndividualLine(DisplayContext& d, Row indi)
{
    SlotTables& t = d.active();
    const IndiRecord& person = t.IndiRecords[indi];
    IndLisRow line;
    // The first personal name gives the name columns.
    ForEachListEntry(person.NameRows.view(), [&](QStringView entry, int) {
        const Row name = ListEntryRow(entry);
        if (name >= 1 && name <= t.NameRecords.count())
            line = IndiListRowOf(t.NameRecords[name], person.Id.view());
        return false;
    });
    GetBirtDeatYears(d, indi);
    line.BirthYear = d.BirthYearText;
    line.DeathYear = d.DeathYearText;
    line.IndiId = person.Id;
    return line;
}

QString PartnerName(DisplayContext& d, const Text& id)
{
    if (id.isEmpty())
        return {};
    const Row row = d.store().GetITableInd(id.view());
    return row > 0 ? GetNameRevCap(d, row, IdMode::Never) : QString();
}

IndLisRow FamilyLine(DisplayContext& d, Row fam)
{
    const FamRecord& family = d.active().FamRecords[fam];
    IndLisRow line;
    line.GivenText = PartnerName(d, family.HusbandId);
    line.SurnameText = PartnerName(d, family.WifeId);
    line.BirthYear = GetMarriageYear(d, fam);
    line.IndiId = family.Id;
    return line;
}

// A year as a number that orders as years: the empty year first, then by value.
quint32 YearOrder(QStringView year)
{
    bool ok = false;
    const qint32 value = year.toInt(&ok);
    return ok ? std::max<quint32>(1, quint32(value) ^ 0x8000'0000u) : 0;
}

// A name that is empty sorts as one space, before every name.
QStringView OrSpace(QStringView text)
{
    return text.isEmpty() ? QStringView(u" ") : text;
}

enum class KeyPart { Name1, Name2, Name1OrSpace, Name2OrSpace, Year1, Year2 };

// The parts of the sort key of a column (column 0: the order a list is built in, with the id
// last). Name1 is the grid's given names (families: the husband), Name2 the surname (the wife).
std::vector<KeyPart> KeyParts(ListKind kind, int column)
{
    using enum KeyPart;
    if (kind == ListKind::Individuals) {
        switch (column) {
        case 0:
            return {Name2, Name1};
        case 1:
            return {Name2OrSpace, Name1, Year1};
        case 2:
            return {Name1OrSpace, Name2, Year1};
        case 3:
            return {Year1, Name2, Name1};
        case 4:
            return {Year2, Name2, Name1};
        default:
            return {};
        }
    }
    switch (column) {
    case 0:
        return {Name1, Name2};
    case 1:
        return {Name1OrSpace, Name2, Year1};
    case 2:
        return {Name2OrSpace, Name1, Year1};
    case 3:
        return {Year1, Name1, Name2};
    default:
        return {};
    }
}

QStringView PartText(const IndLisRow& line, KeyPart part)
{
    switch (part) {
    case KeyPart::Name1:
        return line.GivenText.view();
    case KeyPart::Name2:
        return line.SurnameText.view();
    case KeyPart::Name1OrSpace:
        return OrSpace(line.GivenText.view());
    case KeyPart::Name2OrSpace:
        return OrSpace(line.SurnameText.view());
    case KeyPart::Year1:
        return line.BirthYear.view();
    case KeyPart::Year2:
        return line.DeathYear.view();
    }
    return {};
}

// The place of each line's name in the locale's order without regard to case, as a number:
// names repeat (a million people have some tens of thousands of surnames), so each distinct
// name gets its collation key once and the lines are then sorted by numbers. Names the order
// holds equal get the same number.
void RankNames(const std::vector<IndLisRow>& lines, KeyPart part, const Collator& order,
               unsigned threads, std::vector<quint32>& ranks)
{
    const size_t n = lines.size() - 1;
    const size_t slices = std::max<size_t>(1, n / size_t(RowsPerSlice));
    const auto edge = [&](size_t k) { return n * k / slices; };
    // Each slice of the lines finds its own distinct names (reading the names is what costs:
    // each sits in a block of its own) ...
    struct Share {
        QHash<QStringView, qint32> indexOf;
        std::vector<QStringView> distinct;
        std::vector<qint32> merged; // the share's names in the merged table
    };
    std::vector<Share> shares(slices);
    std::vector<qint32> lineName(n); // the line's name in its share's table
    RunAllTasks(slices, threads, [&](size_t k) {
        Share& share = shares[k];
        for (size_t i = edge(k); i < edge(k + 1); ++i) {
            const QStringView text = PartText(lines[i + 1], part);
            auto found = share.indexOf.constFind(text);
            if (found == share.indexOf.cend()) {
                found = share.indexOf.insert(text, qint32(share.distinct.size()));
                share.distinct.push_back(text);
            }
            lineName[i] = *found;
        }
    });
    // ... and the shares' tables are merged into one.
    QHash<QStringView, qint32> indexOf;
    std::vector<QStringView> distinct;
    for (Share& share : shares) {
        share.merged.reserve(share.distinct.size());
        for (const QStringView text : share.distinct) {
            auto found = indexOf.constFind(text);
            if (found == indexOf.cend()) {
                found = indexOf.insert(text, qint32(distinct.size()));
                distinct.push_back(text);
            }
            share.merged.push_back(*found);
        }
    }
    std::vector<QByteArray> collationKeys(distinct.size());
    const size_t keySlices = std::max<size_t>(1, distinct.size() / 8'192);
    RunAllTasks(keySlices, threads, [&](size_t k) {
        const std::unique_ptr<Collator> own = order.copy(); // one collator per thread
        const size_t count = distinct.size();
        for (size_t i = count * k / keySlices; i < count * (k + 1) / keySlices; ++i)
            collationKeys[i] = own->sortKeyIgnoringCase(distinct[i]);
    });
    std::vector<qint32> byKey(distinct.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    SortSideBySide(
        byKey,
        [&](qint32 a, qint32 b) {
            const int c = collationKeys[size_t(a)].compare(collationKeys[size_t(b)]);
            return c != 0 ? c < 0 : a < b;
        },
        threads);
    std::vector<quint32> rank(distinct.size());
    quint32 current = 0;
    for (size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && collationKeys[size_t(byKey[i])] != collationKeys[size_t(byKey[i - 1])])
            ++current;
        rank[size_t(byKey[i])] = current;
    }
    ranks.resize(n);
    RunAllTasks(slices, threads, [&](size_t k) {
        for (size_t i = edge(k); i < edge(k + 1); ++i)
            ranks[i] = rank[size_t(shares[k].merged[size_t(lineName[i])])];
    });
}

// A line's sort key: its parts as numbers, packed so that keys compare as two integers, with
// the line's place before the sort.
struct LineKey {
    quint64 high = 0; // parts one and two
    quint32 low = 0;  // part three
    qint32 position = 0;
    quint64 idStart = 0; // IdStart() of the line's id, when the build order asks for it
};

// Stands for an id whose start does not decide its order alone.
constexpr quint64 UndecidedId = ~quint64(0);

// The first eight units of an id folded to lower case, packed so that the numbers of two ids
// order as a comparison of the ids without regard to case does, where the numbers differ: every
// unit plain ASCII (no other character folds to one of them) and not NUL, which marks the end of
// a shorter id. Any other id is UndecidedId.
quint64 IdStart(QStringView id)
{
    quint64 packed = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        char16_t c = i < id.size() ? id[i].unicode() : 0;
        if (i < id.size() && (c == 0 || c >= 0x80))
            return UndecidedId;
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        packed = packed << 8 | quint64(c);
    }
    return packed;
}

// Puts lines 1 to n in the order of their keys (descending when asked) and enters each id with
// its new line in the lookup. Lines with equal keys keep their order; the build order (byId)
// breaks ties by the id, compared without regard to case.
void SortLines(RecordStore& store, ListKind kind, const std::vector<KeyPart>& parts, bool byId,
               bool descending, const Collator& order, unsigned threads)
{
    std::vector<IndLisRow>& lines = ListLines(store, kind);
    const size_t n = lines.size() - 1;
    const size_t slices = std::max<size_t>(1, n / size_t(RowsPerSlice));
    std::vector<LineKey> keys(n);
    std::vector<quint32> part;
    for (size_t slot = 0; slot < parts.size(); ++slot) {
        const KeyPart kind = parts[slot];
        if (kind == KeyPart::Year1 || kind == KeyPart::Year2) {
            part.resize(n);
            RunAllTasks(slices, threads, [&](size_t k) {
                for (size_t i = n * k / slices; i < n * (k + 1) / slices; ++i)
                    part[i] = YearOrder(PartText(lines[i + 1], kind));
            });
        } else {
            RankNames(lines, kind, order, threads, part);
        }
        for (size_t i = 0; i < n; ++i) {
            LineKey& key = keys[i];
            key.position = qint32(i);
            if (byId && slot == 0)
                key.idStart = IdStart(lines[i + 1].IndiId.view());
            if (slot == 0)
                key.high |= quint64(part[i]) << 32;
            else if (slot == 1)
                key.high |= part[i];
            else
                key.low = part[i];
        }
    }
    const auto less = [&](const LineKey& a, const LineKey& b) {
        if (a.high != b.high || a.low != b.low) {
            const bool below = a.high != b.high ? a.high < b.high : a.low < b.low;
            return descending ? !below : below;
        }
        if (byId) {
            int c = 0;
            if (a.idStart != b.idStart && a.idStart != UndecidedId && b.idStart != UndecidedId)
                c = a.idStart < b.idStart ? -1 : 1;
            else
                c = lines[size_t(a.position) + 1].IndiId.view().compare(
                    lines[size_t(b.position) + 1].IndiId.view(), Qt::CaseInsensitive);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return a.position < b.position;
    };
    SortSideBySide(keys, less, threads);
    // Moving a line hands its texts' blocks over without touching their counts, so lines may
    // move on any thread.
    std::vector<IndLisRow> sorted(n + 1);
    RunAllTasks(slices, threads, [&](size_t k) {
        for (size_t i = n * k / slices; i < n * (k + 1) / slices; ++i)
            sorted[i + 1] = std::move(lines[size_t(keys[i].position) + 1]);
    });
    lines = std::move(sorted);
    const bool families = kind == ListKind::Families;
    families ? store.ClearFamLisTable() : store.ClearIndLisTable();
    families ? store.ReserveFamLisTable(qsizetype(n)) : store.ReserveIndLisTable(qsizetype(n));
    store.flags().ListRebuildActive = true;
    for (Row r = 1; r <= Row(n); ++r)
        families ? store.AddToFamLisTable(lines[size_t(r)].IndiId.view(), r)
                 : store.AddToIndLisTable(lines[size_t(r)].IndiId.view(), r);
    store.flags().ListRebuildActive = false;
}

// Builds one line per live record of the kind, slices side by side, each thread with a display
// context and a text pool of its own.
bool BuildLines(DisplayContext& d, ListKind kind, const ListProgress& progress,
                std::vector<IndLisRow>& built)
{
    SlotTables& t = d.active();
    const bool families = kind == ListKind::Families;
    const Row count = families ? t.FamRecords.count() : t.IndiRecords.count();
    const size_t slices = std::max<size_t>(1, size_t(count / RowsPerSlice));
    std::vector<std::vector<IndLisRow>> parts(slices);
    const unsigned threads = unsigned(SideBySideThreads(slices, 0));
    std::vector<std::unique_ptr<DisplayContext>> contexts;
    for (unsigned i = 0; i < threads; ++i) {
        contexts.push_back(std::make_unique<DisplayContext>(d.store()));
        contexts.back()->setGuiLanguage(d.GuiLanguage());
        contexts.back()->options = d.options;
    }
    // A slice at a time on every thread; progress is asked for on this thread between rounds.
    const size_t round = std::max<size_t>(threads, 1);
    for (size_t from = 0; from < slices; from += round) {
        const size_t upto = std::min(slices, from + round);
        RunAllTasks(upto - from, threads, [&](size_t k) {
            const size_t slice = from + k;
            TextPool pool;
            DisplayContext& own = *contexts[k]; // a round has no more tasks than threads
            const Row first = Row(1 + qint64(count) * qint64(slice) / qint64(slices));
            const Row last = Row(qint64(count) * qint64(slice + 1) / qint64(slices));
            std::vector<IndLisRow>& out = parts[slice];
            out.reserve(size_t(last - first + 1));
            for (Row i = first; i <= last; ++i) {
                const bool deleted = families ? t.FamRecords[i].Deleted : t.IndiRecords[i].Deleted;
                if (!deleted)
                    out.push_back(families ? FamilyLine(own, i) : IndividualLine(own, i));
            }
        });
        if (progress && !progress(0.75 * double(upto) / double(slices)))
            return false;
    }
    size_t total = 0;
    for (const auto& part : parts)
        total += part.size();
    built.assign(1, IndLisRow{});
    built.reserve(total + 1);
    for (auto& part : parts)
        std::move(part.begin(), part.end(), std::back_inserter(built));
    return true;
}

bool LoadList(DisplayContext& d, RecordListState& state, ListKind kind,
              const ListProgress& progress)
{
    RecordStore& store = d.store();
    std::vector<IndLisRow>& lines = ListLines(store, kind);
    lines.assign(1, IndLisRow{});
    kind == ListKind::Families ? store.ClearFamLisTable() : store.ClearIndLisTable();
    std::vector<IndLisRow> built;
    if (!BuildLines(d, kind, progress, built))
        return false;
    lines = std::move(built);
    const Collator order;
    SortLines(store, kind, KeyParts(kind, 0), true, false, order, 0);
    state.ListSortColumn = 1;
    if (progress)
        progress(1.0);
    return true;
}

} // namespace

bool LoadIndiList(DisplayContext& d, RecordListState& state, const ListProgress& progress)
{
    return LoadList(d, state, ListKind::Individuals, progress);
}

bool LoadFamList(DisplayContext& d, RecordListState& state, const ListProgress& progress)
{
    return LoadList(d, state, ListKind::Families, progress);
}

std::vector<IndLisRow>& ListLines(RecordStore& store, ListKind kind)
{
    return kind == ListKind::Families ? store.FamLisRows : store.IndLisRows;
}

const std::vector<IndLisRow>& ListLines(const RecordStore& store, ListKind kind)
{
    return kind == ListKind::Families ? store.FamLisRows : store.IndLisRows;
}

Row ListLineOf(const RecordStore& store, ListKind kind, QStringView id)
{
    return kind == ListKind::Families ? store.GetFamLisTableInd(id) : store.GetIndLisTableInd(id);
}

int ListColumnCount(ListKind kind)
{
    return kind == ListKind::Families ? 3 : 4;
}

QStringView ListCell(const IndLisRow& line, ListKind kind, int column)
{
    if (kind == ListKind::Families) {
        switch (column) {
        case 1:
            return line.GivenText.view();
        case 2:
            return line.SurnameText.view();
        case 3:
            return line.BirthYear.view();
        default:
            return {};
        }
    }
    switch (column) {
    case 1:
        return line.SurnameText.view();
    case 2:
        return line.GivenText.view();
    case 3:
        return line.BirthYear.view();
    case 4:
        return line.DeathYear.view();
    default:
        return {};
    }
}

QString ListHeading(ListKind kind, int column)
{
    static const char* const individuals[] = {"Last Name", "First Name(s)", "Birth", "Death"};
    static const char* const families[] = {"Name", "Name", "Date"};
    if (column < 1 || column > ListColumnCount(kind))
        return {};
    return QString::fromLatin1(kind == ListKind::Families ? families[column - 1]
                                                          : individuals[column - 1]);
}

int SortRequestAfterClick(int request, int column)
{
    if (column <= 0)
        return 0;
    return std::abs(request) == column ? -request : column;
}

void SortRecordList(RecordStore& store, RecordListState& state, ListKind kind, int request,
                    const Collator& order, unsigned threads)
{
    const int column = std::abs(request);
    if (column < 1 || column > ListColumnCount(kind))
        return;
    SortLines(store, kind, KeyParts(kind, column), false, request < 0, order, threads);
    state.ListSortColumn = column;
}

const QString& TypeAhead::add(QChar c, qint64 now, int delayMs,
                              const std::function<QString(QStringView)>& upper)
{
    if (now - tick_ > delayMs)
        text_.clear();
    tick_ = now;
    text_.append(upper(QStringView(&c, 1)));
    return text_;
}

Row FindTypedLine(const RecordStore& store, ListKind kind, int sortColumn, const QString& typed)
{
    if (sortColumn != 1 && sortColumn != 2)
        return -1;
    if (typed.isEmpty())
        return 0;
    const std::vector<IndLisRow>& lines = ListLines(store, kind);
    const size_t count = lines.size() - 1;
    const qsizetype n = typed.size();
    const QStringView head = QStringView(typed).left(1);
    // Reading a line's name means a visit to its text block, so the lines are scanned in slices
    // side by side, each for its own first match; the first slice with one has the answer.
    const size_t slices = std::max<size_t>(1, count / size_t(RowsPerSlice));
    std::vector<Row> found(slices, 0);
    std::atomic<size_t> firstHit{slices}; // slices after one with a match need not look
    RunAllTasks(slices, 0, [&](size_t k) {
        // Most lines differ from the typed text in their first letter: which first letters can
        // begin a match is worked out once per letter met, not once per line.
        QHash<char16_t, bool> firstMayMatch;
        for (size_t i = count * k / slices; i < count * (k + 1) / slices; ++i) {
            if (firstHit.load(std::memory_order_relaxed) < k)
                return;
            const QStringView cell = ListCell(lines[i + 1], kind, sortColumn);
            if (cell.isEmpty())
                continue;
            const char16_t first = cell.front().unicode();
            auto known = firstMayMatch.constFind(first);
            if (known == firstMayMatch.cend())
                known = firstMayMatch.insert(first, store.DataUCase(cell.left(1)).startsWith(head));
            if (*known && store.DataUCase(cell.left(n)) == typed) {
                found[k] = Row(i + 1);
                for (size_t seen = firstHit; k < seen && !firstHit.compare_exchange_weak(seen, k);)
                    ;
                return;
            }
        }
    });
    for (const Row line : found)
        if (line > 0)
            return line;
    return 0;
}

namespace {

// Writes the cells of a line that differ from fresh, and tells of them and of the name cells of
// a renamed record (which the edit may have written already); true when a name cell was among
// them.
bool RewriteLine(IndLisRow& line, const IndLisRow& fresh, ListKind kind, Row at, bool renamed,
                 const std::function<void(ListKind kind, Row line, int column)>& changed)
{
    bool named = false;
    for (int column = 1; column <= ListColumnCount(kind); ++column) {
        const bool name = column <= 2 && renamed;
        if (!name && ListCell(line, kind, column) == ListCell(fresh, kind, column))
            continue;
        named = named || column <= 2;
        if (changed)
            changed(kind, at, column);
    }
    const Text id = line.IndiId;
    line = fresh;
    line.IndiId = id;
    return named;
}

} // namespace

void FollowEditInRecordList(DisplayContext& d, RecordListState& state, const EditNotice& notice,
                            const std::function<void(ListKind kind, Row line, int column)>& changed)
{
    const SlotTables& t = d.active();
    RecordStore& store = d.store();
    std::vector<Row> families = notice.families;
    bool shownRenamed = false;
    const auto follow = [&](ListKind kind, Row record, const Text& id) {
        const Row at = ListLineOf(store, kind, id.view());
        std::vector<IndLisRow>& lines = ListLines(store, kind);
        if (at < 1 || at >= Row(lines.size()))
            return;
        const bool families = kind == ListKind::Families;
        const IndLisRow fresh = families ? FamilyLine(d, record) : IndividualLine(d, record);
        const bool renamed = !families && notice.isRenamed(record);
        if (RewriteLine(lines[size_t(at)], fresh, kind, at, renamed, changed) &&
            kind == state.shown())
            shownRenamed = true;
    };
    for (const Row indi : notice.individuals) {
        if (!t.IndiRecords.holds(indi))
            continue;
        const IndiRecord& person = t.IndiRecords[indi];
        follow(ListKind::Individuals, indi, person.Id);
        ForEachListedRow(person.FamsRows.view(), t.FamsLinkRecords.count(), [&](Row link) {
            families.push_back(store.GetFTableInd(t.FamsLinkRecords[link].FamilyId.view()));
        });
    }
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    for (const Row fam : families)
        if (t.FamRecords.holds(fam))
            follow(ListKind::Families, fam, t.FamRecords[fam].Id);
    if (shownRenamed)
        state.ListSortColumn = 0;
}

} // namespace rw
