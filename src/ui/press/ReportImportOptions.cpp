/*
 * Runs the import options dialog as one modal call and returns whether the data must be read
 * again. A host object that lives for the call stands between the form and the caller's options:
 * values are read and stored by key in that same object, saving writes it to the file, and a flag
 * raised through the host becomes the result. The run context's shell is swapped for the time the
 * form is up.
 */
#include "ui/press/ReportImportOptions.h"

#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "gedcom/ImportOptions.h"
#include "ui/base/Form.h"
#include "ui/base/ImportOptionsForm.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/base/WidgetShell.h"

#include <QWidget>

namespace rw {

namespace {

// The options of one program, kept in its options file.
class FileImportOptionsHost : public ImportOptionsHost {
public:
    FileImportOptionsHost(ImportOptions& options, QString file, ImportOptionsOwner owner,
                          QWidget* mainWindow, int wheelScrollAction,
                          std::function<void(int context)> help)
        : options_(options), file_(std::move(file)), owner_(owner), mainWindow_(mainWindow),
          wheelScrollAction_(wheelScrollAction), help_(std::move(help))
    {
    }

    QString importOption(const QString& key) const override
    {
        return ImportOptionValue(options_, key);
    }
    void storeImportOption(const QString& key, const QString& value) override
    {
        SetImportOptionValue(options_, key, value);
    }
    QString importOptionsSnapshot() const override { return ImportOptionsText(options_, owner_); }
    void saveImportOptions() override
    {
        // A full disk keeps its own error; any other failed status is thrown as permission denied.
        // Values already stored in memory are not rolled back.
        const WriteResult written = SaveImportINI(file_, options_, owner_);
        if (!written)
            throw ProgramError(written.status == WriteResult::DiskFull ? DiskFullError
                                                                       : PermissionDeniedError,
                               written.message);
    }
    void setReloadNeeded() override { reloadNeeded_ = true; }
    bool reportProgram() const override { return owner_ == ImportOptionsOwner::ReportProgram; }
    QRect mainWindowFrame() const override
    {
        return mainWindow_ ? mainWindow_->frameGeometry() : QRect();
    }
    int wheelScrollAction() const override { return wheelScrollAction_; }
    void showHelp(int context) override
    {
        // The help function is empty by default, and calling an empty std::function would throw.
        if (help_)
            help_(context);
    }

    bool reloadNeeded() const { return reloadNeeded_; }

private:
    // The caller's own object, not a copy, so stored values reach the caller even when the file
    // cannot be written.
    ImportOptions& options_;
    QString file_;
    ImportOptionsOwner owner_;
    QWidget* mainWindow_;
    int wheelScrollAction_;
    std::function<void(int context)> help_;
    // Nothing clears it once set.
    bool reloadNeeded_ = false;
};

} // namespace

bool ShowImportOptions(QWidget* mainWindow, RunContext& context, ImportOptions& options,
                       const QString& file, ImportOptionsOwner owner, int wheelScrollAction,
                       const LanguageSupport* layoutTexts, std::function<void(int context)> help)
{
    FileImportOptionsHost host(options, file, owner, mainWindow, wheelScrollAction,
                               std::move(help));
    FormRegistry forms;
    // What the dialog tells (a file it could not write) is shown over it, not kept for a job.
    WidgetShell shown(forms);
    // Puts the former shell back even when an exception leaves the dialog. Being declared after
    // the temporary shell, it is destroyed first, so the context is not left pointing at a dead
    // one.
    struct ShellBack {
        RunContext& context;
        Shell& kept;
        ~ShellBack() { context.setShell(kept); }
    } back{context, context.shell()};
    context.setShell(shown);
    // A named local, declared before the form so that it outlives it.
    const LanguageSupport none;
    ImportOptionsForm form(forms, context, host, layoutTexts ? *layoutTexts : none, mainWindow);
    form.showModal();
    // Read however the dialog was closed, since the outcome of showModal is not looked at.
    return host.reloadNeeded();
}

bool ShowReportImportOptions(QWidget* reportWindow, RunContext& context, ImportOptions& options,
                             const QString& file, const LanguageSupport* layoutTexts)
{
    return ShowImportOptions(reportWindow, context, options, file,
                             ImportOptionsOwner::ReportProgram, 0, layoutTexts);
}

} // namespace rw
