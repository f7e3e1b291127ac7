/*
 * Turns a date text with a calendar escape into a labelled text for reports and collects notices
 * about it. AlternateCalendarDate runs a reader that may first put an escape before a text with
 * Hebrew or French month words, then tests for Gregorian, the calendars NormDate reads, Roman and
 * unknown, in that order. The first match settles the result; without one the text stays empty.
 * TakeGregorianReading and WithoutCalendarEscapes work on the caller's own date text, the former
 * from that result.
 */
#include "gedcom/dates/AltCalendarDate.h"

#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/MonthNames.h"
#include "dates/NormDate.h"

namespace rw {

namespace {

// The escapes read through the normaliser, in the order they are tested, with their labels.
struct CalendarEscape {
    const char* escape;
    int calendar;
    const char* label;
};

// Each escape includes its closing "@", so "@#DHEBREW@" does not match inside "@#DHEBREW/Y@". The
// labels go into the result untranslated, unlike the notice texts, which pass through GuiStr.
constexpr CalendarEscape NormalisedEscapes[] = {
    {"@#DHEBREW@", Hebrew, "Hebrew: "},
    {"@#DHEBREW/Y@", Hebrew, "Hebrew/y: "},
    {"@#DHEBREW/YN@", Hebrew, "Hebrew/yn: "},
    {"@#DHEBREW/NY@", Hebrew, "Hebrew/ny: "},
    {"@#DFRENCH R@", FrenchRepublican, "French Republican: "},
    {"@#DJULIAN@", Julian, "Julian: "},
};

QString indent()
{
    return QStringLiteral("     ");
}

QString without(const QString& text, const char* escape)
{
    QString t = text;
    t.remove(QLatin1String(escape));
    return trimBlanks(t).toString();
}

class AltCalendarReader {
public:
    AltCalendarReader(const QString& kind, int index, const QString& dateText,
                      NormDateContext& context)
        : kind_(kind), index_(index), passed_(dateText), ctx_(context)
    {
    }

