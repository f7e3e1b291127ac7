// BranchAnalysis: every individual of a record slot sorted into tree sections around a root
// person. The root's own section holds its direct relatives (ancestors, descendants, their
// partners and what is reached through them by blood); every member that links the tree to a
// further family (a partner with parents or other marriages, a child with several parent
// families or a non-birth parent link) is a latch person from whom an indirect section grows.
// At depth 3 the persons still unplaced are gathered into associates sections (grown from
// persons with associations) and unconnected sections (grown from anyone left).
//
// One object per slot owns its tables; the record store is only read. Placeholder wives, made
// for a parent family that names neither partner so that its other children are still reached,
// live in rows above the slot's individual count while a section grows and are dropped again
// each time the partners queue runs dry; they never enter the store.
//
// The work yields to the run's events (LongWork) and stops as soon as the run's processActive
// is cleared; a stopped analysis leaves completed() false and its tables empty of sections.
#pragma once

#include "store/Records.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace rw {

class DisplayContext;
class RecordStore;
struct SlotTables;

// A person's sex as the analysis keeps it: 'M', 'F', '?' for any other recorded value, 0 none.
using SexMark = char;

// One person row of the analysis (row 0 carries nobody).
struct BranchIndi {
    SexMark Sex = 0;
    qint32 Generation = 0;          // 0 at the section root, -1 for its parents, +1 its children
    qint32 CollateralDegree = 9999; // 9999 while unplaced; 0 on the direct line
    qint32 RelDistance = 0;         // signed count of partner steps (negative: unmarried)
    qint32 NonBirthLinks = 0;
    bool IsDirectAncestor = false;
    bool IsDirectDescendant = false;
    bool IsExtraRoot = false;
    // The person's line code and the code of the person it was reached from, as entries of the
    // analysis's code table (0 the empty code; BranchAnalysis::lineCode spells one out).
    qint32 LineCode = 0;
    qint32 ReachedFromCode = 0;
    qint32 ChildOrder = 0;
    Row ViaFamily = 0;        // the family through which the person was reached as a parent
    Row SectionRoot = 0;      // 0: not placed yet
    qint32 ExtraSection = 0;  // the associates or unconnected section number, 0 elsewhere
    Row FirstSectionRoot = 0; // the root of the section in which the person was first placed
    qint32 LatchState = 0;    // 2 pending latch person, 1 its section started
    // The subject's own birth line, "F"/"M" per generation, and the step letters from the
    // section root, as entries of the analysis's tables (0 empty; see lineageMask, branchPath).
    qint32 LineageMask = 0;
    qint32 BranchPath = 0;
};

// Texts that each grow from an earlier one by a piece at the end (a person's path from its
// parent's, a code from the child's): kept as links to the text grown from, so that a line of
// ten thousand generations keeps ten thousand pieces rather than fifty million letters. Entry 0
// is the empty text; a run of one letter appended again and again is kept as one piece.
class GrownTexts {
public:
    GrownTexts() { clear(); }
    void clear();

    // The entry of text from with piece appended (at most 11 Latin-1 letters).
    qint32 append(qint32 from, QLatin1StringView piece);
    // The entry of text from with one letter appended.
    qint32 append(qint32 from, QChar letter);
    // The entry of text with its last letter raised by one ("11" gives "12"); the empty text
    // stays empty.
    qint32 raiseLast(qint32 text);
    // The entry of text with the letter at position (from 1) replaced by letter; past the end
    // the letter is appended. Kept as a change to text, spelled out when asked for.
    qint32 replaceAt(qint32 text, qint32 position, QChar letter);
    // The entry of a text of its own (a base that entries may grow from).
    qint32 base(const QString& text);

    qint32 length(qint32 text) const { return entries_[size_t(text)].length; }
    QString spell(qint32 text) const;
    // The letters after the first from, as runs of one letter (letter, count), first run first.
    std::vector<std::pair<QChar, qint32>> runsAfter(qint32 text, qint32 from) const;

private:
    struct Entry {
        qint32 from = 0;     // the entry this one grew from
        qint32 length = 0;   // the letters of the whole text
        qint32 count = 0;    // a run: the letter repeated count times; a change: its position
        char16_t letter = 0; // the run's or the change's letter
        quint8 kind = 0;     // Run, Piece, Change, Base
        char piece[11] = {};
        qint32 baseText = -1; // a base: its index in bases_
    };
    enum Kind : quint8 { Run, Piece, Change, Base };
    std::vector<Entry> entries_;
    std::vector<QString> bases_;
};

// One tree section.
struct BranchLatchRow {
    Row RootIndi = 0;
    qint32 PathLength = 0;
    qint32 LatchWidth = 0;
    qint32 RootGeneration = 0;
    bool TopLevel = false; // the subject's section and each associates or unconnected root's
    bool HasAssociate = false;
    qint32 MemberCount = 0;
};

// The name parts a person row shows, from the first personal name record.
struct BranchName {
    QString GivenName;
    QString Surname;
    QString NamePrefix;
};
BranchName BranchNameOf(const SlotTables& tables, Row person);

