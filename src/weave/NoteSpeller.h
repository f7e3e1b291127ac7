// NoteSpeller: the one spell checker of notes. It is loaded with the dictionary the preferences
// chose ("SPEL=") the first time a note editor asks for it, and loaded again once that choice
// has changed or the added words were cleared, so every note editor checks against the same
// words without reading the dictionary itself.
#pragma once

#include "platform/SpellChecker.h"

#include <QStringList>

#include <optional>

namespace rw {

class EditorContext;

class NoteSpeller {
public:
    // The checker with the chosen dictionary and its added words; null when that dictionary is
    // not installed (notes then offer no spelling).
    SpellChecker* checker(const EditorContext& editor);
    // The next checker() loads the dictionary again (the added words were cleared).
    void restart() { loadedFor_.reset(); }
    // Where dictionaries are looked for; the system's Hunspell folders when empty.
    QStringList folders;

private:
    SpellChecker checker_;
    std::optional<QString> loadedFor_; // the stored dictionary name last loaded or tried
};

} // namespace rw
