// The common error reporter. Every boundary of the programs (an event handler, a command, a record
// of a load, a section of a report) runs its work through Guard(), which hands an error that
// escaped to ReportProgramError::report(). The reporter decides what the user sees and whether
// the program goes on:
//   61  (disk full)   "The disk is full." and every window closes;
//   482 (printer)     the printer checklist, the running operation stops, the program goes on;
//   the first other   the error report (message, clipboard, e-mail window; without a support
//                     address, a word that none is set in place of the window), the program
//                     goes on;
//   any later one     "Cannot continue." and the windows close (only the report window and its
//                     dialogs when the report engine runs inside the editor with its window shown).
// What the report needs of subsystems built elsewhere (quote marks, the report subject, the
// loader's input line, the PDF writer, the progress window, the e-mail window) reaches it through
// the hooks of ErrorReportSources; an empty hook stands for "nothing there".
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <utility>

namespace rw {

class ProgramError;
class RunContext;
class TextLookup;
struct EmailHandOff;
struct EmailHandOffOptions;
struct EmailMessage;

// Longest location shown whole in the report; longer ones are cut and end in "...".
inline constexpr int MaxReportedLocationLength = 250;

// Everything the report text is made of, gathered by the reporter before the text is built.
struct ErrorReportInput {
    QString systemVersion; // name of the operating system release
    bool system64bit = false;
    bool wordLineWanted = false; // a report is being written to a word-processor document
    QString wordVersionName;
    QString programFileName; // "rootpress", "rootweave", ...
    QString location;        // "Module:Procedure (arguments)", cut or not
    int lineReached = 0;
    QString description;
    qint32 errorNumber = 0;
    QString openQuote; // quote marks of the report language; empty before one is loaded
    QString closeQuote;
    QString baseId; // identifier of the report subject; empty when none is set
    bool loaderInputWanted = false;
    QStringList loaderInputFields; // the three parts of the GEDCOM line the loader is on
};

// The body of an error report: its lines joined by CR LF, without a final line end. Every label
// goes through the interface language.
QString ErrorReportText(const ErrorReportInput& input, const TextLookup& text);

// The location as the report shows it: whole up to 250 characters, else 250 and "...".
QString CutErrorLocation(const QString& location);

// Where an error came from: "Module:Procedure (arg1, arg2)". The module name is written with only
// its first letter in upper case ("RTPSRoutineLib" becomes "Rtpsroutinelib").
struct ErrorSite {
    ErrorSite(QString module, QString procedure, QStringList arguments = {})
        : module(std::move(module)), procedure(std::move(procedure)),
          arguments(std::move(arguments))
    {
    }

    QString module;
    QString procedure;
    QStringList arguments;

    QString location() const;
};

// How the support e-mail of the e-mail window is made and where it goes.
struct SupportEmailSettings {
    // The recipient: a setting of whoever packages the programs (OnlineAddresses). Empty while
    // none is set: the error report then only says so, and no e-mail is offered.
    QString supportAddress;
    std::function<QString()> currentGedFile; // the GEDCOM file being reported, attached on request
    std::function<QString()> settingsFile;   // the report settings file sent along with it
    QString saveFolder;                      // a message no mail program took is saved here
    QString mailProgram = QStringLiteral("xdg-email");
    // Who hands the message to the desktop's mail program (the windows' desktop services);
    // HandEmailToDesktop when empty.
    std::function<EmailHandOff(const EmailMessage&, const EmailHandOffOptions&)> handOff;
};

// What the reporter reads from, or asks of, other parts of the program. Each owner sets its hook
// when it starts; until then the hook is empty and the report leaves that part out.
struct ErrorReportSources {
    std::function<QString()> systemVersion; // defaults to the running system's release name
    std::function<bool()> system64bit;      // defaults to the running system's word size
    std::function<bool()> outputToWord;     // the report goes to a word-processor document
    std::function<QString()> wordVersionName;
    std::function<std::pair<QString, QString>()> quoteMarks; // opening and closing
    std::function<QString()> separatorColon;  // first of the report language's separators
    std::function<QString()> reportSubjectId; // empty while no subject is set
    std::function<QStringList()> loaderInputFields;
    std::function<bool()> pdfDocOpen;
    std::function<void()> pdfKillDoc;     // abandons the open PDF and deletes its file
    std::function<void()> closeProgress;  // hides the progress window for the report
    std::function<void()> reshowProgress; // shows it again over its owner
    std::function<void(const QString& reportText)> showEmailer; // the e-mail window, modal
    std::function<void()> writeRecoverySet; // saves the open project before the program ends
    SupportEmailSettings supportEmail;
};

class ReportProgramError {
public:
    explicit ReportProgramError(RunContext& context);
    ReportProgramError(const ReportProgramError&) = delete;
    ReportProgramError& operator=(const ReportProgramError&) = delete;

