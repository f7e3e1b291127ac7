// RunSummary: the closing message of a run over many items that the user may stop (every check
// of the project, every note's spelling): "16 validations completed." under its title when the
// run reached the end, "3 of 16 validations completed." under the stopped title otherwise.
#pragma once

#include <QString>

namespace rw {

class DisplayContext;

struct RunSummary {
    QString text, title;
};

// reached: the items the run came to (a run stopped at the last item counts as complete);
// the words and titles are English and shown in the interface language.
RunSummary SummariseRun(DisplayContext& d, int reached, int total, const QString& doneWords,
                        const QString& completeTitle, const QString& stoppedTitle);

} // namespace rw
