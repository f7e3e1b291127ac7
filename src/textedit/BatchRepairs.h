// The batch repairs of the checks: every finding of a check changed or deleted in one undo step.
// A stop request ends a batch early; what it changed so far stays, in that one step. Each batch
// reads the file once, however many lines it changes.
#pragma once

#include "textedit/Checks.h"

#include <QString>

#include <functional>

namespace rw::textedit {

class LineEditor;

// What a batch asks of its caller while it runs, from the thread it runs on.
struct BatchControl {
    std::function<bool()> stop;                // true ends the batch at the next line
    std::function<void(int percent)> progress; // how far it has come, 0 to 100
};

// Whether the live line at row is a finding, with the line's text (or the part of it to change)
// and what to put in its place.
using FindingTest = std::function<bool(LineNo row, QString& line, QString& proposal)>;

// The findings of the three Fix All commands: dates and names with their repairs, FILE lines of
// missing files with `replacement` (a whole line).
FindingTest DateFindings(const GedDocument& doc);
FindingTest NameFindings(const GedDocument& doc, NameForm form);
FindingTest MissingFileFindings(const GedDocument& doc, QString replacement);

struct FixCount {
    int changed = 0;
    int refused = 0; // findings whose line the editor would not take
};
// From the first line on, puts the proposal in place of each finding whose line differs from
// it, as Fix at every finding in turn would. The selection is off at the end.
FixCount FixAll(LineEditor& editor, const FindingTest& isFinding, const BatchControl& control);

// Deletes each record (a line with its deeper lines) of the check's findings as they stand at
// the start, or of each line that holds `text`. The number deleted.
int DeleteAllFindings(LineEditor& editor, CheckKind kind, NameForm form,
                      const BatchControl& control);
int DeleteAllMatching(LineEditor& editor, const QString& text, bool caseSensitive,
                      const BatchControl& control);

} // namespace rw::textedit
