// The relationship words of Swedish, Finnish and Danish. These languages name relatives by
// chains of possessives (farfars bror, äidinisä, farbror) with words of their own for siblings,
// uncles, aunts, nephews, nieces and cousins of every degree. Relationship naming writes the
// path as a chain of possessive step words (DescribeRelPath: the step words joined by "s " in
// Swedish and Danish, "n " in Finnish, closed by one final character); these functions turn
// that chain into the word by fixed patterns of each language. The step words come from the
// language file and must be the ones the patterns expect (FAR, MOR, SON, DOTTER; ISÄ, ÄITI,
// POIKA, TYTÄR, LAPSI; FAR, MOR, SØN, DATTER).
#pragma once

#include <QString>

namespace rw {

class RelationshipOrdinals;
class ReportPhrases;

// chain: DescribeRelPath of the path, with an empty second argument. halfRelated: the person
// shares only one parent with the root, which turns brother, sister and sibling into their
// half forms. swedishCousinStyle: the option "sKS?" (0 Kusin, Syssling ...; 1 Kusin,
// A-Kusin ...; 2 Tvåmänning, Tremänning ...; 3 Kusin, Tremänning ...).
QString SwedishRelationWord(const QString& chain, bool halfRelated, int swedishCousinStyle,
                            const ReportPhrases& phrases, const RelationshipOrdinals& ordinals);
QString FinnishRelationWord(const QString& chain, bool halfRelated, const ReportPhrases& phrases,
                            const RelationshipOrdinals& ordinals);
// The words that count a relation word or a generation's heading by its generation n, from the
// phrase GENERATION_NUMBERED ("7. polven"); the number and its full stop where the phrase is
// empty.
QString GenerationNumbered(const ReportPhrases& phrases, int n);
// special: the words for cousins, nephews, nieces, great-uncles and great-aunts; a word that the
// language cannot say with them is named again without them. Throws ProgramError when the
// phrase GREAT_GREAT_LIMIT is not a whole number.
QString DanishRelationWord(const QString& chain, bool halfRelated, bool special,
                           const ReportPhrases& phrases);

// The regular Finnish genitives of the chain (ISÄN, POIKAN, TYTÄRN ...) made the real ones
// (ISÄN, POJAN, TYTTÄREN ...), inside merged words too.
QString SubFinnPosses(const QString& text);

// The same replacements on a chain of step words as a reader sees it, word by word and in the
// word's own case: "Poikan tyttären" of "Poikan tytärn", "äidin isä" of "äitin isä".
QString FinnishStepGenitives(const QString& text);

// The first "{¬first¦second}" group of a Swedish or Finnish event phrase resolved: the second
// alternative when either condition holds (the event has a date, or a place).
QString CheckSwedishAlt(const QString& phrase, bool condition1, bool condition2);

} // namespace rw
