// BesideContexts: what a step of a run's preparation made on a helper thread works on: a run
// context of its own, quiet (an error is met again on the run's thread, and reported there), and
// a copy of the run's sentences as they stood, with names of its own and no processing log.
// What the step meets on its way it keeps with what it makes (the descendants chart: its groups
// that run over pages), and the run's report tells it from there, as for the step made in turn.
#pragma once

#include "core/RunContext.h"
#include "report/run/ReportRunState.h"
#include "report/text/SentenceContext.h"

namespace rw {

struct BesideContexts {
    explicit BesideContexts(const ReportRunState& state) : text(*state.text)
    {
        run.flags().processActive = true;
        run.setTextLookup(state.run.textLookup());
        text.nameMemo = {};
        text.processLog = nullptr;
    }
    // Whether the helper's step ran to its end without an error.
    bool clean() { return run.flags().processActive && run.errorReporter().errorsSeen() == 0; }

    RunContext run;
    SentenceContext text;
};

} // namespace rw
