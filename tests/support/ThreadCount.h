// The threads of the test process, for tests that check a worker was started or joined.
#pragma once

#include "support/Sanitizers.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

namespace rw::testing {

// ThreadSanitizer starts a thread of its own along with the process's first thread, and
// /proc/self/task lists it with ours. Started here before the first count (by a thread that is
// gone again by then), it is in every count alike, so that counts differ by our threads only.
inline void StartSanitizerThread()
{
    if constexpr (UnderThreadSanitizer) {
        [[maybe_unused]] static const bool started = [] {
            using namespace std::chrono_literals;
            pid_t first = 0;
            std::thread([&first] { first = gettid(); }).join();
            const std::filesystem::path task = "/proc/self/task/" + std::to_string(first);
            for (int i = 0; i < 100 && std::filesystem::exists(task); ++i)
                std::this_thread::sleep_for(10ms);
            return true;
        }();
    }
}

inline int ThreadCount()
{
    StartSanitizerThread();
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
