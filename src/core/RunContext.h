// RunContext: the state of one program run that the shared services read and write, created once
// by each program's main() (and fresh by each test) and passed by reference.
#pragma once

#include "core/ErrorReporter.h"
#include "core/Shell.h"
#include "core/TextLookup.h"

#include <QString>

#include <functional>

namespace rw {

inline constexpr int ProgramVersion = 2012;
inline constexpr int ProgramBuild = 120929;

enum class Program { Rootweave, Rootpress, Scrivlet };

struct ProgramIdentity {
    Program program = Program::Rootweave;
    QString displayName = QStringLiteral("Rootweave"); // settings section and window titles
    QString fileName = QStringLiteral("rootweave");    // the binary, as the error report names it
};

// The program this process is, which a run context made without an identity names (in its
// error reports, its downloads, its messages): each program's main sets it before it makes one.
// Rootweave's until set.
const ProgramIdentity& ThisProgram();
void SetThisProgram(ProgramIdentity identity);

// Flags of the run shared between services and windows.
struct RunFlags {
    bool processActive = false;     // a long operation runs; Cancel or a stopping error clears it
    bool formsUnloaded = false;     // set by UnloadAllForms, never cleared; loaders stop on it
    bool rtpsOptsLoaded = false;    // the report preferences window is loaded
    bool hostMode = false;          // the report program was started by the host program
    bool reportEmbedded = false;    // the report engine runs inside the editor
    bool reportWindowShown = false; // the report window is on the screen
    bool progressShown = false;     // the progress window is on the screen
    bool devMode = false;
    bool mouseSnap = false;    // the desktop snaps the pointer to default buttons
    bool noMouseSnap = false;  // the user's option (NMSN) switching that snap off
    bool decimalComma = false; // the user's locale writes decimals with a comma
};

class RunContext {
public:
    explicit RunContext(ProgramIdentity identity = ThisProgram()) : identity_(std::move(identity))
    {
    }
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    const ProgramIdentity& identity() const { return identity_; }
    RunFlags& flags() { return flags_; }
    const RunFlags& flags() const { return flags_; }

    Shell& shell() { return *shell_; }
    void setShell(Shell& shell) { shell_ = &shell; }

    QString GuiStr(const QString& english) const { return text_->GuiStr(english); }
    // Makes lookup the run's interface language from now on. Code that kept textLookup() from
    // earlier follows it too: the language can change after the windows and contexts are built.
    void setTextLookup(const TextLookup& lookup)
    {
        if (&lookup != &current_)
            text_ = &lookup;
    }
    const TextLookup& textLookup() const { return current_; }

    ReportProgramError& errorReporter() { return errorReporter_; }

    // The Stop of the job that runs on this run, as the long loops' CheckStop asks it: whether
    // the job was asked to stop (its runner's token, in the runner's terms). Set by whoever runs
    // the job, for its length, and asked on the thread that runs it; none: nothing but their
    // own processActive stops the loops.
    void setStopCheck(std::function<bool()> asked) { stopAsked_ = std::move(asked); }
    const std::function<bool()>& stopCheck() const { return stopAsked_; }
    bool stopAsked() const { return stopAsked_ && stopAsked_(); }

private:
    // Asks whichever lookup is the run's at each call.
    class CurrentLookup final : public TextLookup {
    public:
        explicit CurrentLookup(const TextLookup* const& text) : text_(text) {}
        QString GuiStr(const QString& english) const override { return text_->GuiStr(english); }

    private:
        const TextLookup* const& text_;
    };

    ProgramIdentity identity_;
    RunFlags flags_;
    std::function<bool()> stopAsked_;
    QuietShell quietShell_;
    TextLookup englishText_;
    Shell* shell_ = &quietShell_;
    const TextLookup* text_ = &englishText_;
    CurrentLookup current_{text_};
    ReportProgramError errorReporter_{*this};
};

} // namespace rw
