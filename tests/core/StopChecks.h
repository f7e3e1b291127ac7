// The work's checks of Stop (CheckStop) as a test sees them: each is counted and calls onCheck
// with its number (from 1), so that a test can press Cancel or report an error at a given
// moment of the work.
#pragma once

#include "core/RunContext.h"

#include <functional>

namespace rw::test {

class StopChecks {
public:
    explicit StopChecks(RunContext& context)
    {
        context.setStopCheck([this] {
            ++checks;
            if (onCheck)
                onCheck(checks);
            return false;
        });
    }
    StopChecks(const StopChecks&) = delete;
    StopChecks& operator=(const StopChecks&) = delete;

    int checks = 0;
    std::function<void(int check)> onCheck;
};

} // namespace rw::test
