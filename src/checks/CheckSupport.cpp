/*
 * Turns matches found in the record tables into check rows and spreads a scan of a large table
 * over several threads. The first half answers small questions for the scans: whether a tag is in
 * a list, which year a text gives, who owns an event. The second half splits a table into runs of
 * rows, gives each extra thread its own display context and joins the results in row order. The
 * calling thread works on the first run itself and returns only when the others are done.
 */
#include "checks/CheckSupport_p.h"

#include "dates/CharClasses.h"
#include "display/RecordLabels.h"
#include "platform/Worker.h"

#include <algorithm>
#include <memory>
#include <thread>

namespace rw::checks {

QString JoinCells(const QStringList& cells)
{
    return cells.join(CellSep);
}

std::optional<qint64> WholeYear(QStringView text)
{
    if (text.isEmpty() || !IsInteger(text))
        return std::nullopt;
    // A whole number too large for qint64 leaves ok false and so gives no year.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool TagIn(QStringView tags, QStringView tag)
{
    if (tag.isEmpty() || tag.contains(u' '))
        return false;
    const qsizetype at = tags.indexOf(tag);
    // A hit inside a longer tag is passed over and the search goes on: DIV in " DIVF DIV " fails
    // at 1 and matches at 6.
    for (qsizetype i = at; i >= 0; i = tags.indexOf(tag, i + 1)) {
        if (i > 0 && tags[i - 1] == u' ' && i + tag.size() < tags.size() &&
            tags[i + tag.size()] == u' ')
            return true;
    }
    return false;
}

TagSet::TagSet(QStringView tags) : tags_(tags)
{
    for (const QStringView tag : tags.tokenize(u' ', Qt::SkipEmptyParts))
        if (const std::optional<quint64> p = Packed(tag))
            packed_.push_back(*p);
    std::sort(packed_.begin(), packed_.end());
}

bool TagSet::contains(QStringView tag) const
{
    // Packed can't hold these, so the constructor left them out of packed_; the text search
    // answers for them.
    if (tag.size() > 4 || tag.contains(QChar(0)))
        return TagIn(tags_, tag);
    const std::optional<quint64> p = Packed(tag);
    return p && std::binary_search(packed_.begin(), packed_.end(), *p);
}

std::optional<quint64> TagSet::Packed(QStringView tag)
{
    if (tag.isEmpty() || tag.size() > 4)
        return std::nullopt;
    quint64 packed = 0;
    for (const QChar c : tag) {
        if (c == u' ' || c.unicode() == 0)
            return std::nullopt;
        // Sixteen bits a character, so four fill the number. As no unit is 0, tags of different
        // lengths never give the same number.
        packed = packed << 16 | c.unicode();
    }
    return packed;
}

Row EventOwnerRow(DisplayContext& d, const EventRecord& event)
{
    const RecordStore& store = d.store();
    return event.IsFamilyEvent ? store.GetFTableInd(event.OwnerId.view())
                               : store.GetITableInd(event.OwnerId.view());
}

QString EventOwnerLabel(DisplayContext& d, const EventRecord& event)
{
    const Row owner = EventOwnerRow(d, event);
    return event.IsFamilyEvent ? GetFamName(d, owner, IdMode::Always)
                               : GetName(d, owner, IdMode::Always);
}

CheckRow EventRow(DisplayContext& d, Row event, const QStringList& cells)
{
    const EventRecord& e = d.active().EventRecords[event];
    CheckRow row;
    row.table = CheckTable::Event;
    row.record = event;
    row.id = e.OwnerId.toString();
    row.owner = EventOwnerRow(d, e);
    row.familyOwner = e.IsFamilyEvent != 0;
    row.text = JoinCells(cells);
    return row;
}

} // namespace rw::checks

namespace rw::checks {

std::unique_ptr<DisplayContext> ContextLike(DisplayContext& d)
{
    auto context = std::make_unique<DisplayContext>(d.store());
    context->setGuiLanguage(d.GuiLanguage());
    context->options = d.options;
    return context;
}

int ShareCount(Row count, int threads)
{
    if (threads > 0)
        return int(std::clamp<Row>(count, 1, threads));
    // Below this a share's set-up costs more than the threads save.
    constexpr Row RowsPerShare = 40'000;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    // 100,000 rows make two shares if there are two cores; under 80,000 rows stay on the calling
    // thread.
    return int(std::clamp<Row>(count / RowsPerShare, 1, std::min(cores, 8)));
}

void RunShares(DisplayContext& d, Row count, int threads,
               const std::function<void(DisplayContext&, Row, Row, std::vector<CheckRow>&)>& scan,
               std::vector<CheckRow>& rows)
{
    const int shares = ShareCount(count, threads);
    if (shares == 1) {
        scan(d, 1, count, rows);
        return;
    }
    // Ten rows in three shares start at 1, 4 and 7; first(3) is 11, so the last share ends at row
    // 10.
    const auto first = [&](int share) { return Row(1 + qint64(count) * share / shares); };
    std::vector<std::vector<CheckRow>> found(static_cast<size_t>(shares));
    std::vector<std::unique_ptr<DisplayContext>> contexts;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int s = 1; s < shares; ++s)
        contexts.push_back(ContextLike(d));
    for (int s = 1; s < shares; ++s) {
        DisplayContext& context = *contexts[size_t(s - 1)];
        auto worker = std::make_unique<Worker>();
        const Row from = first(s), to = first(s + 1) - 1;
        std::vector<CheckRow>& out = found[size_t(s)];
        // from and to are copied because they end with this pass of the loop, while context and
        // out refer to objects that outlive the thread. If no thread starts, the share runs here.
        if (!worker->start([&, from, to] { scan(context, from, to, out); }))
            scan(context, from, to, out);
        workers.push_back(std::move(worker));
    }
    scan(d, 1, first(1) - 1, found[0]);
    // The shares' rows may be read only after every join.
    for (auto& worker : workers)
        worker->join();
    size_t total = rows.size();
    for (const auto& share : found)
        total += share.size();
    rows.reserve(total);
    for (auto& share : found)
        std::move(share.begin(), share.end(), std::back_inserter(rows));
}

} // namespace rw::checks
