// Running rwcli from the tests: a command with its output, and the persons of a test file with
// a subject that has relatives, as the report tests choose it.
#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

#include "support/TestPaths.h"

namespace rw::test {

struct Ran {
    int status = -1;
    QByteArray out;
    QString err;
    long peakKilobytes = -1; // the program's own peak resident size, where measured
};

// folder: the working folder the program starts in; empty, the test's.
inline Ran Run(const QString& program, const QStringList& args, const QString& home = {},
               const QString& folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        process.setProcessEnvironment(env);
    }
    process.start(program, args);
    process.waitForFinished(120000);
    Ran ran;
    ran.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = process.readAllStandardOutput();
    ran.err = QString::fromUtf8(process.readAllStandardError());
    return ran;
}

// Runs program as Run does and measures the peak resident size of that one program: the
// children figure of getrusage is the largest of every child the test process has waited for,
// so it would carry an earlier test's report into this one.
inline Ran RunMeasuringPeak(const QString& program, const QStringList& args,
                            const QString& home = {})
{
    QTemporaryDir outputs;
    const QByteArray outPath = QFile::encodeName(outputs.filePath(QStringLiteral("out")));
    const QByteArray errPath = QFile::encodeName(outputs.filePath(QStringLiteral("err")));
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& arg : args)
        words.push_back(arg.toLocal8Bit());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!home.isEmpty()) {
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    }
    std::vector<QByteArray> settings;
    for (const QString& setting : env.toStringList())
        settings.push_back(setting.toLocal8Bit());
    const auto pointers = [](std::vector<QByteArray>& texts) {
        std::vector<char*> list;
        for (QByteArray& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(words);
    std::vector<char*> envp = pointers(settings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Ran ran;
    if (started != 0)
        return ran;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.peakKilobytes = usage.ru_maxrss;
    QFile out(QString::fromLocal8Bit(outPath));
    if (out.open(QIODevice::ReadOnly))
        ran.out = out.readAll();
    QFile err(QString::fromLocal8Bit(errPath));
    if (err.open(QIODevice::ReadOnly))
        ran.err = QString::fromUtf8(err.readAll());
    return ran;
}

// The system's Python, which the Debian packages of the checkers' modules serve.
inline QString SystemPython()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// A report options file of the given lines in folder; its path.
inline QString WriteOptionsFile(const QString& folder, const QString& name, const QByteArray& lines)
{
    const QString path = folder + u'/' + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(lines);
    return path;
}

struct Person {
    QString id;
    QString name;    // given names and surname as a reader sees them
    QString surname; // what a report shows of a person whose given names are unknown
};

// The persons of a file as the report model holds them, and a subject with relatives: the
// first father (or mother) of a child in the file, else the first member of a family.
struct FileModel {
    std::vector<Person> persons;
    QString subject;
};

inline FileModel ReadModel(const QString& file)
{
    FileModel model;
    const Ran ran =
        Run(rw::test::CliProgramPath(), {QStringLiteral("model"), file, QStringLiteral("--dump")});
    for (const QString& line : QString::fromUtf8(ran.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 6)
            continue;
        QString name = fields[1];
        name.remove(QRegularExpression(QStringLiteral(" \\[.*\\]$")));
        const QString surname = name.section(u'/', 1, 1).simplified();
        name.replace(u'/', u' ');
        model.persons.push_back({fields[0], name.simplified(), surname});
        if (model.subject.isEmpty() && fields[5] != u"-") {
            const QStringList parents =
                fields[5].split(u' ').front().split(u':').back().split(u'+');
            for (const QString& parent : parents)
                if (parent != u"-") {
                    model.subject = parent;
                    break;
                }
        }
    }
    if (model.subject.isEmpty() && !model.persons.empty()) {
        // No parent: a partner or a child of a family (whose siblings are its relatives).
        QFile gedcom(file);
        if (gedcom.open(QIODevice::ReadOnly)) {
            static const QRegularExpression partner(
                QStringLiteral("^1 (?:HUSB|WIFE|CHIL) @([^@]+)@"),
                QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match =
                partner.match(QString::fromLatin1(gedcom.readAll()));
            if (match.hasMatch())
                model.subject = match.captured(1);
        }
    }
    return model;
}

} // namespace rw::test
