// Scrivlet: the line editor for GEDCOM text files.
#include "core/RunContext.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Scrivlet");
    QTextStream(stdout) << "Scrivlet " << rw::ProgramVersion << " (" << rw::ProgramBuild << ")\n";
    return 0;
}
