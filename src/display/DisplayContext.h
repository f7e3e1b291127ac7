// DisplayContext: what the display routines of the editor and the report engine share. The
// routines show records of the store's active slot (names, dates, events, places) in the
// interface language; the context holds the store, the interface texts, the display
// preferences, the date parser they all go through, and the results that a few routines leave
// for their caller to read straight after the call (the parts of the last date parsed, the
// birth and death years).
//
// One context serves one thread: the routines fill the display caches of event records and
// leave results in it. Tests build a fresh one.
#pragma once

#include "dates/CharClasses.h"
#include "dates/PhraseProvider.h"
#include "gedcom/dates/DateParser.h"
#include "store/Records.h"

#include <QString>

#include <array>

namespace rw {

class RecordStore;
class ReportProgramError;
class TextLookup;
struct SlotTables;

// The left-to-right mark: keeps a name written right to left from turning the label around.
inline constexpr QChar LRMark{0x200E};

// The ShowIdsMode preference ("SHID="): which labels of the panels carry record ids.
enum ShowIdsModes : qint16 { IdsForCurrentRecord = 0, IdsForAllReferences = 1, IdsNever = 2 };

// The id argument of the name routines: never append the id, append it when the preference
// shows ids for all references, or always.
enum class IdMode : qint16 { Never = 0, ByPreference = 1, Always = 2 };

struct DisplayOptions {
    qint16 ShowIdsMode = IdsForCurrentRecord;
    bool DecimalComma = false; // the locale writes decimals with a comma
};

// The interface-language words of date display, read once per language.
struct DateWords {
    std::array<QString, 11> kinds;    // by DateParts::Kind; empty for none and plain dates
    std::array<QString, 4> calendars; // by CalendarCode; empty for Gregorian
    std::array<std::array<QString, 14>, 4> months; // [calendar][month 1-13]
    // The civil months (Gregorian and Julian, 1-12) after a day number, in the form the
    // language gives them there: "25 lipca 1915" beside "lipiec 1915". The month's own name
    // where the language has no other form.
    std::array<QString, 13> civilMonthsAfterDay;
    QString about;      // qualifier ABT inside a date part
    QString estimated;  // "(estimated)" after the year
    QString calculated; // "(calculated)"
    QString to;         // between the parts of a period
    QString andWord;    // between the parts of a range
};

class DisplayContext {
public:
    // The interface texts are the store's run's.
    explicit DisplayContext(RecordStore& store);
    DisplayContext(const DisplayContext&) = delete;
    DisplayContext& operator=(const DisplayContext&) = delete;

    RecordStore& store() { return store_; }
    const RecordStore& store() const { return store_; }
    SlotTables& active();
    const SlotTables& active() const;
    ReportProgramError& reporter();

    QString GuiStr(const QString& english) const;
    // The interface language by name ("English (US)", "Catalan", ...). Setting it re-reads the
    // words of date display; callers clear the display caches of the records (ResetPrettyDates).
    const QString& GuiLanguage() const { return guiLanguage_; }
    void setGuiLanguage(const QString& name);
    bool catalan() const { return catalan_; }
    // Re-reads the words of date display from the interface texts (after a language file is
    // loaded under the same name).
    void refreshWords();
    const DateWords& words() const { return words_; }

    const DateParserContext& parser() const { return parser_; }
    const LetterTest& letters() const { return letters_; }
    const PhraseProvider& phrases() const { return phrases_; }

    DisplayOptions options;

    // Left by PrettyDate and the exact-date routines: the parse of the last date read.
    DateParts ParsedDateParts;
    bool LastDateRead = false; // the last date given to PrettyDate was read as a date
    // Left by GetBirtDeatYears.
    QString BirthYearText;
    QString DeathYearText;

private:
    RecordStore& store_;
    const TextLookup& gui_;
    LetterTest letters_;
    PhraseTable phrases_;
    DateParserContext parser_;
    QString guiLanguage_ = QStringLiteral("English (US)");
    bool catalan_ = false;
    DateWords words_;
};

} // namespace rw
