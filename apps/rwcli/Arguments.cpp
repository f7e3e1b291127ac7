/*
 * Sorts a command's words into positional words and "--" options, throwing CommandFailure with the
 * usage or the option at fault.
 */
#include "Batch.h"

namespace rw::cli {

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
        // Switches are tested first, so a name in both lists takes no value.
        if (switches.contains(name)) {
            parsed.options.insert(name, QStringLiteral("1"));
            continue;
        }
        if (!known.contains(name))
            throw CommandFailure{QStringLiteral("unknown option %1 (%2)").arg(word, usage)};
        if (i + 1 >= args.size())
            throw CommandFailure{QStringLiteral("option %1 needs a value").arg(word)};
        // The next word is the value whatever it looks like: with "out" known, "a --out b" gives
        // one positional word and out=b.
        parsed.options.insert(name, args[++i]);
    }
    if (parsed.positional.size() != positionalCount)
        throw CommandFailure{QStringLiteral("wrong arguments (%1)").arg(usage)};
    return parsed;
}

} // namespace rw::cli
