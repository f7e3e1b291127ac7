#include "report/indexes/IndexRowsAhead.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "platform/SideBySide.h"
#include "platform/Worker.h"
#include "report/indexes/IndexSections.h"
#include "report/text/ContextSwitches.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace rw {

namespace {

// Rows made in one batch: enough to outweigh the hand-over, few enough that the writer starts
// soon and that a small index is still shared out.
constexpr size_t MostBatchRows = 256;
constexpr size_t LeastBatchRows = 16;
// The threads of an index whose run does not say: past a few the writer is the one waited for.
constexpr unsigned DefaultThreads = 4;

} // namespace

// A text made on a helper; usable: it reads as the one made in turn from the same switches.
struct IndexRowsAhead::Made {
    QString text;
    bool usable = false;
};

// A helper's own run (quiet: an error is met again in turn and reported there), sentence
// context, relationship words and names, and the row texts made over them.
struct IndexRowsAhead::Helper {
    Helper(const SentenceContext& section, const RelationshipNames* sectionNames,
           const IndexRowMaker& maker)
        : text(section), words(text.phrases(), text.options(), run.errorReporter()),
          names(words, text, sectionNames ? sectionNames->hooks() : RelationNameHooks{})
    {
        run.flags().processActive = true;
        text.processLog = nullptr;
        text.adoptionTree = nullptr;
        if (sectionNames) {
            names.setOutput(sectionNames->output());
            names.shareTexts(sectionNames->sharedTexts());
        }
        rows = maker(text, &names);
    }

    Made make(const ContextSwitches& start, size_t row)
    {
        start.applyTo(text);
        const quint64 errorsBefore = run.errorReporter().errorsSeen();
        Made made;
        try {
            made.text = rows->make(row);
            made.usable = run.errorReporter().errorsSeen() == errorsBefore && start.holdIn(text);
        } catch (...) {
            made = {};
        }
        return made;
    }

    RunContext run;
    SentenceContext text;
    RelationshipWords words;
    RelationshipNames names;
    std::unique_ptr<IndexRowTexts> rows;
};

// The batches of one eachRow. A helper takes the next batch not yet taken, no further ahead of
// the writer than the window, and makes it unless the writer got there first. The writer never
// waits for a helper: a row whose batch is not made yet is made in turn.
struct IndexRowsAhead::Batches {
    enum State : int { Untaken, InHand, Ready, Passed };
    struct Batch {
        std::atomic<int> state{Untaken};
        std::vector<Made> made; // the helper's until the state is Ready, the writer's after
    };

    Batches(size_t count, size_t rows, size_t window)
        : batches(std::make_unique<Batch[]>(count)), count(count), rows(rows), window(window)
    {
    }

    // The helper's job: batches until none is left or the writer is done.
    void help(Helper& helper, const ContextSwitches& start, size_t rowCount)
    {
        for (;;) {
            const size_t k = next.fetch_add(1);
            if (k >= count)
                return;
            {
                std::unique_lock guard(lock);
                moved.wait(guard, [&] { return stop || k < writerAt + window; });
                if (stop)
                    return;
            }
            Batch& batch = batches[k];
            int expected = Untaken;
            if (!batch.state.compare_exchange_strong(expected, InHand))
                continue; // the writer has passed it
            const size_t end = std::min(rowCount, (k + 1) * rows);
            batch.made.reserve(end - k * rows);
            for (size_t row = k * rows; row < end; ++row)
                batch.made.push_back(helper.make(start, row));
            batch.state.store(Ready, std::memory_order_release);
        }
    }

    // The writer starts batch k: the helpers may go on to the window after it.
    void writerStarts(size_t k)
    {
        {
            std::lock_guard guard(lock);
            writerAt = k;
        }
        moved.notify_all();
        int expected = Untaken;
        batches[k].state.compare_exchange_strong(expected, Passed);
    }

    // The row's text where its batch is made.
    const Made* made(size_t row) const
    {
        const Batch& batch = batches[row / rows];
        if (batch.state.load(std::memory_order_acquire) != Ready)
            return nullptr;
        return &batch.made[row % rows];
    }

