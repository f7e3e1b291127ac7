// ProcessDate: the editor's GEDCOM date parser. It breaks one date value into its parts
// (calendar, kind, up to two dates with day, month, year, era and qualifier, the after-sunset
// marks of Hebrew dates, and a phrase) and tells whether the text is a well-formed date. A
// strict mode accepts only the forms of the GEDCOM standard.
#pragma once

#include <QString>

#include <array>

namespace rw {

class LetterTest;
class PhraseProvider;
class TextLookup;

// The parts of a parsed date. Index 1 of each array is the first (or only) date, index 2 the
// second date of a range or period; index 0 is never written.
struct DateParts {
    enum Kinds : qint16 {
        FormatError = -1,
        Nothing = 0,
        Plain = 1,
        About = 2,
        Before = 3,
        After = 4,
        To = 5,
        Estimated = 6,
        Calculated = 7,
        Between = 8,
        FromTo = 9,
        Interpreted = 10
    };
    enum Qualifiers : qint16 {
        NoQualifier = 0,
        AboutQualifier = 1,
        EstimatedQualifier = 2,
        CalculatedQualifier = 3
    };

    qint16 Calendar = 0; // a CalendarCode
    qint16 Kind = 0;
    std::array<qint16, 3> Day{};
    std::array<qint16, 3> Month{}; // 1-12, or 1-13 in the Hebrew and French Republican calendars
    std::array<QString, 3> Year;   // as written; a dual year keeps its "/"
    std::array<qint16, 3> BC{};
    std::array<qint16, 3> Qualifier{};
    std::array<qint16, 3> AfterSunset{};
    QString Phrase; // the phrase in parentheses; for a format error the message

    friend bool operator==(const DateParts&, const DateParts&) = default;
};

struct DateParserContext {
    const LetterTest& letters;
    const PhraseProvider& phrases; // upper-casing rules
    const TextLookup& gui;         // the "Format error: " text
    // The editor's "Event Date Formats" check is open: non-strict parsing also reads dates
    // written month first ("JAN 15 1850").
    bool eventDateFormatCheck = false;
};

// Parses dateText into parsed (the caller's ParsedDateParts), which a refused strict parse, or
// any parse with a non-zero pass, leaves as it was. True when every word was read and the date
// exists. Never throws.
bool ProcessDate(const QString& dateText, bool strict, int pass, DateParts& parsed,
                 const DateParserContext& context);

// True when ProcessDate accepts the text and, in each date, a month or a day comes with a year
// and a day comes with a month.
bool IsStandardDate(const QString& dateText, bool strict, const DateParserContext& context);

} // namespace rw
