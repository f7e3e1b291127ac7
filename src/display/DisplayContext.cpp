/*
 * Builds the display context over a record store and keeps its date words in step with the
 * interface language. The constructor and setGuiLanguage both end in refreshWords, which looks the
 * words up through GuiStr and keeps the results in words_, so that showing a date needs no new
 * lookup of them. The slot tables and the error reporter are asked of the store at each call and
 * not kept here.
 */
#include "display/DisplayContext.h"

#include "core/RunContext.h"
#include "dates/MonthNames.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

// The display keys of the kinds, by DateParts::Kind.
constexpr const char* KindKeys[] = {"",        "",     "About",         "Before",
                                    "After",   "To",   "Estimated",     "Calculated",
                                    "Between", "From", "Interpreted as"};
// By calendar code, as the first index of words_.months; the empty entry is Gregorian, which is
// shown without a calendar name.
constexpr const char* CalendarKeys[] = {"", "Hebrew", "Julian", "French Republican"};
// The keys of the civil months after a day number. A language whose months keep their name there
// translates each as the month's name; English, whose entries are the keys themselves, and a
// language file without them show the month's name.
constexpr const char* MonthAfterDayKeys[] = {"",
                                             "January (after a day number)",
                                             "February (after a day number)",
                                             "March (after a day number)",
                                             "April (after a day number)",
                                             "May (after a day number)",
                                             "June (after a day number)",
                                             "July (after a day number)",
                                             "August (after a day number)",
                                             "September (after a day number)",
                                             "October (after a day number)",
                                             "November (after a day number)",
                                             "December (after a day number)"};

} // namespace

// Members are initialised in the order of their declaration, so letters_, phrases_ and gui_ must
// stay declared before parser_, which is built from them.
DisplayContext::DisplayContext(RecordStore& store)
    : store_(store), gui_(store.context().textLookup()), parser_{letters_, phrases_, gui_, false}
{
    refreshWords();
}

SlotTables& DisplayContext::active()
{
    return store_.active();
}

const SlotTables& DisplayContext::active() const
{
    return store_.active();
}

ReportProgramError& DisplayContext::reporter()
{
    return store_.context().errorReporter();
}

QString DisplayContext::GuiStr(const QString& english) const
{
    return gui_.GuiStr(english);
}

void DisplayContext::setGuiLanguage(const QString& name)
{
    guiLanguage_ = name;
    // Set before refreshWords, which picks the Catalan wordings by this flag.
    catalan_ = name == u"Catalan";
    refreshWords();
}

void DisplayContext::refreshWords()
{
    const auto word = [this](const char* english) { return GuiStr(QString::fromLatin1(english)); };
    for (size_t k = 0; k < words_.kinds.size(); ++k)
        words_.kinds[k] = *KindKeys[k] ? word(KindKeys[k]) : QString();
    // Comes after the loop, which would otherwise overwrite it with the looked-up text.
    if (catalan_)
        words_.kinds[DateParts::About] = QStringLiteral("Al voltant de");
    for (int c = 0; c < 4; ++c) {
        words_.calendars[size_t(c)] = *CalendarKeys[c] ? word(CalendarKeys[c]) : QString();
        for (int m = 1; m <= 13; ++m) {
            // A month number without an English name gets an empty entry and no lookup.
            const QString english = LongMonthEnglish(c, m);
            words_.months[size_t(c)][size_t(m)] = english.isEmpty() ? QString() : GuiStr(english);
        }
    }
    for (int m = 1; m <= 12; ++m) {
        const QString key = QString::fromLatin1(MonthAfterDayKeys[m]);
        const QString form = GuiStr(key);
        // A text that comes back equal to its key has no translation: "July (after a day number)"
        // unchanged selects months[0][7], while "lipca" is kept. The month names must therefore be
        // filled before this loop.
        words_.civilMonthsAfterDay[size_t(m)] = form == key ? words_.months[0][size_t(m)] : form;
    }
    words_.about = catalan_ ? QStringLiteral("al voltant de") : word("about");
    words_.estimated = word("(estimated)");
    words_.calculated = word("(calculated)");
    words_.to = word("to");
    words_.andWord = word("and");
}

} // namespace rw
