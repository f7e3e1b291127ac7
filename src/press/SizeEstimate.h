// The report size estimate of the "Estimate Size" button: the counts of a walk over the
// analysed population turned into pages by fixed rules, and the message that shows them.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

class Population;
class ReportModel;
class ReportPhrases;
class RunContext;
struct ReportOptions;

struct SizeEstimateInput {
    float fontSize = 10;          // RFSZ; 0 reads as 10
    bool sectionsOnRight = false; // SECR: 4 title pages, section pagination
    bool twoTreesPerPage = false; // NOTC
    // The ticked boxes.
    bool sources = false, notes = false, media = false, trees = false;
    bool occupationIndex = false, placeIndex = false, dateIndex = false, individualsIndex = false;
    // The walk's counts.
    qint64 latchCount = 0;
    qint64 persons = 0;        // N, the persons the report would hold
    qint64 loadedPersons = 0;  // every person of the model
    qint64 loadedSources = 0;  // the model's sources
    qint64 mediaItems = 0;     // M
    qint64 noteMeasure = 0;    // U, tens of note characters
    qint64 treeCount = 0;      // T
    qint64 occupationRows = 0; // O
    qint64 placeRows = 0;      // P
    qint64 dateRows = 0;       // D
};

struct SizeEstimate {
    qint64 titlePages = 0, individualPages = 0, treePages = 0, mediaPages = 0, sourceCount = 0,
           sourcePages = 0, notePages = 0, occupationPages = 0, placePages = 0, datePages = 0,
           indexPages = 0, sectionPagination = 0, total = 0;
};

// Walks the analysed population as the report run does (branches, reported generations, the
// persons the report leaves out) and counts what the ticked boxes of the options would report.
// The walk keeps its own marks of the persons it reached (given back in reached, by person row,
// when asked), so no earlier run's marks count, and changes nothing in the model. Family trees
// are not counted here (treeCount stays 0): see CountTreesForEstimate.
SizeEstimateInput CountForSizeEstimate(const ReportModel& model, const Population& population,
                                       const ReportOptions& options,
                                       std::vector<bool>* reached = nullptr);

// The family trees that would be chosen for a report of the persons reached (unmerged, as the
// estimate counts them). The model's report marks are as they were afterwards; the trees' own
// references in the model are the next report run's to make again.
qint64 CountTreesForEstimate(ReportModel& model, const Population& population,
                             const ReportOptions& options, const ReportPhrases& phrases,
                             RunContext& run, const std::vector<bool>& reached);

// The share of the model's persons that the report holds; 0 for a model without persons.
double ReportedShare(qint64 persons, qint64 loadedPersons);
SizeEstimate EstimateReportSize(const SizeEstimateInput& input);
// The message "Report Size Estimate" shows; each fixed text passes through translate.
QString SizeEstimateMessage(const SizeEstimateInput& input, const SizeEstimate& estimate,
                            const std::function<QString(const QString&)>& translate);

} // namespace rw
