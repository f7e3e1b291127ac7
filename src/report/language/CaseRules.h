// Case conversion of report text and of genealogical data. Each function is the ordinary
// Unicode case mapping, one character to one character and the same in every locale (so a text
// keeps its length: "ß" stays "ß", "İ" lower-cases to "i"), with a few fixed substitutions in
// front of it: the Polish a with ogonek under its Windows-1250 codes, the Turkish dotted and
// dotless i, and the Greek final sigma.
//   RTPSUCase, RTPSLCase   report text, by the rules of the report language;
//   DataUCase, DataLCase   the user's data (names, places, keys), by the system locale.
#pragma once

#include <QString>
#include <QStringView>

#include "report/language/LanguageRules.h"

#include <cstdint>

namespace rw {

inline constexpr std::uint32_t PolishLocaleId = 1045;
inline constexpr std::uint32_t TurkishLocaleId = 1055;

QString RTPSUCase(QStringView text, const LanguageRules& rules);
QString RTPSLCase(QStringView text, const LanguageRules& rules);
QString DataUCase(QStringView text, std::uint32_t systemLocaleId);
QString DataLCase(QStringView text, std::uint32_t systemLocaleId);

// The plain mappings under all four: one character to one character, no locale, no
// substitutions (lower-casing with the final-sigma rule).
QString UpperOneToOne(QStringView text);
QString LowerOneToOne(QStringView text);

} // namespace rw
