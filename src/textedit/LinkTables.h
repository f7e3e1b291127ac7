// The record identifiers and pointer values of the open file, from its live lines, hashed so
// that a look-up costs one probe: which records carry an identifier, and whether any line points
// at it. Identifiers compare without regard to case.
#pragma once

#include "textedit/GedDocument.h"

#include <QHash>
#include <QSet>

#include <deque>
#include <vector>

namespace rw::textedit {

class LinkTables {
public:
    void rebuild(const GedDocument& doc);

    struct Record {
        QStringView xref; // upper-cased
        LineNo row = 0;   // the record's level-0 line
    };
    // Record lines in list order.
    const std::vector<Record>& records() const { return records_; }
    // The record lines carrying an identifier, in list order.
    std::vector<LineNo> recordsOf(QStringView xref) const;
    bool hasRecord(QStringView xref) const;
    // True when a live line other than a record line has the identifier as its value.
    bool isNamed(QStringView xref) const;
    // The groups of record lines that share an identifier, in the order of their first lines.
    std::vector<std::vector<LineNo>> duplicates() const;

private:
    QStringView folded(QStringView text);

    std::vector<Record> records_;
    std::vector<qint32> nextSame_;       // per record: the next record of its identifier, or -1
    QHash<QStringView, qint32> firstOf_; // identifier -> first record
    QSet<QStringView> values_;
    std::deque<QString> folded_; // upper-cased copies of identifiers written in lower case
};

} // namespace rw::textedit
