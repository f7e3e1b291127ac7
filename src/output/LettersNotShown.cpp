#include "output/LettersNotShown.h"

#include <QStringList>

namespace rw {

namespace {

const char* const EngineChoice =
    "The engine is chosen in Preferences, on the page \"PDF Reports\" (\"PDF Creation\", "
    "\"Engine:\").";

} // namespace

QString SomeLetters(const QString& letters, int shown)
{
    QStringList some;
    qsizetype i = 0;
    while (i < letters.size() && some.size() < shown) {
        const qsizetype n = letters[i].isHighSurrogate() && i + 1 < letters.size() ? 2 : 1;
        some << letters.mid(i, n);
        i += n;
    }
    QString text = some.join(u' ');
    if (i < letters.size())
        text += QStringLiteral(" ...");
    return text;
}

QString LettersWrittenMultilingual(const QString& letters)
{
    return QStringLiteral("The report holds letters that the PDF engine \"ANSI Only\" cannot show "
                          "(%1), so it was written with the PDF engine \"Multilingual\". %2")
        .arg(SomeLetters(letters), QLatin1String(EngineChoice));
}

QString LettersRefused(const QString& letters, bool centralEuropean)
{
    return QStringLiteral("The report holds letters that the PDF engine \"ANSI Only\" cannot show "
                          "(%1): it writes %2 text only. Choose the PDF engine \"Multilingual\", "
                          "which shows every script. %3")
        .arg(SomeLetters(letters),
             centralEuropean ? QStringLiteral("Central European")
                             : QStringLiteral("Western European"),
             QLatin1String(EngineChoice));
}

} // namespace rw
