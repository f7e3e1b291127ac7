/*
 * Builds both notices the same way: a fixed sentence whose %1 takes the sample from SomeLetters,
 * with the EngineChoice hint chained on by then().
 */
#include "output/LettersNotShown.h"

#include <QStringList>

namespace rw {

namespace {

Notice EngineChoice()
{
    return Notice(QStringLiteral("The engine is chosen in Preferences, on the page \"PDF "
                                 "Reports\" (\"PDF Creation\", \"Engine:\")."));
}

} // namespace

QString SomeLetters(const QString& letters, int shown)
{
    QStringList some;
    qsizetype i = 0;
    // Empty letters skip the loop and give an empty string.
    while (i < letters.size() && some.size() < shown) {
        // A character above U+FFFF takes two UTF-16 units; both go into one entry and count once
        // against shown. A high surrogate in last place is taken alone.
        const qsizetype n = letters[i].isHighSurrogate() && i + 1 < letters.size() ? 2 : 1;
        some << letters.mid(i, n);
        i += n;
    }
    QString text = some.join(u' ');
    // With shown 12, 13 single-unit letters leave i at 12 and get the dots; exactly 12 do not.
    if (i < letters.size())
        text += QStringLiteral(" ...");
    return text;
}

Notice LettersWrittenMultilingual(const QString& letters)
{
    return Notice(QStringLiteral("The report holds letters that the PDF engine \"ANSI Only\" "
                                 "cannot show (%1), so it was written with the PDF engine "
                                 "\"Multilingual\"."))
        .arg(SomeLetters(letters))
        .then(EngineChoice());
}

Notice LettersRefused(const QString& letters, bool centralEuropean)
{
    // The sentences differ only in the script they name, so a change to the shared wording belongs
    // in both.
    Notice refusal =
        centralEuropean
            ? Notice(QStringLiteral("The report holds letters that the PDF engine \"ANSI Only\" "
                                    "cannot show (%1): it writes Central European text only. "
                                    "Choose the PDF engine \"Multilingual\", which shows every "
                                    "script."))
            : Notice(QStringLiteral("The report holds letters that the PDF engine \"ANSI Only\" "
                                    "cannot show (%1): it writes Western European text only. "
                                    "Choose the PDF engine \"Multilingual\", which shows every "
                                    "script."));
    return refusal.arg(SomeLetters(letters)).then(EngineChoice());
}

} // namespace rw
