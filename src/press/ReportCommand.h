// The report command of the headless programs (rwcli report, rootpress --report): a whole report
// run with no window, its progress on standard error, the paths of the files written on standard
// output, one a line.
#pragma once

#include "press/CommandArguments.h"
#include "press/ReportSession.h"

#include <QString>
#include <QStringList>

namespace rw {

// "report IN.ged|PROJECT.rtwv --subject ID --out DIR [--format ...] ...".
extern const char ReportUsage[];

// The command's arguments (those after "report"); a SessionFailure names what is wrong.
Arguments ParseReportArguments(const QStringList& args);
// The target of a --format word ("text" when empty).
ReportFormat ReportFormatNamed(const QString& name);

// Runs the report the arguments ask for; printing needs the printer's target, which only a
// program with the widgets has. Returns the exit status or throws SessionFailure.
int RunReportCommand(const QStringList& args, const PrinterTargetMaker& makePrinterTarget = {});

} // namespace rw
