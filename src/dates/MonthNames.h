// Month names and codes of the four calendars, and the month words of free-text dates.
//
// Month numbers run 1-12 in the Gregorian and Julian calendars and 1-13 in the Hebrew (from
// Tishrei; Adar 6, Adar Sheni 7, Elul 13) and French Republican calendars (13: the complementary
// days). All comparisons are exact and case-sensitive; callers upper-case a word first where case
// should not matter.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

class PhraseProvider;

enum CalendarCode : int { Gregorian = 0, Hebrew = 1, Julian = 2, FrenchRepublican = 3 };

// The month of a free-text month word, given in capitals: the English names and codes, and the
// month words of the other languages that dates are written in, as whole words or their known
// abbreviations. 0 when the word is no month word.
int IsAlphaMonth(QStringView word);

// The month of a GEDCOM month code of the calendar ("JAN", "TSH", "VEND", ...); 0 when none.
int StandardMonthNum(int calendar, QStringView code);
int GetHebrewMonthNumber(QStringView code); // "ADA" is read as Adar, month 6
int GetFrenchMonthNumber(QStringView code);

// The GEDCOM month code and the English name of a plain month number; empty when the calendar
// has no such month.
QString ShortMonth(int calendar, int month);
QString LongMonthEnglish(int calendar, int month);
// The same as views of the constant tables, for loops that compare many words.
QStringView ShortMonthView(int calendar, int month);
QStringView LongMonthEnglishView(int calendar, int month);

// The month name of the report language for a month number, which may carry the 50 of a month
// written as a word. Civil months come from the phrase table ("JANUARY" ...), English before any
// language is loaded; Hebrew and French Republican names are the same in every language. A month
// the calendar does not have comes back as its number; an unknown calendar gives empty text.
QString LongMonth(int calendar, int month, const PhraseProvider& phrases);
// As LongMonth, in the case of DateNameInText.
QString CasedLongMonth(int calendar, int month, const PhraseProvider& phrases);
// A month's or a weekday's name as it stands inside a sentence: capitalised in English and
// German (and Custom, which keeps what its file says), lower case in the other languages
// ("16 september 1991 (maandag)").
QString DateNameInText(const QString& name, const PhraseProvider& phrases);

// The Gregorian month of a date without a day after the "in" of the languages that put it in
// another case than after a day: Czech "v lednu", Slovak "v januári", Polish "w styczniu";
// CasedLongMonth in every other language and calendar.
QString CasedMonthAlone(int calendar, int month, const PhraseProvider& phrases);

// The Czech, Slovak and Polish month in the instrumental that "before" and "between" govern
// ("před březnem", "przed marcem", "medzi marcom"); other languages' months as CasedLongMonth.
QString CasedMonthInstrumental(int calendar, int month, const PhraseProvider& phrases);
// A month standing by itself as a heading or in a list of months: the nominative where the
// phrase table holds the form that follows a day (Czech "Leden", not "Ledna"; Slovak "Január";
// Polish "Styczeń"), the phrase table's name elsewhere.
QString MonthAsHeading(int calendar, int month, const PhraseProvider& phrases);

// The text with the month codes of that calendar that stand as words of their own written out
// ("5 ADA 5770" to "5 Adar 5770"), trimmed.
QString ExpandFrenchMonth(const QString& text);
QString ExpandHebrewMonth(const QString& text);

} // namespace rw
