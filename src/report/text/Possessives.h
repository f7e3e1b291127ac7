// Possessive chains of relationship words in the report language, and the vowel test that the
// French elision and the choice of "a" or "an" ask.
//
// Relationship naming writes a chain the English way, the words joined by "'s " ("father's
// brother's son"); ReversePossessive turns it into the order of the languages that join the
// words with their word for "of", last word first. In Czech, Slovak and Polish a word followed
// by PossessiveMark takes its possessive form from the language's table (SubCzechSlovakPoss).
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

class ReportPhrases;
class SentenceContext;

// The text opens with a vowel: A, E, I, O or U, accented or not (so also Æ, Œ, Ø); Y is no
// vowel, nor is an empty text.
bool IsVowel(QStringView text);

// The relationship word as it follows the word before it: "of part " (in French "de l'part "
// before a vowel), with the first matching "of" substitution of the language applied ("del
// padre ", "da mãe ").
QString LinkedPart(QString part, const SentenceContext& context);

// Every word marked with PossessiveMark in its possessive form, by the rows of the language's
// possessive table (exact case first, then the small-letter form of the word); a mark that no
// row resolves becomes " --".
QString SubCzechSlovakPoss(const QString& text, const ReportPhrases& phrases);

// A Polish relationship word in the genitive, by the language's possessive table: the part's
// own row, or its first word's ("wnuczki", "syna przyrodniego"); a word no row knows as it is.
QString PolishGenitive(const QString& part, const ReportPhrases& phrases);

// The West Slavic partner of a relative without marriage: the name after "partnerem",
// "partnerkou", in the genitive they govern, then the relative in the same case with the
// reflexive possessive ("byl partnerem osoby Avis Dunn, své neteře", "był partnerem Avis Dunn,
// swojej bratanicy"). Polish declines a name of known sex itself and drops the carrier before
// it; Czech and Slovak keep the name in its own form after the carrier.
QString WestSlavicPartnerOfRelative(const ReportPhrases& phrases, const QString& lead,
                                    const QString& partner, const QString& relation,
                                    QStringView partnerSex);

// The Polish chain of marked words in the Polish order: the genitive follows the word it
// belongs to, so "wnuczka<mark> mąż" becomes "mąż wnuczki" and "kuzyn<mark> syn<mark> żona"
// "żona syna kuzyna". A part the table does not know takes the genitive of its first word
// ("mąż wnuczki rodzeństwa"); a comma's qualifier (", różnica jednego pokolenia") ends the
// chain.
QString PolishPossessiveChain(const QString& text, const ReportPhrases& phrases);

// The same chain in Czech and Slovak: "sestřenice<mark> manžel" becomes "manžel sestřenice",
// "matka<mark> otec" "otec matky", each word after the first in the genitive.
QString CzechSlovakPossessiveChain(const QString& text, const ReportPhrases& phrases);

// A Czech or Slovak chain taken apart for the root's name to join it: text keeps the word of
// the person described ("manžel"); between holds the genitives after it (" dcery", each with
// its blank before), nearest the genitive of the root's nearest relative (" sestřenice"), which
// the root's possessive adjective precedes, and qualifier the comma's part of the words.
struct ChainOfGenitives {
    QString between;
    QString nearest;
    bool nearestFemale = false;
    QString qualifier;
};
ChainOfGenitives SplitCzechSlovakChain(QString& text, const ReportPhrases& phrases);
// The ending of a root's possessive adjective in the genitive, agreeing with the relative it
// stands before: Czech "Victoriiny sestřenice", "Albertova vnuka"; Slovak "Victoriinej",
// "Albertovho".
QString CzechSlovakOwnerInGenitive(bool rootFemale, bool relativeFemale, bool slovak);

// The chain reversed: "A's B's C" gives "C of B of A" (REVERSE_POSSESSIVE_DEFAULT), with the
// language's substitutions of contracted forms, "de l'" before a vowel in French, and a comma
// carried behind the part that held one. When relationship paths are written with names, a
// name held between two BulletMark characters stays with the word before it.
QString ReversePossessive(const QString& text, const SentenceContext& context);

} // namespace rw
