#include "report/run/CitationNumbering.h"

#include "core/RunContext.h"
#include "platform/SideBySide.h"
#include "platform/Worker.h"
#include "report/citations/CitationWalk.h"
#include "report/run/BesideMeasure.h"
#include "report/run/ReportRunState.h"

#include <atomic>
#include <vector>

namespace rw {

namespace {

// The pass over the given contexts: the pictures and their plates are numbered with the
// citations, which cite under them.
void NumberInto(ReportRunState& state, CitationContext& context, ReportPictureList& pictures,
                ReportPlates& plates, RunContext& run)
{
    PrepareCitations(state.model, context, pictures, state.generations, [&] {
        NumberReportPlates(state.model, context.text, pictures, plates, &run, context.run.progress);
    });
}

} // namespace

void NumberCitations(ReportRunState& state)
{
    NumberInto(state, *state.citationContext, state.pictures, state.plates, state.run);
}

// What the helper works on: copies of the run's contexts as the pass would have found them, and
// a measure of the run's output of its own where the pass measures its texts.
struct CitationNumbering::Beside {
    explicit Beside(ReportRunState& state)
        : text(*state.text),
          citations(std::make_unique<CitationRun>(*state.citations)), context{text, *citations}
    {
        run.flags().processActive = true;
        run.setTextLookup(state.run.textLookup());
        text.nameMemo = {}; // the helper's names are its own
        // Its lines of the processing log go where the pass would have put them in turn.
        if (QStringList* const log = state.text->processLog) {
            logAt = log->size();
            text.processLog = &lines;
        }
        citations->keepGoing = [this] { return !stopped.load(std::memory_order_relaxed); };
        // The steps it begins are shown by the run's thread as it takes what the pass made.
        citations->progress = [this](const char* caption, qint64, qint64) {
            if (caption)
                captions.push_back(caption);
        };
        if (citations->textWidth) {
            measure = BesideMeasure::of(state, run);
            citations->textWidth = [m = measure.get()](QStringView t) {
                return m->out().AttGetTextWidth(t);
            };
        }
    }

    void numberInto(ReportRunState& state)
    {
        if (measure)
            measure->measuring([&] { NumberInto(state, context, pictures, plates, run); });
        else
            NumberInto(state, context, pictures, plates, run);
        made = !stopped.load(std::memory_order_relaxed) && run.flags().processActive &&
               run.errorReporter().errorsSeen() == 0;
    }

    RunContext run; // quiet: an error is met again on the run's thread, and reported there
    SentenceContext text;
    std::unique_ptr<CitationRun> citations;
    CitationContext context;
    ReportPictureList pictures;
    ReportPlates plates;
    QStringList lines;
    qsizetype logAt = 0;
    std::vector<const char*> captions; // the steps the pass began, in order
    std::unique_ptr<BesideMeasure> measure;
    std::atomic<bool> stopped{false};
    bool made = false;
    Worker worker; // last: gone before what its job uses
};

CitationNumbering::CitationNumbering(ReportRunState& state, unsigned threads) : state_(state)
{
    const bool measures = bool(state.citations->textWidth);
    if (SideBySideThreads(2, threads) > 1 && (!measures || BesideMeasure::offeredBy(state))) {
        beside_ = std::make_unique<Beside>(state);
        Beside& b = *beside_;
        if (b.worker.start([&b, &state] { b.numberInto(state); }))
            return;
        beside_.reset();
    }
    NumberCitations(state);
}

CitationNumbering::~CitationNumbering()
{
    if (beside_)
        beside_->stopped.store(true, std::memory_order_relaxed);
}

void CitationNumbering::finish()
{
    if (!beside_)
        return;
    std::unique_ptr<Beside> b = std::move(beside_);
    if (!state_.active()) {
        b->stopped.store(true, std::memory_order_relaxed);
        return; // the worker is joined as b goes
    }
    if (!(b->worker.joinCleanly() && b->made)) {
        NumberCitations(state_);
        return;
    }
    // The run takes the marks, keeping its own test of Cancel, progress and measure, and the
    // pictures and plates.
    if (state_.citations->progress)
        for (const char* caption : b->captions)
            state_.citations->progress(caption, 0, 0);
    b->citations->progress = std::move(state_.citations->progress);
    b->citations->keepGoing = std::move(state_.citations->keepGoing);
    b->citations->textWidth = std::move(state_.citations->textWidth);
    *state_.citations = std::move(*b->citations);
    state_.pictures = std::move(b->pictures);
    state_.plates = std::move(b->plates);
    state_.citationContext->pictures = &state_.pictures;
    if (QStringList* const log = state_.text->processLog)
        for (qsizetype k = 0; k < b->lines.size(); ++k)
            log->insert(b->logAt + k, b->lines[k]);
}

} // namespace rw
