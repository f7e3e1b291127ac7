#include "dates/PhraseProvider.h"

#include "dates/CharClasses.h"

namespace rw {

namespace {

constexpr char16_t NoBreakSpace = 0x00A0;

} // namespace

bool PhraseProvider::isFrenchLanguage() const
{
    const QString name = reportLanguage();
    return name == QLatin1String("French") || name == QLatin1String("French (Belgium)");
}

QString PhraseProvider::separator(LangSeparator which) const
{
    QString text;
    switch (which) {
    case LangSeparator::Colon:
        text = QStringLiteral(":");
        break;
    case LangSeparator::ColonSpace:
        text = QStringLiteral(": ");
        break;
    case LangSeparator::Semicolon:
        text = QStringLiteral(";");
        break;
    case LangSeparator::SemicolonSpace:
        text = QStringLiteral("; ");
        break;
    }
    if (isFrenchLanguage())
        text.prepend(QChar(NoBreakSpace));
    return text;
}

QString PhraseProvider::DataUCase(const QString& text) const
{
    return upperKeepLength(text);
}

QString PhraseProvider::DataLCase(const QString& text) const
{
    return lowerKeepLength(text);
}

QString PhraseProvider::Nth(int number) const
{
    // 11, 12 and (in English) 13 take their own endings; every other number that of its last digit.
    const int lastTwo = number % 100;
    const QString language = reportLanguage();
    const bool english =
        language == QLatin1String("English (US)") || language == QLatin1String("English (UK)");
    int which = number % 10 == 0 ? 10 : number % 10;
    if (lastTwo == 11 || lastTwo == 12)
        which = lastTwo;
    else if (lastTwo == 13 && english)
        which = 12;
    QString text = phrase(QStringLiteral("Nth%1").arg(which));
    return text.replace(QLatin1String("<num>"), QString::number(number));
}

void PhraseTable::setPhrase(const QString& tag, const QString& text)
{
    phrases_.insert(tag, text);
}

void PhraseTable::setNumberText(int number, const QString& text)
{
    numbers_.insert(number, text);
}

QString PhraseTable::phrase(QStringView tag) const
{
    return phrases_.value(tag.toString());
}

QString PhraseTable::numberText(int number) const
{
    return numbers_.value(number);
}

PhraseTable PhraseTable::englishUS()
{
    PhraseTable table;
    table.setLanguage(QStringLiteral("English (US)"));
    static constexpr const char* months[] = {
        "JANUARY", "January", "FEBRUARY", "February", "MARCH",     "March",
        "APRIL",   "April",   "MAY",      "May",      "JUNE",      "June",
        "JULY",    "July",    "AUGUST",   "August",   "SEPTEMBER", "September",
        "OCTOBER", "October", "NOVEMBER", "November", "DECEMBER",  "December"};
    for (std::size_t i = 0; i + 1 < std::size(months); i += 2)
        table.setPhrase(QLatin1String(months[i]), QLatin1String(months[i + 1]));
    return table;
}

} // namespace rw
