// CitationNumbering: the numbering pass of a report run (the first numbers of its sources and
// notes, their placement, the run's pictures and the plates of its media sections), made on a
// helper thread while the run's own thread prepares the index sections, the family trees and
// the lineage charts.
//
// The pass reads the model, the population and the options, and writes only the run's marks,
// pictures and plates and the plate references of the model's rows, which no other step of the
// preparation reads. The helper works on a copy of the sentence context as it stood when the
// pass began and on marks of its own, which are handed to the run when it is done: the run
// then holds what the pass made in its turn. A pass that measures its texts (a page target)
// measures them on a measure of the run's output of the helper's own (BesideMeasure.h), in the
// font the run's output has as the pass begins; where the target gives no such measure (the
// printer) the pass is made in turn, and so is one the helper could not finish (an error, a
// stop): then from the start, on the run's thread, where an error is reported as ever.
#pragma once

#include <memory>

namespace rw {

struct ReportRunState;

class CitationNumbering {
public:
    // Begins the pass over the run's citation marks (state.citations, set up for it) on a helper
    // when threads allow one (0: when the machine has a core to spare; 1: never), else makes
    // it at once.
    CitationNumbering(ReportRunState& state, unsigned threads);
    // Stops a helper still at work and waits for it; what it made is dropped.
    ~CitationNumbering();
    CitationNumbering(const CitationNumbering&) = delete;
    CitationNumbering& operator=(const CitationNumbering&) = delete;

    // Waits for the pass and hands what it made to the run; a pass left unfinished by the
    // helper is made again here. Does nothing when the run has been cancelled.
    void finish();

private:
    struct Beside;

    ReportRunState& state_;
    std::unique_ptr<Beside> beside_;
};

// The numbering pass in turn, over the run's own contexts.
void NumberCitations(ReportRunState& state);

} // namespace rw
