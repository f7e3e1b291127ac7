/*
 * Gathers the dated change records and turns them into display rows in two steps. BuildChangeList
 * parses each date into a text sort key, sorts on it and cuts the list; ChangeRows then looks up
 * the owners and leaves out those it cannot show. The ownerKey of an entry links the two steps,
 * and there can be fewer rows than entries. ChangesCaption therefore needs both counts: the
 * entries choose its wording, the rows are the number shown.
 */
#include "weave/ChangeHistory.h"

#include "display/DateDisplay.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "weave/RecordTitles.h"

#include <algorithm>

namespace rw {

namespace {

QString RecordWord(char16_t letter)
{
    switch (letter) {
    case SourceRecord::Letter:
        return QStringLiteral("Source");
    case RepoRecord::Letter:
        return QStringLiteral("Repository");
    case NoteRecord::Letter:
        return QStringLiteral("Note");
    default:
        return QStringLiteral("Submitter");
    }
}

} // namespace

// Fixed widths with leading zeros make plain text comparison follow time order. A time of seven
// characters such as 9:05:03 gets a 0 in front, as it would otherwise sort after 10:00:00. An
// empty time leaves the date alone, which ranks earliest in its day.
QString ChangeSortKey(int year, int month, int day, const QString& time)
{
    QString key = QStringLiteral("%1%2%3")
                      .arg(year, 4, 10, QChar(u'0'))
                      .arg(month, 2, 10, QChar(u'0'))
                      .arg(day, 2, 10, QChar(u'0'));
    if (time.size() == 7)
        key += u'0';
    return key + time;
}

std::vector<ChangeEntry> BuildChangeList(DisplayContext& d, int limit)
{
    const SlotTables& t = d.active();
    std::vector<ChangeEntry> list;
    DateParts parts;
    for (Row r = 1; r <= t.ChanRecords.count(); ++r) {
        const ChanRecord& change = t.ChanRecords[r];
        if (change.ChangeDate.size() <= 2)
            continue;
        const QString date = change.ChangeDate.toString();
        if (!ProcessDate(date, false, 0, parts, d.parser()))
            continue;
        ChangeEntry entry;
        entry.date = date;
        entry.time = change.ChangeTime.toString();
        // Drops the stored character before the kind letter: ChangeRows reads the letter at
        // position 0 and the row from position 1 on.
        entry.ownerKey = change.Owner.view().mid(1).toString();
        entry.sortKey =
            ChangeSortKey(qint16(parts.Year[1].toInt()), parts.Month[1], parts.Day[1], entry.time);
        list.push_back(std::move(entry));
    }
    // The sort is stable, so entries with equal keys stay in record order. The cut to the limit
    // has to come after it, so that the oldest entries are the ones dropped.
    std::stable_sort(list.begin(), list.end(), [](const ChangeEntry& a, const ChangeEntry& b) {
        return a.sortKey > b.sortKey;
    });
    if (list.size() > size_t(limit))
        list.resize(size_t(limit));
    return list;
}

std::vector<ChangeRow> ChangeRows(DisplayContext& d, const std::vector<ChangeEntry>& changes)
{
    const SlotTables& t = d.active();
    std::vector<ChangeRow> rows;
    rows.reserve(changes.size());
    for (const ChangeEntry& change : changes) {
        if (change.ownerKey.size() < 2)
            continue;
        const char16_t letter = change.ownerKey[0].unicode();
        const Row row = ListEntryRow(QStringView(change.ownerKey).mid(1));
        ChangeRow line;
        switch (letter) {
        case IndiRecord::Letter:
            // The row comes from text and may lie outside the table, so holds has to be asked
            // before the Deleted flag is read.
            if (!t.IndiRecords.holds(row) || t.IndiRecords[row].Deleted)
                continue;
            line.record = QStringLiteral("Individual");
            line.name = GetName(d, row, IdMode::Never);
            break;
        case FamRecord::Letter:
            if (!t.FamRecords.holds(row) || t.FamRecords[row].Deleted)
                continue;
            line.record = QStringLiteral("Family");
            line.name = GetFamName(d, row, IdMode::Never);
            break;
        case SourceRecord::Letter:
        case RepoRecord::Letter:
        case NoteRecord::Letter:
        case SubmRecord::Letter: {
            const std::optional<QString> title = SharedRecordTitle(t, letter, row);
            if (!title)
                continue;
            line.record = RecordWord(letter);
            line.name = *title;
            break;
        }
        default:
            continue;
        }
        line.record = d.GuiStr(line.record);
        line.date = PrettyDate(d, change.date);
        line.time = change.time;
        line.key = change.ownerKey;
        rows.push_back(std::move(line));
    }
    return rows;
}

// The wording depends on ChangeHistoryLimit, whatever limit BuildChangeList was given. With 2000
// entries of which 12 have no row, the caption reads "Most Recent Changes (1988)".
QString ChangesCaption(DisplayContext& d, std::size_t listed, std::size_t rowsShown)
{
    const QString word = listed >= size_t(ChangeHistoryLimit)
                             ? QStringLiteral("Most Recent Changes")
                             : QStringLiteral("Changes");
    return d.GuiStr(word) + QStringLiteral(" (") + QString::number(rowsShown) + u')';
}

} // namespace rw
