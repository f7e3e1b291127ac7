// The checks of the open file, each finding a line: records that share an identifier, pointers
// that no record carries, records that nothing points at, families with children but neither
// husband nor wife, FILE lines whose file is missing, DATE values that are no GEDCOM dates, and
// NAME lines that disagree with their name pieces.
#pragma once

#include "textedit/GedDocument.h"
#include "textedit/LinkTables.h"
#include "textedit/NameChecks.h"

#include <QString>

#include <vector>

namespace rw::textedit {

enum class CheckKind {
    DuplicateRecord,
    DeadLink,
    UnlinkedRecord,
    ParentlessFamily,
    MissingFile,
    BadDate,
    BadName,
};
inline constexpr CheckKind AllChecks[] = {CheckKind::DuplicateRecord, CheckKind::DeadLink,
                                          CheckKind::UnlinkedRecord,  CheckKind::ParentlessFamily,
                                          CheckKind::MissingFile,     CheckKind::BadDate,
                                          CheckKind::BadName};

// The check's name as the headless front prints it ("dead-link", ...).
QString CheckName(CheckKind kind);
// True for the checks that read the link tables, which are built for them first.
inline bool NeedsLinkTables(CheckKind kind)
{
    return kind == CheckKind::DuplicateRecord || kind == CheckKind::DeadLink ||
           kind == CheckKind::UnlinkedRecord;
}

// True for the checks that judge each line by itself and the lines below it: missing files,
// dates and names. Their searches walk the list from the selection.
inline bool JudgesLineByLine(CheckKind kind)
{
    return kind == CheckKind::MissingFile || kind == CheckKind::BadDate ||
           kind == CheckKind::BadName;
}

// Whether the live line at row is a finding of such a check. line receives its text and
// proposal the repair on offer: for a date the line with the repaired value (the line itself
// when no repair passes), for a name the NAME its pieces make; nothing for a missing file.
bool IsLineFinding(const GedDocument& doc, LineNo row, CheckKind kind, NameForm nameForm,
                   QString* line = nullptr, QString* proposal = nullptr);

struct Finding {
    LineNo row = 0;
    qint64 position = 0; // the line's place in the list, from 1 (a file line number until edits)
    QString text;        // the line, and for dates and names the repair on offer
};

// Every finding of one check, live lines only. Duplicates come by groups of one identifier, in
// the order of each group's first line; the others in list order.
std::vector<Finding> RunCheck(const GedDocument& doc, const LinkTables& links, CheckKind kind,
                              NameForm nameForm = NameForm::Full);

class LineEditor;

// Where the record-table checks (duplicates, parentless families) stand between searches: the
// index of their last finding. A new file starts them afresh.
struct CheckCursor {
    int lastDuplicate = -1;
    int lastParentless = -1;
};

// A check frame's search: the first finding (direction 0), the next after the selection (or the
// top line) in list order (1) or the one before it (-1); the duplicate and parentless checks step
// through their own order from their last finding. The finding becomes the selected top line;
// 0 when there is none, and the view stays as it was.
LineNo FindFinding(LineEditor& editor, const LinkTables& links, CheckKind kind, int direction,
                   CheckCursor& cursor, NameForm nameForm = NameForm::Full);

// True when path names an existing plain file that is not hidden. A relative path is taken
// from the GEDCOM file's folder; Windows separators are read as "/".
bool MediaFileExists(const QString& value, const QString& gedcomFile);

} // namespace rw::textedit
