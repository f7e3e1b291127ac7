/*
 * Records each message before deciding its answer, and later gives back the first or last one with
 * line breaks and runs of blanks reduced to single spaces.
 */
#include "press/SessionShell.h"

namespace rw {

MessageResult SessionShell::messageBox(const QString& text, const QString& title,
                                       MessageButtons buttons, MessageIcon icon)
{
    messages_.push_back({title, text});
    // An answer set for the title wins over the asker, so such a question never reaches the
    // running job.
    if (const auto answer = answers_.constFind(title); answer != answers_.cend())
        return *answer;
    return asker_ ? asker_(text, title, buttons, icon) : UnansweredResult(buttons);
}

QString SessionShell::firstMessage() const
{
    if (messages_.empty())
        return {};
    const Shown& first = messages_.front();
    return (first.title.isEmpty() ? first.text : first.title + QStringLiteral(": ") + first.text)
        .simplified();
}

QString SessionShell::firstText() const
{
    return messages_.empty() ? QString() : messages_.front().text.simplified();
}

QString SessionShell::lastText() const
{
    return messages_.empty() ? QString() : messages_.back().text.simplified();
}

} // namespace rw
