// Narrative: the narrative sections of a report, branch by branch and generation by generation,
// one numbered entry per person: name and relationship, further names, birth and parentage,
// events, associations, further marriages, where the person's pictures are shown, notes and
// citations, then a block for each of the person's families with the marriage or parentage
// sentence, the children, the family's events and where its pictures are shown.
//
// The report numbers are given before any section is written (NumberReportPersons of
// CitationWalk.h), walking the branches and generations in the very order in which DoNarrative
// writes them (ForEachBranchPerson of ReportOrder.h), so that the number of each entry, every
// cross-reference to it and the citation numbers agree.
//
// The writer runs on the job's thread. It looks at Stop (CheckStop) before every person and
// stops as soon as the run's processActive flag is cleared (Cancel, or an error reported
// through ReportProgramError); the section still ends cleanly. Everything it carries from one
// section to the next (entry counter, section number, titles) is in NarrativeRun, not in
// globals.
#pragma once

#include "report/layout/SectionHeadings.h"
#include "report/narrative/BranchPages.h"
#include "report/narrative/EntryComposer.h"
#include "report/narrative/NarrativePicture.h"
#include "report/narrative/NarrativeText.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rw {

class CitationRun;
class InlinePictures;
class NarrativePage;
class PartnerRelations;
class Population;
class RelationshipNames;
class ReportModel;
class ReportTreeSet;
class RunContext;
class SentenceContext;
struct PictureRefsWording;
struct ReportPictureList;
struct ReportOptions;

// The narrative sections by their section codes.
enum NarrativeSection : int {
    DirectRelationsSection = 600,
    IndirectRelationsSection = 700,
    AssociatedSectionsSection = 720,
    AssociatedIndividualsSection = 750,
    UnconnectedSectionsSection = 780,
    UnconnectedIndividualsSection = 800,
};

// The branches (latch rows, from 1) of a narrative section; first 0 when it has none.
struct LatchBounds {
    qint32 first = 0;
    qint32 last = 0;
};
// active tells the branches that hold a reported person (ActiveLatches).
LatchBounds SetLatchBounds(const Population& population, int sectionCode,
                           const LatchActive& active);
// One pass over the report order: which branches hold a person that inReport admits; indexed
// like LatchList.
std::vector<char> ActiveLatches(const Population& population,
                                const std::function<bool(qint32 person)>& inReport);

// What the narrative asks of the rest of the report run; an empty hook leaves that part out.
struct NarrativeHooks {
    // The progress window: a caption (empty keeps the shown one), done of total.
    std::function<void(const QString& caption, qint64 done, qint64 total)> progress;
    // The report's citations, numbered and placed before the narrative, and its pictures: each
    // person and family lists its notes and citations (CitationLists.h) as the options include
    // them; null: no lists. Read only while entries are made side by side.
    CitationRun* citations = nullptr;
    const ReportPictureList* pictures = nullptr;
    // The phrase that names the person's lines in the ancestry and descendants charts; empty
    // when none (AddAncDecLinks). Called from the threads that make entries, each with the
    // sentence context it makes them with.
    std::function<QString(const SentenceContext& context, qint32 person)> chartLinks;
    // The pictures beside the entries ("Thumbnails in Narrative"); null: none.
    InlinePictures* inlinePictures = nullptr;
    // The sentence that tells where an owner's pictures are shown, from its plate references
    // (PictureRefsSentence of CitationLists.h); empty without the media sections.
    std::function<QString(const QString& plateRefs, const PictureRefsWording& wording)> pictureRefs;
    // The plate kinds (1 photographs, 2 places of rest, 3 documents) in the order in which the
    // report's media sections stand; a person's references follow it.
    std::vector<qint32> mediaSectionKinds{1, 2, 3};
    // The report's family trees, numbered before the narrative is written, when the report
    // shows them; null: the entries name no tree.
    const ReportTreeSet* trees = nullptr;
};

