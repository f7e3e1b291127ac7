// Population: who is in a report around its subject, as the analysis (PopulationAnalysis.h)
// leaves it. One value per analysis run; the report run reads it through the sections.
//
// The per-person results live here, indexed like ReportIndis, not in the model's rows: the
// model is the loader's and can be shared by several analyses in turn. Texts that grow with the
// length of a path (the relationship path, the chain of persons, the order code, the
// d'Aboville code, the ancestor-tree sequence) are kept as a link to the person they extend and
// the step added, and spelled out on request, so that a tree of a million persons, or one line
// of ten thousand generations, needs a few dozen bytes per person.
#pragma once

#include "report/population/LargeArrayAllocator.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rw {

// The analysis fields of one person. A person is reached when LatchRoot is not 0.
struct PopulationPerson {
    qint32 Generation = 0;      // 0 subject, parent = child - 1
    qint32 RelDistance = 9999;  // collateral distance; 9999 until reached
    qint32 MarriageSteps = 0;   // signed spouse steps from the latch root (SetByMar)
    qint32 SiblingOrder = 0;    // j x 100 + n among the siblings
    qint32 SpouseOrder = 0;     // SpouseNumber of the marriage that links the person
    qint32 ReachedViaFam = 0;   // family in which the person was reached as a parent
    qint32 LatchRoot = 0;       // latch root the person is reported under; 0 unreached
    qint32 ReachedFromRoot = 0; // latch root current when first reached
    qint32 ReachedInGroup = 0;  // unconnected group current when reached
    // Order code: the text of OrderBase's code (none when 0) followed by OrderSuffix.
    qint32 OrderBase = 0;
    qint32 OrderLength = 0; // characters of the whole code
    // LinkOrderCode: the order code of this person (0 none), or the text "0".
    qint32 LinkOrderOf = 0;
    bool LinkOrderZero = false;
    // Relationship path and chain of persons: PathFrom's, then PathLetter and this person.
    qint32 PathFrom = 0;
    // Numbering code: an Ahnentafel number (the subject's "1" included), or a
    // d'Aboville code: NumberFrom's code, ".", NumberK and NumberLetter.
    qint32 NumberFrom = 0;
    qint32 NumberK = 0;
    // Ancestor-tree sequence: AncSeqFrom's with its first "I" replaced by AncSeqLetter.
    qint32 AncSeqFrom = 0;
    std::array<char, 22> OrderSuffix{};
    qint8 OrderSuffixLength = 0;
    qint8 LatchState = 0; // 0 none, 2 waiting to become a latch root, 1 taken as one
    bool AncestorLine = false;
    bool PersonPathCut = false;         // reached without a chain of persons (a missing spouse)
    bool Withheld = false;              // the model's mark, read once
    char SexLetter = 0;                 // 'M', 'F' or 0, read once
    bool SeveralParentFamilies = false; // read once
    char PathLetter = 0;
    char NumberLetter = 0;
    char AncSeqLetter = 0;     // 'S' the subject's 180 letters "I"; 0 none
    qint32 AhnentafelSlot = 0; // row of Population::ahnentafel; 0 none
};

// One section of the population (a latch).
struct LatchRow {
    qint32 RootIndi = 0; // negative when the section's kind is switched off for the report
    qint32 PathLength = 0;
    qint32 KeyPart = 0;
    qint32 RootGeneration = 0;
    bool TopLevel = false;
    bool Associated = false;
    qint32 MemberCount = 0;
    qint32 Depth = 0;
    qint32 ParentRow = 0;
    QString SectionPageName; // the HTML writer's
    qint16 ReportFlag = 0;   // report assembly's
};

// The counts the report window's analysis panel shows.
struct AnalysisCounts {
    qint32 DirectCount = 0;
    qint32 IndirectCount = 0;
    qint32 UnreachedCount = 0;
    qint32 MinGeneration = 0;
    qint32 MaxGeneration = 0;
    qint32 AssociatedMemberCount = 0;
};

struct GenerationCell {
    qint32 First = 0;
    qint32 Last = 0;
};

// The persons of one latch row and generation: report-order positions First to Last.
struct GenerationRun {
    qint32 Latch = 0;
    qint32 Generation = 0;
    GenerationCell cell;
};

class Population {
public:
    // Rows 1 to the person count of the model at the analysis; row 0 blank.
    LargeVector<PopulationPerson> persons;
    // Rows from 1; row 0 blank.
    std::vector<LatchRow> LatchList;
    qint32 ReportSubject = -1;
    qint32 ConnectedLatchCount = 0;
    qint32 LastAssociatedLatch = 0;
    AnalysisCounts counts;
    qint32 WithheldIndiCount = 0; // the model's, as the panel subtracts it
    // The placed persons in report order (0-based positions).
    std::vector<qint32> SortedIndiIndex;
    bool AnalysisDone = false;

