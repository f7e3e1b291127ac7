// TreePreparation: the family trees of a report run (the partition of the families, then the
// report's trees, measured in the tree font where a tree takes a page of its own), prepared on a
// helper thread while the run's own thread prepares the index sections and the lineage charts.
//
// The trees read the model, the population and the sentences, and write only the persons' tree
// marks, which neither the index sections' preparation, the charts nor the numbering pass beside
// them read. The helper works on a copy of the sentence context as it stood when it began (the
// charts move its name switches) and on a run context of its own; its steps' captions are told by
// the run's thread when it takes the trees, how far each step came is not. Trees measured with the
// run's output (a page target laying each tree on a page of its own) are measured on a measure of
// that output of the helper's own (BesideMeasure.h), and the run's output is left in the font
// their sizing on it leaves it in when the run takes them; where the target gives no such measure
// (the printer) they are prepared in turn, and so are those the helper could not finish (an error,
// a stop): then from the start, on the run's thread, where an error is reported as ever.
#pragma once

#include <memory>

namespace rw {

struct ReportRunState;

class TreePreparation {
public:
    // Begins the trees of the run, when its options ask for them, on a helper when threads allow
    // one (0: when the machine has a core to spare; 1: never) and the helper can measure as the
    // run's output does.
    TreePreparation(ReportRunState& state, unsigned threads);
    // Waits for a helper still at work; what it made is dropped.
    ~TreePreparation();
    TreePreparation(const TreePreparation&) = delete;
    TreePreparation& operator=(const TreePreparation&) = delete;

    // The trees in their place among the run's steps (state.trees): the helper's, waited for,
    // else prepared here. Does nothing when the run has been cancelled.
    void finish();

private:
    struct Beside;

    ReportRunState& state_;
    bool told_ = false; // the first step's caption
    std::unique_ptr<Beside> beside_;
};

} // namespace rw