// What a report's narrative carries from section to section.
struct NarrativeRun {
    qint32 NarrativeCounter = 1;  // 1 + the entries written so far
    qint32 ReportPersonTotal = 0; // the last report number
    QString CurrentSectionTitle;
    // The kinds of branch heading (1 indirect, 2 / 3 associated group / single, 4 / 5
    // unconnected) under which the section's introductory text was printed, and the root of
    // the branch it was printed for last, whom "<SECTION_SUBJECT>" names.
    std::array<bool, 6> BranchIntroShown{};
    qint32 IntroLatchRoot = 0;
    std::vector<qint32> GenerationOrder;
    // The heading texts of the six narrative sections (the phrases, or the user's titles).
    std::array<QString, 6> SectionHeadings;
    // The HTML page of each branch (BranchPages.h).
    std::vector<QString> BranchPages;
    // The section number of each branch's heading, by its row of the LatchList (0: none known),
    // the destination "A." and the number of the links to it on a PDF.
    std::vector<qint32> BranchSectionNumbers;
};

class NarrativeWriter {
public:
    NarrativeWriter(SentenceContext& context, RelationshipNames& names, NarrativePage& page,
                    RunContext& run, NarrativeHooks hooks = {},
                    PartnerRelations* partners = nullptr);

    // Headings from the phrases, the generation order (unless set), the branch pages; call
    // once per report after NumberReportPersons. known: the branches that hold a reported
    // person when the caller found them already (ActiveLatches); found here when null.
    void StartReport(qint32 personTotal, const std::vector<char>* known = nullptr);
    NarrativeRun& run() { return state_; }

    // Writes one narrative section (one of the codes of NarrativeSection; any other writes
    // nothing), with the section's introductory text under its branch headings.
    void DoNarrative(int sectionCode, const SectionIntro& intro = {});

    // The narrative font stepped down and back up by points around a smaller block.
    void ReduceNarrativeFont(float points);
    void IncreaseNarrativeFont(float points);
    qint16 NarrativeFontReduction = 0;

    NarrativeText& text() { return text_; }

    // The threads that make entries ahead of the layout (0: as many as SideBySideThreads
    // gives; 1: each entry made as it is written), taking batch entries at a time, in sections
    // of four batches or more. The output is the same either way.
    void setComposerThreads(unsigned threads, size_t batch = 64)
    {
        composerThreads_ = threads;
        composerBatch_ = std::max<size_t>(1, batch);
    }

private:
    struct Section;
    bool active() const;
    bool writeLatchHeading(Section& s, qint32 latch, qint32 person);
    void printHeading(Section& s, QString head, const QString& sub, int kind, qint32 root);
    void printIntroduction(Section& s, int kind, qint32 root);
    void generationStep(Section& s, qint32 latch, qint32 person);
    qint32 headedAs(qint32 person, qint32 root) const;
    void writeEntries(Section& s, const EntrySection& section,
                      const std::vector<std::pair<qint32, qint32>>& entries);
    void layEntry(Section& s, qint32 person, const EntryTexts& e);
    void layFamilies(Section& s, const EntryTexts& e);
    void PrintKids(const FamilyEntryTexts& family);
    // The notes or citations (refs), from their paragraphs where they were made with the entry.
    void printReferences(const QString& refs, const std::optional<ReferenceTexts>& made, bool notes,
                         bool family);
    void printPersonPictureRefs(qint32 person, const QString& owner);
    void printFamilyPictureRefs(Section& s, const FamilyEntryTexts& family);
    QString heading(int slot) const;
    const QString& upperHeading(Section& s, int slot) const;
    qint32 numberOf(qint32 person) const;
    // The number the next section heading prints: the report's count, which the page breaks
    // read too.
    qint32 sectionNumber();

    SentenceContext& ctx_;
    RelationshipNames& names_;
    NarrativePage& page_;
    RunContext& runContext_;
    NarrativeHooks hooks_;
    PartnerRelations* partners_;
    NarrativeText text_;
    // Entries made on this thread, over the writer's own context.
    EntryComposer composer_;
    // The helpers' composers, made for the first section that uses them.
    std::unique_ptr<EntryComposers> helpers_;
    unsigned composerThreads_ = 0;
    size_t composerBatch_ = 64;
    NarrativePicture picture_;
    NarrativeRun state_;
    LatchActive activeLatch_;
    // The first branch after the subject's that each root heads.
    std::unordered_map<qint32, qint32> branchOfRoot_;
};

} // namespace rw
