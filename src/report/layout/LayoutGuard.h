// The error boundary of the layout's procedures: what escapes goes to the reporter under
// "Rtpsreporting:<procedure> (<arguments>)", and the procedure ends.
#pragma once

#include "core/ErrorReporter.h"
#include "output/AttPrimitives.h"

#include <QStringList>

namespace rw {

template <typename Work>
void GuardLayout(RunContext& context, const char* procedure, QStringList arguments, Work&& work)
{
    GuardOutput(context,
                ErrorSite(QStringLiteral("RTPSReporting"), QString::fromLatin1(procedure),
                          std::move(arguments)),
                work);
}

} // namespace rw
