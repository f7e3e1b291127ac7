// Single words and short pieces of report text about a person: the pronoun (or first name)
// that stands for the person in a sentence, the kinship word of a child, the indefinite
// article before an occupation, the life span; and the merging of a name's or place's own full
// stop (NameStopMark) with the sentence's.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class PhraseProvider;
class SentenceContext;

// The word for the person in a sentence: the first name (nickname included) when firstNameAllowed
// and events are not written as bullets; else GENERAL_HE or GENERAL_SHE by sex, lower-cased when
// lowerCase; a person of unknown sex is named, never "he".
QString HeShe(SentenceContext& context, qint32 person, bool lowerCase, bool firstNameAllowed);

// BIRTH_SON, BIRTH_DAUGHTER or BIRTH_CHILD by the person's sex.
QString SonDaughter(const SentenceContext& context, qint32 person);

// The template with each "<ana>" replaced by the indefinite article for the word (by its first
// letter and the sex), then a blank and the word. A word that starts with a digit takes no
// article and follows the template directly; a template without "<ana>" is followed by a blank
// and the word.
QString PrepAorAn(const QString& phraseTemplate, const QString& word, const QString& sex,
                  const SentenceContext& context);

// "1801-1870" from the birth and death dates in the compact life-span style, optionally
// " (1801-1870)"; a missing or unreadable side is a blank. Empty when neither date is known and
// for a person whose details are withheld.
QString BornDied(const SentenceContext& context, qint32 person, bool inBrackets);

// Every NameStopMark resolved: merged with a full stop that follows it (also across the end of
// a link), otherwise written as a full stop.
QString CheckDateNamePlacePeriods(const QString& text);

// For a page that shows no reference numbers: a NameStopMark, the end of its link, one
// cross-reference and a full stop lose the full stop, so that the name's own closes the sentence
// once the reference is dropped. Runs before CheckDateNamePlacePeriods.
QString MergeNameStopsOverHiddenRefs(const QString& text);

} // namespace rw
