// Running rwcli from the tests: a command with its output, and the persons of a test file with
// a subject that has relatives, as the report tests choose it.
#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace rw::test {

struct Ran {
    int status = -1;
    QByteArray out;
    QString err;
};

inline Ran Run(const QString& program, const QStringList& args, const QString& home = {})
{
    QProcess process;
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
        Run(QStringLiteral(RW_CLI_PATH), {QStringLiteral("model"), file, QStringLiteral("--dump")});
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
