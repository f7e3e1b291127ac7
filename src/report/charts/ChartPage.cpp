/*
 * Polled between drawing steps, it asks the run first, then the helper's optional flag.
 */
#include "report/charts/ChartPage.h"

#include "core/RunContext.h"
#include "core/RunControl.h"

namespace rw {

bool Going(ChartPage& page)
{
    CheckStop(page.run);
    return page.run.flags().processActive &&
           !(page.stopped && page.stopped->load(std::memory_order_relaxed));
}

} // namespace rw
