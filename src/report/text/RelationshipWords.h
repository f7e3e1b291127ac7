// RelationshipWords: the small words every relationship name and several headings rest on. The
// great prefixes of a language put in front of a grandparent or grandchild word (switching to a
// numbered form past the great-great limit), the ordinal of a number, once, twice or n times,
// the degree word of a cousin, and the by-marriage phrase. The words come only from the phrase
// table and the number and ordinal words of the report language; the object keeps no state of
// its own beyond what the run gives it.
//
// Each public call traps its errors: they go to the run's error reporter under
// "Rtpsformatting:<procedure> (<arguments>)" and the call answers the empty text. A
// GREAT_GREAT_LIMIT phrase that is not a whole number is such an error.
#pragma once

#include "report/language/GreatForms.h"
#include "report/language/LanguageRules.h"

#include <QString>

namespace rw {

class ReportPhrases;
class ReportProgramError;
struct ReportOptions;

// The flags the report driver derives from the report language before any report text.
struct LanguageFlags {
    bool portuguese = false; // "Portuguese (Europe)" or "Portuguese (Brazil)"
    bool nonEnglish = false; // neither "English (US)" nor "English (UK)"
    bool gendered = false;   // Spanish, Catalan, the two Portuguese, Italian

    static LanguageFlags of(const LanguageRules& rules);
};

class RelationshipWords : public RelationshipOrdinals {
public:
    RelationshipWords(const ReportPhrases& phrases, const ReportOptions& options,
                      ReportProgramError& reporter);

    const ReportPhrases& phrases() const { return phrases_; }
    const ReportOptions& options() const { return options_; }
    const QString& language() const { return language_; }
    const LanguageRules& rules() const { return rules_; }
    const LanguageFlags& flags() const { return flags_; }
    ReportProgramError& reporter() const { return reporter_; }

    // relation extended by the great prefixes for a word that spans generations (so
    // generations - 1 prefixes); ascending for the ancestor side.
    QString AddGreats(const QString& relation, int generations, bool ascending) const;
    // The ordinal of a positive whole number.
    QString Nth(int number) const override;
    // Once, twice, n times.
    QString DescribeTimes(int count) const;
    // The degree word of a cousin (1 the first cousin), ending in a blank when not empty.
    QString CousinType(int degree) const override;

    // Set while a generation heading is built: ordinals take their feminine form.
    void setNthForHeading(bool on) { nthForHeading_ = on; }

private:
    QString addGreats(const QString& relation, int generations, bool ascending) const;
    QString nth(int number) const;
    QString cousinType(int degree) const;
    QString numberWordLower(int number) const;

    const ReportPhrases& phrases_;
    const ReportOptions& options_;
    ReportProgramError& reporter_;
    QString language_;
    const LanguageRules& rules_;
    LanguageFlags flags_;
    bool nthForHeading_ = false;
};

// The Dutch words of a relationship by the Dutch options: the cousin word with its
// "neefzegger" gloss, the text upper-cased, and the "oomzegger" words of nephews and nieces
// (the aunt forms for a female root) as the nephew option asks.
QString DutchRelationWords(const QString& text, const ReportOptions& options, bool femaleRoot);

} // namespace rw
