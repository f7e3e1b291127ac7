// The elision of "de" in Catalan and French: phrases write the preposition as "{¬de/d'} "
// ("{¬De/D'} " where it opens a sentence) because they cannot know the word that follows;
// CheckCatalanOf settles each such form once the text is complete, by the rule of the language:
// "d'" before a vowel or a silent h and a vowel, "de " before a consonant and before a letter
// that sounds as one ("de Iolanda", "de Yolande"). Blanks, tabs, the target part of an internal
// link and, in HTML output, tags between the form and the word are passed over and kept.
#pragma once

#include "report/language/LanguageRules.h"

#include <QChar>
#include <QString>
#include <QStringView>

namespace rw {

inline const QString CatalanOfForm = QStringLiteral("{\u00AC"
                                                    "de/d'} ");

// The form that opens a sentence: "De George", "D'Alexander".
inline const QString CatalanCapitalOfForm = QStringLiteral("{\u00AC"
                                                           "De/D'} ");

// A letter whose base letter is A, E, I, O or U (accents count, H and Y do not), or Æ, Œ, Ø.
bool IsVowel(QChar letter);

// Whether "de" elides before the word: before a vowel, also after a silent h ("d'Antoni",
// "d'Eulàlia", "d'Helena", "d'hereu"), but not before an i or u that sounds as a consonant
// before another vowel ("de Iolanda", "de Huelva", "de hiena") nor before a foreign name whose
// h its language sounds ("de Henry", "de Hans").
bool CatalanElidesBefore(QStringView word);

// Whether French elides "de" before the word: before a vowel, a silent h and a vowel ("d'Anne",
// "d'Henry", "d'Hélène") and a y that sounds as a vowel ("d'Yves"); not before a y that sounds
// as a consonant ("de Yolande") nor before the names whose h French sounds ("de Habsbourg",
// "de Hohenzollern", "de Hanovre"). Capitals or not.
bool FrenchElidesBefore(QStringView word);

// Whether "de" elides before the word by the rule; never for None.
bool ElidesBefore(OfElision rule, QStringView word);

// The text with every elision form settled by the rule (None writes "de " and "De " always). A
// text without the form comes back unchanged, so it may be called for every language.
QString CheckCatalanOf(QStringView text, bool outputToHtml, OfElision rule = OfElision::Catalan);

} // namespace rw
