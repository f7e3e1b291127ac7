/*
 * Turns an age text into fields, checks the fields and writes them back as text. ReadAgeFields
 * tests only the form, so "200Y" is read and AgeFieldsProblem is what rejects it. BuildAge checks
 * nothing itself and relies on fields that passed that check.
 */
#include "edit/AgeEntry.h"

#include "dates/CharClasses.h"

namespace rw {

namespace {

// The order follows AgeKind from Child on, because both directions convert by offset: INFANT is
// index 1, and 3 + 1 is AgeKind::Infant.
constexpr const char16_t* Words[] = {u"CHILD", u"INFANT", u"STILLBORN"};

// The largest counts an age may give: a human lifetime in years, and what the age code's
// three-digit fields hold for months and days.
constexpr int MostYears = 150;
constexpr int MostMonthsOrDays = 999;

bool CountFits(const QString& count, int most)
{
    // An unfilled field is no error.
    if (count.isEmpty())
        return true;
    // Digits are tested first because toInt would also take a sign, as in "+5".
    for (const QChar c : count)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    const int n = count.toInt(&ok);
    // A count too large for int clears ok and so fails as well.
    return ok && n <= most;
}

} // namespace

std::optional<AgeFields> ReadAgeFields(const QString& ageText)
{
    AgeFields f;
    QString text = ageText.trimmed().toUpper();
    if (text.isEmpty())
        return f;
    for (int w = 0; w < 3; ++w)
        if (text == QStringView(Words[w])) {
            f.kind = static_cast<AgeKind>(static_cast<int>(AgeKind::Child) + w);
            return f;
        }
    if (text.startsWith(u'<') || text.startsWith(u'>')) {
        f.kind = text.startsWith(u'<') ? AgeKind::LessThan : AgeKind::MoreThan;
        text = text.mid(1);
    }
    // Spaces inside a number vanish too: "1 2Y" reads as 12 years.
    text.remove(u' ');
    QString piece;
    for (const QChar c : text) {
        piece += c;
        if (c != u'Y' && c != u'M' && c != u'D')
            continue;
        const QString number = piece.chopped(1);
        if (!IsInteger(number))
            return std::nullopt;
        (c == u'Y' ? f.years : c == u'M' ? f.months : f.days) = number;
        piece.clear();
    }
    // Characters after the last unit make the text unreadable: "12Y3" leaves "3" over.
    if (!piece.isEmpty())
        return std::nullopt;
    return f;
}

QString BuildAge(const AgeFields& f)
{
    // Only the word kinds reach this index; a kind below Child would make it negative.
    if (!f.hasNumbers())
        return QString::fromUtf16(
            Words[static_cast<int>(f.kind) - static_cast<int>(AgeKind::Child)]);
    QString out = f.kind == AgeKind::LessThan   ? QStringLiteral("< ")
                  : f.kind == AgeKind::MoreThan ? QStringLiteral("> ")
                                                : QString();
    if (!f.years.isEmpty())
        out += f.years + QStringLiteral("y ");
    if (!f.months.isEmpty())
        out += f.months + QStringLiteral("m ");
    if (!f.days.isEmpty())
        out += f.days + QStringLiteral("d ");
    // Each part ends in a blank; this takes off the last one, so "< 12y 3m " becomes "< 12y 3m".
    return out.simplified();
}

QString AgeFieldsProblem(const AgeFields& f)
{
    if (!f.hasNumbers())
        return {};
    if (!CountFits(f.years, MostYears))
        return QStringLiteral("ERROR: Years must be a whole number from 0 to 150.");
    if (!CountFits(f.months, MostMonthsOrDays))
        return QStringLiteral("ERROR: Months must be a whole number from 0 to 999.");
    if (!CountFits(f.days, MostMonthsOrDays))
        return QStringLiteral("ERROR: Days must be a whole number from 0 to 999.");
    const bool numbers = !f.years.isEmpty() || !f.months.isEmpty() || !f.days.isEmpty();
    // Exact without numbers passes, as it stands for an empty age.
    if (f.kind != AgeKind::Exact && !numbers)
        return QStringLiteral(
            "ERROR: Less than and More than need a number of years, months or days.");
    return {};
}

QString UnreadableAgeMessage(const QString& ageText, const QString& translatedTail)
{
    return u'"' + ageText.trimmed() + QStringLiteral("\" ") + translatedTail;
}

} // namespace rw
