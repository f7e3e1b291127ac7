// The error boundary of the layout's procedures: what escapes goes to the reporter under
// "Rtpsreporting:<procedure> (<arguments>)", and the procedure ends.
#pragma once

#include "core/ErrorReporter.h"
#include "output/AttPrimitives.h"

#include <QStringList>

namespace rw {

// arguments gives the argument texts; it runs only for a report.
template <typename Arguments, typename Work>
void GuardLayout(RunContext& context, const char* procedure, Arguments&& arguments, Work&& work)
{
    try {
        work();
    } catch (...) {
        GuardOutput(
            context,
            ErrorSite(QStringLiteral("RTPSReporting"), QString::fromLatin1(procedure), arguments()),
            [] { throw; });
    }
}

} // namespace rw
