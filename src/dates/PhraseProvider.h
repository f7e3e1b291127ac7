// PhraseProvider: what the date routines read of the report language.
//
// The report languages (their phrase tables, number words, separators, quote marks and casing
// rules) are a subsystem of their own; the date code sees them only through this interface, so
// every date routine can be tested with a small table. PhraseTable below is the plain in-memory
// implementation: the default English texts until a language file is loaded, and the fixture of
// the tests.
#pragma once

#include "dates/DateRules.h"

#include <QHash>
#include <QString>
#include <QStringView>

namespace rw {

// The four separator texts of a report language, in their fixed order.
enum class LangSeparator { Colon = 0, ColonSpace = 1, Semicolon = 2, SemicolonSpace = 3 };

class PhraseProvider {
public:
    virtual ~PhraseProvider() = default;

    // The phrase of a tag of the language's phrase table ("JANUARY", "DATE_ON", "ERA_BC", ...);
    // the empty text when the table has none.
    virtual QString phrase(QStringView tag) const = 0;
    // False while the phrase table holds only the one empty entry it has before any report
    // language is loaded (the editor at start-up).
    virtual bool languageLoaded() const = 0;
    // The language's name as the language files give it: "English (US)", "German", "Custom", ...
    // It tells one language from another; what a language does is in its rules.
    virtual QString reportLanguage() const = 0;
    // The rules the language's dates, ages and month names follow.
    virtual const DateRules& dateRules() const = 0;
    // The number word of 0 to 99 (the language file's lines tagged with a number); empty else.
    virtual QString numberText(int number) const = 0;

    // ":", ": ", ";", "; ", each with a no-break space in front in the French languages.
    virtual QString separator(LangSeparator which) const;
    // The opening and closing quote characters of the language.
    virtual QString openQuote() const { return QStringLiteral("\""); }
    virtual QString closeQuote() const { return QStringLiteral("\""); }

    // Casing of data texts by the system locale's rules; the length is kept, so positions found
    // in the upper-cased copy hold in the original.
    virtual QString DataUCase(const QString& text) const;
    virtual QString DataLCase(const QString& text) const;
    // Casing by the report language's rules.
    virtual QString RTPSUCase(const QString& text) const { return DataUCase(text); }
    virtual QString RTPSLCase(const QString& text) const { return DataLCase(text); }

    // The ordinal of a positive number ("3rd") from the phrases Nth1 to Nth12, "<num>" replaced
    // by the digits; the relationship-naming rules may resolve more (gender alternatives).
    virtual QString Nth(int number) const;
    // The elision of "de" settled: every "{¬de/d'} " becomes "de " or "d'" by the word that
    // follows, as Catalan or French elide ("de " always in the other languages). The report
    // languages implement it; this default leaves the text as it is.
    virtual QString CheckCatalanOf(const QString& text) const { return text; }
};

// An in-memory phrase table. With no language set it answers as before any language is
// loaded: no phrases, English (US) separators and quotes, the rules of no language.
class PhraseTable : public PhraseProvider {
public:
    PhraseTable() = default;
    // The built-in English (US) texts of the date, era and age phrases, month names included.
    static PhraseTable englishUS();

    void setLanguage(const QString& name) { language_ = name; }
    void setDateRules(const DateRules& rules) { rules_ = rules; }
    void setPhrase(const QString& tag, const QString& text);
    void setNumberText(int number, const QString& text);

    QString phrase(QStringView tag) const override;
    bool languageLoaded() const override { return !language_.isEmpty(); }
    QString reportLanguage() const override { return language_; }
    const DateRules& dateRules() const override { return rules_; }
    QString numberText(int number) const override;
    QString openQuote() const override { return open_; }
    QString closeQuote() const override { return close_; }

private:
    QString language_;
    DateRules rules_;
    QHash<QString, QString> phrases_;
    QHash<int, QString> numbers_;
    QString open_ = QStringLiteral("\"");
    QString close_ = QStringLiteral("\"");
};

} // namespace rw
