// SessionShell: the shell of a report session, which has no window. Messages are kept, so that a
// failure is told in one line; a question takes the answer set for its title, else goes to the
// asker of the job that runs, else takes the answer that changes no file.
#pragma once

#include "core/Shell.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace rw {

class SessionShell : public Shell {
public:
    using Asker = std::function<MessageResult(const QString& text, const QString& title,
                                              MessageButtons buttons, MessageIcon icon)>;

    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override;
    void setClipboardText(const QString& text) override
    {
        if (clipboard_)
            clipboard_(text);
    }
    void unloadAllForms(const QString&) override {}
    void setScreenMousePointer(MousePointer) override {}

    // The answer to the questions titled title ("File Exists", say), asked of nobody.
    void setAnswer(const QString& title, MessageResult answer) { answers_.insert(title, answer); }
    // Where text for the clipboard goes (the error report); nowhere until set.
    void setClipboard(std::function<void(const QString& text)> clipboard)
    {
        clipboard_ = std::move(clipboard);
    }
    // What a job installs for its run, and takes away after it.
    void setAsker(Asker asker) { asker_ = std::move(asker); }

    // The first message shown, with its title, on one line; empty when none was.
    QString firstMessage() const;
    // The text alone of the first and of the last message shown, on one line.
    QString firstText() const;
    QString lastText() const;

private:
    struct Shown {
        QString title;
        QString text;
    };
    std::vector<Shown> messages_;
    QHash<QString, MessageResult> answers_;
    Asker asker_;
    std::function<void(const QString&)> clipboard_;
};

} // namespace rw
