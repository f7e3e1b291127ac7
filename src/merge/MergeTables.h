// The match tables of a merge: one match row per record of the incoming file (slot 1), six
// tables, one per record kind. A row says which project record (slot 0) the incoming record is
// matched to, with what score, which other project records were candidates, and what the user
// decided. Beside them the project side of the bindings: for every project record the match row
// currently matched to it (MergeHitRow) and the incoming row already merged into it (MergedRow).
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <vector>

namespace rw {

using Row = qint32;

// The record kinds of the merge, with their codes.
enum class MergeKind : qint16 { Indi = 0, Fam = 1, Note = 6, Source = 7, Repo = 21, Subm = 24 };

// The six kinds in table order (the order of the comparison file and of every walk).
inline constexpr std::array<MergeKind, 6> MergeKinds = {MergeKind::Indi, MergeKind::Fam,
                                                        MergeKind::Note, MergeKind::Source,
                                                        MergeKind::Repo, MergeKind::Subm};
int KindIndex(MergeKind kind);
// The GEDCOM record tag of a kind ("INDI", "FAM", ...).
QString KindTag(MergeKind kind);
// Individuals and families carry years and a signed candidate score list.
inline bool HasYears(MergeKind kind)
{
    return kind == MergeKind::Indi || kind == MergeKind::Fam;
}

// Separates the items of a candidate list and the alternatives of a LockRef (Chr(8); not the
// SubListSep of the record fields).
inline constexpr QChar CandidateSep{0x08};
// A value not given: the ChoiceMark of an automatic match.
inline constexpr qint32 NoValue = -999;

// One candidate of a match row: a project record and the pair's score.
struct Candidate {
    Row row = 0;
    qint32 score = 0;

    friend bool operator==(const Candidate&, const Candidate&) = default;
};

// One match row. Rows of notes, sources, repositories and submitters leave the years at 0.
struct MatchRow {
    qint16 Done = 0;    // flag: applied, or a private record the matching leaves out
    qint16 Applied = 0; // flag: applied since the project was last saved
    Row ProjectRow = 0; // matched project record, 0 for none
    qint16 Score = 0;   // 0 to 100; -1 when no candidate reached the threshold
    // The project records that were candidates, in project row order: rows, not identifiers,
    // for a million incoming people list a hundred million.
    std::vector<Candidate> Candidates;
    qint16 MergeYear = 0;        // birth (marriage) year of the incoming record
    qint16 ProjectYear = 0;      // that of the matched project record
    qint16 MatchFlag = 0;        // 1 accepted, 0 undecided, -1 rejected
    qint16 ConfirmFlag = 0;      // 1 confirmed, 0 not yet, -1 declined
    qint16 LockFlag = 0;         // flag: takes part in the next apply (never saved)
    QString LockRef;             // the identifier the record takes in the project (never saved)
    qint32 ChoiceMark = NoValue; // 1 when the user chose the match among the candidates
    qint16 ShownScore = 0;       // Score, raised to 97 or 100 by the impact step

    friend bool operator==(const MatchRow&, const MatchRow&) = default;
};

// A candidate list as the comparison file holds it: CandidateSep before each project identifier,
// and before each score; individuals and families write the score with a sign position (" 87",
// "-1"), the other kinds without ("87").
QString CandidateIdsText(const std::vector<Candidate>& candidates,
                         const std::function<QStringView(Row)>& idOf);
QString CandidateScoresText(MergeKind kind, const std::vector<Candidate>& candidates);

class MatchTables {
public:
    // Rows 1 to count(kind); row 0 exists and is never used.
    std::vector<MatchRow>& rows(MergeKind kind) { return tables_[size_t(KindIndex(kind))]; }
    const std::vector<MatchRow>& rows(MergeKind kind) const
    {
        return tables_[size_t(KindIndex(kind))];
    }
    MatchRow& row(MergeKind kind, Row r) { return rows(kind)[size_t(r)]; }
    const MatchRow& row(MergeKind kind, Row r) const { return rows(kind)[size_t(r)]; }
    Row count(MergeKind kind) const { return Row(rows(kind).size()) - 1; }
    // Replaces a table by count empty rows with ChoiceMark -999.
    void resize(MergeKind kind, Row count);
    // True when no row of the six tables is still open (also for six empty tables).
    bool MergeIsFinished() const;
    // The number of rows of the six tables not done.
    qint32 rowsLeft() const;
    // LockFlag 0 and an empty LockRef on every row not done.
    void ClearMergeLocks();
    // The flags the report's grids give rows not done when they first load after a matching:
    // ShownScore 100 accepted and confirmed; below 40 rejected; no match (0) confirmed as new.
    // With keepChosen the rows whose match the user chose or removed keep their flags.
    void DeriveGridFlags(bool keepChosen = false);

    friend bool operator==(const MatchTables&, const MatchTables&) = default;

private:
    std::array<std::vector<MatchRow>, 6> tables_ = {
        std::vector<MatchRow>(1), std::vector<MatchRow>(1), std::vector<MatchRow>(1),
        std::vector<MatchRow>(1), std::vector<MatchRow>(1), std::vector<MatchRow>(1)};
};

// The merge's fields of the project records, by kind and project row (row 0 unused): the match
// row matched to each record (MergeHitRow) and the incoming row merged into it (MergedRow). They
// are not part of the project file; the history file keeps MergedRow.
class ProjectMarks {
public:
    qint32& hit(MergeKind kind, Row row) { return at(hits_, kind, row); }
    qint32& merged(MergeKind kind, Row row) { return at(merged_, kind, row); }
    qint32 hitOf(MergeKind kind, Row row) const { return get(hits_, kind, row); }
    qint32 mergedOf(MergeKind kind, Row row) const { return get(merged_, kind, row); }
    // MergeHitRow 0 for every project record (ClearProjectMergeHits).
    void clearHits();
    // MergedRow 0 for every project record of a kind.
    void clearMerged(MergeKind kind);

private:
    using Columns = std::array<std::vector<qint32>, 6>;
    static qint32& at(Columns& c, MergeKind kind, Row row);
    static qint32 get(const Columns& c, MergeKind kind, Row row);
    Columns hits_;
    Columns merged_;
};

// The merge preferences (settings keys in brackets).
struct MergeOptions {
    bool phonetic = false;         // "Use Sonorill" ("MeSO="): names compared by sound
    bool ignoreAccents = false;    // "Ignore Accents" ("MeAR=")
    bool pathFilter = true;        // "Apply relationship path filter" ("MeSR=")
    qint16 thresholdIndex = 2;     // "Minimum match rating" ("MeTO="): 15 + 5 x index
    bool privateAsRecords = false; // "Compare as Independent Records" ("MePR=")
    bool noUpdatePerfect = true;   // "Do not update main project record" ("MeNP=")
    bool xrefAssist = false;       // "@XREF@" ("MeXA=")
    bool rinAssist = false;        // "RIN" ("MeRA=")
    int threads = 0;               // worker threads ("MeTH="); 0: one per usable processor

    qint16 threshold() const { return qint16(15 + 5 * thresholdIndex); }
};

// Reads "KEY=value" lines of the keys above; a line of another key is left alone. An error
// names the line that is not understood.
bool ReadMergeOptions(const QString& text, MergeOptions& options, QString& error);

} // namespace rw
