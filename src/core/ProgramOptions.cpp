/*
 * Answers the command line before a program starts: an empty result means carry on, a value is the
 * exit status to end with. Both checks need no application object, only the arguments and the
 * environment.
 */
#include "core/ProgramOptions.h"

#include "core/RunContext.h"

#include <QTextStream>
#include <QtGlobal>

#include <cstring>

namespace rw {

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const ProgramText& text)
{
    // Starts after the program's own name. The first matching argument decides, so "--version
    // --help" prints the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            QTextStream(stdout) << "usage: " << text.command << ' ' << text.synopsis << '\n'
                                << text.purpose << "\n"
                                << "  --help     show this text\n"
                                << "  --version  show the program's version\n";
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << text.name << ' ' << ProgramVersion << " (" << ProgramBuild
                                << ")\n";
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> RefuseWithoutDisplay(const ProgramText& text)
{
    // One non-empty variable is enough, and a variable set to empty counts as missing.
    // QT_QPA_PLATFORM counts because it can choose a Qt platform that needs no display, such as
    // "offscreen".
    if (!qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return std::nullopt;
    QTextStream(stderr) << text.command
                        << ": no display to open a window on (neither DISPLAY nor "
                           "WAYLAND_DISPLAY is set)\n";
    return 1;
}

} // namespace rw
