// A title that stands for a person's unknown given names, in running text.
//
// A person recorded without given names is named by the title of his or her sex and the
// surname ("Sig. Hill", "Sr. Hill", "Pan Hill": the phrases UNK_MR and UNK_MS), and the name
// marks such a title with the mark of the person's sex (TitleNameMark for a man, WomansTitleMark
// for a woman), so the title's gender is the person's, whatever the title's words or the
// punctuation after them. Inside a sentence the title is a noun before the
// surname, and the languages of LanguageRules::titlesInRunningText treat it as one:
//   Italian, Spanish, Catalan, Portuguese: the article of the title's gender, joined with the
//     preposition before it: "sposò la sig.ra Hill", "figlio del sig. Hill e della sig.ra
//     Smith", "Il sig. Hill morì", "se casó con el Sr. Hill", "fill del Sr. Hill", "filho do
//     Sr. Hill"; Italian prose writes the title in small letters;
//   Czech, Slovak, Polish: the title in small letters after a word of the sentence ("a paní
//     Hill", "i pani Hill"); after a carrier word ("osobou", "osoby", "osobu", "osobě"; Polish
//     "osobą", "osoby", "osobę") the carrier goes and the title and a man's surname take its
//     case: "s panem Hillem", "historii pana Hilla", "s pánom Hillom", "z panem Hillem". A
//     surname Czech or Slovak cannot decline by its letters (one that ends in a vowel or a
//     sibilant) stays as it is beside the declined title, which carries the case ("s panem
//     Lee"); a woman's name keeps the carrier where the language's rules would decline it;
//   Swedish, Danish, Norwegian, Finnish, Dutch: the title in small letters after a word of the
//     sentence, nothing more ("gift med hr. Hill", "søn af hr. Hill og fru Smith", "herra
//     Hillin kanssa": a Finnish surname takes its case ending as any name does; "zoon van
//     dhr. Hill en mevr. Smith").
// A title that follows no word (a heading, a list, an index row, after a comma or a colon) or
// stands in capitals (a heading's name) keeps its form and takes nothing. A title at the very
// start of the text opens a sentence only where the caller says so.
#pragma once

#include <QString>

#include <cstdint>

namespace rw {

class ReportPhrases;

enum class TextOpening : std::uint8_t { Label, Sentence };

// The text with every title mark settled as above and taken out. A text without the marks
// comes back as it is, so it may be called for every language.
QString TitlesInRunningText(const ReportPhrases& phrases, const QString& text,
                            TextOpening opening = TextOpening::Label);

// Czech and Slovak: a man called by his title ("Pan Hill" after its TitleNameMark) in the
// genitive, the title and the surnames that decline ("Pana Hilla"), for a slot that governs it
// ("jako syn pana Hilla"); the mark stays for TitlesInRunningText. Any other name, and
// every other language, comes back as it is.
QString TitledManInGenitive(const ReportPhrases& phrases, const QString& name);

// The text without its title marks: the titles as the phrases write them.
QString WithoutTitleMarks(QString text);

// The lead and the words after it, joined by a blank; where the lead ends in a preposition
// that the language joins with the article opening next, the two make one word: Portuguese
// "foi companheiro de" and "a sua prima" give "foi companheiro da sua prima", Catalan "de" and
// "el seu cosí" give "del seu cosí".
QString JoinedAfterPreposition(const ReportPhrases& phrases, const QString& lead,
                               const QString& next);

} // namespace rw
