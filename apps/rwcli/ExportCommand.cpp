// export: a project written as GEDCOM for one of the target programs.
#include "Batch.h"

namespace rw::cli {

int RunExport(const QStringList& args)
{
    ParseArguments(args, {QStringLiteral("target"), QStringLiteral("charset")}, 2,
                   QStringLiteral("export PROJECT.rtwv OUT.ged [--target N] [--charset C]"));
    throw CommandFailure{QStringLiteral("export is not available in this build")};
}

} // namespace rw::cli
