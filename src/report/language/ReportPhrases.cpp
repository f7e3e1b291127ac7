/*
 * Holds the words of one loaded language and answers lookups and casing from them. A load replaces
 * all tables at once through setTables, and the lookups then read them directly; a number or tag
 * name without an entry gives an empty string. Casing splits two ways: data text follows the
 * system locale, report text the rules of the report language, which are set separately from the
 * tables.
 */
#include "report/language/ReportPhrases.h"

#include "core/ProgramError.h"
#include "core/Strings.h"
#include "report/language/CaseRules.h"
#include "report/language/CatalanElision.h"

#include <functional>
#include <initializer_list>

namespace rw {

void ReportPhrases::setTables(LanguageTables tables, const QString& loadedLanguage)
{
    tables_ = std::move(tables);
    loadedLanguage_ = loadedLanguage;
    ++revision_;
}

ReportPhrases ReportPhrases::unsharedCopy() const
{
    ReportPhrases copy = *this;
    const auto unshare = [](auto&& texts) {
        for (QString& text : texts)
            text = UnsharedCopy(text);
    };
    LanguageTables& t = copy.tables_;
    // The copied struct still shares its string buffers with the source, so each QString is
    // replaced on its own. A text field added to LanguageTables or its rows needs the same
    // treatment here.
    unshare(t.texts);
    unshare(t.numbers);
    unshare(t.ordinals);
    unshare(t.separators);
    for (LangSubstitution& row : t.substitutions)
        unshare(std::initializer_list<std::reference_wrapper<QString>>{row.particle, row.word,
                                                                       row.form});
    for (LangPossessive& row : t.possessives)
        unshare(std::initializer_list<std::reference_wrapper<QString>>{row.markedWord, row.form});
    unshare(std::initializer_list<std::reference_wrapper<QString>>{
        t.openQuote, t.closeQuote, copy.reportLanguage_, copy.loadedLanguage_});
    return copy;
}

QString ReportPhrases::numberWord(int number) const
{
    return number >= 0 && number < LangNumberCount ? tables_.numbers[number] : QString();
}

QString ReportPhrases::ordinalWord(int number) const
{
    return number >= 0 && number < LangOrdinalCount ? tables_.ordinals[number] : QString();
}

int ReportPhrases::greatGreatLimit() const
{
    bool ok = false;
    const int limit = text(Phrase::GREAT_GREAT_LIMIT).trimmed().toInt(&ok);
    // An empty phrase fails the conversion as well, so a call before the first load throws. Blanks
    // around the number are trimmed first: " 4 " gives 4.
    if (!ok)
        throw ProgramError(TypeMismatchError,
                           QStringLiteral("Type mismatch: GREAT_GREAT_LIMIT is not a number"));
    return limit;
}

QString ReportPhrases::phrase(QStringView tag) const
{
    const int index = FindPhraseTag(tag);
    return index < 0 ? QString() : tables_.texts[index];
}

QString ReportPhrases::separator(LangSeparator which) const
{
    return tables_.separators[static_cast<int>(which)];
}

QString ReportPhrases::DataUCase(const QString& text) const
{
    return rw::DataUCase(text, systemLocaleId_);
}

QString ReportPhrases::DataLCase(const QString& text) const
{
    return rw::DataLCase(text, systemLocaleId_);
}

QString ReportPhrases::RTPSUCase(const QString& text) const
{
    return rw::RTPSUCase(text, *rules_);
}

QString ReportPhrases::RTPSLCase(const QString& text) const
{
    return rw::RTPSLCase(text, *rules_);
}

QString ReportPhrases::CheckCatalanOf(const QString& text) const
{
    return rw::CheckCatalanOf(text, outputToHtml_, rules().ofElision());
}

} // namespace rw
