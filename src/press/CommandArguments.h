// The words of a headless program's command: positional arguments and "--name value" options.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace rw {

struct Arguments {
    QStringList positional;
    QHash<QString, QString> options;

    QString option(const QString& name) const { return options.value(name); }
};

// Splits args; an option that is not in known, or that lacks its value, is a SessionFailure,
// and so is a count of positional arguments other than positionalCount. The switches take no
// value; one given is in options with the value "1".
Arguments ParseArguments(const QStringList& args, const QStringList& known, int positionalCount,
                         const QString& usage, const QStringList& switches = {});

// The --subject option without its "@"s; a failure when it is missing.
QString SubjectOption(const Arguments& parsed, const QString& usage);

} // namespace rw
