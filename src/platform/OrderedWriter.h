// OrderedWriter: the pieces of one output, handed over in order by the thread that makes them
// and written in that order on a thread of the writer's own, so that making the next piece and
// writing the one before run side by side. The back ends write their files and streams through
// it: the pages of a web site, the text report, the compressed parts of a Word package and the
// calls to the PDF writer.
//
// Thread notes. One thread owns the writer and hands it pieces; only the writer's thread runs
// the write function, one piece after another in the order handed over, and the owner leaves
// what the write touches alone until drain() returns. The owner waits in hand() only while the
// pieces not yet written reach the limits (so many pieces, so many bytes), and once it waits,
// until they are down to the resume limit. An idle writer is woken once enough pieces wait for
// it (the wake limits), or when the owner waits for it.
//
// The first failure of a write (what it throws) is kept: the pieces after it are dropped
// unwritten, and the owner's next hand-over or drain() throws it again, so a full disk stops a
// run at its next hand-over whatever the back end. Where no thread can be had, every piece is
// written at once on the owner's thread, with the same results and the same failures.
//
// A piece that has been written can come back to the owner through spare() to be filled again
// (as many as the limits keep), so that a long run does not allocate its buffers anew for every
// piece.
#pragma once

#include "platform/Worker.h"

#include <QtGlobal>

#include <deque>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace rw {

