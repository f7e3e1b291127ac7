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

} // namespace rw
