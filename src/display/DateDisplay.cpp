/*
 * Turns dates into text in two ways and checks dual years while they are typed. FormatEncodedDate
 * joins given parts with fixed GEDCOM words, while PrettyDate parses a text and rebuilds it with
 * the words of the display context. Each parse leaves its outcome in LastDateRead and
 * ParsedDateParts of that context, and ReadYear takes the year from there, so it has to run before
 * another date is parsed. The event functions keep the shown text and the year in the event record
 * to spare later parses.
 */
#include "display/DateDisplay.h"

#include "dates/MonthNames.h"
#include "display/DisplaySupport_p.h"

namespace rw {

namespace {

constexpr const char* Module = "RTWVGUI";

// The calendar, kind and qualifier numbers of DateParts index these three tables directly, so the
// order of the entries must follow those numbers.
constexpr const char16_t* CalendarEscapes[] = {u"", u"@#DHEBREW@ ", u"@#DJULIAN@ ",
                                               u"@#DFRENCH R@ "};
constexpr const char16_t* KindWords[] = {u"",     u"",     u"ABT ", u"BEF ",  u"AFT ", u"TO ",
                                         u"EST ", u"CAL ", u"BET ", u"FROM ", u"INT "};
constexpr const char16_t* QualifierWords[] = {u"", u"ABT ", u"EST ", u"CAL "};

template <class Table> QStringView Word(const Table& table, int index)
{
    // A number outside the table gives an empty view, so an unknown code adds no word instead of
    // reading past the end.
    return index >= 0 && size_t(index) < std::size(table) ? QStringView(table[index])
                                                          : QStringView();
}

// Each number, month and year brings a blank in front, and the table words bring one behind. The
// double blanks this makes are reduced by FormatEncodedDate at the end. The part n is 1 or 2.
void WriteEncodedPart(QString& out, const DateParts& p, int n, bool omitQualifier)
{
    if (!omitQualifier)
        out += Word(QualifierWords, p.Qualifier[size_t(n)]);
    if (p.Day[size_t(n)] != 0)
        out += u' ' + QString::number(p.Day[size_t(n)]);
    if (p.Month[size_t(n)] != 0)
        out += u' ' + ShortMonth(p.Calendar, p.Month[size_t(n)]);
    if (!p.Year[size_t(n)].isEmpty())
        out += u' ' + p.Year[size_t(n)];
    if (p.BC[size_t(n)] == 1)
        out += u" B.C.";
}

bool PartIsEmpty(const DateParts& p, int n)
{
    // A qualifier or a B.C. mark alone does not make a part count as filled.
    return p.Day[size_t(n)] == 0 && p.Month[size_t(n)] == 0 && p.Year[size_t(n)].isEmpty();
}

// Appends a display word and the space after it.
void AppendWord(QString& out, QStringView word)
{
    out += word;
    out += u' ';
}

void AppendShownPart(QString& out, const DisplayContext& d, int n)
{
    const DateParts& p = d.ParsedDateParts;
    const DateWords& w = d.words();
    const size_t i = size_t(n);
    // "About" stands before the date, whereas the estimated and calculated words follow it, after
    // the year and any B.C.
    if (p.Qualifier[i] == DateParts::AboutQualifier)
        AppendWord(out, w.about);
    if (p.Day[i] > 0)
        AppendWord(out, QString::number(p.Day[i]));
    const bool civil = p.Calendar == CalendarCode::Gregorian || p.Calendar == CalendarCode::Julian;
    // A civil month that follows a day has a word table of its own; a month without a day, or of
    // another calendar, comes from the table by calendar. The bound of 14 leaves room for the
    // thirteenth month of the Hebrew calendar and the extra days of the French Republican one.
    if (p.Day[i] > 0 && civil && p.Month[i] > 0 && p.Month[i] <= 12)
        AppendWord(out, w.civilMonthsAfterDay[size_t(p.Month[i])]);
    else if (p.Month[i] > 0 && p.Calendar >= 0 && p.Calendar < 4 && p.Month[i] < 14)
        AppendWord(out, w.months[size_t(p.Calendar)][size_t(p.Month[i])]);
    if (!p.Year[i].isEmpty())
        AppendWord(out, p.Year[i]);
    if (p.BC[i] > 0)
        AppendWord(out, u"B.C.");
    if (p.Qualifier[i] == DateParts::EstimatedQualifier)
        AppendWord(out, w.estimated);
    else if (p.Qualifier[i] == DateParts::CalculatedQualifier)
        AppendWord(out, w.calculated);
}

QString ShownDate(DisplayContext& d, const QString& text)
{
    // The parts are stored in the context and not in a local variable because FillEventCache reads
    // the year from them afterwards.
    d.LastDateRead = ProcessDate(text, false, 0, d.ParsedDateParts, d.parser());
    const DateParts& p = d.ParsedDateParts;
    // A text that cannot be read as a date is shown just as it was entered.
    if (!d.LastDateRead || p.Kind < 1)
        return text;
    const DateWords& w = d.words();
    QString out;
    out.reserve(40);
    if (p.Calendar >= 1 && p.Calendar <= 3)
        AppendWord(out, w.calendars[size_t(p.Calendar)]);
    if (p.Kind >= DateParts::About && p.Kind <= DateParts::Interpreted)
        AppendWord(out, w.kinds[size_t(p.Kind)]);
    AppendShownPart(out, d, 1);
    // A period shows its second half only if that half has a year; otherwise it reads as an open
    // "from" date. A "between" date always shows both.
    if (p.Kind == DateParts::Between || (p.Kind == DateParts::FromTo && !p.Year[2].isEmpty())) {
        AppendWord(out, p.Kind == DateParts::Between ? w.andWord : w.to);
        AppendShownPart(out, d, 2);
    } else if (p.Kind == DateParts::Interpreted && !p.Phrase.isEmpty()) {
        out += u'(';
        out += p.Phrase;
        AppendWord(out, u")");
    }
    if (d.catalan()) {
        // Elision before a vowel or the digit 1 (translated month names included).
        out.replace(QStringLiteral(" de 1 "), QStringLiteral(" d'1 "));
        // The blank after the digits keeps "de 10" and "de 12" as they are. It is there even at
        // the end of the text, because trimming comes last.
        out.replace(QStringLiteral(" de 11 "), QStringLiteral(" d'11 "));
        out.replace(QStringLiteral(" de A"), QStringLiteral(" d'A"));
        out.replace(QStringLiteral(" de O"), QStringLiteral(" d'O"));
    }
    return out.trimmed();
}

// The number of a text of digits; -1 for anything else.
int Digits(QStringView text)
{
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return text.isEmpty() ? -1 : value;
}

// Accepts a dual year whose second year follows the first: 1731/32, 1739/40 and 1799/00 pass,
// 1731/33 does not. With final false it also accepts the stages of typing, such as "1731/" and
// "1731/3". A text without a slash passes unchecked.
bool AltYear(const QString& text, bool final)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return true;
    if (slash == text.size() - 1)
        return !final;
    const QStringView year = QStringView(text).left(slash);
    if (year.size() < 4)
        return false;
    const QStringView shortYear = year.right(2);
    const QStringView next = QStringView(text).mid(slash + 1);
    // One digit after the slash is an unfinished entry, good enough during typing but not as the
    // final text.
    if (next.size() >= 3 || (next.size() == 1 && final))
        return false;
    // A letter around the "/" is refused like any other wrong key, not reported as an error.
    if (Digits(shortYear) < 0 || Digits(next) < 0)
        return false;
    // The century's end needs its own test: 99 + 1 is 100, which two digits cannot show, so "00"
    // is accepted after 99.
    if (next.size() == 2)
        return Digits(next) == Digits(shortYear) + 1 || (next == u"00" && shortYear == u"99");
    const QChar d1 = shortYear.at(0);
    const QChar d2 = shortYear.at(1);
    if (d2 == u'9' && d1 == u'9')
        return next == u"0";
    // After a 9 the tens digit goes up: 1739 must go on with "4". In other years it stays, so 1731
    // goes on with "3".
    if (d2 == u'9')
        return next == QString::number(Digits(QStringView(&d1, 1)) + 1);
    return next.at(0) == d1;
}

} // namespace

