// TextLookup: how engine code finds the interface-language form of a displayed text.
// The interface translation tables implement it; until a language is loaded (and in tests that
// do not care) the English text is its own translation.
#pragma once

#include <QString>

namespace rw {

class TextLookup {
public:
    virtual ~TextLookup() = default;
    // The text in the interface language; the English text itself when it has no translation.
    virtual QString GuiStr(const QString& english) const { return english; }
};

// The forms a whole count gives the words after it, by the plural rules of Unicode CLDR: every
// interface language has one for 1 and one for other counts; Czech, Polish and Slovak have a
// third for 2-4 ("1 osoba", "2 osoby", "5 osób"; in Polish also for 22-24, 32-34 ...).
enum class CountForm { One, Few, Other };

// The interface tables' entry that names the language whose plural rules its counts follow, as
// a CLDR locale ("pl"). Tables without it, or whose entry is the English text itself, count as
// English does.
inline constexpr char CountRulesKey[] = "Counts follow the plural rules of (locale)";

// The form count takes in the language of text.
CountForm CountFormOf(const TextLookup& text, qint64 count);

// The tables' key of a counted text's form for the Few counts: its English plural followed by
// " (few)". A language without that form translates it as the plural.
QString FewFormKey(const QString& many);

// The translated form of a counted text for count, from the English texts for one (one) and for
// any other count (many), each its own entry of the tables; a Few count takes FewFormKey(many),
// or the plural when the tables lack it.
QString CountedForm(const TextLookup& text, qint64 count, const QString& one, const QString& many);

// A counted text in the language of text, its form as CountedForm gives it. A form holding %1
// takes the count there; any other follows the count (3 and " lines changed." give
// "3 lines changed.").
QString CountedText(const TextLookup& text, qint64 count, const QString& one, const QString& many);

} // namespace rw
