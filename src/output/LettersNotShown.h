// The words that tell of letters the built-in PDF engine ("ANSI Only") lacks: a few of them, one
// blank apart, and where the engine is chosen. The notices are put into the interface language
// where they are shown.
#pragma once

#include "core/Notice.h"

#include <QString>

namespace rw {

// The first letters of letters (a letter is one character or a surrogate pair), one blank apart,
// followed by "..." when there are more.
QString SomeLetters(const QString& letters, int shown = 12);

// The notice of a report that the multilingual engine wrote in place of the built-in one.
Notice LettersWrittenMultilingual(const QString& letters);

// The refusal of the built-in engine to write the letters; centralEuropean: it writes the
// Central European code page, else the Western European one.
Notice LettersRefused(const QString& letters, bool centralEuropean);

} // namespace rw