QString FormatEncodedDate(const DateParts& p, bool omitPartQualifiers)
{
    // A "between" date lacking its second part gives no text at all, not half a range.
    if (p.Kind == DateParts::Between && PartIsEmpty(p, 2))
        return {};
    QString out;
    out += Word(CalendarEscapes, p.Calendar);
    out += Word(KindWords, p.Kind);
    WriteEncodedPart(out, p, 1, omitPartQualifiers);
    if (p.Kind == DateParts::Between || (p.Kind == DateParts::FromTo && !p.Year[2].isEmpty())) {
        out += p.Kind == DateParts::Between ? u"  AND " : u"  TO ";
        WriteEncodedPart(out, p, 2, omitPartQualifiers);
    }
    if (p.Kind == DateParts::Interpreted && !p.Phrase.isEmpty())
        out += QStringLiteral(" (") + p.Phrase + u')';
    // Years 1850 and 1860 are first joined as "BET  1850  AND  1860" and leave here as "BET 1850
    // AND 1860". Double blanks inside a phrase shrink as well.
    out.replace(QStringLiteral("  "), QStringLiteral(" "));
    return out.trimmed();
}

QString PrettyDate(DisplayContext& d, const QString& dateText)
{
    return Trap(
        d.reporter(), Module, "PrettyDate", [&] { return QStringList{dateText}; }, QString(),
        [&] { return ShownDate(d, dateText); });
}