template <class Piece> class OrderedWriter {
public:
    struct Limits {
        size_t pieces = 16;      // the owner waits while this many pieces are not yet written
        qsizetype bytes = 0;     // ... or while they hold this many bytes (0: no such bound)
        size_t wakePieces = 1;   // an idle writer is woken once this many pieces wait
        qsizetype wakeBytes = 0; // ... or once they hold this many bytes (0: no such bound)
        size_t spares = 0;       // written pieces kept for spare(), their room kept
        // An owner that waits for room goes on once no more than this many pieces are left to
        // write (0: as soon as there is room): a writer that is the slower side then writes
        // several pieces in a row for each time it wakes the owner.
        size_t resumePieces = 0;
    };
    // Writes one piece; throws when it cannot. It may leave the piece emptied for reuse.
    using Write = std::function<void(Piece&)>;
    // The bytes a piece holds, for the byte limits.
    using Size = std::function<qsizetype(const Piece&)>;

    explicit OrderedWriter(Write write, Limits limits = {}, Size size = {})
        : write_(std::move(write)), size_(std::move(size)), limits_(limits)
    {
    }
    ~OrderedWriter() { abandon(); } // drops what is not written yet
    OrderedWriter(const OrderedWriter&) = delete;
    OrderedWriter& operator=(const OrderedWriter&) = delete;

    // Starts the writer's thread, once; false when none could be had, and after abandon():
    // pieces are then written at once on the owner's thread.
    bool start()
    {
        if (!tried_) {
            tried_ = true;
            threaded_ = worker_.start([this] { run(); });
        }
        return threaded_;
    }
    bool threaded() const { return threaded_; }

    // Hands the next piece over (writes it at once without a thread). Throws the first failure
    // of a write, this piece's or an earlier one's; after a failure nothing more is written.
    void hand(Piece piece)
    {
        if (!threaded_) {
            throwIfFailed();
            writeHere(piece);
            keepSpare(std::move(piece));
            return;
        }
        const qsizetype bytes = size_ ? size_(piece) : 0;
        std::unique_lock lock(worker_.mutex());
        if (!room()) {
            ownerWaits_ = true;
            worker_.wait(lock, [this] { return mayResume() || failure_; });
            ownerWaits_ = false;
        }
        if (failure_)
            std::rethrow_exception(failure_);
        queuedBytes_ += bytes;
        queue_.push_back(std::move(piece));
        const bool wake = idle_ && (queue_.size() >= limits_.wakePieces || !room() ||
                                    (limits_.wakeBytes > 0 && queuedBytes_ >= limits_.wakeBytes));
        lock.unlock();
        if (wake)
            worker_.notify();
    }

    // A piece written before, to be filled again, or a new one.
    Piece spare()
    {
        std::unique_lock lock(worker_.mutex(), std::defer_lock);
        if (threaded_)
            lock.lock();
        if (spare_.empty())
            return Piece();
        Piece piece = std::move(spare_.back());
        spare_.pop_back();
        return piece;
    }

    // Waits until every piece handed over is written; throws the first failure of a write.
    void drain()
    {
        if (threaded_) {
            std::unique_lock lock(worker_.mutex());
            hurry_ = true;
            worker_.notify();
            worker_.wait(lock, [this] { return (queue_.empty() && !busy_) || failure_; });
            hurry_ = false;
        }
        throwIfFailed();
    }

    // Whether a write has failed since the writer was made.
    bool failed() const
    {
        std::unique_lock lock(worker_.mutex(), std::defer_lock);
        if (threaded_)
            lock.lock();
        return bool(failure_);
    }

    // Ends the writer's thread, dropping the pieces not written yet; what is handed over
    // afterwards is written at once. The failure kept stays kept.
    void abandon() noexcept
    {
        if (threaded_) {
            {
                const std::lock_guard lock(worker_.mutex());
                queue_.clear();
                queuedBytes_ = 0;
            }
            worker_.stop();
            threaded_ = false;
        }
        tried_ = true;
    }

private:
    // Whether one more piece may wait; under the lock.
    bool room() const
    {
        return queue_.size() < limits_.pieces &&
               (limits_.bytes <= 0 || queuedBytes_ < limits_.bytes);
    }

    // Whether an owner that waited for room may go on; under the lock.
    bool mayResume() const
    {
        return room() && (limits_.resumePieces == 0 || queue_.size() <= limits_.resumePieces);
    }

    void throwIfFailed()
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

    // Writes on the owner's thread; the failure is kept and thrown.
    void writeHere(Piece& piece)
    {
        try {
            write_(piece);
        } catch (...) {
            failure_ = std::current_exception();
            throw;
        }
    }

    void keepSpare(Piece&& piece)
    {
        if (spare_.size() < limits_.spares)
            spare_.push_back(std::move(piece));
    }

    void run()
    {
        for (;;) {
            Piece piece;
            qsizetype bytes = 0;
            bool resume = false;
            {
                std::unique_lock lock(worker_.mutex());
                idle_ = true;
                worker_.wait(lock, [this] {
                    return worker_.stopRequested() ||
                           (!queue_.empty() &&
                            (hurry_ || !room() || queue_.size() >= limits_.wakePieces ||
                             (limits_.wakeBytes > 0 && queuedBytes_ >= limits_.wakeBytes)));
                });
                idle_ = false;
                if (worker_.stopRequested())
                    return;
                piece = std::move(queue_.front());
                queue_.pop_front();
                bytes = size_ ? size_(piece) : 0;
                busy_ = true;
                resume = ownerWaits_ && mayResume();
            }
            if (resume)
                worker_.notify();
            std::exception_ptr failure;
            try {
                write_(piece);
            } catch (...) {
                failure = std::current_exception();
            }
            bool wake = true;
            {
                const std::lock_guard lock(worker_.mutex());
                busy_ = false;
                queuedBytes_ -= bytes;
                if (failure) {
                    failure_ = failure;
                    queue_.clear(); // nothing after a failure is written
                    queuedBytes_ = 0;
                } else {
                    keepSpare(std::move(piece));
                }
                // the owner waits for room (bytes written), or for every piece to be written
                wake = failure || hurry_ || (ownerWaits_ && mayResume());
            }
            if (wake)
                worker_.notify();
        }
    }

    const Write write_;
    const Size size_;
    const Limits limits_;
    bool tried_ = false;    // the owner's
    bool threaded_ = false; // the owner's
    // Guarded by the worker's mutex while the thread runs.
    std::deque<Piece> queue_;
    qsizetype queuedBytes_ = 0;
    std::vector<Piece> spare_;
    bool busy_ = false;       // the thread writes a piece taken off the queue
    bool idle_ = false;       // the thread waits for pieces
    bool hurry_ = false;      // the owner waits for every piece to be written
    bool ownerWaits_ = false; // the owner waits for room
    std::exception_ptr failure_;
    Worker worker_; // last: ended before the state its job uses is gone
};

} // namespace rw
