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

class ReportImportOptionsHost : public ImportOptionsHost {
public:
    ReportImportOptionsHost(ImportOptions& options, QString file, QWidget* reportWindow)
        : options_(options), file_(std::move(file)), reportWindow_(reportWindow)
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
    QString importOptionsSnapshot() const override
    {
        return ImportOptionsText(options_, ImportOptionsOwner::ReportProgram);
    }
    void saveImportOptions() override
    {
        const WriteResult written =
            SaveImportINI(file_, options_, ImportOptionsOwner::ReportProgram);
        if (!written)
            throw ProgramError(written.status == WriteResult::DiskFull ? DiskFullError
                                                                       : PermissionDeniedError,
                               written.message);
    }
    void setReloadNeeded() override { reloadNeeded_ = true; }
    bool reportProgram() const override { return true; }
    QRect mainWindowFrame() const override
    {
        return reportWindow_ ? reportWindow_->frameGeometry() : QRect();
    }

    bool reloadNeeded() const { return reloadNeeded_; }

private:
    ImportOptions& options_;
    QString file_;
    QWidget* reportWindow_;
    bool reloadNeeded_ = false;
};

} // namespace

bool ShowReportImportOptions(QWidget* reportWindow, RunContext& context, ImportOptions& options,
                             const QString& file)
{
    ReportImportOptionsHost host(options, file, reportWindow);
    FormRegistry forms;
    // What the dialog tells (a file it could not write) is shown over it, not kept for a job.
    WidgetShell shown(forms);
    struct ShellBack {
        RunContext& context;
        Shell& kept;
        ~ShellBack() { context.setShell(kept); }
    } back{context, context.shell()};
    context.setShell(shown);
    const LanguageSupport language;
    ImportOptionsForm form(forms, context, host, language, reportWindow);
    form.showModal();
    return host.reloadNeeded();
}

} // namespace rw
