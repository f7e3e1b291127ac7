// ChartPage: what a chart is drawn with on a page target: the run's control, the model and the
// sentence context of the report, the output and its page layout, and the section's progress.
// The report run makes one for each chart section it writes, over its own parts or over the
// copies of a section made beside the others.
#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>

namespace rw {

class AttPrimitives;
class PageLayout;
class ReportModel;
class RunContext;
class SentenceContext;

struct ChartPage {
    RunContext& run;
    const ReportModel& model;
    SentenceContext& text;
    AttPrimitives& out;
    PageLayout& layout;
    bool textFile = false;    // the plain text file: the charts as indented lines
    bool pdfDocument = false; // the PDF document, not the printed report (a PDF file too)
    std::function<void(qint64 done, qint64 total)> progress;
    // Set when the chart is drawn on a helper: the helper is told to stop through it.
    const std::atomic<bool>* stopped = nullptr;
};

// Whether the chart goes on: the run neither cancelled nor the helper stopped.
bool Going(ChartPage& page);

} // namespace rw
