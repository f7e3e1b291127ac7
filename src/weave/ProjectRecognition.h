// ProjectRecognition: what a file given as a project file holds. A project file is the editor's
// own text format, whose first line contains "0 RTWV_VER"; it may also hold plain GEDCOM text
// (an import copies the GEDCOM file in as the project file before it is read), or neither when
// it is empty or damaged.
#pragma once

#include "platform/CodePage.h"

#include <QString>

#include <optional>

namespace rw {

class RunContext;

// True when the first line of the file, read in the encoding its byte-order mark gives (UTF-8,
// UTF-16LE; anything else as ANSI), contains "0 RTWV_VER"; false for an empty file or another
// first line. A file that cannot be read goes to the error reporter and gives no answer.
std::optional<bool> IsProjectFileFormat(RunContext& context, const QString& projectFile,
                                        const CodePage& ansi = CodePage());

// True when the file's first non-empty line is a GEDCOM header ("0 HEAD"), in whatever
// encoding, UTF-16 with or without a byte-order mark included.
bool HoldsGedcomText(const QString& file, const CodePage& ansi = CodePage());

} // namespace rw
