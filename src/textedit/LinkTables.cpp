#include "textedit/LinkTables.h"

namespace rw::textedit {
namespace {

// The identifier as the tables hold it: upper-cased, copied only when it has small letters.
struct FoldedKey {
    QString copy;
    QStringView view;
    explicit FoldedKey(QStringView xref) : view(xref)
    {
        for (const QChar c : xref) {
            if (c.isLower()) {
                copy = xref.toString().toUpper();
                view = copy;
                break;
            }
        }
    }
};

} // namespace

QStringView LinkTables::folded(QStringView text)
{
    FoldedKey key(text);
    if (key.copy.isEmpty())
        return text;
    folded_.push_back(std::move(key.copy));
    return folded_.back();
}

void LinkTables::rebuild(const GedDocument& doc)
{
    records_.clear();
    nextSame_.clear();
    firstOf_.clear();
    values_.clear();
    folded_.clear();
    std::vector<qint32> lastOf; // per first record: the last record of its identifier
    // About one record per ten lines; pointers mostly name records, so as many values.
    const qsizetype expected = doc.lineCount() / 8 + 16;
    firstOf_.reserve(expected);
    values_.reserve(expected);
    records_.reserve(size_t(expected));
    for (LineNo row = doc.first(); row; row = doc.next(row)) {
        const GedLineRec& rec = doc.line(row);
        // Most lines are neither record lines nor pointers: their text tells at once.
        const QStringView text = doc.text(row);
        if (rec.Deleted || text.isEmpty() || (text.back() != u'@' && rec.level != 0))
            continue;
        if (rec.level == 0) {
            const QStringView tag = doc.tagView(row);
            if (!IsLinkTag(tag))
                continue;
            const QStringView key = folded(tag);
            const qint32 index = qint32(records_.size());
            records_.push_back({key, row});
            nextSame_.push_back(-1);
            lastOf.push_back(index);
            const auto it = firstOf_.constFind(key);
            if (it == firstOf_.constEnd()) {
                firstOf_.insert(key, index);
            } else {
                nextSame_[size_t(lastOf[size_t(*it)])] = index;
                lastOf[size_t(*it)] = index;
            }
        } else {
            const QStringView data = doc.data(row);
            if (IsLinkTag(data))
                values_.insert(folded(data));
        }
    }
}

std::vector<LineNo> LinkTables::recordsOf(QStringView xref) const
{
    const FoldedKey key(xref);
    std::vector<LineNo> rows;
    for (qint32 i = firstOf_.value(key.view, -1); i >= 0; i = nextSame_[size_t(i)])
        rows.push_back(records_[size_t(i)].row);
    return rows;
}

bool LinkTables::hasRecord(QStringView xref) const
{
    const FoldedKey key(xref);
    return firstOf_.contains(key.view);
}

bool LinkTables::isNamed(QStringView xref) const
{
    const FoldedKey key(xref);
    return values_.contains(key.view);
}

std::vector<std::vector<LineNo>> LinkTables::duplicates() const
{
    std::vector<std::vector<LineNo>> groups;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (nextSame_[i] < 0 || firstOf_.value(records_[i].xref) != qint32(i))
            continue;
        std::vector<LineNo>& group = groups.emplace_back();
        for (qint32 j = qint32(i); j >= 0; j = nextSame_[size_t(j)])
            group.push_back(records_[size_t(j)].row);
    }
    return groups;
}

} // namespace rw::textedit
