#include "output/html/PagesBeside.h"

#include "output/html/PageFiles.h"

#include <QDir>

#include <algorithm>
#include <thread>
#include <utility>

namespace rw {

namespace {

// An idle helper is woken once this many requests wait for it (or when the site's thread waits
// for one): each wake-up can cost the site's thread its processor for a while.
constexpr size_t WakeBatch = 8;

// A page maker of site for each of helpers (at least one), and the helpers that run run(k):
// as many as the system starts.
void StartHelpers(const HtmlSite& site, unsigned helpers,
                  std::vector<std::unique_ptr<HtmlSite>>& makers,
                  std::vector<std::unique_ptr<Worker>>& workers,
                  const std::function<void(unsigned)>& run)
{
    helpers = std::max(helpers, 1u);
    for (unsigned k = 0; k < helpers; ++k)
        makers.push_back(HtmlSite::pageMaker(site));
    for (unsigned k = 0; k < helpers; ++k) {
        auto worker = std::make_unique<Worker>();
        if (!worker->start([run, k] { run(k); }))
            break;
        workers.push_back(std::move(worker));
    }
}

// The requests the site's thread may have asked for beyond those the helpers have taken: enough
// for the site's thread to hand over every tree of a large site and go on (the boxes' texts
// are shared with the site's own, so a request holds little of its own).
constexpr size_t BesideWaiting = 32768;
// A feeder, which has nothing else to go on with, waits sooner: the requests it asks for are
// taken and their memory made free again while it goes on asking, instead of every request of
// the site standing in fresh memory at once.
constexpr size_t FedWaiting = 1024;

} // namespace

unsigned PagesBeside::defaultHelpers()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 6u);
}

PagesBeside::PagesBeside(const HtmlSite& site, const QString& folder, unsigned helpers)
    : folder_(folder)
{
    StartHelpers(site, helpers, makers_, workers_, [this](unsigned k) { run(k); });
    threaded_ = !workers_.empty();
}

PagesBeside::~PagesBeside()
{
    stop();
}

void PagesBeside::stop()
{
    feeder_.requestStop();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    work_.notify_all();
    room_.notify_all(); // a feeder waiting for room asks no more
    feeder_.stop();
    workers_.clear(); // each joins its thread
}

void PagesBeside::feedFrom(const Feeder& feeder)
{
    // Without helpers the requests run where they are asked for: on this thread, one at a time.
    if (threaded_) {
        setFeeding(true);
        if (feeder_.start([this, feeder] { feeder(*this); }))
            return;
        setFeeding(false);
    }
    feeder(*this);
}

void PagesBeside::setFeeding(bool feeding)
{
    const std::lock_guard lock(mutex_);
    feeding_ = feeding;
}

void PagesBeside::keepFailure(qint64 order, std::exception_ptr failure)
{
    const std::lock_guard lock(mutex_);
    if (!failure_ || order < failedOrder_) {
        failure_ = std::move(failure);
        failedOrder_ = order;
    }
    waiting_.clear(); // nothing after a failure is begun
}

void PagesBeside::throwIfFailed()
{
    if (failure_)
        std::rethrow_exception(failure_);
}

void PagesBeside::make(Request request)
{
    if (!threaded_ || workers_.empty()) {
        const qint64 order = asked_++;
        throwIfFailed();
        runOne(order, request, 0);
        throwIfFailed();
        return;
    }
    bool wake = false;
    {
        std::unique_lock lock(mutex_);
        const size_t most = feeding_ ? FedWaiting : BesideWaiting;
        room_.wait(lock, [this, most] { return waiting_.size() < most || failure_ || stopping_; });
        throwIfFailed();
        if (stopping_)
            return;
        waiting_.emplace_back(asked_++, std::move(request));
        wake = idle_ > 0 && (waiting_.size() % WakeBatch == 0 || startsAlone());
    }
    if (wake)
        work_.notify_one();
}

void PagesBeside::finish()
{
    // What the feeder threw counts after the requests it asked for, which are done first.
    std::exception_ptr fed;
    qint64 asked = 0;
    if (feeder_.started()) {
        try {
            feeder_.join();
        } catch (...) {
            fed = std::current_exception();
        }
        setFeeding(false);
    }
    {
        std::unique_lock lock(mutex_);
        hurry_ = true;
        work_.notify_all();
        room_.wait(lock, [this] { return waiting_.empty() && inHand_ == 0; });
        hurry_ = false;
        asked = asked_;
    }
    if (fed)
        keepFailure(asked, fed);
    throwIfFailed();
}

void PagesBeside::runOne(qint64 order, const Request& request, unsigned helper)
{
    try {
        HtmlSite& maker = *makers_[helper];
        request(maker, helper);
        for (const HtmlSite::MadePage& page : maker.takeMadePages())
            PageFiles::writeWhole(QDir(folder_).filePath(page.name), page.bytes);
    } catch (...) {
        keepFailure(order, std::current_exception());
    }
}

void PagesBeside::run(unsigned helper)
{
    for (;;) {
        std::pair<qint64, Request> job;
        {
            std::unique_lock lock(mutex_);
            ++idle_;
            work_.wait(lock, [this] {
                return stopping_ || waiting_.size() >= WakeBatch || (hurry_ && !waiting_.empty()) ||
                       startsAlone();
            });
            --idle_;
            if (stopping_)
                return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
            ++inHand_;
        }
        room_.notify_one();
        runOne(job.first, job.second, helper);
        job.second = nullptr; // what the request held goes before the next is taken
        {
            const std::lock_guard lock(mutex_);
            --inHand_;
        }
        room_.notify_one();
    }
}

} // namespace rw
