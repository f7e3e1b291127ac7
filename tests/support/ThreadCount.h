// The threads of the test process, for tests that check a worker was started or joined.
#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

namespace rw::testing {

inline int ThreadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// The number of threads once it is down to `wanted`, or after a second: a joined thread leaves
// the process's list a moment after the join returns.
inline int ThreadCountSettlingAt(int wanted)
{
    using namespace std::chrono_literals;
    for (int i = 0; i < 100 && ThreadCount() > wanted; ++i)
        std::this_thread::sleep_for(10ms);
    return ThreadCount();
}

} // namespace rw::testing
