#include "press/SubjectTable.h"

#include "core/Strings.h"
#include "report/options/ReportSettingsFile.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace rw {

namespace {

constexpr QChar LRMark(0x200E);

// The rows in the order of keys made once per row (collation keys compare as bytes).
template <typename KeyOf> void SortByKeys(std::vector<qsizetype>& rows, KeyOf keyOf)
{
    std::vector<QByteArray> keys(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys[i] = keyOf(rows[i]);
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<qsizetype> sorted(rows.size());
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
    QString form = indexSurname;
    return form.replace(QLatin1String(",  "), QLatin1String(", "));
}

double NumericExtractINDI(const QString& text)
{
    const QString id = text.contains(u'{') ? ExtractINDI(text) : text;
    QString digits;
    for (const QChar c : id)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.isEmpty() ? 0.0 : digits.toDouble();
}

bool SelectionTable::build(std::vector<SubjectEntry> persons, const TextOrder& order,
                           const std::function<bool(qint64, qint64)>& progress)
{
    *this = SelectionTable();
    const qint64 total = qint64(persons.size());
    std::vector<QString> entries(persons.size());
    std::vector<QByteArray> keys(persons.size());
    for (size_t i = 0; i < persons.size(); ++i) {
        if (progress && (i & 0x3fff) == 0 && !progress(qint64(i), total))
            return false;
        entries[i] = SelectionEntryText(persons[i]);
        keys[i] = order.SortKey(entries[i]);
    }
    std::vector<size_t> sorted(persons.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    if (progress && !progress(total, total))
        return false;

    persons_.reserve(persons.size());
    entries_.reserve(persons.size());
    lowered_.reserve(persons.size());
    surnameItemOfRow_.reserve(persons.size());
    listFormOfRow_.reserve(persons.size());
    QHash<QString, int> listFormNumbers;
    for (const size_t from : sorted) {
        SubjectEntry& p = persons[from];
        if (p.storedSurname.isEmpty())
            p.storedSurname = p.surname;
        if (persons_.empty() || persons_.back().surname != p.surname)
            surnameItems_ << SurnameListForm(p.surname);
        surnameItemOfRow_.push_back(int(surnameItems_.size()) - 1);
        const QString& form = surnameItems_.back();
        auto number = listFormNumbers.constFind(form);
        if (number == listFormNumbers.constEnd()) {
            number = listFormNumbers.insert(form, int(listForms_.size()));
            listForms_ << form;
        }
        listFormOfRow_.push_back(*number);
        lowered_.push_back(entries[from].toLower());
        entries_.push_back(std::move(entries[from]));
        persons_.push_back(std::move(p));
    }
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
    const int number = int(listForms_.indexOf(listForm));
    std::vector<qsizetype> rows;
    if (number < 0)
        return rows;
    for (qsizetype row = 0; row < count(); ++row)
        if (listFormOfRow_[size_t(row)] == number)
            rows.push_back(row);
    return sortedByItemText(std::move(rows), order);
}

std::vector<qsizetype> SelectionTable::rowsBesidePerson(qsizetype row, const TextOrder& order) const
{
    std::vector<qsizetype> rows;
    if (row < 0 || row >= count())
        return rows;
    const QString& surname = person(row).storedSurname;
    for (qsizetype r = 0; r < count(); ++r) {
        if (person(r).storedSurname == surname)
            rows.push_back(r);
        else if (!rows.empty())
            break;
    }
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
    if (row < 0 && !subjectId.isEmpty())
        for (qsizetype r = 0; r < count() && row < 0; ++r)
            if (person(r).id.compare(subjectId, Qt::CaseInsensitive) == 0)
                row = r;
    if (row >= 0)
        return {row, person(row).id, true};
    double best = -1;
    for (qsizetype r = 0; r < count(); ++r) {
        const double n = NumericExtractINDI(person(r).id);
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
    const QString key = u'{' + name.id + u'}';
    for (qsizetype row = 0; row < table.count(); ++row) {
        if (SurnameListForm(table.person(row).surname) != items[item])
            continue;
        const QString text = FirstNameItemText(table.person(row));
        if (!text.contains(key))
            continue;
        if (!ValidFileString(text).contains(name.givenNames))
            return std::nullopt;
        return row;
    }
    return std::nullopt;
}

} // namespace rw
