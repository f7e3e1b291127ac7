/*
 * Builds separators and ordinals from the language's rules and phrases, and keeps an in-memory
 * table with one hash for phrases and one for number words. separator() and Nth() read through the
 * virtual dateRules() and phrase(), so an implementation that supplies those two gets both results
 * without overriding them. A missing entry yields empty text, not an error, and Nth() passes that
 * on.
 */
#include "dates/PhraseProvider.h"

#include "dates/CharClasses.h"

#include <utility>

namespace rw {

namespace {

constexpr char16_t NoBreakSpace = 0x00A0;

} // namespace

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
    // Done after the switch so that all four texts get it; ColonSpace then has a no-break space
    // before the colon and an ordinary one after.
    if (dateRules().spaceBeforeSeparators)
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
    // Multiples of ten use Nth10, as there is no Nth0: 20 gives 10, 23 gives 3.
    int which = number % 10 == 0 ? 10 : number % 10;
    if (lastTwo == 11 || lastTwo == 12)
        which = lastTwo;
    else if (lastTwo == 13 && dateRules().thirteenLikeTwelve)
        which = 12;
    // The tag carries the ending's number, the text the full one: 112 reads Nth12 but shows 112,
    // and 113 reads Nth12 or Nth3 by the thirteenLikeTwelve rule.
    QString text = phrase(QStringLiteral("Nth%1").arg(which));
    return text.replace(QLatin1String("<num>"), QString::number(number));
}

void PhraseTable::setPhrase(const QString& tag, const QString& text)
{
    // Setting a tag again replaces its earlier text.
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
    // A non-empty name is what makes languageLoaded() true.
    table.setLanguage(QStringLiteral("English (US)"));
    table.setDateRules(EnglishDateRules);
    // The month names, and the words of a date phrase as the load's notices quote a date.
    static constexpr std::pair<const char*, const char*> texts[] = {
        {"JANUARY", "January"},
        {"FEBRUARY", "February"},
        {"MARCH", "March"},
        {"APRIL", "April"},
        {"MAY", "May"},
        {"JUNE", "June"},
        {"JULY", "July"},
        {"AUGUST", "August"},
        {"SEPTEMBER", "September"},
        {"OCTOBER", "October"},
        {"NOVEMBER", "November"},
        {"DECEMBER", "December"},
        {"DATE_ON", "on"},
        {"DATE_IN_M", "in"},
        {"DATE_IN_Y", "in"},
        {"DATE_UNTIL", "until"},
        {"DATE_YEAR_UNKNOWN", "in an unknown year"},
        {"DATE_BEFORE", "before"},
        {"DATE_ABOUT", "about"},
        {"DATE_AFTER", "after"},
        {"DATE_BETWEEN", "between"},
        {"DATE_AND", "and"},
        {"DATE_FROM", "from"},
        {"DATE_TO", "to"},
        {"DATE_ESTIMATED", "estimated"},
        {"DATE_WFT_ESTIMATE", "estimated"},
        {"GENERAL_AND", "and"}};
    // QLatin1String reads one byte per character, so the literals above must stay plain ASCII.
    for (const auto& [tag, text] : texts)
        table.setPhrase(QLatin1String(tag), QLatin1String(text));
    return table;
}

} // namespace rw
