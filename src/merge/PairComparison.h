// The line-by-line comparison of one pair of records: an incoming record beside its project
// match (or, in alias mode, an alias individual beside the current individual, both of the
// project). The two GEDCOM texts are lined up, indented by level, and every pointer line knows
// the record it names; the user then removes lines of a side with their sub-lines, takes lines
// over from the other side with their missing parents, and moves level-1 structures of the
// merge side, until the merge side holds the record wanted.
//
// Rows below are rows of the "Show All" view (ShownLines(lines, false)), counted from 0; row 0 is
// the level-0 pair, which the actions never change.
#pragma once

#include "merge/MergeData.h"
#include "platform/Colours.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace rw {

class RecordStore;
class DisplayContext;
class MergeEquivalence;
struct ColourScheme;

// The record a pointer line names: the slot it lives in, its kind and row, and the text shown
// beside the line (" = " and the record's name or title).
struct LineLink {
    int slot = 0;
    MergeKind kind = MergeKind::Indi;
    Row row = 0; // 0: the line names no record
    QString name;

    explicit operator bool() const { return row > 0; }
    friend bool operator==(const LineLink&, const LineLink&) = default;
};

// One aligned position: the merge-side and the project-side line, indented five blanks a level
// (empty where that side has no line), each with its link.
struct CompareLine {
    QString MergeText;
    QString ProjectText;
    LineLink MergeLink;
    LineLink ProjectLink;
};

// The level of a line: the number before its first blank, leading blanks skipped; -1 when the
// line has no blank or does not start with a number.
int LineLevel(QStringView text);

// The lines the grid shows, as indexes into lines. A line both of whose sides are empty is never
// shown. With differencesOnly, equal lines are left out, but a shown deeper line brings its
// nearest level-1 line along as context, once per level-1 line.
std::vector<qsizetype> ShownLines(const std::vector<CompareLine>& lines, bool differencesOnly);

enum class CellColour : quint8 { None, White, Green, Red, Cyan };
struct LineColours {
    CellColour merge = CellColour::None;
    CellColour project = CellColour::None;
    friend bool operator==(const LineColours&, const LineColours&) = default;
};
ColourValue CellColourValue(CellColour colour, const ColourScheme& scheme);
// The colour of the selected row: several rows selected keep the grid's own light yellow;
// otherwise a blend of the row's cell colours.
ColourValue SelectionColour(LineColours row, bool severalSelected, const ColourScheme& scheme);

// The enabled state of the line buttons.
struct LineButtons {
    bool view = false; // "View GEDCOM data..."
    bool deleteMerge = false;
    bool useProject = false;
    bool deleteProject = false;
    bool useMerge = false;
    bool moveUp = false;
    bool moveDown = false;
    friend bool operator==(const LineButtons&, const LineButtons&) = default;
};

// What a comparison is of.
struct ComparedPair {
    MergeKind kind = MergeKind::Indi;
    Row mergeRow = 0;   // slot 1 (slot 0 in alias mode); 0 none
    Row projectRow = 0; // slot 0; 0 none
    QString mergeText;  // GEDCOM lines, each ended by CR LF
    QString projectText;
    bool alias = false;
};

class PairComparison {
public:
    PairComparison(RecordStore& store, const MergeData& data, ComparedPair pair);
    ~PairComparison();

    const ComparedPair& pair() const { return pair_; }
    int mergeSlot() const { return pair_.alias ? 0 : 1; }
    const std::vector<CompareLine>& lines() const { return lines_; }
    // The line at an index of lines() (ShownLines gives the indexes a view shows).
    const CompareLine& line(qsizetype index) const { return lines_[size_t(index)]; }
    // The identifiers of the two records in square brackets, empty for none.
    QString mergeIdText() const;
    QString projectIdText() const;

    LineColours colours(qsizetype line) const;
    // current and selected are rows of `shown`; current -1 for none.
    LineButtons buttons(const std::vector<qsizetype>& shown, int current,
                        const std::vector<int>& selected, bool differencesOnly,
                        bool confirmListOpen) const;

    // The line actions. The four on selected rows act on rows 1 and below in ascending order;
    // the moves answer the row of the moved line afterwards, -1 when nothing moved.
    void deleteMergeData(const std::vector<int>& selectedRows);
    void deleteProjectData(const std::vector<int>& selectedRows);
    void useProjectData(const std::vector<int>& selectedRows);
    void useMergeData(const std::vector<int>& selectedRows);
    int moveUp(int row);
    int moveDown(int row);

    // The record the merge keeps: the merge side's lines (in alias mode each line's project
    // side where it has one, else its merge side), without their indentation, each ended by
    // CR LF; empty when no line contributes.
    QString MakeNewGedRecord() const;

private:
    void compare(const QString& mergeText, const QString& projectText);
    void prepare(const QStringList& merge, const QStringList& project, bool noProject);
    LineLink linkOf(int slot, QStringView text);
    QString linkName(int slot, MergeKind kind, Row row);
    void deleteSide(const std::vector<int>& selectedRows, bool mergeSide);
    void copySide(const std::vector<int>& selectedRows, bool fromProject);
    int move(int row, bool up);
    std::vector<qsizetype> allRows() const { return ShownLines(lines_, false); }

    RecordStore& store_;
    const MergeData& data_;
    ComparedPair pair_;
    std::unique_ptr<DisplayContext> display_;
    std::unique_ptr<MergeEquivalence> equivalence_;
    std::vector<CompareLine> lines_;
};

// The outcome of a comparison closed by OK, Previous or Next, written into the pair's match row:
// an emptied record marks the row done; otherwise the confirm flag is written (all six kinds)
// unless it is NoValue. Answers whether the row changed. Nothing is written in alias mode.
bool StorePairOutcome(MatchTables& tables, const ComparedPair& pair, qint16 confirmFlag,
                      bool emptied);

} // namespace rw
