/*
 * Sorts persons by the collation key of their entry text and answers lookups on the sorted rows.
 * The build makes texts and keys first, sorts positions by key, then moves the persons into
 * parallel vectors, so that one row number addresses a person, the entry text, its stretch of the
 * lower-cased text and the surname numbers. Lookups by surname, by id and for a settings copy scan
 * these vectors and give back row numbers, which hold until the next build. FirstNameItemText is
 * shared by the entry text, the first-name order and the settings copy match.
 */
#include "press/SubjectTable.h"

#include "core/Strings.h"
#include "report/options/ReportSettingsFile.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <thread>

namespace rw {

namespace {

constexpr QChar LRMark(0x200E);

// The first 16 bytes of a key as two numbers that order as the bytes do.
std::pair<quint64, quint64> KeyPrefix(const QByteArray& key)
{
    // Zero filling makes a short key tie with or sort before a longer one that begins the same, so
    // the prefix never contradicts the byte order; ties go to the full comparison.
    unsigned char bytes[16] = {};
    std::memcpy(bytes, key.constData(), std::min<size_t>(16, size_t(key.size())));
    quint64 high = 0, low = 0;
    for (int i = 0; i < 8; ++i) {
        // Byte 0 ends in the top eight bits, so the first differing byte decides, whatever the
        // byte order of the machine.
        high = high << 8 | bytes[i];
        low = low << 8 | bytes[8 + i];
    }
    return {high, low};
}

// The positions of keys in their byte order, equal keys in their first order. The prefixes
// decide most comparisons without touching the keys themselves.
std::vector<size_t> SortedByKeys(const std::vector<QByteArray>& keys)
{
    struct Item {
        quint64 high, low;
        size_t index;
    };
    std::vector<Item> items(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto [high, low] = KeyPrefix(keys[i]);
        items[i] = {high, low, i};
    }
    std::sort(items.begin(), items.end(), [&keys](const Item& a, const Item& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        // Reached when both prefixes agree. The index settles equal keys, because std::sort
        // promises no order for them.
        const int c = keys[a.index].compare(keys[b.index]);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].index;
    return order;
}

// The rows in the order of keys made once per row (collation keys compare as bytes).
template <typename KeyOf> void SortByKeys(std::vector<qsizetype>& rows, KeyOf keyOf)
{
    std::vector<QByteArray> keys(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys[i] = keyOf(rows[i]);
    std::vector<qsizetype> sorted(rows.size());
    const std::vector<size_t> order = SortedByKeys(keys);
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = rows[order[i]];
    rows.swap(sorted);
}

} // namespace

QString SelectionEntryText(const SubjectEntry& person)
{
    return person.surname + QStringLiteral(", ") + LRMark + FirstNameItemText(person);
}

QString FirstNameItemText(const SubjectEntry& person)
{
    return person.text + QStringLiteral("  {") + person.id + QStringLiteral("} ") + person.span;
}

QString SurnameListForm(const QString& indexSurname)
{
    if (!indexSurname.contains(QLatin1String(",  ")))
        return indexSurname;
    // Replaced text is not looked at again: a comma with three spaces keeps two of them, not one.
    QString form = indexSurname;
    return form.replace(QLatin1String(",  "), QLatin1String(", "));
}

double NumericExtractINDI(const QString& text)
{
    // An entry's names and span may hold digits too, so only the id in the braces counts there.
    const QString id = text.contains(u'{') ? ExtractINDI(text) : text;
    QString digits;
    for (const QChar c : id)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // A double takes digit runs too long for an integer type, so a long id does not overflow.
    return digits.isEmpty() ? 0.0 : digits.toDouble();
}

bool SelectionTable::build(
    std::vector<SubjectEntry> persons, const TextOrder& order,
    const std::function<bool(const char* step, qint64 done, qint64 total)>& progress)
{
    *this = SelectionTable();
    const auto goOn = [&progress](const char* step, qint64 done, qint64 total) {
        return !progress || progress(step, done, total);
    };
    const qint64 total = qint64(persons.size());
    std::vector<QString> entries(persons.size());
    std::vector<QString> lowered(persons.size());
    std::vector<QByteArray> keys(persons.size());
    // The texts and their collation keys, block by block on every core (the collator's const
    // calls may run side by side), with progress between the blocks.
    constexpr size_t Block = 1 << 16;
    // hardware_concurrency may return 0 when the number is not known; the lower bound keeps the
    // division for step valid.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    for (size_t first = 0; first < persons.size(); first += Block) {
        if (!goOn(nullptr, qint64(first), total))
            return false;
        const size_t last = std::min(first + Block, persons.size());
        // The vectors have their full size already and each thread writes only the elements of its
        // own range, so no lock is needed.
        const auto work = [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                entries[i] = SelectionEntryText(persons[i]);
                lowered[i] = entries[i].toLower();
                keys[i] = order.SortKey(entries[i]);
            }
        };
        std::vector<std::thread> pool;
        // Rounded up: 10 rows on 8 threads give step 2 and five threads. Rounded down, 5 rows
        // would give step 0 and the loop below would never end.
        const size_t step = (last - first + threads - 1) / threads;
        for (size_t from = first; from < last; from += step)
            pool.emplace_back(work, from, std::min(from + step, last));
        // Joined before the next block, so progress is called on the caller's thread while no
        // worker runs.
        for (std::thread& t : pool)
            t.join();
    }
    if (!goOn(nullptr, total, total) || !goOn("Sorting subject names", 0, 0))
        return false;
    const std::vector<size_t> sorted = SortedByKeys(keys);
    if (!goOn("Identifying subject", 0, total))
        return false;

