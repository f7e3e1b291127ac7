// LongWork: the yield of the store's long loops over millions of rows. Before each row the loop
// asks next(); every YieldRows rows that lets the queued events run (GoDoEvents), and the answer
// turns false once the run's processActive is cleared (Cancel, or a failure elsewhere).
#pragma once

#include "core/RunContext.h"
#include "core/RunControl.h"

namespace rw {

class LongWork {
public:
    explicit LongWork(RunContext& context) : context_(context) {}

    bool next()
    {
        if (rows_++ % YieldRows == 0)
            GoDoEvents(context_);
        return context_.flags().processActive;
    }

private:
    static constexpr int YieldRows = 64;
    RunContext& context_;
    long rows_ = 0;
};

} // namespace rw
