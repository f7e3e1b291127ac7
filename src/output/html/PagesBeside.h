#pragma once

#include "output/html/HtmlSite.h"
#include "platform/Worker.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rw {

// PagesBeside: pages made and written on helper threads while the site's thread goes on with
// pages of its own, for pages that no other page waits for (the family-tree pages). The site
// lists their names before the first is asked for (HtmlSite::makeBeside), in the order it
// names them, so that its list of files is the one of pages written one after the other, and
// it waits for them when it is finished. The requests may also be asked for by a feeder, a
// thread of its own that works out what each page shows while the site's thread goes on.
//
// Thread notes. The site's thread asks with make(), and may hand asking to a feeder
// (feedFrom), which then calls make() beside it; a helper runs each request into a page maker of
// its own and creates and writes the files of the pages it made. make() waits while a bound of
// requests is not yet taken. A request, and a feeder, may read only what no thread changes
// while they run, and must hold no text whose reference count is not atomic (QString's is).
// What a request or the feeder throws, or a file that cannot be written, drops the requests not
// yet taken; the next make() and finish() throw the failure of the earliest request that
// failed (a feeder's counting as the request it would have asked next). finish() and stop()
// wait for the feeder first. Where no helper can be started, each request runs at once on the
// thread that asks for it; where no feeder can be started, the feeder runs at once.
class PagesBeside {
public:
    // A request: writes its pages into maker; helper (below helpers()) tells which helper
    // runs it, for what a request keeps per thread.
    using Request = std::function<void(HtmlSite& maker, unsigned helper)>;

    // The helpers pages beside use unless asked for others: more than the site's thread alone
    // could keep busy, as they create and write the files too (the tens of thousands of tree pages
    // of a large site keep six busy); fewer on a machine of few cores.
    static unsigned defaultHelpers();

    // folder: where the pages' files go.
    PagesBeside(const HtmlSite& site, const QString& folder, unsigned helpers = defaultHelpers());
    ~PagesBeside(); // drops the requests not yet taken, and waits for those in hand
    PagesBeside(const PagesBeside&) = delete;
    PagesBeside& operator=(const PagesBeside&) = delete;

    // How many threads run requests (at least 1).
    unsigned helpers() const { return std::max(unsigned(workers_.size()), 1u); }
    void make(Request request);
    // Asks for requests from a thread of its own: feeder calls make() there (one feeder at a
    // time).
    using Feeder = std::function<void(PagesBeside& pages)>;
    void feedFrom(const Feeder& feeder);
    // For a feeder and a request: the requests are being dropped, go no further.
    bool stopping() const { return feeder_.stopRequested(); }
    // Waits for the feeder and until every request is done; throws the failure of the earliest
    // that failed.
    void finish();
    // Drops the requests not yet taken and waits for the feeder and the helpers.
    void stop();

private:
    void run(unsigned helper);
    // Runs a request on helper and writes its pages; a failure is kept.
    void runOne(qint64 order, const Request& request, unsigned helper);
    // Keeps failure when it is that of the earliest request failed so far.
    void keepFailure(qint64 order, std::exception_ptr failure);
    void throwIfFailed();
    // Whether the requests waiting are all there are: none is in hand, so the first waits for
    // no batch to fill (a lone large page, asked for long before the next).
    bool startsAlone() const { return inHand_ == 0 && waiting_.size() == 1; }
    void setFeeding(bool feeding);

    const QString folder_;
    std::vector<std::unique_ptr<HtmlSite>> makers_; // one a helper
    std::mutex mutex_;
    std::condition_variable work_; // helpers wait here for requests
    std::condition_variable room_; // the site's thread waits here for room, or for the end
    std::deque<std::pair<qint64, Request>> waiting_;
    qint64 asked_ = 0;
    size_t inHand_ = 0;  // requests taken and not yet done
    unsigned idle_ = 0;  // helpers waiting for a request
    bool hurry_ = false; // the site's thread waits for the requests
    bool stopping_ = false;
    bool threaded_ = false; // helpers were started
    bool feeding_ = false;  // a feeder asks: fewer requests wait before it waits for room
    qint64 failedOrder_ = 0;
    std::exception_ptr failure_;
    Worker feeder_;
    std::vector<std::unique_ptr<Worker>> workers_; // last: they end before the rest goes
};

} // namespace rw
