#include "platform/SideBySide.h"

#include "platform/Worker.h"

#include <atomic>
#include <memory>
#include <thread>

namespace rw {

size_t SideBySideThreads(size_t count, unsigned threads)
{
    const unsigned wanted = threads == 0 ? MaxSideBySideThreads : threads;
    return std::max<size_t>(
        1, std::min<size_t>({count, wanted, std::max(1u, std::thread::hardware_concurrency())}));
}

void RunAllTasks(size_t count, unsigned threads, const std::function<void(size_t)>& task)
{
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t k = next++; k < count; k = next++)
            task(k);
    };
    std::vector<std::unique_ptr<Worker>> helpers;
    for (size_t t = 1; t < SideBySideThreads(count, threads); ++t) {
        auto helper = std::make_unique<Worker>();
        if (!helper->start(work))
            break; // the threads there are do the work
        helpers.push_back(std::move(helper));
    }
    work();
    for (auto& helper : helpers)
        helper->join();
}

} // namespace rw
