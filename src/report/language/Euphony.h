// Italian writes "ad" and "ed" for the preposition "a" and the conjunction "e" before a word
// that opens with the same vowel ("ad Atene", "Filippo ed Elisabetta"); before any other word,
// and in every other language, the word stays as the phrase file writes it.
#pragma once

#include "report/language/PhraseTags.h"

#include <QString>
#include <QStringView>

namespace rw {

class ReportPhrases;

// The phrase word as it stands before next. In next, marks and the target part of a link are
// passed over to its first visible letter.
QString WordBefore(const ReportPhrases& phrases, Phrase::Tag word, QStringView next);

// Two names joined by the language's "and": "Anna and Ben", "Filippo ed Elisabetta".
QString JoinedWithAnd(const ReportPhrases& phrases, const QString& left, const QString& right);

} // namespace rw
