// SharedLibrary: the lines of a library dialog: every shared record of one table of the active
// slot — the sources or the notes; private ones and rows without an identifier left out — with
// the number of records that refer to it, in the order of a column. A line names its record by
// row, so titles and identifiers are read from the store when shown; sorting makes each sort key
// once. A source's title is its Title field (with the web link found in it); a note's title is
// its text without mark-up, its lines joined by " | ".
#pragma once

#include "store/Records.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace rw {

class DisplayContext;

enum class LibraryKind { Sources, Notes };

class SharedLibrary {
public:
    enum Column { Used = 0, Id = 1, Title = 2 };

    SharedLibrary(DisplayContext& d, LibraryKind table) : d_(d), table_(table) {}

    LibraryKind kind() const { return table_; }
    // Every shared record, in table order; the counts of referring records only when asked (the
    // library mode shows them, the pickers do not).
    void load(bool countReferences);
    int count() const { return int(lines_.size()); }
    Row record(int line) const { return lines_[size_t(line)].record; }
    qint32 used(int line) const { return lines_[size_t(line)].used; }
    QString id(int line) const;
    QString title(int line) const;
    // The web address in a source's title, empty for none (and for every note).
    const QString& link(int line) const { return lines_[size_t(line)].link; }

    // Sorts by the column; a column's sort is stable, so equal titles keep their order.
    void sort(Column column, bool ascending);
    Column sortColumn() const { return column_; }
    bool sortAscending() const { return ascending_; }
    // The line of the record with the identifier (exact), -1 when none lists it.
    int find(QStringView id) const;
    // A record made meanwhile joins the library and the order is kept; its line, -1 when it is
    // not a shared record of the table.
    int add(Row record);
    // The record's title or identifier changed: its line is made again and the order kept.
    void refresh(Row record);

private:
    struct Line {
        Row record = 0;
        qint32 used = 0;
        QString link;
        QByteArray key; // sort key of the sorted column, made once per sort
    };
    Line lineOf(Row record) const;
    Row rowCount() const;
    bool isShared(Row record) const;
    QStringView backRefsOf(Row record) const;
    QStringView idOf(Row record) const;

    DisplayContext& d_;
    LibraryKind table_;
    std::vector<Line> lines_;
    bool counted_ = false;
    Column column_ = Title;
    bool ascending_ = true;
};

// A note's text as one line: its words without mark-up, line breaks shown as " | ".
QString NoteTitleText(const NoteRecord& note);

} // namespace rw
