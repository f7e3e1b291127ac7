// The record identifiers and pointer values of the open file, from its live lines, hashed so
// that a look-up costs one probe: which records carry an identifier, and whether any line points
// at it. Identifiers compare without regard to case.
#pragma once

#include "textedit/GedDocument.h"

#include <atomic>
#include <deque>
#include <vector>

namespace rw::textedit {

class LinkTables {
public:
    // Builds the tables from the document's live lines. With a stop flag the build ends early
    // once the flag is raised, answering false, and the tables are then incomplete.
    bool rebuild(const GedDocument& doc, const std::atomic<bool>* stop = nullptr);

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
    // The pointer lines (below level 0) whose identifier no record carries, and the record
    // lines whose identifier no line names, each in list order.
    const std::vector<LineNo>& deadLinks() const { return deadLinks_; }
    const std::vector<LineNo>& unlinkedRecords() const { return unlinked_; }

private:
    // One identifier: its records, chained through nextSame_, and whether a pointer names it.
    struct Identifier {
        QStringView xref; // upper-cased
        size_t hash = 0;
        qint32 firstRecord = -1;
        qint32 lastRecord = -1;
        bool named = false;
    };

    QStringView folded(QStringView text);
    // The identifier of an upper-cased key, or nullptr; identifierFor adds it when missing.
    const Identifier* find(QStringView key) const;
    Identifier& identifierFor(QStringView key);
    void growSlots();

    std::vector<Record> records_;
    std::vector<qint32> nextSame_;         // per record: the next record of its identifier, or -1
    std::vector<qint32> recordIdentifier_; // per record: its identifier
    std::vector<LineNo> deadLinks_;
    std::vector<LineNo> unlinked_;
    std::vector<Identifier> identifiers_;
    // Open addressing over identifiers_: an index into it, or -1 for an empty slot. The slot
    // count is a power of two, at least twice the identifiers.
    std::vector<qint32> slots_;
    std::deque<QString> folded_; // upper-cased copies of identifiers written in lower case
};

} // namespace rw::textedit
