/*
 * Translates old temple codes to their current form and takes the bare code out of a choice-list
 * entry. Both functions are plain text lookups that share no state, and both hand back their input
 * when nothing matches, so a caller can pass in any text.
 */
#include "store/CodedValues.h"

#include <array>
#include <utility>

namespace rw {

namespace {

// Old two-letter temple codes and the codes that replace them.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 47> TempleCodes = {{
    {u"AL", u"ALBER"}, {u"AP", u"APIA"},  {u"AZ", u"ARIZO"}, {u"AT", u"ATLAN"}, {u"BG", u"BOGOT"},
    {u"BO", u"BOISE"}, {u"BA", u"BAIRE"}, {u"CH", u"CHICA"}, {u"DA", u"DALLA"}, {u"DV", u"DENVE"},
    {u"EH", u"EHOUS"}, {u"FR", u"FRANK"}, {u"FD", u"FREIB"}, {u"GA", u"GUATE"}, {u"GY", u"GUAYA"},
    {u"HA", u"HAWAI"}, {u"IF", u"IFALL"}, {u"JO", u"JOHAN"}, {u"JR", u"JRIVE"}, {u"LV", u"LVEGA"},
    {u"LI", u"LIMA"},  {u"LG", u"LOGAN"}, {u"LD", u"LONDO"}, {u"LA", u"LANGE"}, {u"MA", u"MANIL"},
    {u"MT", u"MANTI"}, {u"MX", u"MEXIC"}, {u"NZ", u"NZEAL"}, {u"TG", u"NUKUA"}, {u"OK", u"OAKLA"},
    {u"OG", u"OGDEN"}, {u"TA", u"PAPEE"}, {u"PT", u"PORTL"}, {u"SL", u"SLAKE"}, {u"SA", u"SDIEG"},
    {u"SN", u"SANTI"}, {u"SP", u"SPAUL"}, {u"SE", u"SEATT"}, {u"SO", u"SEOUL"}, {u"SG", u"SGEOR"},
    {u"ST", u"STOCK"}, {u"SW", u"SWISS"}, {u"SD", u"SYDNE"}, {u"TP", u"TAIPE"}, {u"TK", u"TOKYO"},
    {u"TR", u"TORNO"}, {u"WA", u"WASHI"},
}};

} // namespace

QString CheckTemple(const QString& code)
{
    // Five-letter codes leave here, so a code that is already current passes through unchanged.
    if (code.size() != 2)
        return code;
    // The match is case-sensitive: "SL" becomes "SLAKE", while "sl" comes back as it is.
    for (const auto& [old, current] : TempleCodes)
        if (code == QStringView(old))
            return QString::fromUtf16(current);
    return code;
}

QString ExtractGEDCode(const QString& entry)
{
    const qsizetype open = entry.lastIndexOf(u'(');
    const qsizetype close = entry.lastIndexOf(u')');
    // A missing ")" gives close = -1, which the second test also catches. For "Apia, Samoa (APIA)"
    // open is 12 and close 17, so four characters from 13 are taken; "()" gives the empty text.
    if (open < 0 || close < open)
        return entry;
    return entry.mid(open + 1, close - open - 1);
}

} // namespace rw