namespace {

// The year of the date last read ("-44" before Christ, the first of a dual year); empty when it
// was no date.
QString ReadYear(const DisplayContext& d)
{
    if (!d.LastDateRead)
        return {};
    const DateParts& p = d.ParsedDateParts;
    QString year = p.Year[1];
    const qsizetype slash = year.indexOf(u'/');
    // A dual year is cut at the slash, so 1731/32 gives "1731".
    if (slash > 0)
        year.truncate(slash);
    // The test for an empty year prevents a lone minus sign.
    if (p.BC[1] && !year.isEmpty())
        year.prepend(u'-');
    return year;
}

// A date shown as nothing is read again at every call; what it gives is the same each time and
// is then not written again, so that a filled cache is only read (several threads may read it).
void FillEventCache(DisplayContext& d, EventRecord& e)
{
    // A filled DisplayDate marks both cached values as valid. Whoever changes the event's Date
    // must clear DisplayDate, or the old text and year stay in use.
    if (!e.DisplayDate.isEmpty())
        return;
    const QString shown = PrettyDate(d, e.Date);
    // This must follow PrettyDate directly, as it reads the parts that call has just left in the
    // context.
    const QString year = ReadYear(d);
    if (!shown.isEmpty())
        e.DisplayDate = shown;
    if (e.DateKey.view() != year)
        e.DateKey = year;
}

} // namespace

const Text& CachedEventDate(DisplayContext& d, EventRecord& event)
{
    FillEventCache(d, event);
    // The reference points into the event record itself, so it must not outlive the record.
    return event.DisplayDate;
}

const Text& CachedEventYear(DisplayContext& d, EventRecord& event)
{
    FillEventCache(d, event);
    return event.DateKey;
}

QString EventYearOf(DisplayContext& d, const EventRecord& event)
{
    // An empty DateKey is no sign of a missing cache, since a date may have no year; DisplayDate
    // decides. The event is constant here, so the year parsed below is returned without being
    // stored.
    if (!event.DisplayDate.isEmpty())
        return event.DateKey.toString();
    // The year needs the parse alone: PrettyDate would also compose the shown text.
    Trap(
        d.reporter(), Module, "PrettyDate", [&] { return QStringList{event.Date.toString()}; }, 0,
        [&] {
            // The arguments match those in ShownDate, so the year agrees with the one the cache
            // would hold.
            d.LastDateRead =
                ProcessDate(event.Date.toString(), false, 0, d.ParsedDateParts, d.parser());
            return 0;
        });
    return ReadYear(d);
}

bool ValidAltYear(DisplayContext& d, const QString& yearText, bool final)
{
    return Trap(
        d.reporter(), Module, "ValidAltYear",
        [&] {
            return QStringList{yearText, Arg(final)};
        },
        false, [&] { return AltYear(yearText, final); });
}

} // namespace rw
