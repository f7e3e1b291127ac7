// Rootpress: the report engine on its own.
#include "core/DataFolders.h"
#include "core/ProgramOptions.h"
#include "core/RunContext.h"
#include "output/printer/PrinterTarget.h"
#include "platform/Registry.h"
#include "press/ReportCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// "--folders [FILE]": the version line, the GEDCOM file when one is named, then every data
// folder the program resolved, one "Name: path" a line.
int printFolders(QTextStream& out, const QStringList& files)
{
    if (!files.isEmpty()) {
        const QFileInfo gedcom(files.front());
        if (!gedcom.isFile()) {
            QTextStream(stderr) << "Cannot open the GEDCOM file " << files.front()
                                << ": no such file\n";
            return 2;
        }
        out << "GEDCOM file: " << gedcom.absoluteFilePath() << '\n';
    }
    const rw::Registry registry;
    rw::DataFolders folders;
    rw::SetRTPSFileLocations(folders, rw::ReadDataFolderSettings(
                                          registry, QCoreApplication::applicationDirPath(), false));
    for (const auto& [name, path] : folders.listing()) {
        if (!path.isEmpty())
            out << name << ": " << path << '\n';
    }
    return 0;
}

const char Synopsis[] =
    "[--folders] [FILE]\n"
    "       rootpress --report IN.ged|PROJECT.rtwv --subject ID --out DIR\n"
    "                 [--format text|printer|pdf|html|docx] [--language NAME] [--options FILE]";

// "--report ...": the report command of "rwcli report", the paths of the files written on
// standard output; a printed report is printed here (rwcli hands it over).
int runReport(int argc, char** argv)
{
    const bool printer = [&] {
        for (int i = 2; i + 1 < argc; ++i)
            if (std::strcmp(argv[i], "--format") == 0 &&
                (std::strcmp(argv[i + 1], "printer") == 0 || std::strcmp(argv[i + 1], "pdf") == 0))
                return true;
        return false;
    }();
    if (printer && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = printer
                                                ? std::make_unique<QGuiApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("Rootpress");
    int status = 1;
    try {
        status = rw::RunReportCommand(QCoreApplication::arguments().mid(2),
                                      [](const QString& path) -> std::unique_ptr<rw::OutputTarget> {
                                          rw::PrinterChoice choice;
                                          choice.outputFile = path;
                                          return std::make_unique<rw::PrinterTarget>(choice);
                                      });
    } catch (const rw::SessionFailure& failure) {
        QTextStream(stderr) << "rootpress --report: " << failure.message << '\n';
    }
    return std::fflush(stdout) == 0 ? status : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const rw::ProgramText text{"Rootpress", "rootpress", Synopsis,
                               "The report engine: narrative reports of a GEDCOM file or project."};
    if (argc > 1 && std::strcmp(argv[1], "--report") == 0)
        return runReport(argc, argv);
    if (const auto status = rw::AnswerHelpOrVersion(argc, argv, text))
        return *status;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Rootpress");
    QTextStream out(stdout);
    out << "Rootpress " << rw::ProgramVersion << " (" << rw::ProgramBuild << ")\n";

    QCommandLineParser parser;
    parser.addOption({"folders", "Print the data folders the program uses."});
    parser.addPositionalArgument("file", "The GEDCOM file to report on.", "[FILE]");
    if (!parser.parse(QCoreApplication::arguments())) {
        out.flush();
        QTextStream(stderr) << parser.errorText() << "\n" << parser.helpText();
        return 2;
    }
    if (parser.isSet("folders"))
        return printFolders(out, parser.positionalArguments());
    return 0;
}
