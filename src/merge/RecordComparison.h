// Record text comparison: an incoming record and a project record rendered as GEDCOM text and
// compared line by line. The sameness test tells whether the two render to the same lines once
// the incoming pointers are read through the matches; CompareMergeGEDData lines the two texts
// up into two lists whose rows face each other, a line beside its counterpart or beside an
// empty row, as the comparison window shows them and the apply merges them.
#pragma once

#include "gedcom/writer/WriteRecordText.h"
#include "merge/Equivalence.h"

#include <QStringList>

#include <memory>

namespace rw {

class DisplayContext;

// Renders records of either slot as the merge compares them (the own dialect, CR LF after every
// line), with the merge's line maps.
class MergeRenderer {
public:
    explicit MergeRenderer(RecordStore& store);
    ~MergeRenderer();
    QString render(int slot, MergeKind kind, Row row);
    RenderContext& context() { return *render_; }

private:
    RecordStore& store_;
    std::unique_ptr<RenderContext> render_;
};

// The level of a line: the number before its first blank; -1 for a line without a blank.
int GetGedLevel(QStringView line);

struct ComparedLines {
    QStringList merge;   // ComparedMergeLines split at CR LF
    QStringList project; // ComparedProjectLines
};

// How the alignment finds which lines may pair: by looking the lines up (the fast way), or by
// testing every pair of lines (the reference the lookup is checked against).
enum class AlignmentTables { Indexed, Exhaustive };

class RecordComparison {
public:
    RecordComparison(const MergeEquivalence& equivalence, DisplayContext& display)
        : equivalence_(equivalence), display_(display)
    {
    }
    ComparedLines CompareMergeGEDData(const QString& mergeText, const QString& projectText,
                                      MergeKind kind,
                                      AlignmentTables tables = AlignmentTables::Indexed) const;
    // Same line count and every line pair equivalent.
    bool SameGedData(const QString& mergeText, const QString& projectText) const;

private:
    qint32 eventYear(const QStringList& lines, qsizetype from) const;
    const MergeEquivalence& equivalence_;
    DisplayContext& display_;
};

} // namespace rw
