// The GEDCOM import options in the import options dialog, each program with its own set: the
// report program's session options (the tags to ignore in place of the editor's two), written
// beside the report settings file; the editor's ("Preserve unrecognized tags", "Reformat comma
// separators"), written to its "rtwvimp.ini".
#pragma once

#include "gedcom/ImportOptions.h"

#include <QString>

#include <functional>

class QWidget;

namespace rw {

class LanguageSupport;
class RunContext;

// Opens the import options dialog over the report window and waits for it. Apply stores the
// options and writes them to file; true when one of them changed, so that the report data must
// be read again. The dialog takes its captions from the program's layout texts (none: as it is
// built).
bool ShowReportImportOptions(QWidget* reportWindow, RunContext& context, ImportOptions& options,
                             const QString& file, const LanguageSupport* layoutTexts);
// The same for either program's set of options, centred on mainWindow; wheelScrollAction is the
// editor preference for the wheel over the page list (0 selects the next page, 1 scrolls), and
// help opens the help page of a page's context number.
bool ShowImportOptions(QWidget* mainWindow, RunContext& context, ImportOptions& options,
                       const QString& file, ImportOptionsOwner owner, int wheelScrollAction,
                       const LanguageSupport* layoutTexts,
                       std::function<void(int context)> help = {});

} // namespace rw
