// The report window over the editor's open project: the report engine made from the editor's
// record tables (unsaved edits included), with the report settings of the report program, the
// current individual as the subject, and the editor's project as the data file.
#pragma once

class QWidget;

namespace rw {

class DesktopServices;
class EditorContext;
struct KeptReportModel;
class LanguageSupport;

// A new report window owned by owner (a window of its own), or none when it cannot start (the
// user has been told why). It deletes itself when it closes. With kept, the window starts from
// the report model that an earlier window left there, brought up to date with the edits made
// since, and leaves its own model there when it closes.
QWidget* OpenEmbeddedReport(EditorContext& editor, DesktopServices& desktop, QWidget* owner,
                            KeptReportModel* kept = nullptr);

// Rootpress > Preferences from the editor: the report Preferences over owner, on the report
// settings file, without a report window.
void OpenReportPreferencesFromEditor(EditorContext& editor, DesktopServices& desktop,
                                     QWidget* owner);

// Preferences > Importing: the import options dialog in the editor's own set of options, over
// the editor's main window, kept in the editor's "rtwvimp.ini", captioned from the editor's
// layout texts; its Help opens the editor's pages.
void OpenImportOptionsFromEditor(EditorContext& editor, DesktopServices& desktop,
                                 QWidget* mainWindow, const LanguageSupport& layoutTexts);

} // namespace rw
