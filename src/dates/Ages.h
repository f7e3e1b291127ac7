// Ages at events: computed from the birth date and the event date, or taken from the age recorded
// with the event, and worded in the report language ("aged 42 years", "aged about 41 years",
// "as an infant", "from the age of 20 years").
#pragma once

#include <QString>

#include <optional>

namespace rw {

class PhraseProvider;
struct DatePhrasingOptions;

// What the age routines read besides their arguments.
struct AgeContext {
    const DatePhrasingOptions& dates;
    const PhraseProvider& phrases;
    // A christening or baptism is being worded: an event in the year of birth gets no
    // "as an infant".
    bool phrasingChristening = false;
};

// The date fields of one report event that ages read.
struct EventDates {
    QString dateCode;
    QString recordedDate;
    QString calendarText;   // the event's alternate-calendar text, or empty
    double recordedAge = 0; // the age recorded with the event (an age code), 0 when none
};

// The age phrase of an event, beginning with ", " so that it follows a date or a name; empty when
// no age can be said. A recorded age wins over the dates. With numberOnly the result is the
// number of years and its unit ("42 years"). With rangeStart an event that is a period is
// measured at its start and worded as such ("from the age of ...").
QString DateAge(bool numberOnly, bool rangeStart, const QString& birthCode,
                const QString& birthCalendarText, const QString& eventCode,
                const QString& eventCalendarText, double recordedAge, const AgeContext& context);

// The age of an event as the number of years with its unit, led by the qualifier that the age
// phrase of the same dates would give it ("about 42 years" for a year-only date, "over 42
// years"): the words of that phrase between the plain phrase's lead ("aged ") and the number.
// Where the phrases do not share the lead, a bound takes the words of a recorded age's bound
// ("menos de 42 años", "unter 42 Jahren"), an age of about the bare number. A recorded age
// gives the bare number.
QString QualifiedDateAge(const QString& birthCode, const QString& birthCalendarText,
                         const QString& eventCode, const QString& eventCalendarText,
                         double recordedAge, const AgeContext& context);

// The whole years between birth and event for the report statistics; no value when the event
// carries a recorded age or the dates give no age.
std::optional<int> DateAgeNumber(const QString& birthCode, const QString& birthCalendarText,
                                 const QString& eventCode, const QString& eventCalendarText,
                                 const AgeContext& context);

// The wording of a recorded age code: "less than 5 years and 6 months", "as a child", ...; with
// the AGED phrase around it unless numberOnly. Empty for 0 and for a value that is no age code.
QString DescribeAge(bool numberOnly, double recordedAge, const PhraseProvider& phrases);

// The date phrase of a person's event followed by the age phrase. Nothing at all when the
// person's details are withheld; no age when ages are not wanted or the person cannot have been
// alive at the event.
QString DescribeDateAge(const EventDates& birth, const EventDates& death, const EventDates& event,
                        bool detailsExcluded, bool includeAges, const AgeContext& context);

// Finnish says an age as an adjective in the case its sentence asks: "46-vuotiaana" (at 46),
// "46-vuotiaasta alkaen", "kun Mary oli 46-vuotias", "vastaavasti 30- ja 28-vuotiaina", and ages
// with months or days by their genitives, "2 vuoden ja 3 kuukauden ikäisenä". The phrases of the
// language file give "<age> vanhana" around "46 vuotta"; this rewrites what they made.
QString FinnishAgeWords(QString text);

// An age said as a count where a word before it governs one, not the case of the language's
// age phrases: the years after a word of AGE_COUNT_LEADS take the forms of AGE_YEARS_COUNTED
// for one, for two to four (22 to 24 and on, the teens left out) and for five and more
// ("mając 43 lata", "liczącą 22 lata", "mając 1 rok"), while a qualifier between keeps the
// case it governs ("mając około 33 lat"). The text as it stands where the language has neither.
QString YearsAsCount(QString text, const PhraseProvider& phrases);

// The most years a life is taken to last where no death says otherwise: a person born longer
// ago than this is no longer living.
inline constexpr int LongestLifeYears = 110;

// The oldest age told or counted: the longest human life on record. Two dates further apart
// than this are a fault of the data, and give no age.
inline constexpr int OldestAgeYears = 122;

// True when the person cannot have been alive at the event: it lies after the dated death, or,
// with no dated death (a person without a death event has an empty one), more than
// LongestLifeYears after the birth, as a rite done for the dead long after their time.
bool PastLifetimeEvent(const EventDates& birth, const EventDates& death, const EventDates& event,
                       const AgeContext& context);
// The same test on the date codes and alternative-calendar texts themselves.
bool AfterDeath(QStringView deathCode, QStringView deathCalendarText, QStringView eventCode,
                QStringView eventCalendarText, const AgeContext& context);

} // namespace rw
