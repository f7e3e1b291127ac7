// Reading a stored date code back for a report: the date phrase of a report sentence in the
// report language and date style, and the compact forms (qualified years, year numbers, sort
// keys, age keys, see YearForms.h), all through ExtractDate.
//
// ExtractDate is a pure function of its arguments: the code, the date text as recorded, the
// event's alternate-calendar text, the mode (ten times the calendar plus the style), the report
// options below and the report language's phrases. It never fails: unreadable, unknown and
// absent dates have results of their own.
#pragma once

#include <QString>
#include <QStringView>

#include <memory>

namespace rw {

class PhraseProvider;
struct DatePhraseTexts;

// The results of a date code by style, the style being the last digit of the mode.
enum class DateStyle : int {
    QualifiedYear = 1,        // "~1850", "<1850", "45 A.D.": children lists
    CompactQualifiedYear = 2, // the same with the compact era: birth and death spans
    Phrase = 3,               // "on 1 May 1888": narratives, citations, indexes
    PhraseWithoutYear = 4,    // "on 1 May": the index of dates and anniversaries
    YearNumber = 5,           // "1888", "-44"
    SortKey = 6,              // 12 characters that sort in date order
    AgeKey = 7,               // 9 characters from which ages are computed
};

// The era texts of a report run: " B.C." / " A.D." (or " B.C.E." / " C.E."), and the compact
// forms without full stops.
struct EraTexts {
    QString bc;
    QString ad;
    QString compactBc;
    QString compactAd;
};

// The era texts for the era format option ("ERAF": 0 B.C. and A.D., 1 B.C.E. and C.E.).
EraTexts MakeEraTexts(int eraFormat, const PhraseProvider& phrases);

// The report options and run state that date phrasing reads.
struct DatePhrasingOptions {
    int dateFormat = 0;                 // "DATS": 0 "1 May 1888", 1 "May 1, 1888", 2 year only
    int quarterFormat = 1;              // "QTRF": 0 ending September, 1 3rd quarter, 2 Q3, 3 about
    bool convertAltCalendars = true;    // "CACV": give Gregorian dates for other calendars
    bool datesAsRecorded = false;       // "DDES": report the recorded text instead
    bool ignoreDateParenthetics = true; // "SCRD": leave out a bracketed remainder
    bool qualifierSymbols = false;      // "UDME": "<", "~", ">" in qualified years
    bool weekdayInForce = false;        // the running section shows days of the week
    bool inSentences = false;           // the running section writes its dates in sentences
    bool bothDateTypes = false;         // the data holds numeric dates in both day/month orders
    bool reportDataLoading = false;     // the report data is being prepared
    EraTexts eraTexts;
    // The report language's texts of the common date phrases (MakeDatePhraseTexts). With them,
    // ExtractDate writes the plain dates of a sentence straight from the code; without them, or
    // given other phrases than they were read from, it reads every text from the phrase table.
    std::shared_ptr<const DatePhraseTexts> phraseTexts;
};

// The texts of the common date phrases read once from the report language's phrases, for a
// report run whose phrases stay as they are while it runs. Read only once made: a run may share
// them between threads.
std::shared_ptr<const DatePhraseTexts> MakeDatePhraseTexts(const PhraseProvider& phrases);
// The options' date and era texts, made from `from`, as made from `to`, an unshared copy of those
// phrases (a thread's own): they then share no text with the texts they were (date texts made
// from other phrases stay theirs).
void ReadDatesFrom(DatePhrasingOptions& options, const PhraseProvider& from,
                   const PhraseProvider& to);

// The phrase or form of a date code (see DateStyle); mode is 10 x calendar + style (calendar 0
// Gregorian, 1 Hebrew, 2 Julian, 3 French Republican). Style 7 is ExtractAgeKey with the range
// start off. Results that are numbers ("0" in style 6) come as their digits.
QString ExtractDate(const QString& dateCode, const QString& recordedText,
                    const QString& altCalendarText, int mode, const DatePhrasingOptions& options,
                    const PhraseProvider& phrases);

// The number of a result given as digits (style 6), as QString::toDouble reads it: a key of
// digits alone is added up without the general parse of a double.
double SortKeyValue(QStringView digits);

// Style 6 of a Gregorian date as its number (0 for none): the sort key read straight from the
// code, without the phrase steps of ExtractDate; only a date known from its other-calendar text
// alone goes through ExtractDate.
qint64 ExtractSortNumber(QStringView dateCode, QStringView altCalendarText,
                         const DatePhrasingOptions& options, const PhraseProvider& phrases);

// Style 7 of a Gregorian date: the age key, a range keyed at 1 July of its middle year or, with
// rangeStart, of its start year.
QString ExtractAgeKey(const QString& dateCode, bool rangeStart, const QString& altCalendarText,
                      const DatePhrasingOptions& options, const PhraseProvider& phrases);

// The ExtractAgeKey of a date held in place, for the age of every event of a report: a whole
// date code of the day-month-year format is keyed straight from its digits into the object,
// without the entry steps or an allocation; any other goes through ExtractAgeKey. The view
// lives as long as the object.
class AgeKeyText {
public:
    AgeKeyText(const QString& dateCode, bool rangeStart, const QString& altCalendarText,
               const DatePhrasingOptions& options, const PhraseProvider& phrases);
    AgeKeyText(const AgeKeyText&) = delete;
    AgeKeyText& operator=(const AgeKeyText&) = delete;

    QStringView view() const { return direct_ ? QStringView(key_, 9) : QStringView(general_); }

private:
    char16_t key_[9] = {};
    bool direct_ = false;
    QString general_;
};

// The phrases an age is worded with, each one tag of the phrase table.
enum class AgeWording {
    YearsOnly,    // "AGE_YEARS_ONLY": the unit after the number of years
    FromInfancy,  // "AGED_FROM_INFANCY"
    AsAnInfant,   // "AGE_AS_AN_INFANT"
    FromAge,      // "AGED_FROM_AGE"
    Aged,         // "AGED"
    FromAgeAbout, // "AGED_FROM_AGE_ABOUT"
    AgedAbout,    // "AGED_ABOUT"
    OlderThan,    // "AGED_WHEN_OLDER_THAN"
    YoungerThan,  // "AGED_WHEN_YOUNGER_THAN"
    YearOnly,     // "AGE_YEAR_ONLY": the unit after one year; empty where the language has none
};
// The phrase of an age wording: as read with the run's common date texts (MakeDatePhraseTexts)
// when they were read from these phrases, else from the phrases themselves.
QString AgeWordingText(AgeWording wording, const DatePhrasingOptions& options,
                       const PhraseProvider& phrases);

// A date qualifier's phrase (DATE_BEFORE, DATE_AFTER) as it stands before a bare year: the
// article a German phrase keeps for a day ("nach <dem>") goes with its marker.
QString QualifierBeforeYear(QString phrase);

// The weekday phrase (SUNDAY ... SATURDAY) of a Gregorian date.
QString GetWeekday(int day, int month, int year, const PhraseProvider& phrases);

} // namespace rw
