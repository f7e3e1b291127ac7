// Rootpress: the report engine on its own.
#include "core/DataFolders.h"
#include "core/RunContext.h"
#include "platform/Registry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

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

} // namespace

int main(int argc, char** argv)
{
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
