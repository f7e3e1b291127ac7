// What the relationship tests share: the shipped English phrases, small phrase fixtures of
// other languages, and a report run over a family built by hand (model, analysis, words and
// names).
#pragma once

#include "FamilyBuilder.h"

#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"
#include "support/EnglishReportTables.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace rw::testing {

inline ReportPhrases PhrasesOf(const QString& language, LanguageTables tables)
{
    ReportPhrases phrases;
    phrases.setTables(std::move(tables), language);
    phrases.setReportLanguage(language);
    return phrases;
}

inline ReportPhrases English()
{
    return PhrasesOf(QStringLiteral("English (US)"), EnglishReportTables());
}

inline std::string S(const QString& s)
{
    return s.toStdString();
}

// The English tables with some phrases set otherwise: a language fixture is the English file
// with the phrases that the language's rules read.
inline ReportPhrases Fixture(const QString& language,
                             std::initializer_list<std::pair<Phrase::Tag, const char*>> phrases)
{
    LanguageTables tables = EnglishReportTables();
    for (const auto& [tag, text] : phrases)
        tables.texts[tag] = QString::fromUtf8(text).replace(u'{', QStringLiteral("{\u00AC"));
    return PhrasesOf(language, std::move(tables));
}

// A report over a family built by hand: the analysis from a subject, then the words and the
// names, with "<first name>" standing in for each first name (the person's identifier).
struct RelationRun {
    FamilyBuilder& family;
    ReportOptions options;
    RunContext context;
    Population pop;
    ReportPhrases phrases;
    std::unique_ptr<RelationshipWords> words;
    std::unique_ptr<SentenceContext> sentences;
    std::unique_ptr<RelationshipNames> names;

    RelationRun(FamilyBuilder& f, ReportPhrases p, ReportOptions o = {})
        : family(f), options(o), phrases(std::move(p))
    {
    }
    void analyse(qint32 subject)
    {
        PopulationAnalysis analysis(family.model, options, context, pop);
        analysis.Run(family.model.ReportIndis[subject].IndiId.toString());
        make();
    }
    void make()
    {
        words = std::make_unique<RelationshipWords>(phrases, options, context.errorReporter());
        RelationNameHooks hooks;
        hooks.firstName = [this](qint32 p) {
            return family.model.ReportIndis[p].IndiId.toString();
        };
        hooks.fullName = [this](qint32 p) {
            return QStringLiteral("Full ") + family.model.ReportIndis[p].IndiId.toString();
        };
        sentences = std::make_unique<SentenceContext>(family.model, pop, options, phrases);
        names = std::make_unique<RelationshipNames>(*words, *sentences, hooks);
    }
};

} // namespace rw::testing
