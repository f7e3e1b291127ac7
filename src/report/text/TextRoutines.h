// Small text routines that the sentence writers share: the text written for a missing surname,
// the not-married test of a family, a line for the processing log, a capital first letter, the
// removal of leading mark-up tags, the translation of coded description parts, and the exact
// replace that the sentence clean-ups run many times per person.
//
// The weekday phrase of a date is GetWeekday (dates/DatePhrasing.h) and the standard-date test
// IsStandardDate (gedcom/dates/DateParser.h); the sentences call those directly.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace rw {

class PhraseProvider;
class ReportModel;
class SentenceContext;

// What stands for a surname that is missing or judged unknown: "?" under UNQU, the user's
// text UNST under UNSP, else the phrase UNK_UNKNOWN.
QString UnknownLastName(const SentenceContext& context);

// The family is not known to have married: its status is -1 (never) or 0 (not recorded).
bool NotMarried(const ReportModel& model, qint32 family);

// Appends one line to the processing log of the context (nothing when it keeps none).
void RTPSProcRepAddItem(const SentenceContext& context, const QString& line);

// The text with its first character upper-cased by the data rules of the system locale.
QString UpperCaseFirst(const QString& text, const PhraseProvider& phrases);

// The text without the tags that lead it ("<b><i>Word" gives "Word"); a text whose leading
// "<" is never closed comes back whole.
QString RemoveLeadingHTML(const QString& text);

// A physical description read from another program's file carries its labelled parts as codes
// (OpenBracketMark and HAI, EYE, HEI, WEI, DES, MED or PHY); each becomes its phrase.
QString TranslateBNQDescParts(const QString& text, const SentenceContext& context);

// Every occurrence of what in text, found left to right without overlap, replaced by with: the
// result of QString::replace with case counting, at a fraction of its cost on the short texts
// of a sentence (no search tables are built, and a text without what is left untouched, shared
// and unallocated). An empty what is handed to QString::replace.
void ReplaceEvery(QString& text, QStringView what, QStringView with);
// ReplaceEvery with the empty text: every occurrence removed.
inline void RemoveEvery(QString& text, QStringView what)
{
    ReplaceEvery(text, what, {});
}
// The position of the first what in text at or after from, or -1; exact, as QString::indexOf.
qsizetype FindText(QStringView text, QStringView what, qsizetype from = 0);
// text holds what (FindText found it).
inline bool ContainsText(QStringView text, QStringView what)
{
    return FindText(text, what) >= 0;
}

} // namespace rw
