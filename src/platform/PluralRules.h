// The plural categories of Unicode CLDR, as ICU gives them: which form of a noun a count takes
// in a language.
#pragma once

#include <QString>

namespace rw {

// The CLDR plural category of a whole count in a locale ("pl", "cs", "pt_BR"): "one", "few",
// "many", "other" and so on. A locale ICU has no rules for answers by the root rules: "other".
QString PluralCategory(const QString& locale, qint64 count);

} // namespace rw
