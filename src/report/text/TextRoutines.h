// Small text routines that the sentence writers share: the text written for a missing surname,
// the not-married test of a family, a line for the processing log, a capital first letter, the
// removal of leading mark-up tags and the translation of coded description parts. The exact
// replace and search that the clean-ups run many times per person are core/Strings.h's.
//
// The weekday phrase of a date is GetWeekday (dates/DatePhrasing.h) and the standard-date test
// IsStandardDate (gedcom/dates/DateParser.h); the sentences call those directly.
#pragma once

#include "core/Strings.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace rw {

class PhraseProvider;
class ReportModel;
class SentenceContext;
struct AgeContext;
struct ReportEvent;

// What stands for a surname that is missing or judged unknown: "?" under UNQU, the user's
// text UNST under UNSP, else the phrase UNK_UNKNOWN in the form for the person's sex code
// ("(sconosciuto)", "(sconosciuta)").
QString UnknownLastName(const SentenceContext& context, QStringView sex);
// The person's sex code, empty outside the person table.
QStringView SexOf(const SentenceContext& context, qint32 person);

// The person cannot have been alive at the event (after the dated death, or too long after the
// birth when no death is dated): nobody has an age at such an event.
bool EventPastLifetime(const ReportModel& model, qint32 person, const ReportEvent& event,
                       const AgeContext& ages);

// The family is not known to have married: its status is -1 (never) or 0 (not recorded).
bool NotMarried(const ReportModel& model, qint32 family);

// Appends one line to the processing log of the context (nothing when it keeps none).
void RTPSProcRepAddItem(const SentenceContext& context, const QString& line);

// The text with its first character upper-cased by the data rules of the system locale.
QString UpperCaseFirst(const QString& text, const PhraseProvider& phrases);
// Every sentence after the first of a text opens with a capital: the letter after each full
// stop and its two blanks. A language that leaves out the subject pronoun opens a sentence
// with its verb (".  fu anche il compagno di", ".   divorció"); the blank the empty pronoun
// leaves goes too.
void CapitaliseAfterStops(QString& text, const PhraseProvider& phrases);
// The text with its first character lower-cased by the report language's rules.
QString LowerCaseFirst(const QString& text, const PhraseProvider& phrases);
// The first letter of the visible text lower-cased; a link's kind and target stay as they are.
QString LowerFirstVisibleLetter(QString text, const PhraseProvider& phrases);

// The text without the tags that lead it ("<b><i>Word" gives "Word"); a text whose leading
// "<" is never closed comes back whole.
QString RemoveLeadingHTML(const QString& text);

// A physical description read from another program's file carries its labelled parts as codes
// (OpenBracketMark and HAI, EYE, HEI, WEI, DES, MED or PHY); each becomes its phrase.
QString TranslateBNQDescParts(const QString& text, const SentenceContext& context);

} // namespace rw
