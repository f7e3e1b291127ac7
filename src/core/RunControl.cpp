#include "core/RunControl.h"

#include "core/ErrorReporter.h"
#include "core/Job.h"
#include "core/RunContext.h"

#include <QString>

namespace rw {
namespace {

ErrorSite RoutineSite(const QString& procedure, QStringList arguments = {})
{
    return {QStringLiteral("RTPSRoutineLib"), procedure, std::move(arguments)};
}

} // namespace

void CheckStop(RunContext& context)
{
    if (context.stopAsked())
        context.flags().processActive = false;
}

TokenStopScope::TokenStopScope(RunContext& context, const CancelToken* token)
    : context_(context), before_(context.stopCheck())
{
    if (!token)
        return;
    context.setStopCheck(
        [before = before_, token] { return token->cancelled() || (before && before()); });
}

TokenStopScope::~TokenStopScope()
{
    context_.setStopCheck(std::move(before_));
}

void UnloadAllForms(RunContext& context, const QString& keepForm)
{
    try {
        context.shell().unloadAllForms(keepForm);
    } catch (...) {
        // A window's own unload handler failed: the windows not reached stay loaded, and the
        // run is marked all the same. Nothing is reported here.
    }
    RunFlags& flags = context.flags();
    flags.formsUnloaded = true;
    flags.rtpsOptsLoaded = false;
    flags.processActive = false;
}

void SetScreenMousepointer(RunContext& context, MousePointer pointer)
{
    if (context.flags().hostMode)
        return;
    Guard(context.errorReporter(),
          RoutineSite(QStringLiteral("SetScreenMousepointer"),
                      {QString::number(static_cast<int>(pointer))}),
          [&] { context.shell().setScreenMousePointer(pointer); });
}

} // namespace rw
