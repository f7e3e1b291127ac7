/*
 * Shows the stage of a running merge job and answers whether it may continue; showStage ends in
 * goOn, so a stop is noticed at each stage shown.
 */
#include "merge/MergeData.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "store/ProjectFiles.h"

namespace rw {

const ProjectProgress& MergeJob::progress() const
{
    static const ProjectProgress nothingShown;
    return progress_ ? *progress_ : nothingShown;
}

void MergeJob::showStage(const QString& label, const QString& caption)
{
    const auto shown = [this](const QString& english) {
        return (run_ ? run_->GuiStr(english) : english) + QStringLiteral("...");
    };
    if (caption.isEmpty())
        progress().setStep(shown(label));
    else
        progress().start(shown(caption), shown(label));
    progress().setBar(0);
    goOn();
}

bool MergeJob::goOn()
{
    // Without a run nothing outside the job is asked, and the answer rests on cancelled() alone.
    if (run_) {
        CheckStop(*run_);
        if (!run_->flags().processActive)
            cancel();
    }
    return !cancelled();
}

} // namespace rw
