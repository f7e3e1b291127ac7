// ReportPhrases: the words of the current report language, as one load of its language file
// leaves them (see LoadLangTexts): the phrase table by tag, the number words 0 to 99, the
// ordinal words 0 to 20, the possessive substitutions and forms, the code page and character
// set of report text, the separators and the quote marks. It also carries the name of the
// report language whose rules apply (during a Custom report, that of the base language) and
// the system locale that data casing follows, and answers the date routines as their
// PhraseProvider.
#pragma once

#include "dates/PhraseProvider.h"
#include "report/language/LanguageRules.h"
#include "report/language/PhraseTags.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace rw {

inline constexpr int LangNumberCount = 100; // number words 0 to 99
inline constexpr int LangOrdinalCount = 21; // ordinal words 0 to 20

// One possessive substitution: where a relationship chain holds a blank and word, word becomes
// form and the default possessive particle becomes particle.
struct LangSubstitution {
    QString particle;
    QString word;
    QString form;
};

// A word followed by the possessive marker (character 8), and its possessive form.
struct LangPossessive {
    QString markedWord;
    QString form;
};

// Everything one load sets; a load builds a fresh one, so nothing of an earlier language stays.
struct LanguageTables {
    std::array<QString, PhraseTagCount> texts;
    std::array<QString, LangNumberCount> numbers;
    std::array<QString, LangOrdinalCount> ordinals;
    QList<LangSubstitution> substitutions; // in file order
    QList<LangPossessive> possessives;     // in file order
    qint16 codePage = 1252;
    qint16 charSet = 0;
    std::array<QString, 4> separators{QStringLiteral(":"), QStringLiteral(": "),
                                      QStringLiteral(";"), QStringLiteral("; ")};
    QString openQuote;
    QString closeQuote;
};

class ReportPhrases : public PhraseProvider {
public:
    ReportPhrases() = default;

    // The language whose rules apply: "English (US)", "German", "Custom" ...
    QString reportLanguage() const override { return reportLanguage_; }
    void setReportLanguage(const QString& name)
    {
        reportLanguage_ = name;
        rules_ = &LanguageRulesFor(name);
        dateRules_ = rules_->dateRules();
        ++revision_;
    }
    // The grammar rules of that language.
    const LanguageRules& rules() const { return *rules_; }
    // The language whose file was loaded last; empty before the first load.
    const QString& loadedLanguage() const { return loadedLanguage_; }

    // Takes the tables of a load of the named language.
    void setTables(LanguageTables tables, const QString& loadedLanguage);
    const LanguageTables& tables() const { return tables_; }

    const QString& text(Phrase::Tag tag) const { return tables_.texts[tag]; }
    // For the report driver's adjustments of the English phrases after a load.
    void setText(Phrase::Tag tag, const QString& text)
    {
        tables_.texts[tag] = text;
        ++revision_;
    }
    // Counts the changes of the words and the language: a text made from the phrases and kept
    // for later is still good while the revision is the one it was made at.
    quint64 revision() const { return revision_; }
    // The same phrases, revision and all, sharing no text with these (UnsharedCopy): for a
    // thread that writes beside others from phrases of its own.
    ReportPhrases unsharedCopy() const;
    // Number word 0 to 99 and ordinal word 0 to 20; empty outside.
    QString numberWord(int number) const;
    QString ordinalWord(int number) const;
    // The phrase GREAT_GREAT_LIMIT as a number: how many greats are written out before the
    // numbered form. Throws ProgramError when the phrase is not a whole number.
    int greatGreatLimit() const;

    // The system locale that DataUCase and DataLCase follow.
    void setSystemLocaleId(std::uint32_t id) { systemLocaleId_ = id; }
    std::uint32_t systemLocaleId() const { return systemLocaleId_; }
    // Whether the report goes to HTML, where the Catalan elision passes over tags.
    void setOutputToHtml(bool html) { outputToHtml_ = html; }

    // PhraseProvider
    QString phrase(QStringView tag) const override;
    bool languageLoaded() const override { return !loadedLanguage_.isEmpty(); }
    const DateRules& dateRules() const override { return dateRules_; }
    QString numberText(int number) const override { return numberWord(number); }
    QString separator(LangSeparator which) const override;
    QString openQuote() const override { return tables_.openQuote; }
    QString closeQuote() const override { return tables_.closeQuote; }
    QString DataUCase(const QString& text) const override;
    QString DataLCase(const QString& text) const override;
    QString RTPSUCase(const QString& text) const override;
    QString RTPSLCase(const QString& text) const override;
    QString CheckCatalanOf(const QString& text) const override;

private:
    LanguageTables tables_;
    QString reportLanguage_ = QStringLiteral("English (US)");
    const LanguageRules* rules_ = &LanguageRulesFor(u"English (US)");
    DateRules dateRules_ = rules_->dateRules();
    QString loadedLanguage_;
    std::uint32_t systemLocaleId_ = 1033;
    bool outputToHtml_ = false;
    quint64 revision_ = 0;
};

} // namespace rw
