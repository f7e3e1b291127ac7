// Scrivlet: the line editor for GEDCOM text files.
#include "FileCheck.h"

#include "core/ProgramOptions.h"
#include "core/RunContext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

int main(int argc, char** argv)
{
    const rw::ProgramText text{
        "Scrivlet", "scrivlet", "[FILE.ged] | --check FILE.ged",
        "The line editor for GEDCOM text files; it needs a display. With --check it prints the "
        "findings of every check, one a line (LINE, CHECK and TEXT separated by tabs), and exits "
        "0 when there are none."};
    if (const auto status = rw::AnswerHelpOrVersion(argc, argv, text))
        return *status;
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (argc != 3) {
            err << "scrivlet: --check takes one GEDCOM file" << Qt::endl;
            return 2;
        }
        return rw::scrivlet::CheckFile(QString::fromLocal8Bit(argv[2]), out, err);
    }
    if (const auto status = rw::RefuseWithoutDisplay(text))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Scrivlet");
    QTextStream(stdout) << "Scrivlet " << rw::ProgramVersion << " (" << rw::ProgramBuild << ")\n";
    return 0;
}
