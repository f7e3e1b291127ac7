/*
 * Judges a date value by reducing it to digits, slashes, blanks and markers for known words, and
 * rewrites informal dates into the accepted vocabulary. The check first tries a quick pass over
 * the blank-separated words, which either decides or hands the value to the full rules; the two
 * must agree wherever the quick pass decides. The rewrite is a chain of text replacements whose
 * order matters, and its result is not checked here, so a caller has to run the check on it again.
 */
#include "textedit/DateChecks.h"

#include <optional>

namespace rw::textedit {
namespace {

constexpr QChar Marker = QChar(0x00AC);

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

constexpr const char16_t* DateWords[] = {u"FROM", u"TO",  u"BET", u"AND",  u"BEF", u"AFT",
                                         u"ABT",  u"CAL", u"EST", u"JAN",  u"FEB", u"MAR",
                                         u"APR",  u"MAY", u"JUN", u"JUL",  u"AUG", u"SEP",
                                         u"OCT",  u"NOV", u"DEC", u"B.C.", u"A.D."};

// The common forms ("12 JAN 1850", "ABT 1850", "FROM 1850 TO 1860") decided without rewriting
// the value: capital words of the list and numbers between single blanks. Nothing for any other
// form, which the full rules decide. No word of the list holds an earlier one, so each such
// word becomes one marker there too.
std::optional<bool> QuickDodgyDate(QStringView value)
{
    // AND needs a BET before it and INT may bring a phrase in parentheses, which only the full
    // rules handle.
    if (value.isEmpty() || value.contains(u"AND") || value.contains(u"INT"))
        return std::nullopt;
    bool lastIsNumber = false;
    // The loop also runs at start == size, so that a trailing blank gives an empty token and the
    // value goes to the full rules.
    for (qsizetype start = 0; start <= value.size();) {
        qsizetype end = value.indexOf(u' ', start);
        if (end < 0)
            end = value.size();
        const QStringView token = value.sliced(start, end - start);
        if (token.isEmpty())
            return std::nullopt;
        // The token is not empty, so at most one flag survives; a small letter or a point clears
        // both and ends the quick pass.
        bool digits = true, capitals = true;
        for (const QChar c : token) {
            digits = digits && (IsDigit(c) || c == u'/');
            capitals = capitals && c >= u'A' && c <= u'Z';
        }
        if (capitals) {
            bool known = false;
            for (const char16_t* word : DateWords)
                known = known || token == QStringView(word);
            if (!known)
                return std::nullopt;
        } else if (!digits) {
            return std::nullopt;
        }
        lastIsNumber = digits && IsDigit(token.back());
        start = end + 1;
    }
    // "ABT 1850" ends in a number and passes; "12 JAN" or "1850/" does not and is dodgy.
    return !lastIsNumber;
}

} // namespace

bool DodgyDate(const QString& value)
{
    if (const std::optional<bool> quick = QuickDodgyDate(value))
        return *quick;
    return DodgyDateByRules(value);
}

bool DodgyDateByRules(const QString& value)
{
    bool dodgy = false;
    const QString upper = value.toUpper();
    // Only the text before the first AND counts: "BET 1850 AND 1860" passes, "1850 AND 1860" is
    // dodgy.
    const qsizetype andAt = upper.indexOf(QStringLiteral("AND"));
    if (andAt >= 0 && !upper.left(andAt).trimmed().startsWith(u"BET"))
        dodgy = true;
    QString r = upper;
    // The phrase after an interpreted date is free text and is cut off: "INT 1850 (ABOUT)" becomes
    // the marker and " 1850". The blank left before the parenthesis must go too, or the last
    // character would be no digit.
    if (r.contains(QStringLiteral("INT"))) {
        r.replace(QStringLiteral("INT"), QString(Marker));
        const qsizetype paren = r.indexOf(u'(');
        if (paren >= 0)
            r.truncate(paren);
        while (r.endsWith(u' '))
            r.chop(1);
    }
    for (const char16_t* word : DateWords)
        r.replace(QString::fromUtf16(word), QString(Marker));
    for (const QChar c : r)
        if (!IsDigit(c) && c != u'/' && c != Marker && c != u' ')
            dodgy = true;
    // The era is looked for in the value as written, not in its capitals, so "44 B.C." passes and
    // "44 b.c." is dodgy.
    if ((r.isEmpty() || !IsDigit(r.back())) && !value.endsWith(u"B.C.") && !value.endsWith(u"A.D."))
        dodgy = true;
    return dodgy;
}

bool IsAlpha(QChar c)
{
    return c.isLetter();
}

// Text that no step recognises comes back merely in capitals, trimmed and without its abbreviation
// points.
QString FixDate(const QString& value)
{
    QString t = value.toUpper().trimmed();
    // Abbreviation points go ("C.1850", "DEC. 1850"); a point between two digits stays, so that
    // "8.2.2021" is left for the user rather than run together into the year 822021.
    for (qsizetype i = t.size() - 1; i >= 0; --i)
        if (t[i] == u'.' && !(i > 0 && i + 1 < t.size() && IsDigit(t[i - 1]) && IsDigit(t[i + 1])))
            t.remove(i, 1);
    // Only the first C is looked at, and a letter before it rules it out, as in "DEC 1850".
    // "C1850" and "C 1850" both become "ABT 1850" once the ends are trimmed.
    const qsizetype c = t.indexOf(u'C');
    if (c >= 0 && c + 1 < t.size() && !(c >= 1 && IsAlpha(t[c - 1]))) {
        if (IsDigit(t[c + 1]))
            t = t.left(c) + QStringLiteral(" ABT ") + t.mid(c + 1);
        else if (t[c + 1] == u' ')
            t = t.left(c) + QStringLiteral(" ABT") + t.mid(c + 1);
    }
    // "1850-1860" becomes "BET 1850 AND 1860", and "ABT 1850-1860" becomes "BET ABT 1850 AND ABT
    // 1860".
    if (t.contains(u'-')) {
        t.replace(QStringLiteral("-"), t.startsWith(QStringLiteral("ABT "))
                                           ? QStringLiteral(" AND ABT ")
                                           : QStringLiteral(" AND "));
        t.prepend(QStringLiteral("BET "));
    }
    // The pairs run from first to last. SEPTEMBER must come before SEPT, or "SEPEMBER" would
    // remain, and BETWEEN before "BET BET ", which removes the doubled word that the range step
    // leaves in "BETWEEN 1850-1860". BC and AD get back the points removed above.
    static const char16_t* const Rewrites[][2] = {
        {u"JANUARY", u"JAN"}, {u"FEBRUARY", u"FEB"}, {u"MARCH", u"MAR"},    {u"APRIL", u"APR"},
        {u"JUNE", u"JUN"},    {u"JULY", u"JUL"},     {u"AUGUST", u"AUG"},   {u"SEPTEMBER", u"SEP"},
        {u"SEPT", u"SEP"},    {u"OCTOBER", u"OCT"},  {u"NOVEMBER", u"NOV"}, {u"DECEMBER", u"DEC"},
        {u"ABOUT", u"ABT"},   {u"BETWEEN", u"BET"},  {u"AFTER", u"AFT"},    {u"BET BET ", u"BET "},
        {u"BC", u"B.C."},     {u"AD", u"A.D."},      {u"  ", u" "}};
    for (const auto& rewrite : Rewrites)
        t.replace(QString::fromUtf16(rewrite[0]), QString::fromUtf16(rewrite[1]));
    return t.trimmed();
}

} // namespace rw::textedit
