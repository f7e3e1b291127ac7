/*
 * Turns an age text into one sortable number by reducing unit words to the letters Y, M and D,
 * then reading a count before each letter. Fixed words give negative codes, and 0 is kept for text
 * that cannot be read. FormatAge relies on that 0 to decide whether to add notices.
 */
#include "gedcom/dates/GedcomAge.h"

#include "core/TextLookup.h"
#include "dates/NormDate.h"

namespace rw {

namespace {

// A number in the usual syntax: sign, digits with group commas, decimals, exponent.
bool isNumericText(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    // A comma counts only after a digit, so "1,200" passes and ",5" does not.
    while (i < text.size() && (text[i].isDigit() || (digits && text[i] == QLatin1Char(',')))) {
        digits = digits || text[i].isDigit();
        ++i;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit()) {
            digits = true;
            ++i;
        }
    }
    if (digits && i < text.size() && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        bool exponent = false;
        while (i < text.size() && text[i].isDigit()) {
            exponent = true;
            ++i;
        }
        return exponent && i == text.size();
    }
    return digits && i == text.size();
}

// A count of one unit: a whole number that fits its three digits.
bool readCount(QStringView text, int& count)
{
    if (!IsInteger(text))
        return false;
    const int value = text.toInt();
    if (value < 0 || value > 999)
        return false;
    count = value;
    return true;
}

} // namespace

AgeCode AgeCodeOf(const QString& ageText)
{
    const QString trimmed = upperKeepLength(trimBlanks(ageText));
    QString t = trimmed;
    t.replace(QLatin1String("YEARS"), QLatin1String("Y"));
    t.replace(QLatin1String("MONTHS"), QLatin1String("M"));
    t.replace(QLatin1String("DAYS"), QLatin1String("D"));
    t.remove(QLatin1String("AND"));
    // "25Y, 3M" loses its comma and becomes "25Y3M", while a text that is one number keeps its
    // group commas.
    if (!isNumericText(ageText))
        t.remove(QLatin1Char(','));
    t.remove(QLatin1Char(' '));

    if (t == QLatin1String("CHILD"))
        return -1;
    if (t == QLatin1String("INFANT"))
        return -2;
    if (t == QLatin1String("STILLBORN"))
        return -3;

    // The marker is the highest digit of the code, so every "<" age sorts before the plain ones,
    // and those before every ">" age.
    int marker = 2;
    if (trimmed.startsWith(QLatin1Char('<')) || trimmed.startsWith(QLatin1Char('>'))) {
        marker = trimmed.startsWith(QLatin1Char('<')) ? 1 : 3;
        t.remove(0, 1);
    }
    int counts[3] = {0, 0, 0};
    QStringView rest(t);
    // A number without a unit is taken as years.
    if (!readCount(rest, counts[0])) {
        // An age without any count ("", "<") is no age.
        bool anyUnit = false;
        // Each unit found cuts the text behind it, so units must come in the order Y, M, D: "2M
        // 3Y" fails because "2M3" is no count. A missing unit stays 0.
        for (int unit = 0; unit < 3; ++unit) {
            const qsizetype at = rest.indexOf(QLatin1Char("YMD"[unit]));
            if (at < 0)
                continue;
            if (!readCount(rest.left(at), counts[unit]))
                return 0;
            rest = rest.mid(at + 1);
            anyUnit = true;
        }
        if (!rest.isEmpty() || !anyUnit)
            return 0;
    }
    // ">8Y 2M 10D" gives 3,008,002,010. Counts are not carried over, so "18M" gives 2,000,018,000
    // and sorts below "1Y". "0Y" gives 2,000,000,000, distinct from an unreadable age.
    return marker * 1e9 + counts[0] * 1e6 + counts[1] * 1e3 + counts[2];
}

FormatAgeResult FormatAge(int personIndex, const QString& ageText, const NormDateServices& heads,
                          const QString& colonSeparator, const TextLookup& gui)
{
    FormatAgeResult result;
    result.code = AgeCodeOf(ageText);
    // The negative codes are valid ages and bring no notice.
    if (result.code == 0) {
        const QString indent = QStringLiteral("      ");
        result.notices << heads.noticeHead(QStringLiteral("I"), personIndex) + colonSeparator
                       << indent + gui.GuiStr(QStringLiteral("Uninterpretable GEDCOM age: ")) +
                              QLatin1Char('"') + ageText + QLatin1Char('"')
                       << indent + gui.GuiStr(QStringLiteral("It has been ignored."));
    }
    return result;
}

} // namespace rw
