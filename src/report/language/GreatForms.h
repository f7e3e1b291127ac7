// Great-grand forms of the languages that do not simply repeat a "great" prefix: the whole word
// for an ancestor, descendant, great-uncle or great-nephew at a level in Spanish, Catalan,
// Portuguese and Dutch; the Norwegian rework of the prefixes; the Italian Bisnonno, Trisavolo
// and Quadrisavolo forms and the counted Nonno of remote ancestors; the hyphens between repeated
// Czech, Slovak and Polish "pra" prefixes.
//
// A level n stands for n - 1 steps of great beyond the base word: with the grandparent word,
// level 2 is the great-grandparent. The Italian function counts greats instead (1 for the
// great-grandparent). Words come from the phrase table; only the prefixes, endings and key
// fragments written here are fixed.
#pragma once

#include <QString>

namespace rw {

class ReportPhrases;

// The ordinals that relationship naming gives: "3rd", and the degree word of a cousin
// ("Third ", ending in a blank when not empty).
class RelationshipOrdinals {
public:
    virtual ~RelationshipOrdinals() = default;
    virtual QString Nth(int number) const = 0;
    virtual QString CousinType(int degree) const = 0;
};

QString SpanishAddGreats(const QString& word, int level, bool up, const ReportPhrases& phrases,
                         const RelationshipOrdinals& ordinals);
QString CatalanAddGreats(const QString& word, int level, const ReportPhrases& phrases,
                         const RelationshipOrdinals& ordinals);
QString PortugueseAddGreats(const QString& word, int level, const ReportPhrases& phrases,
                            const RelationshipOrdinals& ordinals);
// Throws ProgramError when the phrase GREAT_GREAT_LIMIT is not a whole number.
QString DutchAddGreats(const QString& word, int level, bool up, const ReportPhrases& phrases);
// word as the general great-form built it for Norwegian, its count phrase in front; count the
// number of greats written into that phrase, 0 when the prefixes stand one by one.
QString NorwegianAdjustGreats(const QString& word, int count, const ReportPhrases& phrases);

// Norwegian, the number-word style of cousins: the cousin word of either sex becomes "menning"
// after the count's number word, as one word of either sex: "tremenning", "firmenning",
// "sjumenning".
QString NorwegianMenning(const QString& cousinWord, const QString& number,
                         const ReportPhrases& phrases);
// A cousin word with its degree word (CousinType, its blank after it): the degree before the
// word ("Quinto Cugino"), or where the language counts a cousin's degree after the word, in the
// language's degree phrase COUSIN_DISTANCE, whose noun the ordinal agrees with ("Cugina di
// secondo grado").
QString CousinWithDegree(const QString& cousinWord, const QString& degreeWord,
                         const ReportPhrases& phrases);
// female: the relative's sex, which a counted Nonno takes ("5ª Nonna") where the word is of
// either sex; a "Nonna" or "Nonno" keeps its own, and the words after it ("7ª Nonna acquisita").
QString CheckItalianGreats(const QString& word, int greats, bool female);
// Czech, Slovak and Polish: word with greats more prefixes of "pra", counting those it holds
// ("Pradědeček" and 2 give "Praprapradědeček"), written solid as the languages spell them; past
// GREAT_GREAT_LIMIT prefixes the count phrase ("<int>x pra") stands for all of them, as native
// genealogists count: "5x pradědeček", "4x prababcia". The "pra" of a grandparent word is its
// own and no great: "Prarodič" and 4 give "4x praprarodič", as its grandfather is the
// "4x pradědeček". Throws ProgramError when the limit is not a whole number.
QString WestSlavicAddGreats(const QString& word, int greats, bool up, const ReportPhrases& phrases);
// For Czech, Slovak and Polish: the text up to a possessive marker (character 8) in lower case
// with its repeated "pra" written solid ("Pra-prababička" gives "praprababička").
QString CheckCzechPra(const QString& text);

} // namespace rw