    // The batch is written: its texts are not needed again.
    void writerEnds(size_t k)
    {
        Batch& batch = batches[k];
        if (batch.state.load(std::memory_order_acquire) == Ready)
            std::vector<Made>().swap(batch.made);
    }

    void finish()
    {
        {
            std::lock_guard guard(lock);
            stop = true;
        }
        moved.notify_all();
    }

    std::unique_ptr<Batch[]> batches;
    const size_t count;
    const size_t rows;   // in a batch
    const size_t window; // batches a helper may be ahead of the writer
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::condition_variable moved;
    size_t writerAt = 0; // under lock
    bool stop = false;   // under lock
};

IndexRowsAhead::IndexRowsAhead(IndexRun& run, size_t rows, IndexRowMaker maker, bool ahead)
    : run_(run), rows_(rows), maker_(std::move(maker)), ahead_(ahead),
      inTurn_(maker_(run.text, run.names))
{
}

IndexRowsAhead::~IndexRowsAhead() = default;

QString IndexRowsAhead::of(size_t row)
{
    if (batches_ && start_->holdIn(run_.text))
        if (const Made* made = batches_->made(row); made && made->usable)
            return made->text;
    return inTurn_->make(row);
}

bool IndexRowsAhead::eachRowShown(const std::function<void(size_t row)>& write)
{
    return eachRow([&](size_t row) {
        if (!run_.active())
            return false;
        if ((row & 255) == 0) {
            CheckStop(run_.run);
            if (run_.progress)
                run_.progress(QString(), qint64(row) + 1, qint64(rows_));
        }
        write(row);
        return true;
    });
}

bool IndexRowsAhead::eachRow(const std::function<bool(size_t row)>& write)
{
    const unsigned wanted = run_.rowThreads == 0 ? DefaultThreads : run_.rowThreads;
    const size_t batchRows =
        std::clamp(rows_ / (4 * size_t(wanted)), LeastBatchRows, MostBatchRows);
    const size_t count = (rows_ + batchRows - 1) / batchRows;
    // The writer makes what no helper has made when it gets there, so it is one of the threads.
    const size_t helpers = ahead_ ? SideBySideThreads(count, wanted) - 1 : 0;
    if (helpers == 0) {
        for (size_t row = 0; row < rows_; ++row)
            if (!write(row))
                return false;
        return true;
    }

    std::vector<std::unique_ptr<Helper>> contexts;
    {
        // The names the section remembered are not copied: each helper remembers its own.
        NameMemo memo = std::move(run_.text.nameMemo);
        run_.text.nameMemo = {};
        for (size_t t = 0; t < helpers; ++t)
            contexts.push_back(std::make_unique<Helper>(run_.text, run_.names, maker_));
        run_.text.nameMemo = std::move(memo);
    }
    const ContextSwitches start = ContextSwitches::of(run_.text);
    Batches work(count, batchRows, 2 * (helpers + 1));
    std::vector<std::unique_ptr<Worker>> workers;
    // Declared after the workers: stops them first on every way out, then they are joined.
    struct Ahead {
        IndexRowsAhead& rows;
        Batches& work;
        ~Ahead()
        {
            work.finish();
            rows.start_ = nullptr;
            rows.batches_ = nullptr;
        }
    } ahead{*this, work};
    // Each helper's context is left on its thread: freeing what it remembered is work too.
    for (auto& context : contexts) {
        auto worker = std::make_unique<Worker>();
        Helper* helper = context.get();
        if (!worker->start([&work, helper, &start, rows = rows_] {
                const std::unique_ptr<Helper> owned(helper);
                work.help(*owned, start, rows);
            })) {
            break; // the writer makes what no helper does
        }
        context.release();
        workers.push_back(std::move(worker));
    }
    start_ = &start;
    batches_ = &work;
    for (size_t k = 0; k < count; ++k) {
        work.writerStarts(k);
        const size_t end = std::min(rows_, (k + 1) * batchRows);
        for (size_t row = k * batchRows; row < end; ++row)
            if (!write(row))
                return false;
        work.writerEnds(k);
    }
    return true;
}

} // namespace rw
