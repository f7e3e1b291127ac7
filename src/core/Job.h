// The one interface of long work in the engine. A long task is handed JobHooks by whoever runs
// it: where it tells how far it came, the token it checks between steps, and how it asks the user
// a question. The task never shows a window and never serves an event loop; a window meets the
// task only through ui/base's JobRunner, which fills the hooks and carries each call to the
// window's thread. Every hook may be empty: a batch run or a test hands the task nothing.
#pragma once

#include <QString>

#include <atomic>
#include <functional>

namespace rw {

// Raised once to ask a task to stop, from any thread; the task ends at its next check, keeping
// what it finished.
class CancelToken {
public:
    void cancel() { asked_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return asked_.load(std::memory_order_relaxed); }
    // A new task begins with the same token.
    void reset() { asked_.store(false, std::memory_order_relaxed); }
    // For code that takes the flag itself.
    const std::atomic<bool>& flag() const { return asked_; }

private:
    std::atomic<bool> asked_{false};
};

struct JobHooks {
    // How far the task came: the step's text (empty: the text shown stays) and the part done as
    // done of total (total 0: not known). From the task's thread, without waiting.
    std::function<void(const QString& text, qint64 done, qint64 total)> progress;
    // Checked by the task between steps; none: the task runs to its end.
    const CancelToken* cancel = nullptr;
    // A question to the user, asked and waited for: its text and title, the message box's
    // button set and icon (the editor's numbers: 4 Yes/No, 16 stop, 48 warning, 64 note); the
    // button pressed (1 OK, 6 Yes, 7 No). None: the answer that changes no file.
    std::function<int(const QString& text, const QString& title, int buttons, int icon)> ask;

    bool cancelled() const { return cancel && cancel->cancelled(); }
    void show(const QString& text, qint64 done = 0, qint64 total = 0) const
    {
        if (progress)
            progress(text, done, total);
    }
    // The answer to a question; `unanswered` when nobody can be asked.
    int question(const QString& text, const QString& title, int buttons, int icon,
                 int unanswered) const
    {
        return ask ? ask(text, title, buttons, icon) : unanswered;
    }
};

} // namespace rw
