// ReportRunState: what the section writers of one report run share: the run's own copy of the
// population, the sentence and citation contexts, the output and page layout, the section list
// with the run's filters applied, and the section numbering. Made by DoReport, lent to each
// section writer for the length of the run.
#pragma once

#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputTarget.h"
#include "report/charts/AncestryCharts.h"
#include "report/charts/DescendantChart.h"
#include "report/charts/FamilyTrees.h"
#include "report/citations/CitationPage.h"
#include "report/citations/CitationReferrers.h"
#include "report/citations/CitationRun.h"
#include "report/citations/ReportPictures.h"
#include "report/indexes/IndexSections.h"
#include "report/language/IntroTemplate.h"
#include "report/layout/InlinePictures.h"
#include "report/layout/PageLayout.h"
#include "report/layout/PageState.h"
#include "report/model/ReportModel.h"
#include "report/narrative/Narrative.h"
#include "report/narrative/NarrativePage.h"
#include "report/options/ReportOptions.h"
#include "report/options/SectionList.h"
#include "report/population/Population.h"
#include "report/run/ReportPlates.h"
#include "report/run/ReportRun.h"
#include "report/run/SectionMembership.h"
#include "report/text/PartnerRelation.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <functional>

#include <memory>
#include <optional>
#include <vector>

namespace rw {

class SectionsBeside;
class HtmlSite;
class ReportModel;
class ReportPhrases;
class RunContext;
struct ReportOptions;

struct ReportRunState {
    ReportRunState(RunContext& run, ReportModel& model, const Population& population,
                   const ReportOptions& options, const ReportPhrases& phrases,
                   const ReportRunRequest& request);
    ~ReportRunState();

    RunContext& run;
    ReportModel& model;
    Population population; // the run's copy: pruning stays with the run
    const ReportOptions& options;
    // What the targets read of the options; the watermark becomes its page-shaped copy before
    // the first target is made, and nothing changes after.
    OutputSettings output;
    const ReportPhrases& phrases;
    const ReportRunRequest& request;

    SectionList sections;
    std::vector<qint32> generations;
    qint32 reportedPersons = 0;
    // The branches that hold a reported person (ActiveLatches), and the contents entries of
    // each narrative section with the branch (LatchList row) of each, made once per run when
    // first asked for.
    std::vector<char> activeLatches;
    struct BranchEntries {
        QStringList titles;
        std::vector<qint32> latches;
    };
    QHash<qint16, BranchEntries> narrativeEntries;
    IntroStatistics statistics;

    std::unique_ptr<SentenceContext> text;
    std::unique_ptr<CitationRun> citations;
    std::unique_ptr<CitationContext> citationContext;
    // The citing items of the Notes and Sources sections, made from the end of the numbering.
    std::unique_ptr<CitingItemsAhead> notesAhead;
    std::unique_ptr<CitingItemsAhead> sourcesAhead;
    ReportPictureList pictures;
    ReportPlates plates; // the plates of the media sections, numbered with the citations
    // The family trees of the run, when the Family Tree Charts are chosen.
    std::unique_ptr<ReportTreeSet> trees;
    // The paternal and maternal ancestry charts and the descendants chart, when chosen.
    std::unique_ptr<std::array<AncestryChart, 2>> ancestry;
    std::unique_ptr<DescendantChart> descendants;

    std::unique_ptr<HtmlSite> site; // the HTML site the target writes, on an HTML run
    // The page of each report number's entry, as its row in htmlEntryPages (0: none); the
    // entry's link is the page and "#I" with the number ("p.htm#I3").
    std::vector<qint32> htmlEntryPageOf;
    std::vector<QString> htmlEntryPages;         // the pages of the entries, row 0 empty
    std::optional<QStringList> htmlSectionPages; // the page of each section number, from 1
    // The page of a section's anchors by section code, with the "#" ("places.htm#"); empty
    // when the site has no page of the section.
    QHash<qint16, QString> htmlAnchorPages;
    // The plates on the site's pages of the photographs, places of rest and documents (0: the
    // site has no such pages); counted at the first picture reference.
    std::optional<std::array<qint32, 3>> htmlMediaPlates;
    std::unique_ptr<OutputTarget> target;
    std::unique_ptr<AttPrimitives> out;
    PageState pageState;
    std::unique_ptr<PageLayout> layout;
    std::unique_ptr<InlinePictures> inlinePictures; // beside the narrative's entries ("doNT")
    // The copies of the pictures a PDF or Word document places; none on other targets.
    std::unique_ptr<ImageStore> pictureStore;
    std::unique_ptr<NarrativePage> narrativePage;
    std::unique_ptr<CitationPage> citationPage;
    std::unique_ptr<RelationshipWords> words;
    std::unique_ptr<RelationshipNames> names;
    std::unique_ptr<PartnerRelations> partners;
    std::unique_ptr<NarrativeWriter> narrative;
    std::unique_ptr<IndexRun> indexes; // the index sections' tables
    // The index sections made on helpers from the start of the walk (SectionsBeside.h).
    std::unique_ptr<SectionsBeside> sectionsBeside;

    // The section numbers are the page state's (its SectionNumber, which the page footers read
    // too): the number the next numbered heading prints.
    PrefAppCounts prefApp;
    qint32 volumesInReport = 1; // volumes that hold content
    // The section list holds the contents, which end the front matter; without them the front
    // matter ends with the front page.
    bool contentsInList = false;
    // Volumes: the breaks of the section list apply ("APPV"), each volume in a file of its own
    // ("SEPF"; never on PDF with links). outputPath is the file being written;
    // openVolumeFile begins the file of the volume given (false: the run has stopped).
    bool volumeBreaks = false;
    bool separateVolumeFiles = false;
    QString outputPath;
    std::function<bool(qint32 volume)> openVolumeFile;
    qint32 PrefaceSeq = 0;
    qint32 AppendixSeq = 0;

    bool active() const;
    // Whether a standard section has content in this run.
    bool present(qint16 code) const;
    SectionPresent presence() const
    {
        return [this](qint16 code) { return present(code); };
    }
    // The heading of a standard section: the row's replacement heading, else the phrase.
    QString heading(const SectionEntry& row) const;
    QString headingOf(qint16 code) const;
    // A custom row that is in the report and whose text file can be read.
    bool customPresent(qsizetype row) const;
    // Whether a row of the list writes anything (the front page is the driver's).
    bool rowHasContent(qsizetype row) const;
    // Whether the volume that the break in row begins holds a section with content before the
    // next break: only then does the break begin a volume.
    bool volumeHasContent(qsizetype breakRow) const;
    bool notesListed() const;
    bool sourcesListed() const;
    // A text the user wrote, found by its name: as given, or in the custom sections folder.
    QString userFile(const QString& name) const;
    void progress(const QString& caption, qint64 done = 0, qint64 total = 0) const;
    void pagesCreated(qint32 pages) const;
    ReportRunHooks hooks;
};

} // namespace rw
