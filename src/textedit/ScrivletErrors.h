// The line editor's reporter of unexpected errors. The first two different errors are each
// reported in full (on the clipboard, in a message and in the e-mail window); a full disk, a
// third error or the same error again ends the program, each time after the open file's edits
// were written to a recovery copy beside it. What the reporter shows and does goes through the
// hooks, so tests see every step.
#pragma once

#include "core/TextLookup.h"

#include <QString>

#include <functional>

namespace rw::textedit {

class LineEditor;

struct ErrorReporterHooks {
    std::function<void(const QString& title, const QString& text)> message; // critical icon
    std::function<void(const QString& text)> clipboard;
    std::function<void(const QString& report)> showEmailer;
    std::function<void()> recoveryWrite; // runs before the program ends
    std::function<void(int status)> exit;
    QString supportAddress;
    QString programName = QStringLiteral("scrivlet");
    // The interface language of the titles and the short messages; English when none. The report
    // itself stays in English, for support to read.
    const TextLookup* text = nullptr;
};

class ScrivletErrorReporter {
public:
    explicit ScrivletErrorReporter(ErrorReporterHooks hooks) : hooks_(std::move(hooks)) {}

    void ReportProgramError(qint64 number, const QString& description, const QString& location,
                            qint64 line);
    int errorCount() const { return errorCount_; }

    // The five lines of a report.
    QString reportText(qint64 number, const QString& description, const QString& location,
                       qint64 line) const;

private:
    void endProgram(const QString& title, const QString& text);
    QString gui(const QString& english) const { return lookup().GuiStr(english); }
    // The interface language's texts, or English when the hooks name none.
    const TextLookup& lookup() const
    {
        static const TextLookup english;
        return hooks_.text ? *hooks_.text : english;
    }

    ErrorReporterHooks hooks_;
    int errorCount_ = 0;
    QString lastErrorKey_;
};

// "<file>.recovered.ged" beside the open file, holding its live lines, when it has unsaved
// edits. Empty when nothing was written.
QString WriteRecoveryCopy(const LineEditor& editor);

} // namespace rw::textedit
