/*
 * Lets a helper thread measure text as the run's output would, on a page maker taken from the
 * run's target and under a copy of the run's layer state.
 */
#include "report/run/BesideMeasure.h"

#include "output/MadeOutput.h"
#include "output/PageTarget.h"
#include "report/run/ReportRunState.h"

namespace rw {

namespace {

const TakesMadePages* MadePagesOf(const ReportRunState& state)
{
    // The cast gives null for a target that takes no made pages, or when there is no target, and
    // then no measure is offered.
    const auto* const pages = dynamic_cast<const TakesMadePages*>(state.target.get());
    return pages && state.out->AttKeepsWidths() ? pages : nullptr;
}

} // namespace

bool BesideMeasure::offeredBy(const ReportRunState& state)
{
    return MadePagesOf(state) != nullptr;
}

std::unique_ptr<BesideMeasure> BesideMeasure::of(const ReportRunState& state, RunContext& run)
{
    const TakesMadePages* const pages = MadePagesOf(state);
    if (!pages)
        return nullptr;
    return std::make_unique<BesideMeasure>(run, state.output, pages->pageMaker(), *state.out);
}

BesideMeasure::BesideMeasure(RunContext& run, const OutputSettings& settings,
                             std::unique_ptr<PageTarget> maker, const AttPrimitives& from)
    : maker_(std::move(maker)), out_(run, settings, *maker_), font_(from.AttFontKey()),
      links_(from.state().PDFHyperlinks)
{
    // begin() selects the maker's font from this copy, so it has to be in place before measuring()
    // runs.
    out_.state() = from.state();
}

BesideMeasure::~BesideMeasure() = default;

// The layer's state was taken whole: the maker is told of its font, as a font primitive would.
void BesideMeasure::begin()
{
    const TextState& s = out_.state();
    maker_->selectFont(s.PDFFontName, s.PDFFontSize, s.PDFFontStyle);
}

void BesideMeasure::end() noexcept
{
    // This runs in the destructor of measuring()'s guard, perhaps while an exception from work is
    // passing, so none may leave it.
    try {
        maker_->endDoc(true);
    } catch (...) { // it has drawn nothing: there is nothing to lose
    }
}

bool BesideMeasure::holdsFor(const AttPrimitives& from) const
{
    return from.AttFontIs(font_) && from.state().PDFHyperlinks == links_;
}

} // namespace rw
