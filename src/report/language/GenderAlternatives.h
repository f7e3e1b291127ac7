// Gender alternatives inside phrases. A language file writes the forms for a man and for a woman
// in braces, "{his/her}", or a single form for women only, "{e}"; the loader stores every "{" as
// "{¬" (GenderOpen), and GenderString picks the form for a person's sex code.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace rw {

struct LanguageRules;

inline const QString GenderOpen = QStringLiteral("{\u00AC");

// text with each alternative resolved: "F" takes the form after the first "/" (or the single
// form), every other sex code the form before it (or nothing). A "{¬" with no "}" after it is
// written as a plain "{" and the rest of the text.
QString GenderString(QStringView text, QStringView sex);

// text resolved for a person's sex code as GenderString does it, except that where the language
// tells the sex in its verbs and has no form for either, a person of unknown sex (any code but
// "M" and "F") is given both forms: "{/a}" as "(a)", "{m/f}" as "m/f" ("urodził(a) się",
// "rozwiódł/rozwiodła się"); a language that writes a feminine ending in brackets gives such
// an ending so ("est né(e)") and the man's form of a pair.
QString GenderStringFor(const LanguageRules& rules, QStringView text, QStringView sex);

// One text of the two a word or phrase takes for a man (male) and a woman (female), for a person
// of unknown sex, word by word: a word both share stays, a word that differs only in its ending
// gives both endings ("primo/a hermano/a", "irmão/ã", "cousin(e) germain(e)"), any other pair
// both words ("neef/nicht"); a pair that neutral gives its word for either sex ("fils" and "fille"
// make "enfant"). Texts of another number of words, or of more than two words that differ, are
// given whole, male/female.
struct NeutralWord {
    QString male, female, either;
};
QString BothForms(const LanguageRules& rules, QStringView male, QStringView female,
                  const std::vector<NeutralWord>& neutral = {});

} // namespace rw
