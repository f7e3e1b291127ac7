// Scrivlet: the line editor for GEDCOM text files.
#include "core/ProgramOptions.h"
#include "core/RunContext.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    const rw::ProgramText text{"Scrivlet", "scrivlet", "[FILE.ged]",
                               "The line editor for GEDCOM text files; it needs a display."};
    if (const auto status = rw::AnswerHelpOrVersion(argc, argv, text))
        return *status;
    if (const auto status = rw::RefuseWithoutDisplay(text))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Scrivlet");
    QTextStream(stdout) << "Scrivlet " << rw::ProgramVersion << " (" << rw::ProgramBuild << ")\n";
    return 0;
}
