// Words whose form depends on the sound of the word after them. Italian writes "ad" and "ed"
// for the preposition "a" and the conjunction "e" before a word that opens with the same vowel
// ("ad Atene", "Filippo ed Elisabetta"), Spanish "e" for "y" before an "i" ("Fernando e
// Isabel"), as their files' EUPHONIC_FORMS give them; French and Catalan elide "de" before a
// vowel; a count of times is written as its number is ("dreimal", "43-mal").
#pragma once

#include "report/language/PhraseTags.h"

#include <QString>
#include <QStringView>

namespace rw {

class ReportPhrases;

// The phrase word as it stands before next, in the form the sound of next asks ("ed Elena", "e
// Isabella"). In next, marks and the target part of a link are passed over to its first
// visible letter. A place's "in" before a land is the land's preposition of the language's
// file ("en England", "au Vietnam", "dans le Surrey", "in Victoria, Australia").
QString WordBefore(const ReportPhrases& phrases, Phrase::Tag word, QStringView next);

// Czech and Slovak "s", "z" and "v" take a vowel before a word that opens with a like sound:
// "se Sarah", "ze Sandringham House", "ve Windsor Castle"; Slovak "so", "zo", "vo". Any other
// word or language: the preposition as it stands.
QString VocalisedPreposition(const ReportPhrases& phrases, const QString& preposition,
                             QStringView next);

// Two names joined by the language's "and": "Anna and Ben", "Filippo ed Elisabetta".
QString JoinedWithAnd(const ReportPhrases& phrases, const QString& left, const QString& right);

// A lead that ends in "de " before a name, elided where French or Catalan elide before the
// name's first sound: "Naissance d'Elizabeth", "Naixement d'Helga"; otherwise the lead.
QString OfBeforeName(const ReportPhrases& phrases, const QString& lead, QStringView name);

// lead, which ends with the opening quotation mark of a quoted name, with the "de" before the
// mark elided as OfBeforeName elides it before the name ("sous le nom d'« Alix »").
QString OfBeforeQuotedName(const ReportPhrases& phrases, const QString& lead, QStringView name);

// The N_TIMES phrase with its number, in words or in digits: a language that writes the word
// as one with a number in letters ("dreimal", "driemaal") sets it apart from digits as its
// spelling asks ("43-mal", "43 maal").
QString TimesWithNumber(const ReportPhrases& phrases, const QString& number);

// A count of times (two or more) among counts in digits: TWICE where the language has a word of
// its own for it ("twice", "kahdesti"), else the count in digits as the others stand ("2 gange"
// beside "3 gange", never "to gange").
QString CountOfTimes(const ReportPhrases& phrases, int count);

} // namespace rw
