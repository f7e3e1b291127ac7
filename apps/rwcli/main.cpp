// rwcli: the engine with no window, for scripts, tests and benchmarks. Each command does what
// the editor does for the same step and nothing more.
#include "Batch.h"
#include "gedcom/charset/Locale.h"

#include "core/RunContext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

const char Usage[] =
    "usage: rwcli import IN.ged PROJECT.rtwv [--options IMPORT.ini] [--encoding ansi|utf8|utf16]\n"
    "       rwcli save-as PROJECT.rtwv OUT.rtwv --encoding ansi|utf8|utf16\n"
    "       rwcli info PROJECT.rtwv|FILE.ged\n"
    "       rwcli export PROJECT.rtwv OUT.ged [--target N] [--charset "
    "ASCII|ANSEL|ANSI|UTF-8|UNICODE]\n"
    "       rwcli model IN.ged|PROJECT.rtwv [--options REPORT.ini] [--dump] [--log]\n"
    "       rwcli options REPORT.ini|TEMPLATE.opt [--write OUT.ini]\n"
    "       rwcli checks PROJECT.rtwv|FILE.ged [--check NAME]\n"
    "       rwcli check PROJECT.rtwv|FILE.ged\n"
    "       rwcli merge PROJECT.rtwv INCOMING.ged [--options FILE] [--apply OUT.rtwv]\n"
    "       rwcli branches PROJECT.rtwv|FILE.ged --root ID [--language NAME] [--export OUT.ged\n"
    "             [--sections K,K...] [--scope all|direct|ancestors|descendants] [--no-roots]]\n"
    "       rwcli population IN.ged|PROJECT.rtwv --subject ID [--options REPORT.ini]\n"
    "       rwcli report IN.ged|PROJECT.rtwv --subject ID --out DIR\n"
    "             [--format text|printer|pdf|html|docx] [--language NAME] [--options REPORT.ini]\n"
    "       rwcli datasheet PROJECT.rtwv|FILE.ged --person ID|--family ID|--blank "
    "individual|family\n"
    "             [--set] --out FILE.pdf [--settings RTWV.ini] [--options REPORT.ini] [--engine "
    "0|1]\n"
    "       rwcli --version\n";

// Standard output is flushed before the exit, so that a full disk or a closed pipe fails the
// command instead of losing its output unseen.
int FlushOutput(const QString& command, int status)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    QTextStream(stderr) << "rwcli " << command << ": cannot write the output: "
                        << QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)) << '\n';
    return status == 0 ? 1 : status;
}

} // namespace

// A datasheet, and a report written as PDF or Word, need the graphical libraries (fonts, painting,
// font metrics), without a display as well; every other command runs on the core alone. A printed
// report is the report program's.
bool NeedsGraphics(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "datasheet") == 0)
        return true;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--format") == 0 &&
            (std::strcmp(argv[i + 1], "pdf") == 0 || std::strcmp(argv[i + 1], "docx") == 0))
            return argc > 1 && std::strcmp(argv[1], "report") == 0;
    return false;
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv)
{
    if (!NeedsGraphics(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

int main(int argc, char** argv)
{
    // Text in the ANSI code page is read and written in the one of the user's locale.
    rw::AdoptSystemLocale();
    rw::SetThisProgram(
        {rw::Program::Rootweave, QStringLiteral("Rootweave"), QStringLiteral("rwcli")});
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Rootweave"));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (!args.isEmpty() && (args.front() == u"--help" || args.front() == u"-h")) {
        QTextStream(stdout) << Usage;
        return FlushOutput(QStringLiteral("--help"), 0);
    }
    if (!args.isEmpty() && args.front() == u"--version") {
        QTextStream(stdout) << "rwcli " << rw::ProgramVersion << " (" << rw::ProgramBuild << ")\n";
        return FlushOutput(QStringLiteral("--version"), 0);
    }
    if (args.isEmpty()) {
        QTextStream(stderr) << "rwcli: no command given; try rwcli --help\n";
        return 2;
    }
    const std::map<QString, std::function<int(const QStringList&)>> commands = {
        {QStringLiteral("import"), rw::cli::RunImport},
        {QStringLiteral("save-as"), rw::cli::RunSaveAs},
        {QStringLiteral("info"), rw::cli::RunInfo},
        {QStringLiteral("export"), rw::cli::RunExport},
        {QStringLiteral("model"), rw::cli::RunModel},
        {QStringLiteral("options"), rw::cli::RunOptions},
        {QStringLiteral("population"), rw::cli::RunPopulation},
        {QStringLiteral("checks"), rw::cli::RunChecks},
        {QStringLiteral("check"), rw::cli::RunCheck},
        {QStringLiteral("merge"), rw::cli::RunMerge},
        {QStringLiteral("branches"), rw::cli::RunBranches},
        {QStringLiteral("report"), rw::cli::RunReport},
        {QStringLiteral("datasheet"), rw::cli::RunDatasheet},
    };
    const QString name = args.takeFirst();
    const auto command = commands.find(name);
    if (command == commands.end()) {
        QTextStream(stderr) << "rwcli: unknown command \"" << name << "\"; try rwcli --help\n";
        return 2;
    }
    int status = 1;
    try {
        status = command->second(args);
    } catch (const rw::cli::CommandFailure& failure) {
        QTextStream(stderr) << "rwcli " << name << ": " << failure.message << '\n';
    }
    return FlushOutput(name, status);
}
