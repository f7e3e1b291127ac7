// rwcli: the engine with no window, for scripts, tests and benchmarks. Each command does what
// the editor does for the same step and nothing more.
#include "Batch.h"

#include <QCoreApplication>
#include <QTextStream>

#include <functional>
#include <map>

namespace {

const char Usage[] =
    "usage: rwcli import IN.ged PROJECT.rtwv [--options IMPORT.ini] [--encoding ansi|utf8|utf16]\n"
    "       rwcli save-as PROJECT.rtwv OUT.rtwv --encoding ansi|utf8|utf16\n"
    "       rwcli info PROJECT.rtwv|FILE.ged\n"
    "       rwcli export PROJECT.rtwv OUT.ged [--target N] [--charset "
    "ASCII|ANSEL|ANSI|UTF-8|UNICODE]\n"
    "       rwcli model IN.ged|PROJECT.rtwv [--options REPORT.ini] [--dump] [--log]\n"
    "       rwcli options REPORT.ini|TEMPLATE.opt [--write OUT.ini]\n";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Rootweave"));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.front() == u"--help" || args.front() == u"-h") {
        QTextStream(args.isEmpty() ? stderr : stdout) << Usage;
        return args.isEmpty() ? 2 : 0;
    }
    const std::map<QString, std::function<int(const QStringList&)>> commands = {
        {QStringLiteral("import"), rw::cli::RunImport},
        {QStringLiteral("save-as"), rw::cli::RunSaveAs},
        {QStringLiteral("info"), rw::cli::RunInfo},
        {QStringLiteral("export"), rw::cli::RunExport},
        {QStringLiteral("model"), rw::cli::RunModel},
        {QStringLiteral("options"), rw::cli::RunOptions},
    };
    const QString name = args.takeFirst();
    const auto command = commands.find(name);
    if (command == commands.end()) {
        QTextStream(stderr) << "rwcli: unknown command \"" << name << "\"\n" << Usage;
        return 2;
    }
    try {
        return command->second(args);
    } catch (const rw::cli::CommandFailure& failure) {
        QTextStream(stderr) << "rwcli " << name << ": " << failure.message << '\n';
        return 1;
    }
}
