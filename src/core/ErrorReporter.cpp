#include "core/ErrorReporter.h"

#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/SupportEmail.h"
#include "core/TextLookup.h"
#include "platform/SystemInfo.h"

#include <QStandardPaths>
#include <QtGlobal>

#include <new>
#include <stdexcept>

namespace rw {
namespace {

const QString CrLf = QStringLiteral("\r\n");

// The broken bar that separates the parts of the loader's input line.
const QChar BrokenBar = QChar(0x00A6);

// A step of the first report that fails is left out; the next step runs all the same.
template <typename Step> void Skippable(Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

QString CutErrorLocation(const QString& location)
{
    if (location.size() <= MaxReportedLocationLength)
        return location;
    return location.left(MaxReportedLocationLength) + QStringLiteral("...");
}

QString ErrorReportText(const ErrorReportInput& in, const TextLookup& text)
{
    auto tr = [&text](const char* english) { return text.GuiStr(QString::fromUtf8(english)); };
    QString report = tr("System: ") + in.systemVersion;
    if (in.system64bit)
        report += QLatin1Char(' ') + tr("(64-bit)");
    report += CrLf;
    if (in.wordLineWanted)
        report += tr("Microsoft Word: ") + in.wordVersionName + CrLf;
    report += tr("Program") + QStringLiteral(": ") + in.programFileName + CrLf;
    report +=
        tr("Version") + QStringLiteral(": %1 (%2)").arg(ProgramVersion).arg(ProgramBuild) + CrLf;
    report += tr("Location") + QStringLiteral(": ") + CutErrorLocation(in.location) + CrLf;
    report += tr("Line") + QStringLiteral(": ") + QString::number(in.lineReached) + CrLf;
    report += tr("Error") + QStringLiteral(": ") + in.openQuote + in.description + in.closeQuote +
              QStringLiteral(" (") + QString::number(in.errorNumber) + QLatin1Char(')');
    if (!in.baseId.isEmpty())
        report += CrLf + tr("BaseID: ") + in.baseId;
    if (in.loaderInputWanted)
        report += CrLf + tr("Input: ") + in.loaderInputFields.join(BrokenBar);
    return report;
}

QString ErrorSite::location() const
{
    QString text =
        module.left(1).toUpper() + module.mid(1).toLower() + QLatin1Char(':') + procedure;
    if (!arguments.isEmpty())
        text += QStringLiteral(" (") + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

LoaderInputScope::LoaderInputScope(ReportProgramError& reporter,
                                   std::function<QStringList()> fields)
    : reporter_(reporter), keptFields_(std::move(reporter.sources().loaderInputFields)),
      wasActive_(reporter.loaderActive())
{
    reporter_.sources().loaderInputFields = std::move(fields);
    reporter_.setLoaderActive(true);
}

LoaderInputScope::~LoaderInputScope()
{
    reporter_.setLoaderActive(wasActive_);
    reporter_.sources().loaderInputFields = std::move(keptFields_);
}

ReportProgramError::ReportProgramError(RunContext& context) : context_(context)
{
    sources_.systemVersion = [] { return WindowsVersion(); };
    sources_.system64bit = [] { return Is64bit(); };
    sources_.supportEmail.saveFolder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void ReportProgramError::report(qint32 errorNumber, const QString& description,
                                const QString& location, qint32 lineReached)
{
    ++errorsSeen_;
    lastDescription_ = description;
    // Straight to the shell: the guarded SetScreenMousepointer would report its own failure
    // here again, and again.
    Skippable([this] {
        if (!context_.flags().hostMode)
            context_.shell().setScreenMousePointer(MousePointer::Default);
    });
    try {
        if (errorNumber == DiskFullError)
            reportDiskFull();
        else if (errorNumber == PrinterError)
            reportPrinterError();
        else if (unexpectedCount_ >= 1)
            reportLaterError();
        else
            reportFirstError(errorNumber, description, location, lineReached);
    } catch (...) {
        // The message itself could not be shown: the error still goes to the log.
        qWarning("Error %d at %s (line %d): %s", errorNumber, qPrintable(location), lineReached,
                 qPrintable(description));
    }
}

void ReportProgramError::keepUntold(const QString& description)
{
    ++errorsSeen_;
    ++errorsUntold_;
    lastDescription_ = description;
}

// A message that cannot be shown does not stop what the reporter does next (closing the
// windows, stopping the operation).
void ReportProgramError::showStop(const QString& text, const QString& title)
{
    Skippable(
        [&] { context_.shell().messageBox(text, title, MessageButtons::Ok, MessageIcon::Stop); });
}

QString ReportProgramError::separatorColon() const
{
    return sources_.separatorColon ? sources_.separatorColon() : QStringLiteral(":");
}

void ReportProgramError::reportDiskFull()
{
    context_.flags().processActive = false;
    showStop(context_.GuiStr(QStringLiteral("The disk is full.")) + CrLf + CrLf +
                 context_.GuiStr(QStringLiteral("Cannot continue.")),
             context_.GuiStr(QStringLiteral("No Disk Space")));
    // The recovery copy replaces the old one only when written whole, so trying costs nothing
    // on a full disk, and space freed meanwhile keeps the edits.
    if (sources_.writeRecoverySet)
        Skippable(sources_.writeRecoverySet);
    UnloadAllForms(context_, QString());
}

void ReportProgramError::reportPrinterError()
{
    static constexpr const char* checks[] = {
        "1. You have a printer installed in the system's printer settings.",
        "2. Your printer is online.",
        "3. Your printer is not jammed or out of paper.",
        "4. You are not printing to a printer that can accept only text.",
    };
    QString text = context_.GuiStr(QStringLiteral("There is a printer error.  Please check that")) +
                   separatorColon() + CrLf;
    for (const char* check : checks)
        text += CrLf + QStringLiteral("  ") + context_.GuiStr(QString::fromUtf8(check));
    text += CrLf + CrLf + context_.GuiStr(QStringLiteral("Cannot continue."));
    showStop(text, context_.GuiStr(QStringLiteral("Printer Error")));
    context_.flags().processActive = false;
}

void ReportProgramError::reportLaterError()
{
    if (sources_.pdfDocOpen && sources_.pdfKillDoc && sources_.pdfDocOpen())
        Skippable(sources_.pdfKillDoc);
    showStop(context_.GuiStr(QStringLiteral("Cannot continue.")),
             context_.GuiStr(QStringLiteral("Program Exit")));
    const RunFlags& flags = context_.flags();
    if (flags.reportWindowShown && flags.reportEmbedded) {
        UnloadAllForms(context_, QStringLiteral("RTWVMain"));
        return;
    }
    // The program ends now: keep the user's unsaved edits in the recovery set first.
    if (sources_.writeRecoverySet)
        Skippable(sources_.writeRecoverySet);
    UnloadAllForms(context_, QString());
}

ErrorReportInput ReportProgramError::gatherReportInput(qint32 errorNumber,
                                                       const QString& description,
                                                       const QString& location,
                                                       qint32 lineReached) const
{
    ErrorReportInput in;
    in.programFileName = context_.identity().fileName;
    in.location = location;
    in.lineReached = lineReached;
    in.description = description;
    in.errorNumber = errorNumber;
    in.loaderInputWanted = loaderActive_;
    Skippable([&] {
        if (sources_.systemVersion)
            in.systemVersion = sources_.systemVersion();
    });
    Skippable([&] { in.system64bit = sources_.system64bit && sources_.system64bit(); });
    Skippable([&] {
        in.wordLineWanted =
            context_.flags().processActive && sources_.outputToWord && sources_.outputToWord();
        if (in.wordLineWanted && sources_.wordVersionName)
            in.wordVersionName = sources_.wordVersionName();
    });
    Skippable([&] {
        if (sources_.quoteMarks)
            std::tie(in.openQuote, in.closeQuote) = sources_.quoteMarks();
    });
    Skippable([&] {
        if (sources_.reportSubjectId)
            in.baseId = sources_.reportSubjectId();
    });
    Skippable([&] {
        if (in.loaderInputWanted && sources_.loaderInputFields)
            in.loaderInputFields = sources_.loaderInputFields();
    });
    return in;
}

void ReportProgramError::reportFirstError(qint32 errorNumber, const QString& description,
                                          const QString& location, qint32 lineReached)
{
    // Raised before anything is shown: an error that comes while the report is on the screen
    // takes the later-error branch instead of stacking a second report.
    unexpectedCount_ = 1;
    auto tr = [this](const char* english) { return context_.GuiStr(QString::fromUtf8(english)); };
    const QString program = context_.identity().fileName;

    bool progressClosed = false;
    Skippable([&] {
        if (context_.flags().progressShown && sources_.closeProgress) {
            sources_.closeProgress();
            progressClosed = true;
        }
    });

    QString header;
    Skippable([&] {
        header = tr("IMPORTANT: PLEASE EMAIL RTPS SUPPORT with regard to THE FOLLOWING") +
                 separatorColon() + CrLf + CrLf;
    });
    QString reportText;
    Skippable([&] {
        reportText =
            ErrorReportText(gatherReportInput(errorNumber, description, location, lineReached),
                            context_.textLookup());
    });
    const QString& supportAddress = sources_.supportEmail.supportAddress;
    Skippable([&] {
        const QString to =
            supportAddress.isEmpty() ? QString() : tr("To: ") + supportAddress + CrLf;
        context_.shell().setClipboardText(to + tr("Subject: Unexpected Program Error - ") +
                                          program + CrLf + CrLf + reportText);
    });
    Skippable([&] {
        // Without a support address the report says so in place of the e-mail it offers.
        const QString body =
            supportAddress.isEmpty()
                ? reportText + CrLf + CrLf + NoSupportAddressText(context_.textLookup()) + CrLf +
                      ReportOnClipboardText(context_.textLookup())
                : reportText + CrLf + CrLf +
                      tr("IT WOULD BE MOST HELPFUL IF YOUR GEDCOM FILE IS ATTACHED.") + CrLf +
                      QStringLiteral("  ") +
                      tr("(Complete privacy of your file is guaranteed.  It will be deleted") +
                      CrLf + QStringLiteral("   ") +
                      tr("from our system as soon as the problem has been identified.)") + CrLf +
                      CrLf + tr("When you press ") + QLatin1Char('"') + tr("OK") +
                      QLatin1Char('"') + tr(", details of how to notify RTPS Support of this") +
                      CrLf +
                      tr("error will be displayed, after which RTPS will attempt to continue.");
        showStop(header + body, tr("Unexpected Program Error"));
    });
    Skippable([&] {
        if (!supportAddress.isEmpty() && sources_.showEmailer)
            sources_.showEmailer(reportText);
    });
    Skippable([&] {
        if (progressClosed && sources_.reshowProgress)
            sources_.reshowProgress();
    });
}

void ReportCurrentException(ReportProgramError& reporter, const ErrorSite& site) noexcept
{
    try {
        try {
            throw;
        } catch (const ProgramError& error) {
            ReportError(reporter, site, error);
        } catch (const std::bad_alloc&) {
            reporter.report(OutOfMemoryError, QStringLiteral("Out of memory"), site.location(), 0);
        } catch (const std::out_of_range& error) {
            reporter.report(SubscriptOutOfRangeError, QString::fromLocal8Bit(error.what()),
                            site.location(), 0);
        } catch (const std::exception& error) {
            reporter.report(InternalError, QString::fromLocal8Bit(error.what()), site.location(),
                            0);
        } catch (...) {
            reporter.report(InternalError, QStringLiteral("Unknown error"), site.location(), 0);
        }
    } catch (...) {
        qWarning("Error at %s could not be reported", qPrintable(site.location()));
    }
}

void ReportError(ReportProgramError& reporter, const ErrorSite& site,
                 const ProgramError& error) noexcept
{
    try {
        reporter.report(error.number(), error.description(), site.location(), error.line());
    } catch (...) {
        qWarning("Error at %s could not be reported", qPrintable(site.location()));
    }
}

} // namespace rw
