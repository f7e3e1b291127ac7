// Rootweave: the editor of a family-history project.
#include "core/RunContext.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Rootweave");
    QTextStream(stdout) << "Rootweave " << rw::ProgramVersion << " (" << rw::ProgramBuild << ")\n";
    return 0;
}
