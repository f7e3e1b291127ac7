// HtmlSiteRun: what a report run does for the HTML site: the web folder under the output
// folder, the site and its target, the button pictures, the page of every section and of every
// person's entry, and the links of report text resolved against them, so that a link is only
// made to a page the site holds.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace rw {

class OutputTarget;
struct ReportRunState;

// The site folder for the run (the output folder itself when the options choose the folder,
// else a folder under it named after the subject), prepared, with the site's target; throws
// OutputLost when the folder cannot be used.
std::unique_ptr<OutputTarget> BeginHtmlSite(ReportRunState& state);

// The page of a row of the section list; empty for a row that has no page of its own.
QString SectionPageName(const ReportRunState& state, qsizetype row);

// The frameset, the banner and the content list of a site with frames, before its front page;
// nothing on other runs.
void WriteHtmlFramePages(ReportRunState& state);

// Starts the page of a section row on an HTML run; nothing on the other targets.
void BeginSectionPage(ReportRunState& state, qsizetype row);

// The row whose section takes number 1: the one after the contents, else the first.
qsizetype FirstNumberedRow(const ReportRunState& state);

// Fills every table the site's links are resolved from, so that from here on resolving a link
// only reads them (and may be done on several threads at once).
void FillHtmlLinkTables(ReportRunState& state);

// The HTML page of each branch of the narrative, once the narrative knows them.
QString BranchPageOf(const ReportRunState& state, qint32 latch);

} // namespace rw