    AltCalendarResult read(bool apparentCalendarDates);

private:
    QString tr(const char* english) const { return ctx_.gui.GuiStr(QLatin1String(english)); }
    QString head() const { return ctx_.services.noticeHead(kind_, index_) + ctx_.colon; }
    static QString quoted(const QString& text)
    {
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    void noteApparent(const char* appearsAs);
    void noteOtherCalendar(const QString& t, const char* escape, const char* dateLabel,
                           const QString& firstIndent, const char* reportedAs);

    // The kind, the date text and the context are held by reference, so a reader must not outlive
    // the arguments of the call that made it.
    const QString& kind_;
    const int index_;
    const QString& passed_;
    NormDateContext& ctx_;
    AltCalendarResult result_;
};

// Quotes the text as it was passed in, without the escape that read has just put in front. Since +
// binds tighter than <<, this adds three list entries.
void AltCalendarReader::noteApparent(const char* appearsAs)
{
    result_.notices << head() << indent() + tr(appearsAs) + quoted(passed_) + QLatin1Char(':')
                    << indent() + tr("It will be processed as such.");
}

// The apostrophe opened in "This will be reported as: '" is closed inside reportedAs, so the two
// strings must change together: "@#DROMAN@ IDES MAR" ends as 'IDES MAR (Roman)'.
void AltCalendarReader::noteOtherCalendar(const QString& t, const char* escape,
                                          const char* dateLabel, const QString& firstIndent,
                                          const char* reportedAs)
{
    result_.notices << head() << firstIndent + tr(dateLabel) + quoted(t) + QLatin1Char(':')
                    << indent() + tr("This will be reported as: '") + without(t, escape) +
                           QLatin1Char(' ') + tr(reportedAs);
}

AltCalendarResult AltCalendarReader::read(bool apparentCalendarDates)
{
    QString t = trimBlanks(passed_).toString();
    if (apparentCalendarDates) {
        // The escape is matched without its closing "@" so that the /Y, /YN and /NY forms count
        // too. The expanded month only serves as a test and is thrown away; the escape put in
        // front sends the text to NormDate below. A text that passes both month tests is taken as
        // Hebrew.
        if (!t.contains(QLatin1String("@#DHEBREW")) && ExpandHebrewMonth(t) != t) {
            t = QStringLiteral("@#DHEBREW@") + t;
            noteApparent("Date appears to be Hebrew: ");
        } else if (!t.contains(QLatin1String("@#DFRENCH R@")) && ExpandFrenchMonth(t) != t) {
            t = QStringLiteral("@#DFRENCH R@") + t;
            noteApparent("Date appears to be French Republican: ");
        }
    }
    if (t.contains(QLatin1String("@#DGREGORIAN@"))) {
        const QString rest = without(t, "@#DGREGORIAN@");
        // The caller's date text is const here, so a lone escape is only flagged;
        // TakeGregorianReading does the emptying.
        if (rest.isEmpty())
            result_.dateTextEmptied = true;
        else
            result_.text = QStringLiteral("Gregorian: ") + rest;
        return result_;
    }
    for (const CalendarEscape& e : NormalisedEscapes) {
        if (!t.contains(QLatin1String(e.escape)))
            continue;
        const QString s = without(t, e.escape);
        NormDateResult code = NormDate(e.calendar, kind_, index_, s, ctx_);
        result_.notices << code.notices;
        // A date NormDate cannot parse is kept in apostrophes without a calendar label, so later
        // code can tell it from a code.
        result_.text = code.code.isParseFail() ? QLatin1Char('\'') + s + QLatin1Char('\'')
                                               : QLatin1String(e.label) + code.code.text();
        return result_;
    }
    if (t.contains(QLatin1String("@#DROMAN@"))) {
        result_.text = QStringLiteral("Roman: '") + without(t, "@#DROMAN@") + QLatin1Char('\'');
        noteOtherCalendar(t, "@#DROMAN@", "Roman Calendar date: ", indent(), "(Roman)'.");
    } else if (t.contains(QLatin1String("@#DUNKNOWN@"))) {
        result_.text =
            QStringLiteral("Unknown calendar: '") + without(t, "@#DUNKNOWN@") + QLatin1Char('\'');
        noteOtherCalendar(t, "@#DUNKNOWN@", "Unknown Calendar date: ", QString(),
                          "(Unknown calendar)'.");
    }
    return result_;
}

} // namespace

AltCalendarResult AlternateCalendarDate(const QString& ownerKind, int ownerIndex,
                                        const QString& dateText, bool apparentCalendarDates,
                                        NormDateContext& context)
{
    AltCalendarReader reader(ownerKind, ownerIndex, dateText, context);
    return reader.read(apparentCalendarDates);
}

// When the date was emptied, reading.text is empty as well, so the last return leaves no calendar
// text.
QString TakeGregorianReading(const AltCalendarResult& reading, QString& dateText)
{
    if (reading.dateTextEmptied)
        dateText.clear();
    if (reading.text.startsWith(QStringLiteral("Gregorian: "))) {
        // 11 is the length of "Gregorian: ", the prefix read writes, so "Gregorian: 4 JUL 1776"
        // gives "4 JUL 1776". Change the prefix and the number together.
        dateText = reading.text.mid(11);
        return QString();
    }
    return reading.text;
}

// Gregorian, Roman and unknown escapes are not in the list and stay in the text. Blanks are not
// trimmed: "@#DJULIAN@ 1700" comes back as " 1700".
QString WithoutCalendarEscapes(QString dateText)
{
    if (dateText.contains(QStringLiteral("@#")))
        for (const char16_t* escape : {u"@#DFRENCH R@", u"@#DHEBREW@", u"@#DHEBREW/Y@",
                                       u"@#DHEBREW/YN@", u"@#DHEBREW/NY@", u"@#DJULIAN@"})
            dateText.remove(QString::fromUtf16(escape));
    return dateText;
}

} // namespace rw
