#include "output/html/PageMakers.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace rw {

namespace {

// The requests asked for and not added, a helper: enough to keep every helper busy while the
// site's thread is away, few enough that their pages stay a few megabytes.
constexpr size_t JobsPerHelper = 32;
// An idle helper is woken once this many requests wait for it (or when the site's thread waits
// for one): each wake-up can cost the site's thread its processor for a while.
constexpr size_t WakeBatch = 8;

} // namespace

unsigned PageMakers::defaultHelpers()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
}

PageMakers::PageMakers(HtmlSite& site, unsigned helpers) : site_(site)
{
    helpers = std::max(helpers, 1u);
    for (unsigned k = 0; k < helpers; ++k)
        makers_.push_back(HtmlSite::pageMaker(site));
    for (unsigned k = 0; k < helpers; ++k) {
        auto worker = std::make_unique<Worker>();
        if (!worker->start([this, k] { run(k); }))
            break;
        workers_.push_back(std::move(worker));
    }
}

PageMakers::~PageMakers()
{
    stop();
}

void PageMakers::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    workers_.clear(); // each joins its thread
}

void PageMakers::make(Request request)
{
    if (workers_.empty()) {
        request(*makers_.front(), 0);
        for (HtmlSite::MadePage& page : makers_.front()->takeMadePages())
            site_.addMadePage(std::move(page));
        return;
    }
    const size_t limit = JobsPerHelper * workers_.size();
    for (bool queued = false; !queued;) {
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            queued = jobs_.size() < limit;
            if (queued) {
                jobs_.push_back(Job{std::move(request), {}, nullptr, false});
                wake = idle_ > 0 && jobs_.size() - next_ == WakeBatch;
            }
        }
        if (wake)
            work_.notify_one();
        else if (!queued)
            addOldest(true);
    }
    while (addOldest(false)) {
    }
}

void PageMakers::finish()
{
    while (addOldest(true)) {
    }
}

bool PageMakers::addOldest(bool wait)
{
    Job job;
    {
        std::unique_lock lock(mutex_);
        if (jobs_.empty())
            return false;
        if (!jobs_.front().done) {
            if (!wait)
                return false;
            waitingForOldest_ = true;
            if (idle_ > 0 && next_ < jobs_.size())
                work_.notify_all(); // the requests left are too few to have woken anyone
            oldest_.wait(lock, [this] { return jobs_.front().done; });
            waitingForOldest_ = false;
        }
        job = std::move(jobs_.front());
        jobs_.pop_front();
        --next_; // it was taken
    }
    if (job.failure) {
        stop(); // nothing after it is added
        std::rethrow_exception(job.failure);
    }
    for (HtmlSite::MadePage& page : job.pages)
        site_.addMadePage(std::move(page));
    return true;
}

void PageMakers::run(unsigned helper)
{
    HtmlSite& maker = *makers_[helper];
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            ++idle_;
            work_.wait(lock, [this] {
                const size_t waiting = jobs_.size() - next_;
                return stopping_ || waiting >= WakeBatch || (waitingForOldest_ && waiting > 0);
            });
            --idle_;
            if (stopping_)
                return;
            job = &jobs_[next_++]; // a deque keeps its elements in place as it grows and shrinks
        }
        try {
            job->request(maker, helper);
            job->pages = maker.takeMadePages();
        } catch (...) {
            job->failure = std::current_exception();
        }
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            job->done = true;
            wake = waitingForOldest_ && job == &jobs_.front();
        }
        if (wake)
            oldest_.notify_one();
    }
}

} // namespace rw
