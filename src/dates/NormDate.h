// NormDate: the date normaliser of the report engine. It reads one free-text date (normally a
// GEDCOM DATE value, but also the informal forms that files carry: numeric dates in either order,
// month words of several languages, "?", "<", ">", dual years, B.C. years, quarters, remarks in
// brackets) and writes the 22-character DateCode, with the notices that go to the processing
// report when the reading needed interpreting.
#pragma once

#include "dates/DateCode.h"

#include <QString>
#include <QStringList>

namespace rw {

class DateOrderEvidence;
class LetterTest;
class PhraseProvider;
class TextLookup;

// The report options and switches that steer the reading.
struct DateReadOptions {
    int dateInterpretation = 0;              // "DATI": 0 freely, 1 leniently, 2 strictly
    bool ignoreDateParenthetics = true;      // "SCRD"
    bool keepWhollyParentheticDates = false; // "NSPD"
    bool convertQuarterDates = false;        // "CVQD"
    bool quietDateParsing = false;           // the editor's event sort: no notices, no evidence
};

// What the normaliser asks of the report run around it. The defaults serve a run without report
// tables: empty notice heads, the code itself as its phrase, every text taken as standard.
class NormDateServices {
public:
    virtual ~NormDateServices() = default;
    // The head of a notice about the owner (ExceptHead); the colon is added by the caller.
    virtual QString noticeHead(const QString& ownerKind, int ownerIndex) const;
    // The report phrase of a code, as the date phrasing writes it for a sentence.
    virtual QString datePhrase(const DateCode& code) const;
    // Whether the strict or the lenient GEDCOM date parser accepts the text.
    virtual bool isStandardDate(const QString& text, bool strict) const;
};

// Everything a call reads and the evidence it adds to. Built once per load and reused.
struct NormDateContext {
    NormDateContext(const DateReadOptions& options, const PhraseProvider& phrases,
                    const TextLookup& gui, const LetterTest& letters,
                    const NormDateServices& services, DateOrderEvidence& evidence, int currentYear);

    const DateReadOptions& options;
    const PhraseProvider& phrases;
    const TextLookup& gui;
    const LetterTest& letters;
    const NormDateServices& services;
    DateOrderEvidence& evidence;
    int currentYear; // years above it get the future-year notice
    // The report language's separators, read once: date punctuation and notice texts.
    QString colon;
    QString colonSpace;
    QString semicolon;
};

struct NormDateResult {
    DateCode code;       // a code, the unknown code, "PARSEFAIL", or empty (see DateCode.h)
    QStringList notices; // lines for the processing report, in order
};

// calendar is a CalendarCode; ownerKind ("I", "F", "A", "N" or empty) and ownerIndex name the
// record for the notices and the day/month order evidence.
NormDateResult NormDate(int calendar, const QString& ownerKind, int ownerIndex,
                        const QString& dateText, NormDateContext& context);

// NormDate without its direct reading of the common forms ("12 MAR 1850", "ABT 1850", ...):
// every text goes through the token passes. Both give the same code, notices and evidence for
// every text; this one is the reference the direct reading is checked against.
NormDateResult NormDateByPasses(int calendar, const QString& ownerKind, int ownerIndex,
                                const QString& dateText, NormDateContext& context);

} // namespace rw