    // The one place every trapped error goes to.
    void report(qint32 errorNumber, const QString& description, const QString& location,
                qint32 lineReached);

    ErrorReportSources& sources() { return sources_; }
    const ErrorReportSources& sources() const { return sources_; }

    // First member of ReportProgramErrorCount: unexpected errors reported in this run (0 or 1).
    qint16 unexpectedCount() const { return unexpectedCount_; }
    // Second member: the report loader is working through the lines of a GEDCOM file, so the
    // report adds the loader's current input line.
    bool loaderActive() const { return loaderActive_; }
    void setLoaderActive(bool active) { loaderActive_ = active; }

    // An error that is no fault of the program and that the work it stops tells the user in its
    // own words when it ends (a report's file the system would not let be written): counted among
    // the errors seen and kept as the last description; nothing is shown.
    void keepUntold(const QString& description);

    // Every error handed to the reporter in this run, of whatever kind. ErrorScope compares it.
    quint64 errorsSeen() const { return errorsSeen_; }
    // Those of them the reporter showed the user itself (all but keepUntold's).
    quint64 errorsShown() const { return errorsSeen_ - errorsUntold_; }
    // The description of the last error handed in, for a batch front's one-line message.
    const QString& lastDescription() const { return lastDescription_; }

    // The input of the report text, gathered from the run and the sources.
    ErrorReportInput gatherReportInput(qint32 errorNumber, const QString& description,
                                       const QString& location, qint32 lineReached) const;

private:
    void reportDiskFull();
    void reportPrinterError();
    void reportLaterError();
    void reportFirstError(qint32 errorNumber, const QString& description, const QString& location,
                          qint32 lineReached);
    void showStop(const QString& text, const QString& title);
    QString separatorColon() const;

    RunContext& context_;
    ErrorReportSources sources_;
    qint16 unexpectedCount_ = 0;
    bool loaderActive_ = false;
    quint64 errorsSeen_ = 0;
    quint64 errorsUntold_ = 0;
    QString lastDescription_;
};

// For as long as the report loader works through the lines of a GEDCOM file: the error report
// adds the line it is on ("Input: "), as fields gives it (level, tag, value).
class LoaderInputScope {
public:
    LoaderInputScope(ReportProgramError& reporter, std::function<QStringList()> fields);
    ~LoaderInputScope();
    LoaderInputScope(const LoaderInputScope&) = delete;
    LoaderInputScope& operator=(const LoaderInputScope&) = delete;

private:
    ReportProgramError& reporter_;
    std::function<QStringList()> keptFields_;
    bool wasActive_;
};

// Notes the reporter's error count when an operation starts, so that a save or an export can ask
// at its end whether an error came meanwhile and then keep the old file instead of replacing it.
class ErrorScope {
public:
    explicit ErrorScope(const ReportProgramError& reporter)
        : reporter_(reporter), seenAtStart_(reporter.errorsSeen())
    {
    }

    bool errorSince() const { return reporter_.errorsSeen() != seenAtStart_; }

private:
    const ReportProgramError& reporter_;
    quint64 seenAtStart_;
};

// Reports the exception being handled (called only from inside a catch block).
void ReportCurrentException(ReportProgramError& reporter, const ErrorSite& site) noexcept;
// Reports an error found where it is handled, without throwing it.
void ReportError(ReportProgramError& reporter, const ErrorSite& site,
                 const ProgramError& error) noexcept;

// Guard for work that runs very often: makeSite builds the error site only when work throws, so
// the site's texts (numbers turned into strings, for one) cost nothing on the way through.
template <typename Result, typename MakeSite, typename Work>
Result GuardLazily(ReportProgramError& reporter, MakeSite&& makeSite, Result neutral, Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        ReportCurrentException(reporter, std::forward<MakeSite>(makeSite)());
        return neutral;
    }
}

// GuardLazily for work that returns nothing (or whose neutral result is the value-initialised
// one).
template <typename MakeSite, typename Work>
auto GuardLazily(ReportProgramError& reporter, MakeSite&& makeSite, Work&& work)
    -> std::invoke_result_t<Work&>
{
    using Result = std::invoke_result_t<Work&>;
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        ReportCurrentException(reporter, std::forward<MakeSite>(makeSite)());
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }
}

// Runs work; when it throws, reports the error under site and returns neutral.
template <typename Result, typename Work>
Result Guard(ReportProgramError& reporter, const ErrorSite& site, Result neutral, Work&& work)
{
    return GuardLazily(
        reporter, [&site]() -> const ErrorSite& { return site; }, std::move(neutral),
        std::forward<Work>(work));
}

// Runs work that returns nothing (or whose neutral result is the value-initialised one).
template <typename Work>
auto Guard(ReportProgramError& reporter, const ErrorSite& site, Work&& work)
    -> std::invoke_result_t<Work&>
{
    return GuardLazily(
        reporter, [&site]() -> const ErrorSite& { return site; }, std::forward<Work>(work));
}

} // namespace rw
