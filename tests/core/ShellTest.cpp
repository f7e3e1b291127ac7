// The shell with no windows: a question nobody can answer takes the answer that changes no file.
#include "core/Shell.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(QuietShell, UnansweredQuestionsChangeNothing)
{
    const std::pair<MessageButtons, MessageResult> cases[] = {
        {MessageButtons::Ok, MessageResult::Ok},
        {MessageButtons::OkCancel, MessageResult::Cancel},
        {MessageButtons::YesNo, MessageResult::No}, // "restore?", "clear this folder?"
        {MessageButtons::YesNoCancel, MessageResult::No},
        {MessageButtons::RetryCancel, MessageResult::Cancel},
        {MessageButtons::AbortRetryIgnore, MessageResult::Abort},
    };
    QuietShell shell;
    for (const auto& [buttons, answer] : cases) {
        EXPECT_EQ(shell.messageBox(QStringLiteral("Clear this folder?"), QStringLiteral("Test"),
                                   buttons, MessageIcon::Question),
                  answer)
            << int(buttons);
    }
}

} // namespace
} // namespace rw
