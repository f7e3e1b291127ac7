// ProgramOptions: what every program of the suite answers on its command line before it starts:
// "--help" and "--version", and, for the programs with windows, the one line that says there is
// no display to open them on.
#pragma once

#include <optional>

namespace rw {

struct ProgramText {
    const char* name;     // "Rootweave", as the version line shows it
    const char* command;  // "rootweave"
    const char* synopsis; // "[PROJECT.rtwv]"
    const char* purpose;  // one line on what the program is for
};

// The exit status when the arguments ask for the help text or the version (printed on
// standard output); nothing when the program is to run.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const ProgramText& text);

// For a program that opens windows: the exit status with its one-line message on standard
// error when no display can be reached; nothing when one can.
std::optional<int> RefuseWithoutDisplay(const ProgramText& text);

} // namespace rw
