// The section writers of a report run, each over the run's shared state (ReportRunState.h),
// and the walk that calls them in the order of the section list.
#pragma once

#include "report/layout/SectionHeadings.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace rw {

class AttPrimitives;
class ImageStore;
class PageLayout;
class ReportModel;
class SentenceContext;
struct ReportRunState;
struct SectionEntry;

// The report's title as the front page shows it, for the subject of that name.
QString ReportTitle(const ReportRunState& state, const QString& subjectName);
// The front page of a volume: the report's title, the subject's name, the volume's number and
// title when the report has volumes, the date it was made and the foot text of "volume.txt".
void DoVolumePage(ReportRunState& state, qint32 volume, const QString& volumeTitle,
                  qint32 volumesInReport);

// The Contents: one numbered entry for every numbered section that follows in the list, each
// branch of the narrative sections an entry of its own, so that entry n names the section
// whose heading carries n.
void DoContentsSection(ReportRunState& state, qsizetype row);
// The entries that the contents gives the sections from row on, in order (numbers from 1);
// latches, when given, receives the branch (LatchList row) of each entry, 0 for a section.
// pages, when given, receives the HTML page of each entry.
QStringList ContentsEntries(ReportRunState& state, qsizetype row,
                            std::vector<qint32>* latches = nullptr, QStringList* pages = nullptr);
// The section number of every narrative branch's heading, numbered from the row after the
// contents (from the first row without them), known before the first branch is written, for
// the links that point ahead to a branch.
void NumberBranchSections(ReportRunState& state);
// The branches that hold a reported person (ReportRunState::activeLatches), found once a run:
// what the contents and the branches' section numbers read.
void FindActiveBranches(ReportRunState& state);
// Whether a narrative section has any branch to write.
bool NarrativeSectionExists(ReportRunState& state, qint16 code);

// The Introduction, written from its template with the report's statistics.
void DoIntroduction(ReportRunState& state, const SectionEntry& row);

// The title of a custom section: its row's TITLE, or a preface or appendix title when the list
// asks for one (counting the prefaces and appendices on).
QString CustomSectionTitle(ReportRunState& state, qsizetype row);
// A custom section: its title as a numbered heading, then its text file: paragraphs, font
// tags, links, pictures, frames and the keywords of the mark-up.
void ReportAppendix(ReportRunState& state, qsizetype row, const QString& title);
// Where a user's text is written: the output and page layout of the walk's thread or of a
// helper's, the sentences its names are made with, the model its person links name, the
// copies of the pictures it places (none: from their files) and whether the run goes on.
struct UserTextPage {
    AttPrimitives& out;
    PageLayout& layout;
    SentenceContext& text;
    const ReportModel& model;
    const ImageStore* pictures = nullptr;
    std::function<bool()> going;
};
UserTextPage UserTextPageOf(ReportRunState& state);
// The introductory text of a standard section (its row's FILE) with the mark-up of the custom
// sections, written on page; empty when the row names no file that is there.
SectionIntro SectionIntroOf(const ReportRunState& state, const SectionEntry& row,
                            UserTextPage page);
// The same on the walk's own page.
SectionIntro SectionIntroOf(ReportRunState& state, const SectionEntry& row);

// Walks the section list and writes every section that has content, with the volume breaks.
void ReportSections(ReportRunState& state);

} // namespace rw
