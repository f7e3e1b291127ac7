// Rootweave: the editor of a family-history project.
#include "core/ProgramOptions.h"
#include "core/RunContext.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    const rw::ProgramText text{"Rootweave", "rootweave", "[PROJECT.rtwv]",
                               "The editor of a family-history project; it needs a display."};
    if (const auto status = rw::AnswerHelpOrVersion(argc, argv, text))
        return *status;
    if (const auto status = rw::RefuseWithoutDisplay(text))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Rootweave");
    QTextStream(stdout) << "Rootweave " << rw::ProgramVersion << " (" << rw::ProgramBuild << ")\n";
    return 0;
}
