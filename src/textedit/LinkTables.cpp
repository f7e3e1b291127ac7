#include "textedit/LinkTables.h"

#include <algorithm>

namespace rw::textedit {

QStringView LinkTables::folded(QStringView text)
{
    for (const QChar c : text) {
        if (c.isLower()) {
            folded_.push_back(text.toString().toUpper());
            return folded_.back();
        }
    }
    return text;
}

void LinkTables::rebuild(const GedDocument& doc)
{
    records_.clear();
    values_.clear();
    folded_.clear();
    for (LineNo row = doc.first(); row; row = doc.next(row)) {
        if (doc.line(row).Deleted)
            continue;
        if (doc.level(row) == 0) {
            const QStringView tag = doc.tagView(row);
            if (IsLinkTag(tag))
                records_.push_back({folded(tag), row});
        } else {
            const QStringView data = doc.data(row);
            if (IsLinkTag(data))
                values_.push_back(folded(data));
        }
    }
    std::stable_sort(records_.begin(), records_.end(),
                     [](const Record& a, const Record& b) { return a.xref < b.xref; });
    std::sort(values_.begin(), values_.end());
}

std::vector<LineNo> LinkTables::recordsOf(QStringView xref) const
{
    const QString key = xref.toString().toUpper();
    auto range = std::equal_range(records_.begin(), records_.end(), Record{key, 0},
                                  [](const Record& a, const Record& b) { return a.xref < b.xref; });
    std::vector<LineNo> rows;
    for (auto it = range.first; it != range.second; ++it)
        rows.push_back(it->row);
    return rows;
}

bool LinkTables::hasRecord(QStringView xref) const
{
    const QString key = xref.toString().toUpper();
    return std::binary_search(records_.begin(), records_.end(), Record{key, 0},
                              [](const Record& a, const Record& b) { return a.xref < b.xref; });
}

bool LinkTables::isNamed(QStringView xref) const
{
    const QString key = xref.toString().toUpper();
    return std::binary_search(values_.begin(), values_.end(), QStringView(key));
}

} // namespace rw::textedit
