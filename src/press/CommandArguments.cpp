/*
 * Splits a command line into positional words and "--" options, from which the subject's id can
 * then be taken, and throws SessionFailure with a message when something does not fit.
 */
#include "press/CommandArguments.h"

#include "press/ReportSession.h"

namespace rw {

Arguments ParseArguments(const QStringList& args, const QStringList& known, int positionalCount,
                         const QString& usage, const QStringList& switches)
{
    Arguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (!word.startsWith(QStringLiteral("--"))) {
            parsed.positional << word;
            continue;
        }
        const QString name = word.mid(2);
        // Switches are looked up first, so a name that is in both lists takes no value.
        if (switches.contains(name)) {
            parsed.options.insert(name, QStringLiteral("1"));
            continue;
        }
        if (!known.contains(name))
            throw SessionFailure{QStringLiteral("unknown option %1 (%2)").arg(word, usage)};
        if (i + 1 >= args.size())
            throw SessionFailure{QStringLiteral("option %1 needs a value").arg(word)};
        // The next word is the value even if it begins with "--"; advancing i keeps it from being
        // parsed again.
        parsed.options.insert(name, args[++i]);
    }
    if (parsed.positional.size() != positionalCount)
        throw SessionFailure{QStringLiteral("wrong arguments (%1)").arg(usage)};
    return parsed;
}

QString SubjectOption(const Arguments& parsed, const QString& usage)
{
    QString subject = parsed.option(QStringLiteral("subject"));
    // "@I1@" becomes "I1"; a bare "@@" is too short and stays as it is.
    if (subject.size() > 2 && subject.startsWith(u'@') && subject.endsWith(u'@'))
        subject = subject.mid(1, subject.size() - 2);
    if (subject.isEmpty())
        throw SessionFailure{QStringLiteral("No subject given: ") + usage};
    return subject;
}

} // namespace rw
