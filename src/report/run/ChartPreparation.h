// ChartPreparation: the lineage charts of a report run (the ancestry charts laid out in
// page-sized sections, the descendants chart cut into page-sized groups, and every person's
// references to his lines in them), prepared on a helper thread while the run's own thread
// prepares the index sections: where the run's output measures nothing (the text file), and where
// it gives a measure of its own to the helper (BesideMeasure.h: the PDF). The ancestry charts and
// the descendants chart are made on a helper each, side by side.
//
// The charts read the model, the population, the options and the sentences, and write only the
// persons' chart references (each chart its own), which neither the index sections' preparation,
// the trees nor the numbering pass beside them read. Each helper works on a copy of the sentence
// context and on a run context of its own: the ancestry charts' on the sentences as they stood,
// the descendants chart's on them as the ancestry charts leave them (both move the name
// switches). A chart is taken only where the run's sentence switches are those its helper began
// with; then the run's switches become those the helper's ended with, as the charts in turn would
// have left them, and only where the run's output still measures as the helper's measure did
// (its font, the page's lines and widths). Charts on an output that gives no measure (the
// printer), a switch or a measure moved meanwhile and a helper that could not finish (an error, a
// stop) are prepared in turn, on the run's thread, where an error is reported as ever.
#pragma once

#include <memory>

namespace rw {

struct ReportRunState;

class ChartPreparation {
public:
    // Begins the charts on a helper when threads allow one (0: when the machine has a core to
    // spare; 1: never) and the output measures nothing or gives a measure of its own.
    ChartPreparation(ReportRunState& state, unsigned threads);
    // Waits for a helper still at work; what it made is dropped.
    ~ChartPreparation();
    ChartPreparation(const ChartPreparation&) = delete;
    ChartPreparation& operator=(const ChartPreparation&) = delete;

    // The charts in their place among the run's steps: the helper's when they still hold, else
    // prepared here. Does nothing when the run has been cancelled.
    void finish();

private:
    struct Part;
    struct Beside;

    ReportRunState& state_;
    std::unique_ptr<Beside> beside_;
};

} // namespace rw
