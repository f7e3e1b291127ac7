// The report program's GEDCOM import options in the import options dialog: the session's
// options, its own set (the tags to ignore in place of the editor's two), written beside the
// report settings file.
#pragma once

#include <QString>

class QWidget;

namespace rw {

class RunContext;
struct ImportOptions;

// Opens the import options dialog over the report window and waits for it. Apply stores the
// options and writes them to file; true when one of them changed, so that the report data must
// be read again.
bool ShowReportImportOptions(QWidget* reportWindow, RunContext& context, ImportOptions& options,
                             const QString& file);

} // namespace rw
