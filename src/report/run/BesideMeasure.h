// BesideMeasure: the measure of a run's output for a step of its preparation made on a helper
// thread, where the run writes to a target of pages that takes pages laid out beside it
// (output/MadeOutput.h TakesMadePages): a page maker of that target, which measures as the target
// does, under a layer of its own in the state the run's layer has when the measure is taken (the
// font, its size and style, the links). The maker's fonts are its own: selected and let go of on
// the helper's thread, within measuring(). The run's own output is neither read nor changed by
// what the helper measures.
#pragma once

#include "output/AttPrimitives.h"

#include <memory>

namespace rw {

class PageTarget;
class RunContext;
struct ReportRunState;

class BesideMeasure {
public:
    // Whether the run's target gives such a measure: a target of pages that takes pages laid out
    // beside it.
    static bool offeredBy(const ReportRunState& state);
    // The measure of the run's output as it stands now, its errors reported to run (the
    // helper's own); null where the run's target offers none.
    static std::unique_ptr<BesideMeasure> of(const ReportRunState& state, RunContext& run);
    BesideMeasure(RunContext& run, const OutputSettings& settings,
                  std::unique_ptr<PageTarget> maker, const AttPrimitives& from);
    ~BesideMeasure();
    BesideMeasure(const BesideMeasure&) = delete;
    BesideMeasure& operator=(const BesideMeasure&) = delete;

    // The layer to measure on, within measuring() only.
    AttPrimitives& out() { return out_; }
    // Runs work on the calling thread with the maker in the layer's font; the maker's fonts are
    // let go of after, however work ends.
    template <typename Work> void measuring(Work&& work)
    {
        begin();
        struct End {
            BesideMeasure& measure;
            ~End() { measure.end(); }
        } const end{*this};
        work();
    }
    // Whether from, the run's layer, measures now as it did when this measure was taken: the
    // same target, font and links.
    bool holdsFor(const AttPrimitives& from) const;

private:
    void begin();
    void end() noexcept;

    std::unique_ptr<PageTarget> maker_;
    AttPrimitives out_;
    const FontKey font_;
    const bool links_;
};

} // namespace rw
