// Reading the reported GEDCOM file in again after it was edited outside the report window:
// DoWordPadEdit opens it in the desktop's text editor and waits for the editor to close,
// CheckEditChange asks to re-import when the file changed since its data were loaded, DoReload
// drops the loaded data and the report cache and starts the report window's steps again.
#pragma once

#include <QString>
#include <QStringList>

namespace rw {

class RunContext;

// What these routines read and change of the report window and its loaded data.
class ReportReloadHost {
public:
    virtual ~ReportReloadHost() = default;

    virtual QString currentGedFile() const = 0;
    virtual bool keepReportCache() const = 0; // the option "SAVR" is 1
    // True when the report cache matches the GEDCOM file; deletes a stale cache.
    virtual bool canRecover() = 0;
    // Reads the GEDCOM file's last-write time into GedFileTime and returns it.
    virtual qint64 readGedFileTime() = 0;
    virtual qint64 loadedGedFileTime() const = 0;
    virtual QString recoveryFileName() const = 0;
    virtual void setDataLoaded(bool loaded) = 0;
    virtual void setSubjectChosen(bool chosen) = 0;
    virtual void enableRTPSLoad(bool enable) = 0;
    virtual void enableRTPSAnalyze(bool enable) = 0;
    virtual void enableRTPSCreate(bool enable) = 0;
    virtual void checkNextActions() = 0;
    virtual void setReportWindowEnabled(bool enable) = 0;
    // The notice shown, without buttons, while the outside editor runs.
    virtual void showWaitingNotice(const QString& text, const QString& title) = 0;
    virtual void closeWaitingNotice() = 0;
    // The text editor the user chose in the settings (a command line; "%f" stands for the
    // file); empty for the desktop's own.
    virtual QString textEditorSetting() const { return {}; }
    // Runs program with arguments and returns once it has ended, the window kept painted
    // meanwhile (a window waits through its desktop services); false when it could not start.
    virtual bool runAndWait(const QString& program, const QStringList& arguments) = 0;
};

void CheckEditChange(RunContext& context, ReportReloadHost& host);
void DoReload(RunContext& context, ReportReloadHost& host);
void DoWordPadEdit(RunContext& context, ReportReloadHost& host);

// A program and its arguments, started without a shell.
struct EditorCommand {
    QString program;
    QStringList arguments;
};

// The command that opens file in a text editor: the configured command line when there is one;
// else the desktop's default application for plain text (from its .desktop entry, skipping
// terminal programs); else xdg-open.
EditorCommand TextEditorCommand(const QString& configured, const QString& file);

// The command of a .desktop entry's Exec value with its field codes filled in for one file.
EditorCommand DesktopExecCommand(const QString& exec, const QString& file);

} // namespace rw
