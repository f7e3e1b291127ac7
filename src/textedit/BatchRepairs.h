// The batch repairs of the checks: every finding of a check changed or deleted in one undo step.
// A stop request ends a batch early; what it changed so far stays, in that one step.
#pragma once

#include "textedit/Checks.h"

#include <QString>

#include <functional>

namespace rw::textedit {

class LineEditor;

using StopRequested = std::function<bool()>;
// The finding after the selection (direction 1) or from the first line (0), with its line and
// the line to put in its place; 0 when there is none.
using FindingStep = std::function<LineNo(int direction, QString& line, QString& proposal)>;

// The steps of the three Fix All commands: dates and names with their repairs, FILE lines of
// missing files with `replacement`.
FindingStep DateFindings(LineEditor& editor);
FindingStep NameFindings(LineEditor& editor, CheckCursor& cursor, NameForm form);
FindingStep MissingFileFindings(LineEditor& editor, CheckCursor& cursor, QString replacement);

struct FixCount {
    int changed = 0;
    int refused = 0; // findings whose line the editor would not take
};
// Puts the proposal in place of each finding whose line differs from it.
FixCount FixAll(LineEditor& editor, const FindingStep& next, const StopRequested& stop);

// Deletes each record (a line with its deeper lines) of the check's findings as they stand at
// the start, or of each line that holds `text`. The number deleted.
int DeleteAllFindings(LineEditor& editor, CheckKind kind, NameForm form, const StopRequested& stop);
int DeleteAllMatching(LineEditor& editor, const QString& text, bool caseSensitive,
                      const StopRequested& stop);

} // namespace rw::textedit
