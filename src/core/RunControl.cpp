#include "core/RunControl.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace rw {
namespace {

// Without input the queued events run on every this many calls of GoDoEvents.
constexpr int YieldInterval = 30;

// Built on every call of the yield, so made of literals that cost no allocation.
ErrorSite RoutineSite(const QString& procedure, QStringList arguments = {})
{
    return {QStringLiteral("RTPSRoutineLib"), procedure, std::move(arguments)};
}

} // namespace

void GoDoEvents(RunContext& context)
{
    // Called every few words of a report: the site is made only when the events fail.
    GuardLazily(
        context.errorReporter(), [] { return RoutineSite(QStringLiteral("GoDoEvents")); },
        [&context] {
            int& count = context.flags().yieldCount;
            ++count;
            if (context.shell().inputWaiting() || count == YieldInterval) {
                count = 0;
                context.shell().runPendingEvents();
            }
        });
}

void CheckEvents(RunContext& context)
{
    Guard(context.errorReporter(), RoutineSite(QStringLiteral("CheckEvents")), [&context] {
        if (context.shell().inputWaiting())
            context.shell().runPendingEvents();
    });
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

void Suicide(RunContext& context, ExitStatus status)
{
    std::fflush(nullptr);
    if (context.flags().inIde)
        std::exit(status);
    std::_Exit(status);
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

void SetInIDE(RunContext& context)
{
    context.flags().inIde = false;
}

} // namespace rw
