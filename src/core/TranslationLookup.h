// A translation function seen as the text lookup engine code asks for its words: the windows
// keep the language in force as a Translation, the engine's counted texts read a TextLookup.
#pragma once

#include "core/TextLookup.h"

#include <QString>

#include <functional>

namespace rw {

// Gives the text in the language in force for its English text.
using Translation = std::function<QString(const QString&)>;

// The lookup over a translation it does not own: the translation must outlive it.
class TranslationLookup final : public TextLookup {
public:
    explicit TranslationLookup(const Translation& now) : now_(now) {}
    QString GuiStr(const QString& english) const override { return now_(english); }

private:
    const Translation& now_;
};

} // namespace rw