struct BranchAnalysisOptions {
    // 0 to 3: above 1 the indirect sections are grown, at 3 the associates and unconnected
    // sections too. The report option of the same meaning is never written by the analysis.
    int depth = 3;
    // Partners placed in an indirect section never become latch persons.
    bool firstIndirectionOnly = false;
    // Told the running label ("Connecting direct relations", ...) and the persons placed so
    // far out of the slot's total; none: quiet.
    std::function<void(const QString& label, qint64 placed, qint64 total)> progress;
};

class BranchAnalysis {
public:
    // The analysis of the store's active slot; d reads the years that order families and
    // children.
    explicit BranchAnalysis(DisplayContext& d);

    // Analyses around root (a person row of the slot; a row that names nobody falls back to
    // row 1). False when the run was cancelled or the slot has no individuals.
    bool run(Row root, const BranchAnalysisOptions& options = {});

    bool completed() const { return completed_; }
    Row subject() const { return subject_; }
    // Person rows 1..personCount(); rows above the slot's count never outlive a run.
    Row personCount() const { return Row(persons_.size()) - 1; }
    const BranchIndi& person(Row row) const { return persons_[size_t(row)]; }
    const std::vector<BranchIndi>& persons() const { return persons_; }
    // The texts of a person row spelled out.
    QString lineCode(Row row) const { return codes_.spell(person(row).LineCode); }
    QString reachedFromCode(Row row) const { return codes_.spell(person(row).ReachedFromCode); }
    QString lineageMask(Row row) const { return masks_.spell(person(row).LineageMask); }
    QString branchPath(Row row) const { return paths_.spell(person(row).BranchPath); }
    qint32 pathLength(Row row) const { return paths_.length(person(row).BranchPath); }
    // The path's letters after its first from, as runs of one letter (letter, count): a long
    // line costs its turns, not its steps.
    std::vector<std::pair<QChar, qint32>> pathRuns(Row row, qint32 from) const
    {
        return paths_.runsAfter(person(row).BranchPath, from);
    }

    // Sections 1..latchCount() (index 0 unused), in their final order: 1 the subject's, then
    // the indirect sections, the associates sections and the unconnected sections.
    qint32 latchCount() const { return qint32(latches_.size()) - 1; }
    const BranchLatchRow& latch(qint32 row) const { return latches_[size_t(row)]; }
    // Entry k (1..latchCount) is the section shown k-th: the indirect sections in tree order.
    const std::vector<qint32>& sectionOrder() const { return sectionOrder_; }
    qint32 connectedLatchCount() const { return connectedLatchCount_; }
    qint32 lastAssocLatch() const { return lastAssocLatch_; }
    qint32 indirectSectionCount() const { return connectedLatchCount_ - 1; }
    qint32 assocSectionCount() const { return lastAssocLatch_ - connectedLatchCount_; }

    qint64 directCount() const { return directCount_; }
    qint64 indirectCount() const { return indirectCount_; }
    qint64 unplacedCount() const { return unplacedCount_; }
    qint32 minGeneration() const { return minGeneration_; }
    qint32 maxGeneration() const { return maxGeneration_; }

    // The person's nearest connected associate (one in the subject's section with the lowest
    // collateral degree, else the first one in an indirect section), 0 for none.
    Row BranchAssocNearest(Row person) const;
    // The section row shown at position k of sectionOrder, 0 outside it.
    qint32 GetLatchRef(qint32 k) const;
    // How deep the section whose root is person hangs below the subject's section: -1 for the
    // subject, 0 for a section met in the subject's section or started by the associates and
    // unconnected passes, 1 for one met inside such a section, and so on.
    qint32 GetLatchOffset(Row person) const;

    // The section's kind by its row.
    enum class SectionKind { Direct, Indirect, Associates, Unconnected };
    SectionKind kindOf(qint32 latchRow) const;

private:
    class Growth;
    friend class Growth;

    void clearTexts();

    DisplayContext& d_;
    const RecordStore& store_;
    std::vector<BranchIndi> persons_;
    GrownTexts codes_, masks_, paths_;
    std::vector<BranchLatchRow> latches_;
    std::vector<qint32> sectionOrder_;
    Row subject_ = 0;
    bool completed_ = false;
    qint32 connectedLatchCount_ = 0;
    qint32 lastAssocLatch_ = 0;
    qint64 directCount_ = 0, indirectCount_ = 0, unplacedCount_ = 0;
    qint32 minGeneration_ = 0, maxGeneration_ = 0, maxPathLength_ = 0;
};

// The step helpers the growth shares with the merge and the words.

// The absolute distance plus step, negative when distance is negative or married is not 1.
qint32 SetByMar(qint32 distance, qint32 step, qint16 married);
// The last character of a line code raised by one ("11" gives "12").
QString IncrementAncOrder(const QString& code);
// text with the character at position (from 1) replaced; past the end it is appended.
QString RepStrChar(const QString& text, qsizetype position, QChar letter);
// The order in which a family's children are visited, as indexes into years (their birth years,
// 0 for none): each child with a year pulls every later child born before it to its own place,
// pass after pass until nobody moves. Children without a year neither start nor join a move.
std::vector<size_t> BirthYearMoves(const std::vector<qint32>& years);
// True when one of a's spouse families has b as husband or wife.
bool BranchMarriage(const RecordStore& store, Row a, Row b);
// True when one of the child's ADOP events names the family and was by "HUSB" or "WIFE" alone.
bool RTWVWasKidAdoptedBy(const RecordStore& store, Row child, Row family);

} // namespace rw