    qint32 LatchCount() const { return qint32(LatchList.size()) - 1; }
    bool reached(qint32 person) const
    {
        return person > 0 && size_t(person) < persons.size() && persons[size_t(person)].LatchRoot;
    }
    // The latch on whose branch the person was reached: its latch root, except for the root of
    // an indirect latch (an adopted child, a partner whose parents were connected later), which
    // was reached on the branch of the latch it was reached from.
    qint32 ReachedOnBranch(qint32 person) const
    {
        const PopulationPerson& x = (*this)[person];
        return x.LatchRoot == person && x.ReachedInGroup == 0 && x.ReachedFromRoot != 0
                   ? x.ReachedFromRoot
                   : x.LatchRoot;
    }
    // A person row, or (negative) a placeholder partner of an analysis that is gone from the
    // model but still named by the persons reached through it.
    const PopulationPerson& operator[](qint32 ref) const
    {
        return ref < 0 ? ghosts.at(size_t(-ref - 1)) : persons.at(size_t(ref));
    }
    PopulationPerson& operator[](qint32 ref)
    {
        return ref < 0 ? ghosts.at(size_t(-ref - 1)) : persons.at(size_t(ref));
    }
    // The row a person reference stood for in the model.
    qint32 rowOf(qint32 ref) const { return ref < 0 ? ghostRows.at(size_t(-ref - 1)) : ref; }
    std::vector<PopulationPerson> ghosts;
    // Side tables of the few persons that have them: row 0 of ahnentafel is the empty number.
    std::vector<std::string> ahnentafel{std::string()};
    // Further routes by person: the letters of each, joined by Chr(7).
    std::unordered_map<qint32, std::string> treeRoutes;
    std::vector<qint32> ghostRows;

    // The texts kept as links, spelled out.
    QString OrderCode(qint32 person) const;
    QString LinkOrderCode(qint32 person) const;
    QString RelPath(qint32 person) const;
    QString PersonPath(qint32 person) const; // each row preceded by Chr(7)
    QString NumberingCode(qint32 person) const;
    QString AncTreeSeq(qint32 person) const;
    // Further ancestor-tree sequences of an ancestor reached by more than one route, joined by
    // Chr(7); empty for most.
    QString AncTreeSeqMore(qint32 person) const;
    // The letters of the person's own sequence before its padding "I".
    std::string AncTreeLetters(qint32 person) const;
    // The Ahnentafel number of a person, decimal digits; empty for persons without one.
    const std::string& Ahnentafel(qint32 person) const
    {
        return ahnentafel[size_t(person > 0 ? (*this)[person].AhnentafelSlot : 0)];
    }
    void setAhnentafel(qint32 person, std::string number)
    {
        (*this)[person].AhnentafelSlot = qint32(ahnentafel.size());
        ahnentafel.push_back(std::move(number));
    }
    qint32 RelPathLength(qint32 person) const;
    // The relationship path's letters after its first from, as runs of one letter (letter,
    // count), first run first.
    std::vector<std::pair<QChar, qint32>> RelPathRuns(qint32 person, qint32 from = 0) const;
    // Indexes the relationship paths as they stand once the analysis has placed everyone:
    // their lengths and their runs of one letter are then read without walking the chains,
    // so that naming everyone of one line of ten thousand generations costs the line, not its
    // square. A change to any PathFrom or PathLetter afterwards needs the index made again.
    void indexPaths();
    void dropPathIndex() { pathIndex_.reset(); }

    // 1-based position of the first LatchList row whose root is root (compared as a number,
    // whatever its sign); 0 when none.
    qint32 LatchSequence(qint32 root) const;

    // The runs of the report order by latch row and generation, in that order; filled by
    // SortAll. Kept as runs, not as a table of every latch and generation, so that ten
    // thousand generations in a thousand sections cost no more than the persons in them.
    std::vector<GenerationRun> generationRuns;

private:
    // Per person (persons, then ghosts): the letters of its path; its nearest person up the
    // chain (itself included) that adds a letter; and for such a person the run of its letter
    // that ends there: its length and the person that begins it.
    struct PathIndex {
        std::vector<qint32> length, lettered, runLength, runStart;
    };
    size_t indexSlot(qint32 ref) const
    {
        return ref >= 0 ? size_t(ref) : persons.size() + size_t(-ref - 1);
    }
    std::shared_ptr<const PathIndex> pathIndex_;

    void appendOrderCode(qint32 person, std::string& out) const;
    void appendNumberingCode(qint32 person, QString& out) const;
};

} // namespace rw
