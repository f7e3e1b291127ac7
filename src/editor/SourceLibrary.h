// SourceLibrary: the lines of the source library dialog: every shared source of the active slot
// (private sources and rows without an identifier left out) with the number of records that cite
// it and the web link of its title, in the order of a column. A line names its source by row, so
// the titles and identifiers are read from the store when shown; sorting makes each sort key once.
#pragma once

#include "store/Records.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace rw {

class DisplayContext;

class SourceLibrary {
public:
    enum Column { Cited = 0, Id = 1, Title = 2 };

    explicit SourceLibrary(DisplayContext& d) : d_(d) {}

    // Every shared source, in table order; the counts of citing records only when asked (the
    // library mode shows them, the picker does not).
    void load(bool countCitations);
    int count() const { return int(lines_.size()); }
    Row source(int line) const { return lines_[size_t(line)].source; }
    qint32 cited(int line) const { return lines_[size_t(line)].cited; }
    QString id(int line) const;
    QString title(int line) const;
    // The web address in the source's title, empty for none.
    const QString& link(int line) const { return lines_[size_t(line)].link; }

    // Sorts by the column; a column's sort is stable, so equal titles keep their order.
    void sort(Column column, bool ascending);
    Column sortColumn() const { return column_; }
    bool sortAscending() const { return ascending_; }
    // The line of the source with the identifier (exact), -1 when none lists it.
    int find(QStringView id) const;
    // A source made meanwhile joins the library and the order is kept; its line.
    int add(Row source);
    // The source's title or identifier changed: its link is found again and the order kept.
    void refresh(Row source);

private:
    struct Line {
        Row source = 0;
        qint32 cited = 0;
        QString link;
        QByteArray key; // sort key of the sorted column, made once per sort
    };
    Line lineOf(Row source) const;

    DisplayContext& d_;
    std::vector<Line> lines_;
    bool counted_ = false;
    Column column_ = Title;
    bool ascending_ = true;
};

} // namespace rw
