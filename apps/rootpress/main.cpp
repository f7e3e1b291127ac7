// Rootpress: the report engine on its own.
#include "core/RunContext.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Rootpress");
    QTextStream out(stdout);
    out << "Rootpress " << rw::ProgramVersion << " (" << rw::ProgramBuild << ")\n";
    return 0;
}
