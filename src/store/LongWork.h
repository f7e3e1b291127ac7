// LongWork: the Stop of the store's long loops over millions of rows. Before each row the loop
// asks next(); every StopRows rows that looks at the job's Stop (CheckStop), and the answer
// turns false once the run's processActive is cleared (Cancel, or a failure elsewhere) unless
// the loop is part of work that must not stop halfway (UnstoppableWork).
#pragma once

#include "core/RunContext.h"
#include "core/RunControl.h"

namespace rw {

namespace detail {
// How many UnstoppableWork scopes this thread is inside.
inline thread_local int UnstoppableDepth = 0;
} // namespace detail

class LongWork {
public:
    explicit LongWork(RunContext& context) : context_(context) {}

    bool next()
    {
        if (rows_++ % StopRows == 0)
            CheckStop(context_);
        return going();
    }

    // Whether the loop goes on: a long operation runs and was not stopped, or the loop belongs
    // to work that runs to its end.
    bool going() const { return context_.flags().processActive || detail::UnstoppableDepth > 0; }

private:
    static constexpr int StopRows = 64;
    RunContext& context_;
    long rows_ = 0;
};

// Work that must not stop halfway (an all-or-nothing apply, a check on the bookkeeping): the
// store's long loops that this thread runs inside it go to their end whether a long operation
// is marked as running or not, and whatever a Stop does meanwhile.
class UnstoppableWork {
public:
    UnstoppableWork() { ++detail::UnstoppableDepth; }
    ~UnstoppableWork() { --detail::UnstoppableDepth; }
    UnstoppableWork(const UnstoppableWork&) = delete;
    UnstoppableWork& operator=(const UnstoppableWork&) = delete;
};

} // namespace rw
