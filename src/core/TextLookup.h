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

// A counted text in the form its count takes: `one` for exactly one, `many` for any other count.
// Both come translated, each form its own entry of the interface tables, so that every language
// words both. A form holding %1 takes the count there; any other follows the count
// (3 and " lines changed." give "3 lines changed.").
inline QString CountedText(qint64 count, const QString& one, const QString& many)
{
    const QString& form = count == 1 ? one : many;
    return form.contains(QLatin1String("%1")) ? form.arg(count) : QString::number(count) + form;
}

} // namespace rw