    persons_.reserve(persons.size());
    entries_.reserve(persons.size());
    lowerStart_.reserve(persons.size() + 1);
    surnameItemOfRow_.reserve(persons.size());
    listFormOfRow_.reserve(persons.size());
    QHash<QString, int> listFormNumbers;
    // One item per surname whatever its letter case ("GASCOIGNE" and "Gascoigne"), shown as it
    // was first met.
    QHash<QString, int> itemOfFolded;
    for (const size_t from : sorted) {
        const qint64 done = qint64(persons_.size());
        // Asked at rows 0, 65536 and so on. The members are being filled now, so a stop has to
        // clear them; the earlier returns leave the table as emptied at the start.
        if (done % Block == 0 && !goOn(nullptr, done, total)) {
            *this = SelectionTable();
            return false;
        }
        // The person is moved out at the end of the pass. Each position occurs once in sorted, so
        // no emptied person is read later.
        SubjectEntry& p = persons[from];
        const QString listForm = SurnameListForm(p.surname);
        auto item = itemOfFolded.constFind(listForm.toCaseFolded());
        if (item == itemOfFolded.constEnd()) {
            item = itemOfFolded.insert(listForm.toCaseFolded(), int(surnameItems_.size()));
            surnameItems_ << listForm;
        }
        surnameItemOfRow_.push_back(*item);
        // The number goes by the item's text, not by the row's own spelling, so "GASCOIGNE" and
        // "Gascoigne" share one and rowsOfSurname finds both from the text the list shows.
        const QString& form = surnameItems_[*item];
        auto number = listFormNumbers.constFind(form);
        if (number == listFormNumbers.constEnd()) {
            number = listFormNumbers.insert(form, int(listForms_.size()));
            listForms_ << form;
        }
        listFormOfRow_.push_back(*number);
        lowerStart_.push_back(lowered_.size());
        lowered_ += lowered[from];
        entries_.push_back(std::move(entries[from]));
        persons_.push_back(std::move(p));
    }
    // One start past the last row, which lowerEntryText needs for that row's length: texts of 20
    // and 15 characters give 0, 20, 35.
    lowerStart_.push_back(lowered_.size());
    return true;
}

std::vector<qsizetype> SelectionTable::sortedByItemText(std::vector<qsizetype> rows,
                                                        const TextOrder& order) const
{
    SortByKeys(rows, [&](qsizetype row) { return order.SortKey(FirstNameItemText(person(row))); });
    return rows;
}

std::vector<qsizetype> SelectionTable::rowsOfSurname(const QString& listForm,
                                                     const TextOrder& order) const
{
    // Compared with letter case, so the text must be an item as surnameItems() gives it; any other
    // text yields no rows.
    const int number = int(listForms_.indexOf(listForm));
    std::vector<qsizetype> rows;
    if (number < 0)
        return rows;
    for (qsizetype row = 0; row < count(); ++row)
        if (listFormOfRow_[size_t(row)] == number)
            rows.push_back(row);
    return sortedByItemText(std::move(rows), order);
}

qsizetype SelectionTable::rowOfId(const QString& id) const
{
    for (qsizetype row = 0; row < count(); ++row)
        if (person(row).id == id)
            return row;
    return -1;
}

Preselection SelectionTable::preselect(const QString& subjectId) const
{
    Preselection chosen;
    if (isEmpty())
        return chosen;
    // The stored id as it stands; ids read from hand-written files may differ in case only.
    qsizetype row = subjectId.isEmpty() ? -1 : rowOfId(subjectId);
    // A second pass, so that an exact match further down wins over an earlier one that differs in
    // case.
    if (row < 0 && !subjectId.isEmpty())
        for (qsizetype r = 0; r < count() && row < 0; ++r)
            if (person(r).id.compare(subjectId, Qt::CaseInsensitive) == 0)
                row = r;
    if (row >= 0)
        return {row, person(row).id, true};
    double best = -1;
    for (qsizetype r = 0; r < count(); ++r) {
        const double n = NumericExtractINDI(person(r).id);
        // Ids without digits give 0 and are passed over. The strict comparison keeps the first row
        // on a tie: I0, I12, I7, F7 choose I7.
        if (n > 0 && (best < 0 || n < best)) {
            best = n;
            chosen.row = r;
        }
    }
    if (chosen.row < 0)
        chosen.row = 0;
    chosen.id = person(chosen.row).id;
    return chosen;
}

std::optional<qsizetype> RecoverableSubjectRow(const SelectionTable& table, const QString& copyPath)
{
    const SubjectConfigName name = ParseSubjectConfigFileName(copyPath);
    if (name.id.isEmpty() && name.surname.isEmpty() && name.givenNames.isEmpty())
        return std::nullopt;
    const QStringList& items = table.surnameItems();
    qsizetype item = -1;
    for (qsizetype i = 0; i < items.size() && item < 0; ++i)
        if (ValidFileString(items[i]) == name.surname)
            item = i;
    if (item < 0)
        return std::nullopt;
    // With its braces the id matches whole: "{I1}" is not found in an entry with "{I12}".
    const QString key = u'{' + name.id + u'}';
    for (qsizetype row = 0; row < table.count(); ++row) {
        if (table.surnameItemOfRow(row) != item)
            continue;
        const QString text = FirstNameItemText(table.person(row));
        if (!text.contains(key))
            continue;
        // The id has decided the person, so a given-name part that does not fit ends the search
        // instead of trying further rows.
        if (!ValidFileString(text).contains(name.givenNames))
            return std::nullopt;
        return row;
    }
    return std::nullopt;
}

} // namespace rw
