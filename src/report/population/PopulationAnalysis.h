// PopulationAnalysis: who is related to the report subject, how, and in which section (latch)
// each person stands. It walks the family graph of the report model breadth-first from one latch
// root at a time, through three work queues and never by recursion: the direct ancestors, the
// descendants and the spouses of descendants, then every person through whom another family line
// joins (a spouse of a relative, a child joined by adoption), and with the widest breadth the
// groups of associated and unconnected persons. SortAll then puts the population into report
// order with an index by latch and generation.
//
// The run reads its options from the run's ReportOptions and writes its results into a
// Population. It adds placeholder partners to the model while it runs (a mother for a family
// with children and no partners) and takes them out again before it returns, whatever happened.
//
// Long work looks at Stop through the run context (CheckStop) and stops when processActive is
// cleared (Cancel); progress goes to the hooks.
#pragma once

#include "report/population/LinkTables.h"
#include "report/population/Population.h"
#include "report/population/WorkQueue.h"

#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

namespace rw {

class ReportModel;
struct LinkNode;
class RunContext;
struct ReportOptions;

struct AnalysisHooks {
    // The progress window: a caption (empty keeps the shown one), done of total.
    std::function<void(const QString& caption, qint64 done, qint64 total)> progress;
    // The analysis panel's counts changed.
    std::function<void(const AnalysisCounts&, qint32 sections)> counts;
};

class PopulationAnalysis {
public:
    PopulationAnalysis(ReportModel& model, const ReportOptions& options, RunContext& context,
                       Population& out, AnalysisHooks hooks = {});
    // The analysis keeps the options by reference: they must outlive it.
    PopulationAnalysis(ReportModel&, ReportOptions&&, RunContext&, Population&,
                       AnalysisHooks = {}) = delete;

    // The whole analysis as a report run makes it, for the subject with that identifier
    // (exact comparison; the first person when none matches): InitAnalysis, the subject's
    // Analyze, the associated and unconnected groups under breadth 3, CompleteAnalysis.
    // False when it was cancelled or stopped by an error; the population then holds what was
    // reached, and the model holds no placeholder.
    bool Run(const QString& subjectId);

    // The steps, for callers that drive them apart.
    void InitAnalysis(const QString& subjectId);
    void Analyze(qint32 root);
    void AnalyzeGroups();
    void CompleteAnalysis();
    void SortAll();

    // Generation and distance limits (inclusive).
    bool GenerationLimited(qint32 generation) const;
    bool DistanceLimited(qint32 person) const;
    // The family letter of a d'Aboville code; 0 when none applies.
    char AhnenFamSeq(qint32 person, qint32 family) const;

private:
    bool active() const;
    bool yield();
    void showProcessed();
    void reach(qint32 person);
    bool isReal(qint32 person) const { return person > 0 && person <= realIndiCount_; }
    // The population's reached test (Population::reached) and withheld mark, from marks_.
    bool reached(qint32 person) const { return hasMark(person, ReachedMark); }
    bool withheld(qint32 person) const { return hasMark(person, WithheldMark); }
    bool hasMark(qint32 person, quint8 mark) const
    {
        return person > 0 && size_t(person) < marks_.size() && (marks_[size_t(person)] & mark);
    }
    void setLatchRoot(qint32 person, qint32 root);
    bool sameSex(qint32 p, qint32 q) const;
    void setOrder(qint32 person, qint32 base, std::string_view suffix);
    void copyOrder(qint32 person, qint32 from);
    void setSexIfEmpty(qint32 person, const char* sex);

    void addDirectAncestors(bool birthLinksOnly);
    void addParent(qint32 x, qint32 child, qint32 family, qint32 i, bool nonBirth, bool foster,
                   bool father, bool placeholder);
    void treeSequenceRule(qint32 x, qint32 child, char letter, bool nonBirth);
    void revisitRule(qint32 x, qint32 child, char letter, bool nonBirth);
    bool treeSequenceTarget(qint32 x) const;
    qint32 CreatePseudoWife(qint32 family);
    void prefetchAhead(const WorkQueue& queue) const;
    void addDirectDescendants();
    void addChild(qint32 c, qint32 parent, qint32 family, qint32 j, qint32 n,
                  const LinkTables::Child& link, qint32 number);
    char childLetter(qint32 child, qint16 kind) const;
    void addDirectDescSpouses();
    void spouseStep(qint32 s, qint32 d, qint32 family, bool missing);
    void AddMissingSpouse(qint32 person);
    void dropPlaceholders();
    void markPending(qint32 person);
    void startSection(qint32 p);
    qint32 sectionPathLength(qint32 person) const;
    void connectIndirectRelations();
    void orderSections();
    // With the indirect sections (rows 2 to connected) left out, their roots and every partner
    // a reported person's entry names are reported in a section that is in the report.
    void reportLeftOutPartners(qint32 connected);
    qint32 marriageYear(qint32 family) const;

    ReportModel& model_;
    const ReportOptions& options_;
    RunContext& context_;
    Population& pop_;
    AnalysisHooks hooks_;

    // The model's family links as the walks read them; built by InitAnalysis, released before
    // the report order is made.
    LinkTables links_;
    // Per row of the population's persons, the marks the walks test at nearly every step, a
    // byte each, kept apart from the wide rows (the population's and the model's) so that the
    // tests stay in the cache. Reached follows the person's LatchRoot (set it through
    // setLatchRoot), SexRecorded the model's Sex not being empty; the last two are the model's
    // FirstParentFamily not 0 and SpouseFamCount 2 or more.
    enum : quint8 {
        ReachedMark = 1,
        WithheldMark = 2,
        SexRecordedMark = 4,
        ParentFamilyMark = 8,
        SeveralSpouseFamiliesMark = 16,
        SectionRootMark = 32 // has started a section: rootPathLength_ holds its path length
    };
    LargeVector<quint8> marks_;
    WorkQueue ancestors_, descendants_, descSpouses_;
    qint32 currentLatchRoot_ = 0;
    qint32 unconnectedGroup_ = 0;
    qint32 realIndiCount_ = 0;
    qint32 realSpouseLinkCount_ = 0;
    qint32 pendingLatchCount_ = 0;
    // The persons marked to start a section: a heap of the rows the running sweep (or the next
    // one) will visit, lowest first, and the rows marked behind the running sweep's position.
    std::vector<qint32> pendingAhead_, pendingBehind_;
    qint32 sweepPosition_ = 0; // the row the running sweep is at; 0 between sweeps
    // The path length of each section root, as its section row holds it.
    std::unordered_map<qint32, qint32> rootPathLength_;
    qint32 latchMemberCount_ = 0;
    qint32 maxPathLength_ = 0;
    qint32 maxKeyPart_ = 0;
    // Persons reached while a placeholder partner exists: the ones whose links may name it.
    std::vector<qint32> reachedNearPlaceholder_;
    // The coding parent of the family whose children are being added, and its family letter.
    qint32 coderFamily_ = 0, coder_ = 0;
    char coderLetter_ = 0;
};

} // namespace rw
